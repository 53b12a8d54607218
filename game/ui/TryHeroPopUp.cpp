/*
 * Offers a random hero the player does not own, for trial use in return for a rewarded ad. Awake
 * runs SceneStart, which decides from the stored counter whether the pop-up opens, picks the hero
 * and hooks the buttons. A watched ad marks the hero as owned and records its name, and
 * LockTriedHero later uses that name to take the hero back. Closing shrinks the pop-up into the
 * try button, whose pulse then starts again.
 */
#include "game/ui/TryHeroPopUp.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/OfferCounters.h"
#include "game/data/StoredEntry.h"
#include "game/data/UserData.h"
#include "game/services/RewardedAdOrder.h"
#include "game/ui/TryHeroButtonAnimation.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(TryHeroPopUp) {
    t.Field("_watchButton", &TryHeroPopUp::_watchButton)
        .Field("_closeButton", &TryHeroPopUp::_closeButton)
        .Field("_heroIcon", &TryHeroPopUp::_heroIcon)
        .Field("_heroVoiceLine", &TryHeroPopUp::_heroVoiceLine)
        .Field("_tryButton", &TryHeroPopUp::_tryButton)
        .Field("_tryHeroButton", &TryHeroPopUp::_tryHeroButton)
        .Method("TurnOnTryHeroPopUp", &TryHeroPopUp::TurnOnTryHeroPopUp)
        .Method("TurnOffTryHeroPopUp", &TryHeroPopUp::TurnOffTryHeroPopUp)
        .Method("LockTriedHero", &TryHeroPopUp::LockTriedHero);
}

namespace {
// Shared by opening and closing, for both the move and the scale, so the two tweens end together.
constexpr float kGrowTime = 0.15f;
}

int TryHeroPopUp::CurrentTryHeroReward() {
    return OfferCounters::CurrentTryHeroReward();
}

void TryHeroPopUp::CurrentTryHeroReward(int runs) {
    OfferCounters::SetCurrentTryHeroReward(runs);
}

std::string TryHeroPopUp::CurrentTryingHero() {
    return OfferCounters::CurrentTryingHero();
}

bool TryHeroPopUp::AllHeroesOwned() const {
    const UserData& user = App::UserData();
    return std::all_of(HeroesNames.begin(), HeroesNames.end(),
                       [&user](const std::string& hero) { return user.GetItemBuyStatus(hero); });
}

void TryHeroPopUp::Awake() {
    s_instance = this;
    // Picks up a trial recorded earlier, so LockTriedHero can still end it after the scene is
    // loaded again.
    heroName = CurrentTryingHero();
    // The scene's start decides at once, before the run controller's own start may close
    // the pop-up (a closed pop-up would otherwise decide only when first opened).
    BuyAllHeroes = AllHeroesOwned();
    SceneStart();
}

void TryHeroPopUp::OnEnable() {
    BuyAllHeroes = AllHeroesOwned();
}

void TryHeroPopUp::SceneStart() {
    // This return also protects the draw below: with every hero owned, its loop would not end. The
    // buttons are not hooked in this case.
    if (BuyAllHeroes) {
        HideButtonAndPopUp();
        return;
    }
    if (!StoredEntry::ReadInt(kCounterKey)) CurrentTryHeroReward(0);
    const int counter = CurrentTryHeroReward();
    // Up to 3 the pop-up stays closed. From 4 on it opens, unless totalDismountCurrent is 5: then
    // it stays closed and the count starts again from 0.
    if (counter <= 3) {
        TurnOffTryHeroPopUp();
    } else if (GameData::totalDismountCurrent() == 5) {
        // A trial offer is due: it goes first.
        TurnOffTryHeroPopUp();
        CurrentTryHeroReward(0);
    } else {
        TurnOnTryHeroPopUp();
    }

    const UserData& user = App::UserData();
    int index = 0;
    // Draws again until it hits a hero not yet owned. AllHeroesOwned was false above, so at least
    // one exists.
    do {
        index = Random::Range(0, static_cast<int>(HeroesNames.size()));
    } while (user.GetItemBuyStatus(HeroesNames[static_cast<size_t>(index)]));
    _offered = HeroesNames[static_cast<size_t>(index)];
    if (Image* icon = _heroIcon.Get()) {
        const std::string path = "DollIconsNew/" + _offered;
        // The sprite is loaded just when a file for it is found; otherwise the icon keeps the
        // sprite it has and a warning is logged.
        if (Resources::FindFile(path, {".png", ".json"})) {
            icon->sprite = Sprite::Load(path);
            icon->SetNativeSize();
        } else {
            Log::Warning("No icon " + path);
        }
    }
    if (Text* line = _heroVoiceLine.Get()) line->SetText("I am " + _offered);

    _hooks.Add(_watchButton.Get(), this, &TryHeroPopUp::WatchClick);
    _hooks.Add(_closeButton.Get(), this, &TryHeroPopUp::CloseClick);
}

