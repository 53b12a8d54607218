/*
 * Fills a fixed pool of tiles from one of three item catalogues and animates the window that holds
 * them. Init builds the pool and the callbacks and must run before Show, which fills the tiles for
 * a kind, records that kind and grows the window from the tapped point. Hide reverses the motion
 * and tells the dial, the level or the run, depending on the recorded kind. Coins and ownership
 * are read afresh from the user data, while BuyStatusList holds a copy by tile index.
 */
#include "game/ui/Window.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/Sl.h"
#include "game/data/UserData.h"
#include "game/physics/Level.h"
#include "game/ui/GuiShop.h"
#include "game/ui/ItemBuyPopUp.h"
#include "game/ui/PopupPanel.h"
#include "game/ui/Prev.h"
#include "game/ui/ScrollElement.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Window) {
    t.Field("_scrolEementPrefab", &Window::_scrolEementPrefab)
        .Field("_headerPanel", &Window::_headerPanel)
        .Field("_title", &Window::_title)
        .Field("_closeButton", &Window::_closeButton)
        .Field("_content", &Window::_content)
        .Field("_black", &Window::_black)
        .Field("_showTime", &Window::_showTime)
        .Field("_hideTime", &Window::_hideTime)
        .Field("PopUpPanel", &Window::PopUpPanel)
        .Method("Hide", &Window::Hide)
        .Method("CheckWindowElement", &Window::CheckWindowElement)
        .Method("SetBuyStatusList", &Window::SetBuyStatusList);
}

// The names and prices are pointers into the App's own lists, not copies. A value outside the enum
// falls back to the props.
Window::Kind Window::KindOf(WindowType type) {
    switch (type) {
        case WindowType::Doll:
            return {"CHARACTER SELECT", {0.2f, 0.4f, 0.4f, 1}, &App::DollNames(),
                    &App::DollPrices(), "DollIconsNew/",       CurrentReward::Character};
        case WindowType::Vehicles:
            return {"VEHICLE SELECT",      {0.2f, 0.4f, 0.2f, 1}, &App::VehicleNames(),
                    &App::VehiclePrices(), "VehicleIconsNew/",    CurrentReward::Vehicle};
        case WindowType::Props:
        default:
            return {"PROPS SELECT",     {0.4f, 0.4f, 0.2f, 1}, &App::PropNames(),
                    &App::PropPrices(), "PropIconsNew1/",      CurrentReward::Prop};
    }
}

void Window::Awake() {
    s_instance = this;
}

void Window::OnDestroy() {
    if (Button* close = _closeButton.Get()) close->onClick.Remove(_closeHook);
    // Only the current instance clears the shared callbacks, so a window destroyed after a newer
    // one has taken its place leaves the newer one's callbacks alone.
    if (s_instance.Get() == this) {
        s_instance = nullptr;
        ItemBuyPopUp::SetOpener({});
        GuiShop::windowRefresh = {};
    }
}

int Window::ItemCount() const {
    const Kind kind = KindOf(_type);
    return std::min<int>(static_cast<int>(kind.names->size()), kMaxElements);
}

