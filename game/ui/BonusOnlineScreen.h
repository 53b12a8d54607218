#pragma once
// The online-time bonus panel of the menu, opened over the shared panel background when the
// bonus is ready: 500 to 1999 coins (drawn each time it opens), or four times as many for a
// rewarded ad. Either claim starts the countdown again. Its claim sound plays on a source
// outside the panel, which closes as it pays.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/ClickHooks.h"

namespace zv {
class AudioClip;
class AudioSource;
class Button;
class Image;
class Text;
}  // namespace zv

namespace zorvane {

class TimerScreen;

class BonusOnlineScreen : public zv::Component {
    ZV_COMPONENT(BonusOnlineScreen, zv::Component)
  public:
    static constexpr int kAdFactor = 4;

    // Set on the scene object.
    zv::Ref<zv::Text> _coinGet;
    zv::Ref<zv::Button> _getCoinButton, _x4CoinButton, _exitButton;
    zv::Ref<zv::Image> _goldIcon;
    zv::Ref<TimerScreen> _timerScreen;
    zv::Ref<zv::AudioSource> m_audio;
    std::shared_ptr<zv::AudioClip> claimClip;

    int coinGet = 0;

    void ExitClick();
    void GetCoinClick();
    void X4CoinClick();

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // Pays `coins` from the gold icon, restarts the countdown and closes the panel.
    void Claim(int coins);
    void Close();

    ClickHooks _hooks;
};

}  // namespace zorvane
