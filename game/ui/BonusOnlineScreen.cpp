/*
 * Draws a coin bonus each time the panel is enabled and pays it out plain or multiplied after a
 * rewarded ad. Both ways end in Claim, which starts the coin flight and the sound, raises the
 * balance, restarts the timer and closes the panel. Leaving by the exit button only closes it, so
 * the timer is not restarted.
 */
#include "game/ui/BonusOnlineScreen.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/UserData.h"
#include "game/services/RewardedAdOrder.h"
#include "game/ui/GuiShop.h"
#include "game/ui/OffBgGame.h"
#include "game/ui/RewardManager.h"
#include "game/ui/TimerScreen.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(BonusOnlineScreen) {
    t.Field("_coinGet", &BonusOnlineScreen::_coinGet)
        .Field("_getCoinButton", &BonusOnlineScreen::_getCoinButton)
        .Field("_x4CoinButton", &BonusOnlineScreen::_x4CoinButton)
        .Field("_exitButton", &BonusOnlineScreen::_exitButton)
        .Field("_goldIcon", &BonusOnlineScreen::_goldIcon)
        .Field("_timerScreen", &BonusOnlineScreen::_timerScreen)
        .Field("m_audio", &BonusOnlineScreen::m_audio)
        .Field("claimClip", &BonusOnlineScreen::claimClip)
        .Method("ExitClick", &BonusOnlineScreen::ExitClick)
        .Method("GetCoinClick", &BonusOnlineScreen::GetCoinClick)
        .Method("X4CoinClick", &BonusOnlineScreen::X4CoinClick);
}

// The hooks are added once here rather than in OnEnable, which runs at every opening and would
// stack up a handler each time.
void BonusOnlineScreen::Start() {
    _hooks.Add(_getCoinButton.Get(), this, &BonusOnlineScreen::GetCoinClick);
    _hooks.Add(_x4CoinButton.Get(), this, &BonusOnlineScreen::X4CoinClick);
    _hooks.Add(_exitButton.Get(), this, &BonusOnlineScreen::ExitClick);
}

void BonusOnlineScreen::OnDestroy() {
    _hooks.Clear();
}

void BonusOnlineScreen::OnEnable() {
    // The upper bound is exclusive for whole numbers, so the highest draw is 1999.
    coinGet = Random::Range(500, 2000);
    if (Text* text = _coinGet.Get()) text->SetText(std::to_string(coinGet));
    // The panel pops in.
    Transform* t = GetTransform();
    // Stops a pop-in left from an earlier opening before the scale is set back. The BackOut ease
    // goes slightly past full size and then settles at 1.
    Tweens::Kill(t);
    t->SetLocalScale({0.6f, 0.6f, 1});
    Tweens::Scale(t, Vector3{1, 1, 1}, 0.3f).SetEase(Ease::BackOut).SetUpdate(UpdateType::Unscaled);
}

void BonusOnlineScreen::Close() {
    if (OffBgGame* bg = OffBgGame::instance()) bg->SetOffBackground();
    GetGameObject()->SetActive(false);
}

void BonusOnlineScreen::ExitClick() {
    Close();
}

void BonusOnlineScreen::GetCoinClick() {
    Claim(coinGet);
}

void BonusOnlineScreen::X4CoinClick() {
    Ref<BonusOnlineScreen> self(this);
    // The amount is fixed at the click and captured by value, so a new draw while the ad runs
    // cannot change it. A draw of 750 pays 4 * 750 = 3000.
    const int coins = kAdFactor * coinGet;
    RewardedAdOrder::Show(
        [self, coins] {
            // The panel may be gone by the time the ad ends; then nothing is paid.
            if (BonusOnlineScreen* panel = self.Get()) panel->Claim(coins);
        },
        nullptr, "X4Coin_Bonus");
}

void BonusOnlineScreen::Claim(int coins) {
    if (RewardManager* fly = RewardManager::Instance()) {
        if (Image* icon = _goldIcon.Get()) fly->CountCoins(icon->GetRectTransform());
    }
    AudioSource* audio = m_audio.Get();
    // A claim sound that is still playing is left to finish rather than restarted, and the
    // player's sound switch is respected.
    if (audio && claimClip && !audio->IsPlaying() && App::UserData().Sound().Value()) {
        audio->SetClip(claimClip);
        audio->loop = false;
        audio->pitch = 1.0f;
        audio->volume = 1.0f;
        audio->Play();
    }
    // SetBalance is given the new total, not the amount to add, so the coins are added to the
    // stored balance here.
    const int balance = App::UserData().Coins().Value() + coins;
    GuiShop::SetBalance(balance);
    if (TimerScreen* timer = _timerScreen.Get()) timer->CreateNewReward();
    Close();
}

}  // namespace zorvane
