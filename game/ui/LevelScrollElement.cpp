/*
 * Runs a level's card: its texts, difficulty stars, reward progress and the button that claims the
 * reward after an ad. Start looks up the level data once through FindLevel and keeps it in _info,
 * on which the later steps depend. While the reward is unowned, Update refreshes the progress and
 * stores it in tmp, which Claimable reads. The ad's success callback switches the card to its
 * claimed look, pays out coins where due and marks the reward as owned, which stops those
 * refreshes.
 */
#include "game/ui/LevelScrollElement.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/data/App.h"
#include "game/data/LevelReward.h"
#include "game/data/UserData.h"
#include "game/physics/Level.h"
#include "game/services/RewardedAdOrder.h"
#include "game/ui/GuiShop.h"
#include "game/ui/RewardManager.h"
#include "game/ui/ScreenSound.h"

namespace zorvane {

using namespace zv;

namespace {

// "Vehicles/Truck" gives "Truck"; a path without a slash comes back whole.
std::string LastName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

ZV_REGISTER(LevelScrollElement) {
    t.Field("LevelList", &LevelScrollElement::LevelList)
        .Field("BestScoreTXT", &LevelScrollElement::BestScoreTXT)
        .Field("PropLocation", &LevelScrollElement::PropLocation)
        .Field("Stars", &LevelScrollElement::Stars)
        .Field("RewardName", &LevelScrollElement::RewardName)
        .Field("RewardVehicleImage", &LevelScrollElement::RewardVehicleImage)
        .Field("UnlockRewardAmountTxt", &LevelScrollElement::UnlockRewardAmountTxt)
        .Field("UnlockRewardAmountImage", &LevelScrollElement::UnlockRewardAmountImage)
        .Field("WatchAdBTN", &LevelScrollElement::WatchAdBTN)
        .Field("CanWatchToUnlock", &LevelScrollElement::CanWatchToUnlock)
        .Field("_watchAdToLevelRewardText", &LevelScrollElement::_watchAdToLevelRewardText)
        .Field("_iconRewardImage", &LevelScrollElement::_iconRewardImage)
        .Field("_iconReward", &LevelScrollElement::_iconReward)
        .Field("_iconRewardLost", &LevelScrollElement::_iconRewardLost)
        .Field("_redBar", &LevelScrollElement::_redBar)
        .Field("_lightBar", &LevelScrollElement::_lightBar)
        .Field("_spriteOutline", &LevelScrollElement::_spriteOutline)
        .Field("_normalMaterial", &LevelScrollElement::_normalMaterial)
        .Field("_content", &LevelScrollElement::_content)
        .Field("m_audio", &LevelScrollElement::m_audio)
        .Field("claimClip", &LevelScrollElement::claimClip)
        .Method("WatchAdBTNOnClick", &LevelScrollElement::WatchAdBTNOnClick)
        .Method("PlayClaimSound", &LevelScrollElement::PlayClaimSound);
}

// Reads the numbers from the template's JSON, so no level has to be instantiated for its card. It
// gives nothing when the root has no Level component; missing numbers become 0 and a missing
// reward an empty name.
std::optional<LevelCardInfo> LevelCardInfo::FromTemplate(const Template& level) {
    const Json* c = level.RootComponent(Level::StaticType());
    if (!c || !c->is_object()) return std::nullopt;
    LevelCardInfo info;
    info.name = level.Name();
    info.levelComplex = c->value("LevelComplex", 0.0f);
    info.propLocation = c->value("PropLocation", 0.0f);
    if (auto r = c->find("RewardVehicle"); r != c->end() && r->is_string())
        info.reward = LastName(r->get<std::string>());
    return info;
}

void LevelScrollElement::Awake() {
    ScrollElement::Awake();
    if (zv::Button* claim = WatchAdBTN ? WatchAdBTN->GetComponent<zv::Button>() : nullptr) {
        // The button's listener may outlive the card, so it holds a Ref and tests it.
        Ref<LevelScrollElement> self(this);
        claim->onClick.Add([self] {
            if (self) self->WatchAdBTNOnClick();
        });
    }
}

// Searches once and remembers a miss as well, so later calls load nothing. The returned pointer
// refers to _info and lives as long as the card.
const LevelCardInfo* LevelScrollElement::FindLevel() {
    if (!_searched) {
        _searched = true;
        const std::string shown = Text();
        for (const std::string& path : LevelList) {
            const Template* level = Resources::Load(path);
            if (!level) continue;
            // Just the level's name is upper-cased, so the card's text must already be in capitals
            // to match.
            if (Utf8::ToUpper(level->Name()) != shown) continue;
            _info = LevelCardInfo::FromTemplate(*level);
            // A matching template without readable level data does not end the search.
            if (_info) break;
        }
    }
    return _info ? &*_info : nullptr;
}

// Gives 0 until FindLevel has filled _info, and for a level without a reward.
int LevelScrollElement::Progress() const {
    if (!_info || _info->reward.empty()) return 0;
    return LevelReward::Progress(_info->reward);
}

// Moves the percentage text vertically and keeps its x and z.
void LevelScrollElement::SetAmountY(float y) {
    if (zv::Text* amount = UnlockRewardAmountTxt.Get()) {
        Transform* t = amount->GetTransform();
        const Vector3 p = t->LocalPosition();
        t->SetLocalPosition({p.x, y, p.z});
    }
}

void LevelScrollElement::Start() {
    if (GameObject* claim = WatchAdBTN.Get()) claim->SetActive(CanWatchToUnlock);
    if (zv::Text* best = BestScoreTXT.Get())
        best->SetText("Best Score: " + FormatInt(App::UserData().GetLevelRecord(Name())));
    // This call fills _info, so it must come before Progress and the ownership test below.
    if (const LevelCardInfo* info = FindLevel()) {
        if (zv::Text* props = PropLocation.Get())
            props->SetText("Prop Location: " + FormatFloatG7(info->propLocation));
        levelComplex = info->levelComplex;
        if (levelComplex > 0) {
            for (size_t i = 0; i < Stars.size(); ++i) {
                // A star lights when its index is below the difficulty, so a fraction rounds up:
                // 2.5 lights stars 0, 1 and 2. A difficulty of 0 skips the loop and leaves the
                // stars as the template has them.
                if (GameObject* star = Stars[i].Get()) star->SetActive(static_cast<float>(i) < levelComplex);
            }
        }
        const int n = Progress();
        if (zv::Text* amount = UnlockRewardAmountTxt.Get()) amount->SetText(FormatInt(n) + "%");
        if (zv::Text* reward = RewardName.Get()) reward->SetText(info->reward);
        tmp = static_cast<float>(n);
        if (Image* icon = RewardVehicleImage.Get()) {
            if (LevelReward::Icon found = LevelReward::FindIcon(info->reward); found.sprite) {
                icon->sprite = std::move(found.sprite);
                // The sprite alone was moved out of found, so levelIcon can still be read here.
                icon->material = found.levelIcon ? _spriteOutline : _normalMaterial;
                icon->preserveAspect = true;
            }
        }
    }
    if (!_info) {
        // A card whose level is not in its list keeps the template's texts.
    } else if (App::UserData().GetItemBuyStatus(_info->reward)) {
        ShowClaimed();
        if (GameObject* prompt = _watchAdToLevelRewardText.Get()) prompt->SetActive(false);
    } else {
        // The starting look of an unclaimed reward; Update swaps both sprites once the reward can
        // be claimed.
        if (Image* mark = _iconRewardImage.Get()) mark->sprite = _iconRewardLost;
        if (Image* bar = UnlockRewardAmountImage.Get()) bar->sprite = _lightBar;
    }
    SetAmountY(0);
}

// Shared by Start, for a reward already owned, and by the ad callback. The look lasts because
// Update leaves these parts alone once the reward is owned.
void LevelScrollElement::ShowClaimed() {
    if (Image* bar = UnlockRewardAmountImage.Get()) {
        bar->SetFillAmount(1.0f);
        bar->sprite = _lightBar;
    }
    if (GameObject* claim = WatchAdBTN.Get()) claim->SetActive(false);
    if (zv::Text* amount = UnlockRewardAmountTxt.Get()) amount->SetText("Done");
    if (Image* mark = _iconRewardImage.Get()) mark->sprite = _iconRewardLost;
}

bool LevelScrollElement::Claimable() const {
    return tmp >= 100.0f;
}

void LevelScrollElement::Update() {
    if (_info && !App::UserData().GetItemBuyStatus(_info->reward)) {
        // Uses the tmp stored by Start or the previous Update. When progress goes from 99 to 100,
        // this frame writes "100%" and the next one shows the claim button.
        const bool claimable = Claimable();
        if (GameObject* claim = WatchAdBTN.Get()) claim->SetActive(claimable);
        if (GameObject* prompt = _watchAdToLevelRewardText.Get()) prompt->SetActive(claimable);
        if (Image* mark = _iconRewardImage.Get()) mark->sprite = claimable ? _iconReward : _iconRewardLost;
        if (Image* bar = UnlockRewardAmountImage.Get()) bar->sprite = claimable ? _redBar : _lightBar;
        SetAmountY(claimable ? 5.8f : 0.0f);
        const int n = Progress();
        if (zv::Text* amount = UnlockRewardAmountTxt.Get()) amount->SetText(FormatInt(n) + "%");
        tmp = static_cast<float>(n);
        if (Image* bar = UnlockRewardAmountImage.Get()) bar->SetFillAmount(tmp / 100.0f);
    }
    // Cards well outside the screen draw nothing.
    GameObject* content = _content.Get();
    zv::RectTransform* rect = RectTransform();
    if (!content || !rect) return;
    const float x = GetTransform()->Position().x;
    // The lossy scale brings the rect's own width into the same space as the position.
    const float w = rect->Size().x * GetTransform()->LossyScale().x;
    const float screen = static_cast<float>(Screen::Width());
    // The margin of 0.6 widths exceeds half a card, so one with a centred pivot is fully outside
    // before it is hidden. With a width of 200 on a 1000 pixel screen, x must lie above -120 and
    // at most at 1120.
    const bool inside = x > -0.6f * w && x <= screen + 0.6f * w;
    // Switches the content and not the card itself, so that Update keeps running and can show it
    // again. The comparison avoids a SetActive call in frames where nothing changes.
    if (content->ActiveSelf() != inside) content->SetActive(inside);
}

void LevelScrollElement::WatchAdBTNOnClick() {
    // The card can be destroyed before the ad reports back, so the callback goes through a Ref
    // instead of this. The second callback is empty: without success the card stays as it was.
    Ref<LevelScrollElement> self(this);
    RewardedAdOrder::Show(
        [self] {
            LevelScrollElement* card = self.Get();
            if (!card || !card->_info) return;
            card->ShowClaimed();
            card->PlayClaimSound();
            const std::string reward = card->_info->reward;
            // A count above zero means the reward is a coin pack. Other rewards skip this block
            // and are granted by the ownership mark below alone.
            if (const int coins = LevelReward::CoinPack(reward); coins > 0) {
                if (RewardManager* fly = RewardManager::Instance()) {
                    Image* icon = card->RewardVehicleImage.Get();
                    // The coins fly from the reward's picture, or from the card when it has none.
                    fly->CountCoins(icon ? icon->GetRectTransform() : card->RectTransform());
                }
                // SetBalance takes the new total and not the gain: 300 coins plus a pack of 100
                // passes 400.
                GuiShop::SetBalance(App::UserData().Coins().Value() + coins);
            }
            // From here on Update skips the progress block, so the prompt and the text height set
            // next are not overwritten.
            App::UserData().SetAndSaveItemBuyStatus(reward, true);
            if (GameObject* prompt = card->_watchAdToLevelRewardText.Get()) prompt->SetActive(false);
            card->SetAmountY(0);
        },
        [] {}, "Watch_ad_to_earn_level_reward");
}

void LevelScrollElement::PlayClaimSound() {
    ScreenSound::Play(m_audio.Get(), claimClip);
}

}  // namespace zorvane
