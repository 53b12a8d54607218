#pragma once
// The touch effect: a ring that widens and fades where the player pressed, then removes
// itself. It runs on real time, so the menu's fast demo does not cut it short.
#include "engine/core/Component.h"

namespace zorvane {

class TouchRipple : public zv::Component {
    ZV_COMPONENT(TouchRipple, zv::Component)
  public:
    float lifeTime = 0.6f;
    float fromScale = 0.35f;
    float toScale = 1.25f;

    void Update() override;

  private:
    float _age = 0;
};

}  // namespace zorvane
