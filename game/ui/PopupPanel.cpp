/*
 * Fills one reusable pop-up for the tapped item and carries out its purchase or unlock. Prepare
 * chooses among three button set-ups by the item's name and stores that name, which the click
 * handlers later act on. A coin purchase and the last needed ad both close the pop-up through the
 * window and end in Unlocked, which saves the ownership and refreshes the wallet, window and dial.
 * The coin price is kept in no field: it is read back from the label.
 */
#include "game/ui/PopupPanel.h"

#include <charconv>

#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/services/RewardedAdOrder.h"
#include "game/ui/GuiShop.h"
#include "game/ui/Prev.h"
#include "game/ui/ScrollElement.h"
#include "game/ui/Window.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(PopupPanel) {
    t.Field("_popupImage", &PopupPanel::_popupImage)
        .Field("_text", &PopupPanel::_text)
        .Field("_goldText", &PopupPanel::_goldText)
        .Field("_watchAdsText", &PopupPanel::_watchAdsText)
        .Field("GoldButton", &PopupPanel::GoldButton)
        .Field("WatchAdsButton", &PopupPanel::WatchAdsButton)
        .Field("LimitedButton", &PopupPanel::LimitedButton)
        .Field("_closeButton", &PopupPanel::_closeButton)
        .Method("GoldInPopUpOnClick", &PopupPanel::GoldInPopUpOnClick)
        .Method("WatchAdInPopUpOnClick", &PopupPanel::WatchAdInPopUpOnClick)
        .Method("ShowPopUp", &PopupPanel::ShowPopUp);
}

namespace {

// The heroes are unlocked by watching ads only; the two limited items are not sold here.
constexpr const char* kWatchOnly[] = {"Grey Noir", "Steel Men", "Mecha Knight", "Spoodie", "Supre Men"};
constexpr const char* kLimited[] = {"HouseLander", "Fated Plane"};

// The match is exact, including case and spaces. N is taken from the array, so a list can grow
// without a change here.
template <size_t N>
bool OneOf(const std::string& name, const char* const (&names)[N]) {
    for (const char* n : names) {
        if (name == n) return true;
    }
    return false;
}

void Show(const Ref<Button>& button, bool shown) {
    if (Button* b = button.Get()) b->GetGameObject()->SetActive(shown);
}

}  // namespace

// The listeners hold a Ref, not a bare pointer, so a click that arrives after the pop-up is gone
// does nothing.
void PopupPanel::Awake() {
    s_instance = this;
    Ref<PopupPanel> self(this);
    if (Button* gold = GoldButton.Get())
        gold->onClick.Add([self] {
            if (self) self->GoldInPopUpOnClick();
        });
    if (Button* watch = WatchAdsButton.Get())
        watch->onClick.Add([self] {
            if (self) self->WatchAdInPopUpOnClick();
        });
    if (Button* close = _closeButton.Get())
        close->onClick.Add([self] {
            if (self) self->GetGameObject()->SetActive(false);
        });
}

void PopupPanel::OnDestroy() {
    // Clear empties the whole listener list of these buttons, including listeners added elsewhere.
    for (Button* b : {GoldButton.Get(), WatchAdsButton.Get(), _closeButton.Get()}) {
        if (b) b->onClick.Clear();
    }
    // Another pop-up may have taken the instance in its own Awake; that one must stay registered.
    if (s_instance.Get() == this) s_instance = nullptr;
}

// Needs to run before the buttons are used, since it sets the name and the price they work with.
// The limited names are tested first, then the watch-only ones; any other name gets the tile's
// price.
void PopupPanel::Prepare(const ScrollElement& element, WindowType type) {
    const std::string& name = element.Name();
    SetPopUpImage(name, type);
    const bool limited = OneOf(name, kLimited);
    if (limited)
        SetLimitedPrice();
    else if (OneOf(name, kWatchOnly))
        SetPrice(name);
    else
        SetPrice(element.Price());
    SetName(name);
    // The limited set-up hides the watch-ad button, so its counter text is left as it was.
    if (!limited) {
        if (Text* watch = _watchAdsText.Get()) watch->SetText(ScrollElement::WatchAdText(name));
    }
}

void PopupPanel::SetPopUpImage(const std::string& name, WindowType type) {
    Image* picture = _popupImage.Get();
    if (!picture) return;
    const char* folder = type == WindowType::Props      ? "propiconsNew1/"
                         : type == WindowType::Vehicles ? "vehicleiconsNew/"
                                                        : "dolliconsNew/";
    const std::string path = std::string(folder) + name;
    picture->sprite = Resources::FindFile(path, {".png", ".json"}) ? Sprite::Load(path) : nullptr;
    picture->GetGameObject()->SetActive(picture->sprite != nullptr);
    if (picture->sprite) picture->SetNativeSize();
}

