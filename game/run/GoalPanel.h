#pragma once
// The small board of the game scene's HUD that shows the current goal at the start of a
// run: it drops in from above, stays a while and goes back up.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenChain.h"

namespace zv {
class Text;
}

namespace zorvane {

class Goal;

class GoalPanel : public zv::Component {
    ZV_COMPONENT(GoalPanel, zv::Component)
  public:
    // After `delay` seconds the panel moves in over 0.5 s from 200 units above, stays
    // `time` seconds and moves back up over 0.5 s, then hides. Nothing without a goal.
    void ShowAndHide(float delay, float time, const Goal* goal);

    void OnDestroy() override;

    zv::Ref<zv::Text> _text;
    zv::Ref<zv::Text> _rewardText;

  private:
    zv::TweenChain _chain;
};

}  // namespace zorvane
