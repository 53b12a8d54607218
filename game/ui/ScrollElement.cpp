/*
 * Fills and refreshes one item tile and passes its clicks on. Init stores the item's name, price
 * and owner and sets the first look; CheckElement and CheckBuy later redraw it from ownership,
 * balance and ad counts. Awake attaches the click handlers, and which ones depends on the buttons
 * already assigned by then, so the template must be wired first. Clicks end at the owner, in the
 * purchase popup or in a rewarded ad. The lock's state lives in the active flag of its object,
 * which the click handlers read back.
 */
#include "game/ui/ScrollElement.h"

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/data/App.h"
#include "game/data/Sl.h"
#include "game/data/UserData.h"
#include "game/services/RewardedAdOrder.h"
#include "game/ui/IClickPerformable.h"
#include "game/ui/ItemBuyPopUp.h"

namespace zorvane {

using namespace zv;

namespace {
// Compared with the whole object name, spelling and suffix included. If the object gets another
// name, its unowned tiles open the purchase popup instead of reaching the owner.
constexpr const char* kCustomLevelTile = "CustomeLevelScrollElement(Clone)";

void Show(const Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.Get()) g->SetActive(shown);
}
template <class C>
void Show(const Ref<C>& c, bool shown) {
    if (C* p = c.Get()) p->GetGameObject()->SetActive(shown);
}
// Reads the object's own flag, so a tile inside a hidden list still reports its lock correctly. An
// empty reference counts as hidden.
bool Shown(const Ref<GameObject>& go) {
    const GameObject* g = go.Get();
    return g && g->ActiveSelf();
}
}  // namespace

ZV_REGISTER(ScrollElement) {
    t.Field("_image", &ScrollElement::_image)
        .Field("_text", &ScrollElement::_text)
        .Field("_lock", &ScrollElement::_lock)
        .Field("_lockImage", &ScrollElement::_lockImage)
        .Field("_buyPrice", &ScrollElement::_buyPrice)
        .Field("_reward", &ScrollElement::_reward)
        .Field("_textReward", &ScrollElement::_textReward)
        .Field("GoldBuyButton", &ScrollElement::GoldBuyButton)
        .Field("WatchAddButton", &ScrollElement::WatchAddButton)
        .Field("PlayButton", &ScrollElement::PlayButton)
        .Field("CanvasContentGroup", &ScrollElement::CanvasContentGroup)
        .Field("Notification", &ScrollElement::Notification)
        .Field("NotificationIcon", &ScrollElement::NotificationIcon)
        .Field("_SpriteOuline", &ScrollElement::_SpriteOuline)
        .Field("_upright", &ScrollElement::_upright)
        .Method("CheckBuy", &ScrollElement::CheckBuy)
        .Method("RotateImage", &ScrollElement::RotateImage);
}

// Both tweens loop without end, so the earlier ones on this target are killed first; otherwise
// repeated refreshes would pile them up. Unscaled time keeps the wobble going while the game's
// time is stopped.
void ScrollElement::AttentionShake(Transform* target) {
    if (!target) return;
    Tweens::Kill(target);
    // The scale tween starts from this value: it runs from 1.1 down to 1.0 in half a second, then
    // back, one full beat a second.
    target->SetLocalScale({1.1f, 1.1f, 1.1f});
    Tweens::Scale(target, 1.0f, 0.5f)
        .SetEase(Ease::CubicOut)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(UpdateType::Unscaled)
        .SetUpdateInterval(5);
    Tweens::ShakeRotation(target, 0.5f, Vector3{0, 0, 10}, false)
        .SetEase(Ease::CubicOut)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(UpdateType::Unscaled)
        .SetUpdateInterval(5);
}

// For a count of 1 and a base of 3, the second line reads 1, a single backslash, then 3.
std::string ScrollElement::WatchAdText(const std::string& name) {
    return "WATCH AD \n" + FormatInt(GameData::GetRewardCount(name)) + " \\ " +
           FormatInt(GameData::GetRewardCountBase(name));
}

// _owner is a raw pointer and can't tell that its object is gone. For an owner that is a
// component, the Ref kept beside it empties on destruction and this returns null. Another kind of
// owner has no such check and must outlive the tile.
IClickPerformable* ScrollElement::Owner() const {
    if (_hasOwnerComponent && !_ownerComponent) return nullptr;
    return _owner;
}

void ScrollElement::ClickOwner() {
    if (IClickPerformable* owner = Owner()) owner->PerformElementClick(this);
}

void ScrollElement::Awake() {
    _button = GetComponent<zv::Button>();
    _rectTransform = GetComponent<zv::RectTransform>();
    Ref<ScrollElement> self(this);
    // The handlers hold a Ref, not a raw this, so a click that arrives after the tile is destroyed
    // does nothing. Buttons missing from the template are skipped.
    auto wire = [&](zv::Button* b, void (ScrollElement::*fn)()) {
        if (b)
            b->onClick.Add([self, fn] {
                if (ScrollElement* e = self.Get()) (e->*fn)();
            });
    };
    if (IsBuyTile()) {
        wire(PlayButton.Get(), &ScrollElement::ClickOwner);
        wire(GoldBuyButton.Get(), &ScrollElement::OnGoldClick);
        wire(WatchAddButton.Get(), &ScrollElement::OnWatchAdClick);
    }
    // The tile's own button is wired for both kinds of tile; OnTileClick tells them apart.
    wire(_button.Get(), &ScrollElement::OnTileClick);
}

