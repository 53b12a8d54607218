/*
 * Sells the sandbox for coins from a pop-up. Start hooks the two buttons and finds the picture of
 * the unlock button, Update keeps that picture in step with the balance, and UnlockClick takes the
 * price, saves the ownership and hides both the pop-up and the lock.
 */
#include "game/ui/CheatModeScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/App.h"
#include "game/data/UserData.h"
#include "game/ui/GuiShop.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(CheatModeScreen) {
    t.Field("_unlockCheatModePopUpButton", &CheatModeScreen::_unlockCheatModePopUpButton)
        .Field("_closeCheatModePopUpButton", &CheatModeScreen::_closeCheatModePopUpButton)
        .Field("_lockCheatModeImage", &CheatModeScreen::_lockCheatModeImage)
        .Method("UnlockClick", &CheatModeScreen::UnlockClick)
        .Method("CloseClick", &CheatModeScreen::CloseClick);
}

void CheatModeScreen::Start() {
    Button* unlock = _unlockCheatModePopUpButton.Get();
    // The picture the button shows: the one it tints, else its own.
    if (unlock) {
        // The cast yields null when the button tints a graphic that is not an image, and also when
        // it has none; the button's own image is used then.
        _unlockCheatModeButtonImage = dynamic_cast<Image*>(unlock->targetGraphic.Get());
        if (!_unlockCheatModeButtonImage) _unlockCheatModeButtonImage = unlock->GetComponent<Image>();
    }
    const Ref<CheatModeScreen> self(this);
    if (unlock) {
        _unlockHook = unlock->onClick.Add([self] {
            if (CheatModeScreen* s = self.Get()) s->UnlockClick();
        });
    }
    if (Button* close = _closeCheatModePopUpButton.Get()) {
        _closeHook = close->onClick.Add([self] {
            if (CheatModeScreen* s = self.Get()) s->CloseClick();
        });
    }
}

void CheatModeScreen::Update() {
    Image* image = _unlockCheatModeButtonImage.Get();
    if (!image) return;
    const bool affordable = App::UserData().Coins().Value() >= kPrice;
    // Checked every frame, so the look follows the balance however it changes. A missing sprite
    // leaves the current picture alone, and an unchanged one is not assigned again.
    const std::shared_ptr<Sprite>& look = affordable ? _enableSprite : _disableSprite;
    if (look && image->sprite != look) image->sprite = look;
}

void CheatModeScreen::UnlockClick() {
    UserData& user = App::UserData();
    const int balance = user.Coins().Value();
    // Update changes only the picture and does not disable the button, so the price is checked
    // again here. A balance of 100000 is enough and leaves 0; 99999 is refused.
    if (balance < kPrice) return;
    // The wallet makes the payment when there is one; without it the new balance is written
    // straight to the user data and saved.
    if (GuiShop* wallet = GuiShop::instance())
        wallet->SetCoins(balance - kPrice);
    else
        user.Coins().SetAndSave(balance - kPrice);
    user.SetAndSaveItemBuyStatus(kItem, true);
    GetGameObject()->SetActive(false);
    if (Button* lock = _lockCheatModeImage.Get()) lock->GetGameObject()->SetActive(false);
}

void CheatModeScreen::CloseClick() {
    GetGameObject()->SetActive(false);
}

void CheatModeScreen::OnDestroy() {
    if (Button* unlock = _unlockCheatModePopUpButton.Get(); unlock && _unlockHook)
        unlock->onClick.Remove(_unlockHook);
    if (Button* close = _closeCheatModePopUpButton.Get(); close && _closeHook)
        close->onClick.Remove(_closeHook);
    // Zero stands for no hook, as it does before Start has run.
    _unlockHook = _closeHook = 0;
}

}  // namespace zorvane
