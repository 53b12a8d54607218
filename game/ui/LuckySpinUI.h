#pragma once
// An older version of the lucky wheel that no screen uses: the same weighted draw and turn
// as the lucky wheel (draws 0..99), a free spin every 400 s of real time with its countdown
// ("Free Spin in:" mm:ss, then "Free Spin is READY!" and "Now"), and a spin for a rewarded
// ad. It pays no prize.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/ui/ClickHooks.h"
#include "game/ui/WheelSpin.h"

namespace zv {
class Button;
class Text;
class Transform;
}  // namespace zv

namespace zorvane {

class LuckySpinUI : public zv::Component {
    ZV_COMPONENT(LuckySpinUI, zv::Component)
  public:
    zv::Ref<zv::Transform> Wheel;
    std::vector<zv::Ref<zv::Transform>> prizePosition;
    std::vector<int> prizeSeed;
    zv::Ref<zv::Button> freeSpinButton, videoSpinButton;
    zv::Ref<zv::Text> freeSpinLabel, freeSpinTime;
    int maxSeed = 100;
    float rewardDuration = 400.0f;
    zv::Vector3 toPointerDirection{0, 1, 0};

    bool IsSpinning() const { return _spinning; }
    bool FreeSpinReady() const;
    int LastPrize() const { return _prize; }

    void FreeSpinClick();
    void VideoSpinClick();

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void StartSpin();
    zv::Sequence SpinRoutine(int prize);
    zv::Sequence Countdown();

    WheelSpin _spin;
    bool _spinning = false;
    int _prize = -1;
    float _lastFreeSpin = 0.0f;
    ClickHooks _hooks;
};

}  // namespace zorvane
