/*
 * Offers a trial for a rewarded ad, applies it while it has runs left and takes it back
 * afterwards. Start either draws an offer (DrawOffer, DrawKind, PrepareOffer) or settles the
 * stored trial through CheckStoredTrial, which leads to ApplyTrial or EndTrial. A finished ad goes
 * the same way as a scene start. The kind, its runs, its amounts and the lent items live in
 * OfferCounters rather than in this component, so a new scene's instance carries on from them.
 * GameData::listProps holds the prop ownership that the all-props trial works from.
 */
#include "game/ui/RewardScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/services/PellaryBridge.h"
#include "game/services/RewardedAdOrder.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(RewardScreen) {
    t.Field("panelReward", &RewardScreen::panelReward)
        .Field("noThanksButton", &RewardScreen::noThanksButton)
        .Field("getReward", &RewardScreen::getReward)
        .Field("labelReward", &RewardScreen::labelReward)
        .Field("labelRewardQuestion", &RewardScreen::labelRewardQuestion)
        .Field("labelText", &RewardScreen::labelText)
        .Field("iconReward", &RewardScreen::iconReward)
        .Field("breakBone", &RewardScreen::breakBone)
        .Field("coinImage", &RewardScreen::coinImage)
        .Method("PropsStatus", &RewardScreen::PropsStatus)
        .Method("NoThanksClick", &RewardScreen::NoThanksClick)
        .Method("GetRewardClick", &RewardScreen::GetRewardClick);
}

namespace {

// Characters a trial never lends: the heroes, which the try-a-hero offer lends, and the two
// kept behind the limited offer.
constexpr const char* kNotForTrial[] = {"Grey Noir", "HouseLander", "Steel Men",
                                        "Mecha Knight", "Spoodie", "Supre Men"};
// Counted from the end of the character list; those entries are never compared by TrialDoll.
constexpr int kDollsLeftOut = 6;

bool Owned(const std::string& item) {
    return App::UserData().GetItemBuyStatus(item);
}

std::shared_ptr<Sprite> Icon(const std::string& folder, const std::string& name) {
    const std::string path = folder + name;
    // Looked up first, so that a missing icon gives a warning and a null sprite, which ShowIcon
    // accepts.
    if (!Resources::FindFile(path, {".png", ".json"})) {
        Log::Warning("No icon " + path);
        return nullptr;
    }
    return Sprite::Load(path);
}

}  // namespace

std::string RewardScreen::DearestNotOwned(const std::vector<std::string>& names, const std::vector<int>& prices,
                                          size_t count, bool logCandidates) {
    std::string best;
    int bestPrice = 0;
    for (size_t i = 0; i < count && i < names.size() && i < prices.size(); ++i) {
        // Starting from 0 with a strict comparison rules out unpriced items and keeps the first of
        // equals. Unowned prices 100, 300, 300 make two new bests, both logged if asked, and
        // return the second item.
        if (prices[i] <= bestPrice || Owned(names[i])) continue;
        best = names[i];
        bestPrice = prices[i];
        if (logCandidates) Log::Message(best);
    }
    return best;
}

RewardGame RewardScreen::DrawKind(RewardGame stored, const std::function<bool(RewardGame)>& canOffer) {
    // Kinds 3 to 5 always have something to offer, so the draw ends; the bound only guards
    // against a catalogue that is not what the game ships.
    int excluded = static_cast<int>(stored);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        int kind = 0;
        do {
            kind = Random::Range(1, 7);
        } while (kind == excluded);
        if (canOffer(static_cast<RewardGame>(kind))) return static_cast<RewardGame>(kind);
        // Only the kind that just failed is barred from here on: with 2 stored and 1 failing, the
        // next draw may be 2.
        excluded = kind;
    }
    return RewardGame::MultiCoin;
}

std::string RewardScreen::TrialVehicle() {
    const auto& names = App::VehicleNames();
    // The last vehicle of the list is left out. The empty check keeps size() - 1 from wrapping
    // around to a huge count.
    const std::string name =
        DearestNotOwned(names, App::VehiclePrices(), names.empty() ? 0 : names.size() - 1);
    // When this one is the dearest, there is no vehicle trial at all; the next dearest is not
    // tried.
    return name == "Fated Plane" ? std::string() : name;
}

