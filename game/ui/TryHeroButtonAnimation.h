#pragma once
// The try-a-hero button's pulse: its scale swings to 1.08 and back, 0.7 s each way, while
// the pop-up is closed.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace zorvane {

class TryHeroButtonAnimation : public zv::Component {
    ZV_COMPONENT(TryHeroButtonAnimation, zv::Component)
  public:
    void StartScaling();
    // Stops the pulse where it stands.
    void StopScaling();
    bool IsScaling() const { return scalingTween.IsActive(); }

    void Start() override;
    void OnDestroy() override;

  private:
    zv::Tween scalingTween;
};

}  // namespace zorvane
