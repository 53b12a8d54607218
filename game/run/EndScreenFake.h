#pragma once
// The online match's result screen in the game scene: both sides' names and scores by kind,
// the winner's mark (a tie goes to the opponent) and the way home. The run controller shows it
// once both dolls have stopped; it fills itself when shown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace zv

namespace zorvane {

class EndScreenFake : public zv::Component {
    ZV_COMPONENT(EndScreenFake, zv::Component)
  public:
    // Set on the scene object. The entrance grows this object into place.
    zv::Ref<zv::Transform> animatorEndScreenFake;
    zv::Ref<zv::Text> nameP1, nameP2, totalScoreP1, totalScoreP2, damageScoreP1, damageScoreP2,
        airTimeScoreP1, airTimeScoreP2, flipScoreP1, flipScoreP2, boneBreakingP1, boneBreakingP2,
        vehicleBreakingP1, vehicleBreakingP2;
    zv::Ref<zv::GameObject> winlabelP1, winlabelP2;
    zv::Ref<zv::Button> _homeButton;

    void EndGame();

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    int _homeHook = 0;
};

}  // namespace zorvane