void Window::Init(int maxElementsCount) {
    // The position and the dimmer's colour are taken as laid out in the scene; Show animates
    // toward them, so Init has to run before anything moves the window.
    _startPosition = GetTransform()->Position();
    if (Image* black = _black.Get()) _blackColor = black->color;
    if (Button* close = _closeButton.Get()) {
        // The callbacks hold a Ref and test it before use, because the button, the pop-up and the
        // shop may call them when the window is gone.
        Ref<Window> self(this);
        _closeHook = close->onClick.Add([self] {
            if (self) self->Hide();
        });
    }
    _elements.clear();
    GameObject* prefab = _scrolEementPrefab.Get();
    Transform* content = _content ? _content->GetTransform() : GetTransform();
    // The count is capped at kMaxElements, which keeps each tile index inside BuyStatusList; a
    // request for 30 makes at most 20 tiles. Without a template the loop does not run.
    for (int i = 0; prefab && i < std::min(maxElementsCount, kMaxElements); ++i) {
        GameObject* tile = Object::Instantiate(prefab, content);
        if (!tile) continue;
        // The tiles come first: the arc places children by their index, tile i for item i.
        tile->GetTransform()->SetSiblingIndex(static_cast<int>(_elements.size()));
        tile->GetTransform()->SetLocalScale({1, 1, 1});
        tile->SetActive(true);
        if (auto* element = tile->GetComponent<ScrollElement>()) _elements.emplace_back(element);
    }
    if (!prefab) Log::Warning("The selection window has no tile template; it lists nothing");

    Ref<Window> self(this);
    ItemBuyPopUp::SetOpener([self](ScrollElement* element) {
        if (!self || !element) return;
        // The panel is switched on before its instance is asked for, so Prepare works on a panel
        // that is already active.
        self->ShowPopUpPanel();
        if (PopupPanel* popup = PopupPanel::instance()) popup->Prepare(*element, self->_type);
    });
    GuiShop::windowRefresh = [self] {
        if (self) self->CheckWindowElement();
    };
    GetGameObject()->SetActive(false);
    if (Image* black = _black.Get()) black->GetGameObject()->SetActive(false);
}

void Window::Show(WindowType type, Vector2 initPosition) {
    if (_isVisible) return;
    const Kind kind = KindOf(type);
    if (Image* header = _headerPanel.Get()) header->color = kind.header;
    if (Text* title = _title.Get()) title->SetText(Sl::GetValue(kind.titleKey));
    const int coins = App::UserData().Coins().Value();
    UserData& user = App::UserData();
    for (size_t i = 0; i < _elements.size(); ++i) {
        ScrollElement* tile = _elements[i].Get();
        if (!tile) continue;
        // Tile i stands for item i, and prices are read with the same index, so a kind's price
        // list must be at least as long as its name list. Tiles past the last name are switched
        // off.
        if (i < kind.names->size()) {
            const std::string& name = (*kind.names)[i];
            const int price = (*kind.prices)[i];
            const bool owned = user.GetItemBuyStatus(name);
            BuyStatusList[i] = owned;
            tile->GetGameObject()->SetActive(true);
            const std::string icon = std::string(kind.iconFolder) + name;
            // A missing icon file gives a null sprite instead of a load attempt, and the tile is
            // still filled with its name and price.
            std::shared_ptr<Sprite> sprite =
                Resources::FindFile(icon, {".png", ".json"}) ? Sprite::Load(icon) : nullptr;
            tile->Init(this, std::move(sprite), name, price, owned, coins >= price, true, kind.reward);
        } else {
            BuyStatusList[i] = false;
            tile->GetGameObject()->SetActive(false);
        }
    }
    // Slots without a tile are cleared too, so no ownership is left over from a longer list shown
    // before.
    for (size_t i = _elements.size(); i < BuyStatusList.size(); ++i) BuyStatusList[i] = false;

    _type = type;
    _isVisible = true;
    _initPosition = initPosition;
    Transform* t = GetTransform();
    GetGameObject()->SetActive(true);
    // Only x and y come from the tapped point; z stays that of the laid-out window, so the move
    // does not change its depth.
    t->SetPosition({initPosition.x, initPosition.y, _startPosition.z});
    t->SetLocalScale({0, 0, 0});
    // Unscaled time lets the window open at the same pace when the game's time scale is slowed or
    // zero.
    Tweens::Move(t, _startPosition, _showTime).SetEase(_showType).SetUpdate(UpdateType::Unscaled);
    Tweens::Scale(t, 1.0f, _showTime).SetEase(_showType).SetUpdate(UpdateType::Unscaled);
    if (Image* black = _black.Get()) {
        black->GetGameObject()->SetActive(true);
        black->color = _blackColor.WithAlpha(0);
        Tweens::AlphaOf(black, _blackColor.a, _showTime).SetUpdate(UpdateType::Unscaled);
    }
    if (auto* grid = GetComponentInChildren<GridLayoutGroup>()) {
        // The toggle comes after the tiles were switched on or off, so the grid is enabled again
        // with the final set of active tiles.
        grid->SetEnabled(false);
        grid->SetEnabled(true);
        Log::Message("Grid Layout Group");
    }
}