void ScrollElement::OnDestroy() {
    if (zv::Button* b = _button.Get()) b->onClick.Clear();
    if (Image* lock = _lockImage.Get()) Tweens::Kill(lock->GetTransform());
}

// The lock test affects logging alone. The click goes to the owner either way, and no coins are
// taken here.
void ScrollElement::OnGoldClick() {
    if (!IsLocked()) {
        Log::Message("Not lock item");
        Log::Message("Not lock " + _name);
    }
    ClickOwner();
}

void ScrollElement::OnTileClick() {
    if (IsBuyTile()) {
        // A tile that offers ads can have its lock hidden while the item is still unowned, so the
        // ad area is tested as well before the item is logged as not locked.
        if (!IsLocked() && !Shown(_reward)) {
            Log::Message("Not lock item");
            Log::Message("Not lock " + _name);
        }
        ClickOwner();
        return;
    }
    // A plain tile has no buy buttons of its own, so an unowned item goes to the popup, which gets
    // this tile. Custom level tiles skip the ownership test.
    if (GetGameObject()->Name() == kCustomLevelTile || App::UserData().GetItemBuyStatus(_name)) {
        ClickOwner();
        return;
    }
    ItemBuyPopUp::Open(this);
}

void ScrollElement::OnWatchAdClick() {
    if (!_useRewardItem || !isInListReward) return;
    if (App::UserData().GetItemBuyStatus(_name)) {
        Log::Message(_name);
        ClickOwner();
        return;
    }
    // The ad finishes long after this call returns, and the list may have been rebuilt by then;
    // the Ref lets the callback notice that.
    Ref<ScrollElement> self(this);
    RewardedAdOrder::Show(
        [self] {
            ScrollElement* e = self.Get();
            if (!e) return;
            GameData::SetRewardCount(e->_name);
            // The count is updated before this test, so the ad that reaches the target unlocks the
            // item at once. With a base of 3, a count of 2 just rewrites the label, and a count of
            // 3 saves the ownership and frees the tile.
            if (GameData::GetRewardCount(e->_name) == GameData::GetRewardCountBase(e->_name)) {
                App::UserData().SetAndSaveItemBuyStatus(e->_name, true);
                Show(e->_reward, false);
                e->SetIsLocked(false);
                e->SetIsEnoughMoney(true);
                // SetIsLocked returns early on a tile without a lock object, so the play button is
                // shown here too.
                Show(e->PlayButton, true);
            } else if (zv::Text* label = e->_textReward.Get()) {
                label->SetText(WatchAdText(e->_name));
            }
        },
        [] {}, "Reward_Scroll_Element");
}

// An owned item gets its normal material, full opacity and no badge. An unowned one is dimmed to
// dimmedAlpha, 0.4 from Init and 0.6 from CheckElement, and its badge is visible and wobbling just
// when shake is true.
void ScrollElement::SetBadge(bool owned, bool shake, float dimmedAlpha) {
    zv::CanvasGroup* content = CanvasContentGroup.Get();
    Image* badge = Notification.Get();
    if (owned) {
        if (Image* icon = _image.Get()) icon->material = nullptr;
        if (badge) badge->GetGameObject()->SetActive(false);
        Show(NotificationIcon, false);
        if (content) content->alpha = 1.0f;
        return;
    }
    if (content) content->alpha = dimmedAlpha;
    if (badge) {
        badge->GetGameObject()->SetActive(shake);
        Show(NotificationIcon, shake);
        if (shake) AttentionShake(badge->GetTransform());
    }
}

