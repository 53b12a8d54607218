/*
 * Keeps the coin balance in memory, its saved copy and the on-screen counter in step. SetCoins
 * compares the new value with oldCoin: a rise goes into memory and starts a Rise sequence that
 * later updates counter and disk, while other changes do both on the spot. _pendingRises links the
 * two halves, telling FlushPending whether memory is ahead of the disk. Awake settles which copy
 * is the instance before Start fills the counter.
 */
#include "game/ui/GuiShop.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/ui/DynamicText.h"
#include "game/ui/LevelsScreen.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(GuiShop) {
    t.Field("_coinsText", &GuiShop::_coinsText)
        .Field("coinAudio", &GuiShop::coinAudio)
        .Field("addCoinAudio", &GuiShop::addCoinAudio)
        .Property("Coins", &GuiShop::Coins, &GuiShop::SetCoins)
        .Method("CheckValueData", &GuiShop::CheckValueData)
        .Method("PlayAudioSource", &GuiShop::PlayAudioSource);
}

void GuiShop::Awake() {
    if (AudioSource* audio = coinAudio.Get()) audio->playOnAwake = false;
    if (s_instance) {
        Object::Destroy(GetGameObject());
        return;
    }
    s_instance = this;
    Object::DontDestroyOnLoad(GetGameObject());
}

void GuiShop::OnDestroy() {
    FlushPending();
    if (s_instance.Get() == this) s_instance = nullptr;
}

void GuiShop::Start() {
    // With oldCoin still 0, a positive balance would count as a rise; clearing the flag sends
    // SetCoins down its immediate branch while the counter's timing and scaling are off.
    canPlaySound = false;
    DynamicText* counter = _coinsText.Get();
    if (counter) {
        counter->ChangeTime = 0.0f;
        counter->IsScaleChange = false;
    }
    SetCoins(App::UserData().Coins().Value());
    if (counter) {
        counter->ChangeTime = 1.0f;
        counter->IsScaleChange = true;
    }
    canPlaySound = true;
    oldCoin = counter ? counter->Value() : App::UserData().Coins().Value();
}

int GuiShop::Coins() const {
    const DynamicText* counter = _coinsText.Get();
    return counter ? counter->Value() : App::UserData().Coins().Value();
}

void GuiShop::SetCoins(int value) {
    PlayerPrefInt& coins = App::UserData().Coins();
    // The test uses oldCoin because the counter lags during a rise. From 100, setting 150 stores
    // 150 in memory and waits; setting 130 before the delay ends shows and saves 130 at once, and
    // the waiting Rise then finds 130 too.
    if (value > oldCoin && canPlaySound) {
        oldCoin = value;
        coins.Set(value);
        ++_pendingRises;
        StartSequence(Rise());
        return;
    }
    oldCoin = value;
    if (DynamicText* counter = _coinsText.Get()) counter->SetValue(value);
    coins.SetAndSave(value);
}

void GuiShop::ShowBalance() {
    // Moving oldCoin as well makes the next SetCoins judge a rise against the balance now shown.
    oldCoin = App::UserData().Coins().Value();
    if (DynamicText* counter = _coinsText.Get()) counter->Clear(oldCoin);
}

void GuiShop::SetBalance(int value) {
    if (GuiShop* wallet = instance())
        wallet->SetCoins(value);
    else
        App::UserData().Coins().SetAndSave(value);
}

Sequence GuiShop::Rise() {
    co_await WaitRealSeconds(kRiseDelay);
    --_pendingRises;
    PlayAudioSource();
    PlayerPrefInt& coins = App::UserData().Coins();
    // Reads the balance after the wait, so overlapping rises show the latest total and not the one
    // they began with.
    if (DynamicText* counter = _coinsText.Get()) counter->SetValue(coins.Value());
    coins.Save();
}

// Leaves the count alone, since a waiting Rise lowers it when it resumes.
void GuiShop::FlushPending() {
    // The balance in memory already holds the rise; only the disk is behind.
    if (_pendingRises > 0) App::UserData().Coins().Save();
}

void GuiShop::OnApplicationPause(bool paused) {
    if (paused) FlushPending();
}

void GuiShop::OnApplicationQuit() {
    FlushPending();
}

void GuiShop::PlayAudioSource() {
    AudioSource* audio = coinAudio.Get();
    // A sound still playing is left to finish, so rises close together do not restart it.
    if (!audio || audio->IsPlaying() || !App::UserData().Sound().Value()) return;
    audio->SetClip(addCoinAudio);
    audio->pitch = 1.0f;
    audio->volume = 0.5f;
    audio->Play();
}

void GuiShop::CheckValueData() {
    switch (GameData::stateScreen) {
        case StateScreen::Level:
            if (LevelsScreen* levels = LevelsScreen::instance()) levels->CheckLevelElement();
            break;
        case StateScreen::Doll:
        case StateScreen::Vehicle:
        case StateScreen::Prop:
            // Calling an empty std::function throws, hence the test for when no window has set
            // one.
            if (windowRefresh) windowRefresh();
            break;
        case StateScreen::None:
            break;
    }
}

}  // namespace zorvane
