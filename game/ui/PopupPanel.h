#pragma once
// The buy pop-up of the selection window: shown over the window when the player taps an
// item they do not own. It shows the item's picture and name and offers to buy it with coins
// or to unlock it by watching rewarded ads (the heroes only by ads; the two limited items
// only behind their limited-offer button, which has no action of its own). One per game scene.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class Button;
class Image;
class Text;
}  // namespace zv

namespace zorvane {

class ScrollElement;
enum class WindowType;

class PopupPanel : public zv::Component {
    ZV_COMPONENT(PopupPanel, zv::Component)
  public:
    static PopupPanel* instance() { return s_instance.Get(); }

    // Set on the template.
    zv::Ref<zv::Image> _popupImage;
    zv::Ref<zv::Text> _text;
    zv::Ref<zv::Text> _goldText;
    zv::Ref<zv::Text> _watchAdsText;
    zv::Ref<zv::Button> GoldButton;
    zv::Ref<zv::Button> WatchAdsButton;
    zv::Ref<zv::Button> LimitedButton;
    // The template's own way out.
    zv::Ref<zv::Button> _closeButton;

    // Prepares the pop-up for the tile's item in a window of that kind (picture, set-up by
    // name, name, watch-ad counter).
    void Prepare(const ScrollElement& element, WindowType type);
    void SetPopUpImage(const std::string& name, WindowType type);
    void SetName(const std::string& name);
    // The price set-up: coin button with the price, the watch-ad button beside it.
    void SetPrice(int price);
    // The watch-only set-up of the heroes (the argument is not used).
    void SetPrice(const std::string& unused);
    // The limited set-up: only the limited-offer button.
    void SetLimitedPrice();
    void SetWatchADTimes(const std::string& text);
    void ShowPopUp();

    // The coin button: buys the item when the balance covers the price shown.
    void GoldInPopUpOnClick();
    // The watch-ad button: one more ad toward the item's unlock.
    void WatchAdInPopUpOnClick();

    const std::string& ItemName() const { return _name; }

    void Awake() override;
    void OnDestroy() override;

  private:
    // Owned and saved, the list and the dial's marks redrawn (after a purchase or an unlock).
    void Unlocked();

    static inline zv::Ref<PopupPanel> s_instance;
    std::string _name;
};

}  // namespace zorvane
