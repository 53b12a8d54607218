#pragma once
// The selection tile of every item list: one item's icon and name, whether the player owns
// it, whether the balance covers its price, and for items unlocked by watching rewarded ads
// how many of the ads were watched. Clicks go to the tile's owner (IClickPerformable).
//
// A template is wired one of two ways, by the buttons it has when the tile is created: a buy
// tile has a coin button or a watch-ad button (and carries the play, coin and watch-ad
// buttons, a lock, a price and a watch-ad area); a plain tile has neither and the click on the
// tile is its one action.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/GameData.h"

namespace zv {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Material;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace zv

namespace zorvane {

class IClickPerformable;

class ScrollElement : public zv::Component {
    ZV_COMPONENT(ScrollElement, zv::Component)
  public:
    // Set on the template.
    zv::Ref<zv::Image> _image;
    zv::Ref<zv::Text> _text;
    zv::Ref<zv::GameObject> _lock;
    zv::Ref<zv::Image> _lockImage;
    zv::Ref<zv::Text> _buyPrice;
    zv::Ref<zv::GameObject> _reward;
    zv::Ref<zv::Text> _textReward;
    zv::Ref<zv::Button> GoldBuyButton;
    zv::Ref<zv::Button> WatchAddButton;
    zv::Ref<zv::Button> PlayButton;
    zv::Ref<zv::CanvasGroup> CanvasContentGroup;
    zv::Ref<zv::Image> Notification;
    zv::Ref<zv::GameObject> NotificationIcon;
    std::shared_ptr<zv::Material> _SpriteOuline;
    // What RotateImage keeps upright on the item chooser's arc: the icon, or a face that holds
    // the icon with the name and the lock.
    zv::Ref<zv::Transform> _upright;

    // Fills the tile: `isAvailable` is the item's ownership, `isEnoughMoney` whether the
    // balance is at least the price.
    void Init(IClickPerformable* ownerWindow, std::shared_ptr<zv::Sprite> image,
              const std::string& elementName, int price, bool isAvailable, bool isEnoughMoney,
              bool isUseRewardItem, CurrentReward currentReward);
    // Refreshes lock, badge and watch-ad area after a change of balance or ownership.
    void CheckElement(bool isAvailable, bool isEnoughMoney);
    void CheckBuy();
    void RotateImage(float angle);

    bool IsLocked() const;
    void SetIsLocked(bool locked);
    bool IsEnoughMoney() const { return _enoughMoney; }
    void SetIsEnoughMoney(bool enough) { _enoughMoney = enough; }
    // The shown name.
    std::string Text() const;
    std::string GetName() const { return Text(); }
    const std::string& Name() const override { return _name; }
    int Price() const { return _price; }
    IClickPerformable* Owner() const;
    zv::Button* Button() const { return _button.Get(); }
    zv::RectTransform* RectTransform() const { return _rectTransform.Get(); }
    bool IsBuyTile() const { return GoldBuyButton || WatchAddButton; }
    CurrentReward Kind() const { return current; }

    // The endless wobble of an affordable locked item's picture.
    static void AttentionShake(zv::Transform* target);
    // "WATCH AD" and the watched count of the item over its target.
    static std::string WatchAdText(const std::string& name);

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override {}

  protected:
    void ClickOwner();
    void OnTileClick();
    void OnGoldClick();
    void OnWatchAdClick();
    void SetBadge(bool owned, bool shake, float dimmedAlpha);

    zv::Ref<zv::Button> _button;
    zv::Ref<zv::RectTransform> _rectTransform;
    std::string _name;
    int _price = 0;
    IClickPerformable* _owner = nullptr;
    zv::Ref<zv::Component> _ownerComponent;
    bool _hasOwnerComponent = false;
    bool _enoughMoney = false;
    bool _instance = false;
    bool _useRewardItem = false;
    bool isInListReward = false;
    CurrentReward current = CurrentReward::None;
};

}  // namespace zorvane
