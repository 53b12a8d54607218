#pragma once
// The free-coins window of the game scene: 250 + 10 x the goal index coins for a rewarded
// ad, opened by the run's free-coins button. After a completed ad its buttons rest, the
// coins fly into the wallet half a second later and the window closes two seconds after
// that, running the run's success action; it is used at most once per scene.
//
// Coins owed for a completed ad are paid even when the window goes before their moment.
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "game/ui/ClickHooks.h"

namespace zv {
class Button;
class Image;
}  // namespace zv

namespace zorvane {

class DynamicText;

class FreeCoinsWindow : public zv::Component {
    ZV_COMPONENT(FreeCoinsWindow, zv::Component)
  public:
    // Set on the scene object.
    zv::Ref<zv::Button> _watchButton, _cancelButton;
    zv::Ref<DynamicText> _coinsText;
    zv::Ref<zv::Image> _coinIcon;
    zv::Ref<zv::Image> _black;
    float _showTime = 0.25f;
    zv::Ease _showType = zv::Ease::BackOut;
    float _hideTime = 0.25f;
    zv::Ease _hideType = zv::Ease::ExpoOut;

    // 250 + 10 x the current goal index.
    static int Amount();

    bool IsVisible() const { return _isVisible; }
    void Show(std::function<void()> onSuccesAction);
    void Hide();
    void WatchClick();

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    zv::Sequence Claim();
    void Pay();
    // The backdrop's colour as the scene set it (once it is known).
    void CaptureBlack();

    bool _isVisible = false;
    std::function<void()> _onSuccesAction;
    zv::Color _blackColor{0, 0, 0, 0.6f};
    bool _blackCaptured = false;
    int _shown = 0;
    int _owed = 0;
    ClickHooks _hooks;
};

}  // namespace zorvane
