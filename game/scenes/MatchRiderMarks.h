#pragma once
// For the window tests: while an interface map is written, the screen places of the match's
// two riders ("Rider" and "Opponent", a small square round each doll's follow point), so a
// test can tell that both ride and where.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zorvane {

class Game;

class MatchRiderMarks : public zv::Component {
    ZV_COMPONENT(MatchRiderMarks, zv::Component)
  public:
    zv::Ref<Game> game;

    void LateUpdate() override;
    void OnDestroy() override;
};

}  // namespace zorvane
