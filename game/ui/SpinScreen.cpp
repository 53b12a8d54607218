/*
 * Runs the prize wheel from payment to payout. A click pays with coins or an ad, StartSpin draws
 * the prize, and SpinRoutine turns the wheel to it and opens the gift panel. The drawn coins wait
 * in _unpaid until GetGiftClick or, if the screen is disabled first, PayUnpaid adds them to the
 * balance. Both clear _unpaid before paying, so one prize isn't paid twice.
 */
#include "game/ui/SpinScreen.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/UserData.h"
#include "game/services/RewardedAdOrder.h"
#include "game/ui/GuiShop.h"
#include "game/ui/RewardManager.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(SpinScreen) {
    t.Field("Wheel", &SpinScreen::Wheel)
        .Field("prizePosition", &SpinScreen::prizePosition)
        .Field("prizeAmount", &SpinScreen::prizeAmount)
        .Field("prizeSeed", &SpinScreen::prizeSeed)
        .Field("_coinSpin", &SpinScreen::_coinSpin)
        .Field("_videoSpin", &SpinScreen::_videoSpin)
        .Field("buttonGetGift", &SpinScreen::buttonGetGift)
        .Field("bg", &SpinScreen::bg)
        .Field("panelGift", &SpinScreen::panelGift)
        .Field("coinGift", &SpinScreen::coinGift)
        .Field("spinAudioSource", &SpinScreen::spinAudioSource)
        .Field("spinClip", &SpinScreen::spinClip)
        .Field("claimClip", &SpinScreen::claimClip)
        .Field("maxSeed", &SpinScreen::maxSeed)
        .Field("toPointerDirection", &SpinScreen::toPointerDirection)
        .Method("CoinSpinClick", &SpinScreen::CoinSpinClick)
        .Method("VideoSpinClick", &SpinScreen::VideoSpinClick)
        .Method("GetGiftClick", &SpinScreen::GetGiftClick);
}

void SpinScreen::OnEnable() {
    spinning = false;
}

void SpinScreen::Start() {
    rectTransform = GetComponent<RectTransform>();
    _hooks.Add(_coinSpin.Get(), this, &SpinScreen::CoinSpinClick);
    _hooks.Add(_videoSpin.Get(), this, &SpinScreen::VideoSpinClick);
    _hooks.Add(buttonGetGift.Get(), this, &SpinScreen::GetGiftClick);
}

void SpinScreen::OnDestroy() {
    _hooks.Clear();
}

void SpinScreen::SetSpinButtons(bool interactable) {
    if (Button* b = _coinSpin.Get()) b->interactable = interactable;
    if (Button* b = _videoSpin.Get()) b->interactable = interactable;
}

void SpinScreen::OnDisable() {
    // Deactivation ends the spin's sequence where it stands; what it drew is paid now.
    PayUnpaid();
    // The routine's closing lines don't run once its sequence is cut off, so the phase, the flag,
    // the buttons and the sound are put back here.
    _spin.phase = WheelSpin::Stopped;
    spinning = false;
    SetSpinButtons(true);
    if (AudioSource* audio = spinAudioSource.Get()) audio->Stop();
}

void SpinScreen::PayUnpaid() {
    if (_unpaid <= 0) return;
    const int coins = _unpaid;
    // Cleared before the balance changes, so a call made in response finds nothing left to pay.
    _unpaid = 0;
    Log::Message("The wheel's prize of " + std::to_string(coins) + " coins is paid as the screen closes");
    if (GameObject* b = bg.Get()) b->SetActive(false);
    if (GameObject* p = panelGift.Get()) p->SetActive(false);
    GuiShop::SetBalance(App::UserData().Coins().Value() + coins);
}

// The draw decides the odds. With prizeSeed 0, 50, 65 and maxSeed 70, the three prizes own 50, 15
// and 5 of the 70 draws, and a draw of 60 picks index 1.
int SpinScreen::DrawPrize() const {
    const int a = Random::Range(0, maxSeed);
    return WheelSpin::PrizeFor(prizeSeed, a);
}

int SpinScreen::CoinsOf(int prize) const {
    // The negative test comes first, since the cast would turn -1 into a huge index. A prize
    // without an amount is worth 0 coins.
    if (prize < 0 || static_cast<size_t>(prize) >= prizeAmount.size()) return 0;
    return std::max(0, prizeAmount[static_cast<size_t>(prize)]);
}

