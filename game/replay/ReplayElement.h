#pragma once
// Records how its object moves, turns, grows and changes colour: the local position, the
// local rotation (the quaternion's four parts), the local scale and the colour of the
// object's own sprite, each part one curve, each switched by its flag (the settings it
// shares with ReplayElement2D).
#include "game/replay/ReplayElement2D.h"

namespace zorvane {

class ReplayElement : public ReplayElement2D {
    ZV_COMPONENT(ReplayElement, ReplayElement2D)
  public:
    // A body's element: where it is and how it is turned, nothing else.
    static ReplayElement* AddForBody(zv::GameObject* go);

    void PrepareToRecord() override;
};

}  // namespace zorvane