std::string RewardScreen::TrialDoll() {
    const auto& names = App::DollNames();
    // With 20 characters the first 14 are compared; with 6 or fewer none are, and the unsigned
    // subtraction cannot wrap.
    const size_t count = names.size() > kDollsLeftOut ? names.size() - kDollsLeftOut : 0;
    const std::string name = DearestNotOwned(names, App::DollPrices(), count, true);
    // As with vehicles, a barred winner means no character trial, not a cheaper one. Buying that
    // character lets the next dearest come up.
    if (std::find(std::begin(kNotForTrial), std::end(kNotForTrial), name) != std::end(kNotForTrial))
        return std::string();
    return name;
}

// Only the two item trials use item and only the two coin kinds use amount; the other texts are
// fixed.
std::string RewardScreen::Question(RewardGame kind, const std::string& item, int amount) {
    const std::string orange = "<color=orange>";
    switch (kind) {
        case RewardGame::TrialVehicle:
        case RewardGame::TrialDoll:
            return "Watch AD to try " + orange + item + "</color> for the next 2 dismounts ?";
        case RewardGame::MultiCoin:
            return "Watch AD to try " + orange + "x" + std::to_string(amount) + "</color> coin for the next 2 dismounts ?";
        case RewardGame::PlusCoin:
            return "Watch AD to get " + orange + "+" + std::to_string(amount) +
                   "</color> coins on each of the next 2 dismounts ?";
        case RewardGame::BreakBoneCoin:
            return "Watch AD to try bone break " + orange + "x10</color> for the next 1 dismounts ?";
        case RewardGame::FreeProp:
            return "Watch AD to try " + orange + "free all props</color> for the next 1 dismounts ?";
        case RewardGame::None:
            break;
    }
    return std::string();
}

void RewardScreen::Start() {
    s_instance = this;
    SetLine("");
    // In the editor no offer is drawn and no stored trial is applied or ended; only the buttons
    // are connected.
    if (GameData::mode != GameMode::Editor) {
        // Has to run before DrawOffer, which may store FreeProp and so turn PropsStatus into a
        // no-op.
        PropsStatus();
        if (GameData::totalDismountCurrent() == GameData::numberDimountCount()) {
            ActivePanelReward(true);
            DrawOffer();
        } else {
            ActivePanelReward(false);
            CheckStoredTrial();
        }
    }
    _hooks.Add(noThanksButton.Get(), this, &RewardScreen::NoThanksClick);
    _hooks.Add(getReward.Get(), this, &RewardScreen::GetRewardClick);
}

void RewardScreen::OnDestroy() {
    _hooks.Clear();
    if (s_instance.Get() == this) s_instance = nullptr;
}

void RewardScreen::SetLine(const std::string& text) {
    Text* line = labelReward.Get();
    if (!line) return;
    line->SetText(text);
    // The line's backing (its parent in the HUD) shows only with a line.
    if (Transform* back = line->GetTransform()->Parent(); back && back->GetGameObject() != GetGameObject())
        back->GetGameObject()->SetActive(!text.empty());
}

void RewardScreen::PropsStatus() {
    // During an all-props trial the lent props read as owned, so a new snapshot would lose which
    // ones were lent.
    if (OfferCounters::CurrentReward() == RewardGame::FreeProp) return;
    GameData::listProps.clear();
    const auto& props = App::PropNames();
    for (size_t i = 0; i < props.size(); ++i) GameData::listProps[static_cast<int>(i)] = Owned(props[i]) ? 1 : 0;
}

void RewardScreen::ActivePanelReward(bool active) {
    if (GameObject* panel = panelReward.Get()) panel->SetActive(active);
}

void RewardScreen::DrawOffer() {
    // Each kind drawn is stored at once, with its runs, before it is known to have anything.
    const RewardGame kind = DrawKind(OfferCounters::CurrentReward(), [this](RewardGame k) {
        OfferCounters::SetCurrentReward(k);
        return PrepareOffer(k);
    });
    // They differ only when DrawKind gave up and returned its fallback, which has not been
    // prepared yet.
    if (OfferCounters::CurrentReward() != kind) {
        OfferCounters::SetCurrentReward(kind);
        PrepareOffer(kind);
    }
}