void SpinScreen::CoinSpinClick() {
    const int balance = App::UserData().Coins().Value();
    // A balance of exactly 700 is enough and leaves 0. The spinning test must stand before the
    // payment, because StartSpin would return without a spin after the coins were taken.
    if (balance < kSpinPrice || spinning) return;
    GuiShop::SetBalance(balance - kSpinPrice);
    StartSpin();
}

void SpinScreen::VideoSpinClick() {
    // An ad asked for while the wheel turns could complete with nothing to start.
    if (spinning) return;
    Ref<SpinScreen> self(this);
    RewardedAdOrder::Show(
        [self] {
            SpinScreen* screen = self.Get();
            if (!screen) return;
            // Looks at the parents too, so a screen hidden by its container takes the direct
            // payout.
            if (screen->GetGameObject()->ActiveInHierarchy()) {
                screen->StartSpin();
            } else {
                // The screen went while the ad played: the spin is drawn and paid at once.
                const int coins = screen->CoinsOf(screen->DrawPrize());
                if (coins > 0) GuiShop::SetBalance(App::UserData().Coins().Value() + coins);
            }
        },
        nullptr, "watch_video_spin_reward");
}

void SpinScreen::StartSpin() {
    if (spinning) return;
    // The result is fixed before the wheel moves; the animation just presents it.
    const int prize = DrawPrize();
    Log::Message(std::to_string(prize));
    _spinning = StartSequence(SpinRoutine(prize));
}

Sequence SpinScreen::SpinRoutine(int prize) {
    spinning = true;
    _prize = prize;
    // Recorded before the first wait, so closing the screen in mid-turn still finds the coins
    // owed.
    _unpaid = CoinsOf(prize);
    _spin.toPointerDirection = toPointerDirection;
    // A negative prize becomes a huge index in the cast and fails the bound, so it gets no marker,
    // like a prize without a position.
    Transform* marker = static_cast<size_t>(prize) < prizePosition.size()
                            ? prizePosition[static_cast<size_t>(prize)].Get()
                            : nullptr;
    SetSpinButtons(false);
    PlayOnce(spinClip, true);
    // The routine is suspended here until the turn ends. The lines below run if the screen has
    // stayed active; otherwise OnDisable does the settling.
    co_await _spin.Turn(Wheel.Get(), marker, spinAudioSource.Get());
    Log::Message("Prize ID " + std::to_string(prize));
    TakePrize(prize);
    spinning = false;
    SetSpinButtons(true);
    // Ends the looping spin sound. PlayOnce does nothing while the source is playing, so the claim
    // sound would otherwise be skipped.
    if (AudioSource* audio = spinAudioSource.Get()) audio->Stop();
}

// Shows the gift without paying it: _unpaid stays set until the claim. A prize of no coins opens
// no panel, so there is nothing to claim.
void SpinScreen::TakePrize(int prize) {
    const int coins = CoinsOf(prize);
    if (coins <= 0) {
        _unpaid = 0;
        return;
    }
    coifPrize = coins;
    if (GameObject* b = bg.Get()) b->SetActive(true);
    if (GameObject* p = panelGift.Get()) p->SetActive(true);
    if (Text* text = coinGift.Get()) text->SetText(std::to_string(coins));
}

void SpinScreen::GetGiftClick() {
    if (GameObject* b = bg.Get()) b->SetActive(false);
    if (GameObject* p = panelGift.Get()) p->SetActive(false);
    PlayOnce(claimClip, false);
    if (RewardManager* fly = RewardManager::Instance()) fly->CountCoins(rectTransform.Get());
    // The gift pays what the last spin drew, once.
    const int coins = _unpaid > 0 ? _unpaid : 0;
    _unpaid = 0;
    // Adds to the balance as it is now, so changes made since the draw are kept.
    if (coins > 0) GuiShop::SetBalance(coins + App::UserData().Coins().Value());
}

void SpinScreen::PlayOnce(const std::shared_ptr<AudioClip>& clip, bool loop) {
    AudioSource* audio = spinAudioSource.Get();
    // Leaves a clip that is already playing alone, and stays silent when the player's sound
    // setting is off.
    if (!audio || !clip || audio->IsPlaying() || !App::UserData().Sound().Value()) return;
    audio->SetClip(clip);
    audio->loop = loop;
    audio->pitch = 1.0f;
    audio->volume = 1.0f;
    audio->Play();
}

}  // namespace zorvane