void PopupPanel::SetName(const std::string& name) {
    _name = name;
    if (Text* label = _text.Get()) label->SetText(name);
}

// The pop-up is reused, so each set-up has to undo the others: here the coin button is shown and
// made clickable again, and the watch-ad button goes back to x 121 after a watch-only item had
// moved it to 0.
void PopupPanel::SetPrice(int price) {
    if (Button* gold = GoldButton.Get()) {
        gold->GetGameObject()->SetActive(true);
        gold->interactable = true;
    }
    if (Text* label = _goldText.Get()) label->SetText(FormatInt(price));
    if (Button* watch = WatchAdsButton.Get()) {
        watch->GetGameObject()->SetActive(true);
        watch->GetTransform()->SetLocalPosition({121, -147, 0});
    }
    Show(LimitedButton, false);
}

void PopupPanel::SetPrice(const std::string& unused) {
    (void)unused;
    if (Button* gold = GoldButton.Get()) {
        gold->GetGameObject()->SetActive(false);
        gold->interactable = false;
    }
    if (Button* watch = WatchAdsButton.Get()) {
        watch->GetGameObject()->SetActive(true);
        Transform* t = watch->GetTransform();
        const Vector3 p = t->LocalPosition();
        // With the coin button hidden, the watch-ad button moves to x 0; its height and depth are
        // kept.
        t->SetLocalPosition({0, p.y, p.z});
    }
    Show(LimitedButton, false);
}

void PopupPanel::SetLimitedPrice() {
    Show(GoldButton, false);
    Show(WatchAdsButton, false);
    Show(LimitedButton, true);
}

void PopupPanel::SetWatchADTimes(const std::string& text) {
    if (Text* watch = _watchAdsText.Get()) watch->SetText(text);
}

void PopupPanel::ShowPopUp() {
    GetGameObject()->SetActive(true);
    Log::Message("Show Pop Up");
}

// A balance equal to the price is enough: 300 coins buy an item for 300 and leave 0. With too few
// coins the tap has no effect and the pop-up stays open.
void PopupPanel::GoldInPopUpOnClick() {
    const Text* label = _goldText.Get();
    if (!label) return;
    const std::string& text = label->GetText();
    int price = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
    // The whole label must be one integer. "1500" passes, while "1,500" stops at the comma, and an
    // empty or overflowing text gives an error; in these cases nothing is bought. A change to the
    // label's format therefore has to change this parsing too.
    if (error != std::errc() || end != text.data() + text.size()) {
        Log::Warning("The buy pop-up shows no price it can read: " + text);
        return;
    }
    const int balance = App::UserData().Coins().Value();
    if (balance < price) return;
    if (Window* window = Window::instance()) window->ClosePopUpPanel();
    GuiShop::SetBalance(balance - price);
    Unlocked();
}

// The pop-up is fetched again inside the callback because it may have been destroyed by then. The
// item's name is also read at that moment, not at the tap.
void PopupPanel::WatchAdInPopUpOnClick() {
    Ref<PopupPanel> self(this);
    RewardedAdOrder::Show(
        [self] {
            PopupPanel* popup = self.Get();
            if (!popup || popup->_name.empty()) return;
            GameData::SetRewardCount(popup->_name);
            // The count is updated before this comparison, so the ad that brings it level with the
            // required number unlocks the item at once. Until then just the counter text is
            // renewed.
            if (GameData::GetRewardCount(popup->_name) == GameData::GetRewardCountBase(popup->_name)) {
                if (Window* window = Window::instance()) window->ClosePopUpPanel();
                popup->Unlocked();
            } else if (Text* watch = popup->_watchAdsText.Get()) {
                watch->SetText(ScrollElement::WatchAdText(popup->_name));
            }
        },
        [] {}, "Reward_Scroll_Element");
}

// The order matters: ownership is stored before anything is redrawn, and SetBuyStatusList comes
// before SetUpOpacity, which takes the dial's marks from the window's BuyStatusList.
// CheckWindowElement is called directly when there is no wallet to run CheckValueData.
void PopupPanel::Unlocked() {
    App::UserData().SetAndSaveItemBuyStatus(_name, true);
    Window* window = Window::instance();
    if (GuiShop* wallet = GuiShop::instance())
        wallet->CheckValueData();
    else if (window)
        window->CheckWindowElement();
    if (window) window->SetBuyStatusList();
    if (Prev* dial = Prev::Instance()) dial->SetUpOpacity(dial->startElementIndex);
}

}  // namespace zorvane