void RewardScreen::ShowIcon(std::shared_ptr<Sprite> sprite) {
    Image* icon = iconReward.Get();
    if (!icon) return;
    // Switched on each time because a FreeProp draw hides the icon.
    icon->GetGameObject()->SetActive(true);
    icon->sprite = std::move(sprite);
    if (icon->sprite) icon->SetNativeSize();
}

// Returns false when the kind has nothing to offer. The amounts are stored already at the draw,
// before the player has accepted, so ApplyTrial only has to read them.
bool RewardScreen::PrepareOffer(RewardGame kind) {
    Text* label = labelText.Get();
    Text* question = labelRewardQuestion.Get();
    auto ask = [&](const std::string& item, int amount) {
        if (question) question->SetText(Question(kind, item, amount));
    };
    if (label) label->SetText("");
    int runs = 2;
    switch (kind) {
        case RewardGame::TrialVehicle: {
            numberVehicleUnlock = static_cast<int>(
                std::count_if(App::VehicleNames().begin(), App::VehicleNames().end(), Owned));
            const std::string name = TrialVehicle();
            if (name.empty()) return false;
            OfferCounters::SetVehicleNameReward(name);
            ShowIcon(Icon("VehicleIconsNew/", name));
            ask(name, 0);
            break;
        }
        case RewardGame::TrialDoll: {
            numberDollUnlock =
                static_cast<int>(std::count_if(App::DollNames().begin(), App::DollNames().end(), Owned));
            const std::string name = TrialDoll();
            if (name.empty()) return false;
            OfferCounters::SetDollNameReward(name);
            ShowIcon(Icon("DollIconsNew/", name));
            ask(name, 0);
            break;
        }
        case RewardGame::MultiCoin: {
            const int n = Random::Range(2, 5);
            OfferCounters::SetHsCoin(n);
            ShowIcon(coinImage);
            if (label) label->SetText("x" + std::to_string(n));
            ask("", n);
            break;
        }
        case RewardGame::PlusCoin: {
            const int n = Random::Range(500, 5000);
            OfferCounters::SetPlusCoin(n);
            ShowIcon(coinImage);
            if (label) label->SetText("+" + std::to_string(n));
            ask("", n);
            break;
        }
        case RewardGame::BreakBoneCoin:
            OfferCounters::SetHsBreakBone(10);
            ShowIcon(breakBone);
            ask("", 10);
            runs = 1;
            break;
        case RewardGame::FreeProp: {
            numberPropUnlock =
                static_cast<int>(std::count_if(App::PropNames().begin(), App::PropNames().end(), Owned));
            // With every prop owned there is nothing left to lend.
            if (numberPropUnlock == static_cast<int>(App::PropNames().size())) return false;
            if (label) {
                label->SetText("<color=orange>Free All Props</color>");
                label->alignment = TextAnchor::MiddleCenter;
                if (RectTransform* r = label->GetRectTransform()) r->SetAnchoredPosition({0, 0});
            }
            if (Image* icon = iconReward.Get()) icon->GetGameObject()->SetActive(false);
            ask("", 0);
            runs = 1;
            break;
        }
        case RewardGame::None:
            return false;
    }
    // Reached only by a kind with something to offer; the early returns leave the stored run count
    // as it was.
    OfferCounters::SetCountPlayReward(runs);
    return true;
}

void RewardScreen::NoThanksClick() {
    // With no kind stored, CheckStoredTrial neither ends nor applies anything. Setting the run
    // counter to 0 starts the wait for the next offer again.
    OfferCounters::SetCurrentReward(RewardGame::None);
    OfferCounters::SetCountPlayReward(0);
    GameData::totalDismountCurrent(0);
    ActivePanelReward(false);
}

void RewardScreen::GetRewardClick() {
    // The screen may be gone when the ad ends. The counter is reset even so, and the stored trial
    // is then applied at the next scene start.
    Ref<RewardScreen> self(this);
    RewardedAdOrder::Show(
        [self] {
            GameData::totalDismountCurrent(0);
            if (RewardScreen* s = self.Get()) s->CheckStoredTrial();
        },
        [] {
            // The offer is gone; the panel stays until a later ad or the run closes it.
            OfferCounters::SetCurrentReward(RewardGame::None);
            OfferCounters::SetCountPlayReward(0);
            GameData::totalDismountCurrent(0);
        });
}