void ScrollElement::Init(IClickPerformable* ownerWindow, std::shared_ptr<Sprite> image,
                         const std::string& elementName, int price, bool isAvailable, bool isEnoughMoney,
                         bool isUseRewardItem, CurrentReward currentReward) {
    _owner = ownerWindow;
    // Records whether the owner is a component, which is what lets Owner() detect its destruction.
    if (auto* c = dynamic_cast<Component*>(ownerWindow)) {
        _ownerComponent = c;
        _hasOwnerComponent = true;
    }
    if (Image* icon = _image.Get()) {
        // The null test must come before the move on the next line, which leaves image empty.
        icon->GetGameObject()->SetActive(image != nullptr);
        icon->sprite = std::move(image);
    }
    _name = elementName;
    _price = price;
    // The label gets the looked-up, upper-cased text, while _name keeps the raw key used for
    // ownership and reward lookups.
    if (zv::Text* label = _text.Get()) label->SetText(Utf8::ToUpper(Sl::GetValue(elementName)));

    if (CanvasContentGroup && Notification) {
        if (!isAvailable) {
            if (Image* icon = _image.Get()) icon->material = _SpriteOuline;
        }
        SetBadge(isAvailable, App::UserData().Coins().Value() > price, 0.4f);
    }
    // Plain tiles stop here, so _instance stays false and CheckBuy does nothing on them.
    if (!IsBuyTile()) return;

    if (zv::Text* priceText = _buyPrice.Get()) priceText->SetText(FormatInt(price));
    // Must come before SetIsLocked, which reads the stored flag to decide whether the lock
    // wobbles.
    SetIsEnoughMoney(isEnoughMoney);
    SetIsLocked(!isAvailable);
    _instance = true;

    // Saved ownership overrides the isAvailable argument. This path returns before the reward
    // fields are set, since an owned item needs no ads.
    if (App::UserData().GetItemBuyStatus(_name)) {
        Show(PlayButton, true);
        Show(_reward, false);
        SetIsLocked(false);
        SetIsEnoughMoney(true);
        return;
    }
    // Hidden first because SetIsLocked never hides this button; it shows it again below if the
    // item is available.
    Show(PlayButton, false);
    current = currentReward;
    _useRewardItem = isUseRewardItem;
    isInListReward = GameData::GetRewardInList(_name, currentReward);
    SetIsEnoughMoney(isEnoughMoney);
    SetIsLocked(!isAvailable);
    if (_useRewardItem && isInListReward) {
        Show(_reward, true);
        if (zv::Text* label = _textReward.Get()) label->SetText(WatchAdText(_name));
        // The ad area takes the lock's place, so IsLocked() returns false here even though the
        // item is unowned.
        Show(_lock, false);
    } else {
        Show(_reward, false);
    }
}

bool ScrollElement::IsLocked() const {
    return Shown(_lock);
}

// Without a lock object this does nothing at all, not even to the play button. Unlocking shows
// that button; locking leaves it as it is.
void ScrollElement::SetIsLocked(bool locked) {
    GameObject* lock = _lock.Get();
    if (!lock) return;
    lock->SetActive(locked);
    if (!locked) Show(PlayButton, true);
    if (Image* picture = _lockImage.Get()) {
        Transform* t = picture->GetTransform();
        // A tween killed midway leaves the picture tilted and enlarged, so rotation and scale are
        // reset before any new wobble starts.
        Tweens::Kill(t);
        t->SetLocalRotation(Quaternion::Identity());
        t->SetLocalScale({1, 1, 1});
        if (locked && _enoughMoney) AttentionShake(t);
    }
}

void ScrollElement::CheckElement(bool isAvailable, bool isEnoughMoney) {
    Log::Message("Checking Element");
    if (IsBuyTile()) {
        if (!_useRewardItem || !isInListReward || App::UserData().GetItemBuyStatus(_name)) {
            Show(_reward, false);
            SetIsEnoughMoney(isEnoughMoney);
            SetIsLocked(!isAvailable);
        } else {
            SetIsEnoughMoney(isEnoughMoney);
            SetIsLocked(!isAvailable);
            // For an unowned ad item the lock is shown whatever isAvailable says, and the ad area
            // beside it stays until CanUseItemReward accepts the item.
            Show(_lock, true);
            const bool unlocked = GameData::CanUseItemReward(_name);
            Show(_reward, !unlocked);
            if (!unlocked) {
                if (zv::Text* label = _textReward.Get()) label->SetText(WatchAdText(_name));
            }
        }
        return;
    }
    SetIsEnoughMoney(isEnoughMoney);
    if (!CanvasContentGroup || !Notification) return;
    SetBadge(isAvailable, isEnoughMoney, 0.6f);
}

// Takes no arguments and reads everything from saved data. It returns until Init has filled a buy
// tile, because _name and the reward flags mean nothing before that. An unowned item outside the
// reward list keeps its current look.
void ScrollElement::CheckBuy() {
    if (!_instance) return;
    if (App::UserData().GetItemBuyStatus(_name)) {
        Show(_reward, false);
        SetIsLocked(false);
        SetIsEnoughMoney(true);
        return;
    }
    if (isInListReward) {
        Show(_lock, false);
        const bool unlocked = GameData::CanUseItemReward(_name);
        Show(_reward, !unlocked);
        if (!unlocked) {
            if (zv::Text* label = _textReward.Get()) label->SetText(WatchAdText(_name));
        }
    }
}

// Returns the label's translated upper-case text, not the key that Name() returns, so it is unfit
// for data lookups.
std::string ScrollElement::Text() const {
    const zv::Text* label = _text.Get();
    return label ? label->GetText() : std::string();
}

// Turns the picture against the given angle: for 30 the local z becomes -30, which cancels a
// parent's turn of 30. _upright wins over the icon when both are set.
void ScrollElement::RotateImage(float angle) {
    zv::Transform* upright = _upright ? _upright.Get() : (_image ? _image->GetTransform() : nullptr);
    if (upright) upright->SetLocalEulerAngles({0, 0, -angle});
}

}  // namespace zorvane