void Window::Hide() {
    Transform* t = GetTransform();
    // A call during the opening animation is dropped, not queued: with the default times, a tap on
    // close in the first quarter second does nothing. The flag also stops a second call once
    // closing has begun.
    if (!_isVisible || Tweens::IsTweening(t)) return;
    if (Prev* dial = Prev::Instance()) dial->startElementIndex = 0;
    _isVisible = false;
    // The completion callback runs after the hide time, when the objects may already be destroyed,
    // so it keeps Refs and checks them. The objects stay active until then, or the animation would
    // not be seen.
    Ref<GameObject> self(GetGameObject());
    Ref<Image> black(_black.Get());
    Tweens::Move(t, {_initPosition.x, _initPosition.y, _startPosition.z}, _hideTime)
        .SetEase(_hideType)
        .SetUpdate(UpdateType::Unscaled);
    Tweens::Scale(t, 0.0f, _hideTime)
        .SetEase(_hideType)
        .SetUpdate(UpdateType::Unscaled)
        .OnComplete([self, black] {
            if (GameObject* go = self.Get()) go->SetActive(false);
            if (Image* b = black.Get()) b->GetGameObject()->SetActive(false);
        });
    if (Image* b = black.Get()) {
        Tweens::AlphaOf(b, 0.0f, _hideTime).SetUpdate(UpdateType::Unscaled);
    }
    ClosePopUpPanel();
    Prev* dial = Prev::Instance();
    if (_type == WindowType::Props) {
        // The callback may be empty, and calling an empty std::function throws, hence the test.
        // Props bring the level's placeholders back, while the other kinds report through
        // dialClosed after the dial's animation has been started.
        if (propsClosed) propsClosed();
        if (dial) dial->PlayTurnOffChildElementAnimation();
        if (Level* level = Level::Instance()) level->SetPropPlaceholdersVisibility(true);
    } else {
        if (dial) dial->PlayTurnOffChildElementAnimation();
        if (dialClosed) dialClosed();
    }
}

void Window::PerformElementClick(ScrollElement* element) {
    ElementClick.Invoke(_type, element);
}

// Works on the kind last shown, or the props before any Show. A price equal to the balance counts
// as affordable. This refreshes the tiles only; BuyStatusList is brought up to date by
// SetBuyStatusList.
void Window::CheckWindowElement() {
    const Kind kind = KindOf(_type);
    const int coins = App::UserData().Coins().Value();
    for (size_t i = 0; i < _elements.size() && i < kind.names->size(); ++i) {
        if (ScrollElement* tile = _elements[i].Get())
            tile->CheckElement(App::UserData().GetItemBuyStatus((*kind.names)[i]),
                               coins >= (*kind.prices)[i]);
    }
}

void Window::SetBuyStatusList() {
    const Kind kind = KindOf(_type);
    // Covers all 20 slots: with 12 items, slots 0 to 11 take the stored ownership, and slots 12 to
    // 19 become false and have their tiles switched off.
    for (size_t i = 0; i < BuyStatusList.size(); ++i) {
        if (i < kind.names->size()) {
            BuyStatusList[i] = App::UserData().GetItemBuyStatus((*kind.names)[i]);
        } else {
            BuyStatusList[i] = false;
            if (i < _elements.size() && _elements[i]) _elements[i]->GetGameObject()->SetActive(false);
        }
    }
}

void Window::ShowPopUpPanel() {
    if (GameObject* popup = PopUpPanel.Get()) popup->SetActive(true);
}

void Window::ClosePopUpPanel() {
    if (GameObject* popup = PopUpPanel.Get()) popup->SetActive(false);
}

}  // namespace zorvane
