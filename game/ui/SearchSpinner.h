#pragma once
// A turning mark for "something is on its way" (the online match's search): spins its object
// about z on real time, so it turns at the same pace whatever the game's time scale.
#include "engine/core/Component.h"

namespace zorvane {

class SearchSpinner : public zv::Component {
    ZV_COMPONENT(SearchSpinner, zv::Component)
  public:
    // Degrees per second, clockwise when positive.
    float speed = 240.0f;

    void Update() override;
};

}  // namespace zorvane
