#pragma once
// The lucky wheel, a screen of the menu's stack. A spin costs 700 coins or one rewarded ad.
// The prize is drawn by weight first (each prize owns an interval of the draws 0..maxSeed-1);
// the wheel then turns and stops with that prize's marker under the pointer. A prize of
// coins is shown in the gift panel and paid when the player claims it.
//
// A spin that was paid for is never lost: when the screen goes (the stack hides it) while
// the wheel turns or the gift waits, the drawn prize is paid at once; an ad that completes
// while the screen is not shown pays a drawn prize at once too.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector3.h"
#include "game/ui/BaseMenuScreen.h"
#include "game/ui/ClickHooks.h"
#include "game/ui/WheelSpin.h"

namespace zv {
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
}  // namespace zv

namespace zorvane {

class SpinScreen : public BaseMenuScreen {
    ZV_COMPONENT(SpinScreen, BaseMenuScreen)
  public:
    static constexpr int kSpinPrice = 700;

    // Set on the scene object.
    zv::Ref<zv::Transform> Wheel;
    // One marker per prize, on the wheel; coins per prize (0 or less: no coins); the lower
    // bound of each prize's draws, ascending from 0.
    std::vector<zv::Ref<zv::Transform>> prizePosition;
    std::vector<int> prizeAmount;
    std::vector<int> prizeSeed;
    zv::Ref<zv::Button> _coinSpin, _videoSpin, buttonGetGift;
    zv::Ref<zv::GameObject> bg, panelGift;
    zv::Ref<zv::Text> coinGift;
    zv::Ref<zv::AudioSource> spinAudioSource;
    std::shared_ptr<zv::AudioClip> spinClip, claimClip;
    int maxSeed = 70;
    zv::Vector3 toPointerDirection{0, 1, 0};

    bool IsSpinning() const { return spinning; }
    const WheelSpin& Spin() const { return _spin; }
    // The prize of the last spin, and its coins.
    int LastPrize() const { return _prize; }
    int coifPrize = 0;
    // Coins drawn and not yet paid (the wheel turns, or the gift waits for its claim).
    int UnpaidCoins() const { return _unpaid; }

    void CoinSpinClick();
    void VideoSpinClick();
    void GetGiftClick();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // Draws the prize and turns the wheel to it; nothing while a spin runs.
    void StartSpin();
    zv::Sequence SpinRoutine(int prize);
    void TakePrize(int prize);
    // Pays coins still owed (the screen goes mid-spin or with the gift unclaimed).
    void PayUnpaid();
    void PlayOnce(const std::shared_ptr<zv::AudioClip>& clip, bool loop);
    // The spin buttons rest while the wheel turns (a press would do nothing).
    void SetSpinButtons(bool interactable);
    int DrawPrize() const;
    int CoinsOf(int prize) const;

    WheelSpin _spin;
    bool spinning = false;
    int _prize = -1;
    int _unpaid = 0;
    zv::Ref<zv::RectTransform> rectTransform;
    zv::SequenceHandle _spinning;
    ClickHooks _hooks;
};

}  // namespace zorvane
