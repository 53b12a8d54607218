#pragma once
// A rating panel left from an earlier menu: its two buttons are hooked to actions that do
// nothing (the rating prompt the player sees is the game scene's).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/ClickHooks.h"

namespace zv {
class Button;
}

namespace zorvane {

class RateScreen : public zv::Component {
    ZV_COMPONENT(RateScreen, zv::Component)
  public:
    zv::Ref<zv::Button> buttonRateNow, buttonRateLater;

    void RateNow() {}
    void RateLater() {}

    void Start() override;
    void OnDestroy() override;

  private:
    ClickHooks _hooks;
};

}  // namespace zorvane