void RewardScreen::CheckStoredTrial() {
    const RewardGame kind = OfferCounters::CurrentReward();
    // No runs left but a kind still stored means a used-up trial. The kind is not cleared here, so
    // the next draw can exclude it; a repeated EndTrial finds no lent items and sets the same
    // neutral values.
    if (OfferCounters::CountPlayReward() == 0 && kind != RewardGame::None) {
        SetLine("");
        EndTrial(kind);
        return;
    }
    ApplyTrial(kind);
    ActivePanelReward(false);
}

// Multipliers go back to 1 and the bonus to 0, the values that change nothing. Vehicle, character
// and prop trials have only their lent items to return.
void RewardScreen::EndTrial(RewardGame kind) {
    switch (kind) {
        case RewardGame::MultiCoin:
            OfferCounters::SetHsCoin(1);
            break;
        case RewardGame::PlusCoin:
            OfferCounters::SetPlusCoin(0);
            break;
        case RewardGame::BreakBoneCoin:
            OfferCounters::SetHsBreakBone(1);
            break;
        default:
            break;
    }
    // Only what this trial lent goes back, once.
    for (const std::string& item : OfferCounters::Lent()) {
        if (kind == RewardGame::FreeProp) Log::Message("Lock all props");
        App::UserData().SetAndSaveItemBuyStatus(item, false);
    }
    // Emptied only after every item has been given back, since the list is the sole record of what
    // to lock.
    OfferCounters::ClearLent();
}

void RewardScreen::Lend(const std::string& item) {
    // The ownership test keeps the player's own items off the lent list. It also makes repeated
    // calls harmless to the list: at the second start of a two-run trial the item already reads as
    // owned and is not added again.
    if (item.empty() || Owned(item)) return;
    // Recorded before it is granted, so no item becomes owned through a trial without being listed
    // for return.
    OfferCounters::Lend(item);
    App::UserData().SetAndSaveItemBuyStatus(item, true);
}

// Runs at each scene start of a live trial, not just on acceptance. Coin and bone kinds only get
// their line here, for example "Get x3 Coins on Dismount done 2 Dismounts left".
void RewardScreen::ApplyTrial(RewardGame kind) {
    const std::string left = std::to_string(OfferCounters::CountPlayReward()) + " Dismounts left";
    std::string line;
    switch (kind) {
        case RewardGame::None:
            return;
        case RewardGame::TrialVehicle:
            line = "Free Trial: " + OfferCounters::VehicleNameReward() + " " + left;
            Lend(OfferCounters::VehicleNameReward());
            break;
        case RewardGame::TrialDoll:
            line = "Free Trial: " + OfferCounters::DollNameReward() + " " + left;
            Lend(OfferCounters::DollNameReward());
            break;
        case RewardGame::MultiCoin:
            line = "Get x" + std::to_string(OfferCounters::hsCoin()) + " Coins on Dismount done " + left;
            break;
        case RewardGame::PlusCoin:
            line = "Get +" + std::to_string(OfferCounters::plusCoin()) + " Coins on Dismount done " + left;
            break;
        case RewardGame::BreakBoneCoin:
            line = "Get x10 Bone Break Coin Reward " + left;
            break;
        case RewardGame::FreeProp: {
            line = "Free All Props " + left;
            const auto& props = App::PropNames();
            // Works from the snapshot, and skips indices that the prop list does not have; Lend
            // then checks present ownership once more.
            for (const auto& [index, owned] : GameData::listProps) {
                if (owned != 1 && index >= 0 && static_cast<size_t>(index) < props.size())
                    Lend(props[static_cast<size_t>(index)]);
            }
            break;
        }
    }
    SetLine(line);
    // Sent each time a trial is applied, so a trial lasting several scene starts is logged several
    // times under the number of its kind.
    if (PellaryBridge* bridge = PellaryBridge::instance.Get())
        bridge->LogEvent("Reward_event_" + std::to_string(static_cast<int>(kind)));
}

}  // namespace zorvane
