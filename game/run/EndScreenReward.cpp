// The level reward block of the end screen: the item the level rewards, its progress as a
// filling bar, and, once the progress is full, its claim for a rewarded ad.
#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/LevelReward.h"
#include "game/data/UserData.h"
#include "game/physics/Level.h"
#include "game/run/EndScreen.h"
#include "game/services/RewardedAdOrder.h"
#include "game/ui/GuiShop.h"
#include "game/ui/RewardManager.h"
#include "game/ui/ScreenSound.h"

namespace zorvane {

using namespace zv;

namespace {

void SetActive(const Ref<GameObject>& go, bool active) {
    if (GameObject* g = go.Get()) g->SetActive(active);
}

void SetSprite(const Ref<Image>& image, const std::shared_ptr<Sprite>& sprite) {
    if (Image* i = image.Get()) i->sprite = sprite;
}

}  // namespace

void EndScreen::SetRewardButtonsInteractable(bool interactable) {
    // The bar and its background may each carry a Button. Both are off while the bar fills and
    // after a claim, and come on only at the end of AnimateFillAmount for a full bar.
    for (Image* image : {BackGroundReward.Get(), AmoutRewardImage.Get()}) {
        if (!image) continue;
        if (auto* button = image->GetComponent<Button>()) button->interactable = interactable;
    }
}

void EndScreen::SetAmountY(float y) {
    if (Text* label = AmoutRewardTxt.Get()) {
        Transform* t = label->GetTransform();
        // Only the height changes: 5 while a claim is ready, 0 otherwise.
        const Vector3 p = t->LocalPosition();
        t->SetLocalPosition({p.x, y, p.z});
    }
}

void EndScreen::FillRewardBlock() {
    const Level* level = Level::Instance();
    const GameObject* item = level ? level->RewardVehicle.Get() : nullptr;
    // Without a level or a reward item _rewardName stays empty, and Claim refuses an empty name.
    if (!item) return;
    _rewardName = item->Name();
    if (Text* name = RewardVehicleName.Get()) name->SetText(_rewardName);

    LevelReward::Icon icon = LevelReward::FindIcon(_rewardName);
    for (Image* image : {RewardVehicleImage.Get(), LevelRewardImage.Get()}) {
        if (!image) continue;
        image->sprite = icon.sprite;
        if (!icon.sprite) continue;
        // At the picture's own size, made smaller to fit the box the icon was given.
        RectTransform* rect = image->GetRectTransform();
        // The box must be read before SetNativeSize, which replaces the size with the picture's
        // own.
        const Vector2 box = rect ? rect->SizeDelta() : Vector2{};
        image->SetNativeSize();
        if (rect && box.x > 0 && box.y > 0) {
            const Vector2 size = rect->SizeDelta();
            // The smaller ratio wins, so both sides fit: a 400 by 300 picture in a 200 by 100 box
            // has ratios 0.5 and 0.33 and ends near 133 by 100. The 1.0 keeps small pictures from
            // growing, and the inner max avoids dividing by zero.
            const float scale = std::min({1.0f, box.x / std::max(size.x, 1.0f), box.y / std::max(size.y, 1.0f)});
            rect->SetSizeDelta({size.x * scale, size.y * scale});
        }
    }
    if (Image* image = RewardVehicleImage.Get())
        image->material = icon.levelIcon ? _spriteOutline : _normalMaterial;

    // An item already owned shows a full bar and "Done", then goes on to the shared lines at the
    // end that switch the block's buttons off.
    if (App::UserData().GetItemBuyStatus(_rewardName)) {
        SetActive(PopUpWatchAd, false);
        if (Text* label = AmoutRewardTxt.Get()) label->SetText("Done");
        SetActive(_watchAdText, false);
        SetActive(_UIParticle, false);
        if (Image* bar = AmoutRewardImage.Get()) {
            bar->SetFillAmount(1.0f);
            bar->sprite = _unDoneReward;
        }
        SetSprite(BackGroundReward, _iconRewardLost);
    } else {
        const int progress = LevelReward::Progress(_rewardName);
        if (Text* label = AmoutRewardTxt.Get()) label->SetText(FormatInt(progress) + "%");
        StartSequence(AnimateFillAmount(progress));
        // The pop-up is timed at 1.2 seconds, close to the moment the bar is full: 0.5 seconds of
        // waiting and 0.8 of filling.
        if (progress >= 100) {
            Invoke("TurnOnPopUpPanel", 1.2f);
            SetAmountY(5);
            // Cleared before adding, so one click asks for one ad.
            if (Button* claim = WatchAdOnPopUpButton.Get()) claim->onClick.Clear();
            Ref<EndScreen> self(this);
            if (Button* claim = WatchAdOnPopUpButton.Get())
                claim->onClick.Add([self] {
                    if (self) self->ClaimByAd(true);
                });
            // Leaves before the lines below, which would give the block its unfinished look and
            // put the label back to height 0.
            return;
        }
        SetActive(PopUpWatchAd, false);
        SetSprite(AmoutRewardImage, _unDoneReward);
        SetSprite(BackGroundReward, _iconRewardLost);
        SetActive(_watchAdText, false);
        SetActive(_UIParticle, false);
    }
    // Reached when the item is owned or its progress is below 100. The pop-up's button still gets
    // its handler, but Claim checks both conditions again.
    SetRewardButtonsInteractable(false);
    SetAmountY(0);
    if (Button* claim = WatchAdOnPopUpButton.Get()) claim->onClick.Clear();
    Ref<EndScreen> self(this);
    if (Button* claim = WatchAdOnPopUpButton.Get())
        claim->onClick.Add([self] {
            if (self) self->ClaimByAd(true);
        });
}

Sequence EndScreen::AnimateFillAmount(int reward) {
    SetRewardButtonsInteractable(false);
    co_await WaitSeconds(0.5);
    // Progress is in percent and the bar takes 0 to 1. For a progress of 60, half the fill time
    // gives 0.5 * 0.6 = 0.3.
    const float target = static_cast<float>(reward) / 100.0f;
    constexpr float kFillTime = 0.8f;
    for (float elapsed = 0; elapsed < kFillTime;) {
        elapsed += Time::DeltaTime();
        if (Image* bar = AmoutRewardImage.Get())
            bar->SetFillAmount(Mathf::Clamp01(elapsed / kFillTime) * target);
        // No frame is waited for once the time is used up, so the lines after the loop follow at
        // once.
        if (elapsed < kFillTime) co_await NextFrame();
    }
    if (Image* bar = AmoutRewardImage.Get()) bar->SetFillAmount(target);
    // An unfinished reward stops here with its buttons still off; only a full one gets the ready
    // look and, half a second later, clickable buttons.
    if (reward < 100) co_return;
    SetSprite(AmoutRewardImage, _doneReward);
    SetSprite(BackGroundReward, _iconReward);
    SetActive(_watchAdText, true);
    SetActive(_UIParticle, true);
    co_await WaitSeconds(0.5);
    SetRewardButtonsInteractable(true);
}

void EndScreen::TurnOnPopUpPanel() {
    Transform* panel = PopUpWatchAdPanel.Get();
    // Stops a closing tween that may still be shrinking the panel, so that two tweens do not set
    // the same scale.
    if (panel) Tweens::Kill(panel);
    SetActive(PopUpWatchAd, true);
    if (!panel) return;
    // The panel grows from nothing to 1.4, so its size in the scene does not matter.
    panel->SetLocalScale({0, 0, 0});
    panel->GetGameObject()->SetActive(true);
    Tweens::Scale(panel, 1.4f, 0.5f).SetEase(Ease::BackOut).SetUpdate(UpdateType::Unscaled);
}

void EndScreen::TurnOffPopUpPanel() {
    Transform* panel = PopUpWatchAdPanel.Get();
    // The pop-up can be closed during its 0.5 second opening, so that tween is stopped before the
    // shrinking one starts.
    if (panel) Tweens::Kill(panel);
    SetActive(PopUpWatchAd, false);
    if (panel) Tweens::Scale(panel, 0.0f, 0.5f).SetEase(Ease::BackOut).SetUpdate(UpdateType::Unscaled);
}

void EndScreen::WatchAdBTNOnClick() {
    ClaimByAd(false);
}

// Shared by both claim buttons; fromPopUp only tells Claim which of them to put away. Nothing is
// granted here, only in the callback for a completed ad, and only if the screen still exists.
void EndScreen::ClaimByAd(bool fromPopUp) {
    Ref<EndScreen> self(this);
    RewardedAdOrder::Show(
        [self, fromPopUp] {
            if (EndScreen* s = self.Get()) s->Claim(fromPopUp);
        },
        [] {}, "Watch_ad_to_earn_level_reward");
}

void EndScreen::Claim(bool fromPopUp) {
    // One claim: none once the item is owned, none before its progress is full.
    if (_rewardName.empty() || App::UserData().GetItemBuyStatus(_rewardName) ||
        LevelReward::Progress(_rewardName) < 100)
        return;
    if (fromPopUp)
        TurnOffPopUpPanel();
    else if (Button* own = WatchADButon.Get())
        own->GetGameObject()->SetActive(false);
    if (GameObject* block = RewardImage.Get()) {
        Transform* t = block->GetTransform();
        // Stopped before the scale is read, so that no running tween changes the block while it
        // jumps to 1.2 and settles back to its own scale.
        Tweens::Kill(t);
        const Vector3 own = t->LocalScale();
        t->SetLocalScale({1.2f, 1.2f, 1.0f});
        Tweens::Scale(t, own, 0.5f).SetEase(Ease::BackOut).SetUpdate(UpdateType::Unscaled);
    }
    if (Text* label = AmoutRewardTxt.Get()) label->SetText("Done");
    SetRewardButtonsInteractable(false);
    SetActive(_watchAdText, false);
    SetActive(_UIParticle, false);
    PlayClaimSound();
    // A reward that is a coin pack adds to the balance: a pack of 1000 on 500 makes 1500. For
    // other items the count is not above 0 and the step is skipped.
    if (const int coins = LevelReward::CoinPack(_rewardName); coins > 0) {
        if (RewardManager* fly = RewardManager::Instance())
            fly->CountCoins(RewardVehicleImage ? RewardVehicleImage->GetRectTransform() : nullptr);
        const int balance = App::UserData().Coins().Value() + coins;
        GuiShop::SetBalance(balance);
    }
    // Saved for coin packs as well. This is what makes a second Claim return at its first test and
    // lets FillRewardBlock show "Done" the next time.
    App::UserData().SetAndSaveItemBuyStatus(_rewardName, true);
    // From here the block gets the same sprites and label height that FillRewardBlock gives an
    // owned item.
    SetSprite(AmoutRewardImage, _unDoneReward);
    SetSprite(BackGroundReward, _iconRewardLost);
    SetAmountY(0);
}

void EndScreen::PlayClaimSound() {
    ScreenSound::Play(m_audio.Get(), claimClip);
}

}  // namespace zorvane
