/*
 * Carries one amount from display to payment. Show fixes it in _shown, a completed ad copies it to
 * _owed, and Pay moves _owed into the balance exactly once. Claim paces the payment with the
 * animation, while OnDisable and OnDestroy call Pay as well, in case the window goes before Claim
 * gets there.
 */
#include "game/ui/FreeCoinsWindow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/App.h"
#include "game/data/UserData.h"
#include "game/services/RewardedAdOrder.h"
#include "game/ui/DynamicText.h"
#include "game/ui/GuiShop.h"
#include "game/ui/RewardManager.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(FreeCoinsWindow) {
    t.Field("_watchButton", &FreeCoinsWindow::_watchButton)
        .Field("_cancelButton", &FreeCoinsWindow::_cancelButton)
        .Field("_coinsText", &FreeCoinsWindow::_coinsText)
        .Field("_coinIcon", &FreeCoinsWindow::_coinIcon)
        .Field("_black", &FreeCoinsWindow::_black)
        .Field("_showTime", &FreeCoinsWindow::_showTime)
        .Field("_hideTime", &FreeCoinsWindow::_hideTime)
        .Method("Hide", &FreeCoinsWindow::Hide)
        .Method("WatchClick", &FreeCoinsWindow::WatchClick);
}


// A goal index of 7 gives 250 + 70 = 320 coins.
int FreeCoinsWindow::Amount() {
    return 250 + 10 * App::UserData().GoalIndex().Value();
}

void FreeCoinsWindow::Awake() {
    CaptureBlack();
}

// Reads the colour only once, before Show sets its alpha to 0; a later read could pick up a
// half-faded backdrop. Show calls this too, for a window that is opened before its Awake has run.
void FreeCoinsWindow::CaptureBlack() {
    if (_blackCaptured) return;
    if (Image* black = _black.Get()) {
        _blackColor = black->color;
        _blackCaptured = true;
    }
}

void FreeCoinsWindow::Start() {
    _hooks.Add(_watchButton.Get(), this, &FreeCoinsWindow::WatchClick);
    _hooks.Add(_cancelButton.Get(), this, &FreeCoinsWindow::Hide);
}

void FreeCoinsWindow::OnDisable() {
    Pay();
}

// If OnDisable has already paid, nothing is owed any more and this call to Pay returns at once.
void FreeCoinsWindow::OnDestroy() {
    Pay();
    _hooks.Clear();
    Tweens::Kill(GetTransform());
}

void FreeCoinsWindow::Show(std::function<void()> onSuccesAction) {
    // A second call while the window is open changes nothing, and the action passed with it is
    // dropped.
    if (_isVisible) return;
    CaptureBlack();
    _onSuccesAction = std::move(onSuccesAction);
    _isVisible = true;
    GameObject* window = GetGameObject();
    window->SetActive(true);
    Transform* t = GetTransform();
    t->SetLocalScale({0, 0, 0});
    Tweens::Scale(t, Vector3{1, 1, 1}, _showTime).SetEase(_showType).SetUpdate(UpdateType::Unscaled);
    if (Image* black = _black.Get()) {
        black->GetGameObject()->SetActive(true);
        black->color = _blackColor.WithAlpha(0.0f);
        Tweens::ColorOf(black, _blackColor, _showTime).SetEase(Ease::Linear).SetUpdate(UpdateType::Unscaled);
    }
    // Kept so that the payment matches the number on display even if the goal index changes before
    // the ad ends.
    _shown = Amount();
    if (DynamicText* coins = _coinsText.Get()) coins->Clear(_shown);
}

void FreeCoinsWindow::Hide() {
    // Also refuses while the window is still scaling, so a click during the opening animation does
    // not close it.
    if (!_isVisible || Tweens::IsTweening(GetTransform())) return;
    _isVisible = false;
    Ref<GameObject> window(GetGameObject());
    Ref<Image> black = _black;
    // The objects are switched off only when the shrinking ends. The callback holds Refs, as
    // either object may have gone by then.
    Tweens::Scale(GetTransform(), Vector3{0, 0, 0}, _hideTime)
        .SetEase(_hideType)
        .SetUpdate(UpdateType::Unscaled)
        .OnComplete([window, black] {
            if (window) window->SetActive(false);
            if (black) black->GetGameObject()->SetActive(false);
        });
    if (Image* b = black.Get())
        Tweens::ColorOf(b, _blackColor.WithAlpha(0.0f), _hideTime).SetUpdate(UpdateType::Unscaled);
}

void FreeCoinsWindow::WatchClick() {
    Ref<FreeCoinsWindow> self(this);
    RewardedAdOrder::Show(
        [self] {
            if (FreeCoinsWindow* w = self.Get()) {
                // The debt is recorded before Claim starts, so cutting the sequence short does not
                // lose the coins.
                w->_owed = w->_shown;
                w->StartSequence(w->Claim());
            }
        },
        nullptr, "watch_video_getcoin_reward");
}

Sequence FreeCoinsWindow::Claim() {
    // Both buttons are switched off so that neither a second ad nor a close can interrupt the
    // claim.
    if (Button* b = _watchButton.Get()) b->interactable = false;
    if (Button* b = _cancelButton.Get()) b->interactable = false;
    co_await WaitRealSeconds(0.5);
    // The flight is only for show: without a manager or an icon it is skipped and Pay still
    // credits the coins.
    if (RewardManager* fly = RewardManager::Instance(); fly && _coinIcon)
        fly->CountCoins(_coinIcon->GetRectTransform());
    Pay();
    if (DynamicText* text = _coinsText.Get()) text->SetValue(0);
    co_await WaitRealSeconds(2.0);
    Hide();
    // Runs right after the closing animation has been started, without waiting for it to finish.
    if (_onSuccesAction) _onSuccesAction();
}

void FreeCoinsWindow::Pay() {
    if (_owed <= 0) return;
    const int coins = _owed;
    // Cleared before the balance is changed, so a further call finds nothing to pay. With 320 owed
    // and 100 in the wallet, the first call sets 420 and the next one returns early.
    _owed = 0;
    const int balance = App::UserData().Coins().Value() + coins;
    GuiShop::SetBalance(balance);
}

}  // namespace zorvane