void TryHeroPopUp::OnDestroy() {
    _hooks.Clear();
    // The open and close tweens act on this transform, so they are stopped before it goes.
    Tweens::Kill(GetTransform());
    if (s_instance.Get() == this) s_instance = nullptr;
}

void TryHeroPopUp::HideButtonAndPopUp() {
    // A callback, when set, replaces the default below and so has to hide both the pop-up and the
    // button itself.
    if (hideTryHeroButtonAndPopUp) {
        hideTryHeroButtonAndPopUp();
        return;
    }
    TurnOffTryHeroPopUp();
    if (Transform* button = _tryButton.Get()) button->GetGameObject()->SetActive(false);
}

void TryHeroPopUp::TurnOnTryHeroPopUp() {
    GameObject* go = GetGameObject();
    go->SetActive(true);
    Transform* t = GetTransform();
    // Running tweens are stopped before the final pose is set. The From tweens below start at the
    // button with scale 0 and end at the pose the transform has now, so the centre and full scale
    // must be in place before they are made.
    Tweens::Kill(t);
    t->SetLocalPosition({0, 0, 0});
    t->SetLocalScale({1, 1, 1});
    if (Transform* button = _tryButton.Get()) {
        Tweens::Move(t, button->Position(), kGrowTime).From().SetUpdate(UpdateType::Unscaled);
        Tweens::Scale(t, Vector3{0, 0, 0}, kGrowTime).From().SetUpdate(UpdateType::Unscaled);
    }
    if (TryHeroButtonAnimation* pulse = _tryHeroButton.Get()) pulse->StopScaling();
}

void TryHeroPopUp::TurnOffTryHeroPopUp() {
    GetGameObject()->SetActive(false);
}

void TryHeroPopUp::ResetCounterAtFour() {
    // Just the exact value 4 is reset; a lower count goes on towards the next offer.
    if (CurrentTryHeroReward() == 4) CurrentTryHeroReward(0);
}

void TryHeroPopUp::CloseClick() {
    Transform* t = GetTransform();
    Tweens::Kill(t);
    // Without a try button the pop-up shrinks where it stands.
    const Vector3 to = _tryButton ? _tryButton->Position() : t->Position();
    Tweens::Move(t, to, kGrowTime).SetUpdate(UpdateType::Unscaled);
    Ref<TryHeroPopUp> self(this);
    // The rest waits for the end of the shrink, because switching the object off at once would
    // hide the animation. The Ref is tested since the pop-up may be destroyed before then.
    Tweens::Scale(t, Vector3{0, 0, 0}, kGrowTime).SetUpdate(UpdateType::Unscaled).OnComplete([self] {
        TryHeroPopUp* p = self.Get();
        if (!p) return;
        p->ResetCounterAtFour();
        p->GetGameObject()->SetActive(false);
        if (TryHeroButtonAnimation* pulse = p->_tryHeroButton.Get()) pulse->StartScaling();
    });
}

void TryHeroPopUp::WatchClick() {
    Ref<TryHeroPopUp> self(this);
    // The name is copied at the click, so the callback grants the hero that was on offer then. The
    // pop-up itself may be gone when the ad ends, hence the Ref.
    const std::string hero = _offered;
    RewardedAdOrder::Show(
        [self, hero] {
            TryHeroPopUp* p = self.Get();
            if (!p) return;
            p->ResetCounterAtFour();
            // The name goes both to the counters and to heroName: the first is read by a later
            // Awake, the second by LockTriedHero in this scene.
            OfferCounters::SetCurrentTryingHero(hero);
            p->heroName = hero;
            App::UserData().SetAndSaveItemBuyStatus(hero, true);
            if (p->changeDoll) p->changeDoll(hero);
            p->HideButtonAndPopUp();
        },
        [self] {
            if (TryHeroPopUp* p = self.Get()) p->ResetCounterAtFour();
        },
        "Watch_Video_Try_Hero");
}

void TryHeroPopUp::LockTriedHero() {
    // Without a hero on trial no ownership changes. The name is cleared afterwards, so a second
    // call does not lock a hero the player has since obtained.
    if (!heroName.empty()) App::UserData().SetAndSaveItemBuyStatus(heroName, false);
    heroName.clear();
    OfferCounters::SetCurrentTryingHero("");
}

}  // namespace zorvane
