/*
 * Switches between full menu screens and runs the dim and back buttons behind them. Awake hides
 * the listed screens and hooks the buttons, and Start notes where the buttons belong and parks
 * them off to the side. Showing a screen hides the current one, puts the new one at the front of
 * the history and updates the background; going back drops the front entry and shows the one
 * behind it. The front of the history and the current screen therefore always change together.
 */
#include "game/ui/MenuScreensManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/ui/Loading.h"
#include "game/ui/MessageBox.h"
#include "game/ui/OffBgGame.h"

namespace zorvane {

using namespace zv;

namespace {
// Added to a button's home position to get its hidden place, 500 units to the left.
const Vector3 kParked{-500, 0, 0};
}

ZV_REGISTER(MenuScreensManager) {
    t.Field("_screens", &MenuScreensManager::_screens)
        .Field("_whiteBack", &MenuScreensManager::_whiteBack)
        .Field("_backAlpha", &MenuScreensManager::_backAlpha)
        .Field("_backButton", &MenuScreensManager::_backButton)
        .Field("_whiteBackButton", &MenuScreensManager::_whiteBackButton)
        .Field("_showTime", &MenuScreensManager::_showTime)
        .Method("ShowPrevious", &MenuScreensManager::ShowPrevious);
}

void MenuScreensManager::Awake() {
    s_instance = this;
    if (Button* back = _backButton.Get()) back->GetGameObject()->SetActive(false);
    // The click handler holds a Ref and tests it before use, so a click after this manager is gone
    // does nothing. The hooks are kept because OnDestroy needs them to remove the handlers.
    Ref<MenuScreensManager> self(this);
    auto previous = [self] {
        if (self) self->ShowPrevious();
    };
    if (Button* back = _backButton.Get()) _backHook = back->onClick.Add(previous);
    if (Button* back = _whiteBackButton.Get()) _whiteBackHook = back->onClick.Add(previous);
    for (const Ref<BaseMenuScreen>& s : _screens) {
        if (BaseMenuScreen* screen = s.Get()) screen->GetGameObject()->SetActive(false);
    }
}

void MenuScreensManager::Start() {
    if (Button* back = _backButton.Get()) {
        Transform* t = back->GetTransform();
        // The home position has to be read before the button is parked. UpdateBackground slides
        // buttons to it, so screens with a background should be shown after Start has run.
        _backButtonPosition = t->Position();
        t->SetPosition(_backButtonPosition + kParked);
    }
    if (Button* back = _whiteBackButton.Get()) {
        Transform* t = back->GetTransform();
        _backButtonPosition = t->Position();
        t->SetPosition(_backButtonPosition + kParked);
    }
}

void MenuScreensManager::Update() {
    // With fewer than two entries there is nothing to go back to, so Escape is left alone here.
    if (!Input::GetKeyDown(KeyCode::Escape) || _history.size() < 2) return;
    if (MessageBox::IsShowing() || Loading::IsVisible()) return;
    ShowPrevious();
}

void MenuScreensManager::OnDestroy() {
    if (Button* back = _backButton.Get()) back->onClick.Remove(_backHook);
    if (Button* back = _whiteBackButton.Get()) back->onClick.Remove(_whiteBackHook);
    // Clears the shared pointer just when it still names this object, so a newer manager that has
    // already taken over stays registered.
    if (s_instance.Get() == this) s_instance = nullptr;
}

BaseMenuScreen* MenuScreensManager::Find(const TypeInfo& type) const {
    for (const Ref<BaseMenuScreen>& s : _screens) {
        BaseMenuScreen* screen = s.Get();
        // Compares the addresses of the type records, so a screen of a derived class does not
        // match its base. Empty entries are skipped.
        if (screen && &screen->GetType() == &type) return screen;
    }
    return nullptr;
}

void MenuScreensManager::Show(const TypeInfo& type) {
    BaseMenuScreen* screen = Find(type);
    if (!screen || screen == _current.Get()) return;
    if (BaseMenuScreen* current = _current.Get()) current->Hide(_showTime);
    _current = screen;
    screen->Show(_showTime);
    UpdateBackground(screen);
    // Repeats are kept: showing A, B and A again gives the history A, B, A, and two steps back
    // then pass through B to the first A.
    _history.insert(_history.begin(), Ref<BaseMenuScreen>(screen));
}

bool MenuScreensManager::Show(std::string_view typeName) {
    const TypeInfo* type = TypeInfo::Find(typeName);
    // Also returns true when the screen is already the current one, though Show then changes
    // nothing.
    if (!type || !Find(*type)) return false;
    Show(*type);
    return true;
}

void MenuScreensManager::ShowPrevious() {
    if (_history.size() < 2) {
        Log::Message("History 0");
        return;
    }
    // The size check above guarantees that an entry is left after this erase, so front() below is
    // valid.
    _history.erase(_history.begin());
    if (BaseMenuScreen* current = _current.Get()) current->Hide(_showTime);
    _current = _history.front();
    if (BaseMenuScreen* screen = _current.Get()) {
        screen->Show(_showTime);
        UpdateBackground(screen);
    }
    if (OffBgGame* bg = OffBgGame::instance()) bg->SetOffBackground();
}

void MenuScreensManager::UpdateBackground(BaseMenuScreen* screen) {
    // Without a dim graphic this does nothing at all, and the back buttons are not shown or hidden
    // either.
    Graphic* dim = _whiteBack.Get();
    if (!dim) return;
    Tweens::Kill(dim);
    if (Button* back = _backButton.Get()) Tweens::Kill(back->GetTransform());
    GameObject* dimObject = dim->GetGameObject();
    if (screen->IsShowBackground()) {
        if (dimObject->ActiveSelf()) return;  // the dim and the shown back button stay
        dimObject->SetActive(true);
        Tweens::AlphaOf(dim, _backAlpha, _showTime).SetEase(Ease::CubicOut).SetUpdate(UpdateType::Unscaled);
        Button* taken = nullptr;
        // The second listed screen gets the white back button and the others the ordinary one, so
        // reordering _screens changes which button appears.
        const bool second = _screens.size() > 1 && _screens[1].Get() == screen;
        if (second) {
            if (Button* white = _whiteBackButton.Get()) {
                white->GetGameObject()->SetActive(true);
                taken = white;
            }
        } else {
            if (Button* white = _whiteBackButton.Get()) white->GetGameObject()->SetActive(false);
            if (Button* back = _backButton.Get()) {
                back->GetGameObject()->SetActive(true);
                taken = back;
            }
        }
        if (taken) {
            Tweens::Move(taken->GetTransform(), _backButtonPosition, _showTime)
                .SetEase(Ease::BackOut)
                .SetUpdate(UpdateType::Unscaled);
        }
        return;
    }
    if (!dimObject->ActiveSelf()) return;
    // The dim is switched off when its fade ends, as doing so at once would cut the fade short.
    // The Ref covers the case that the object is destroyed before then.
    Ref<GameObject> dimRef(dimObject);
    Tweens::AlphaOf(dim, 0.0f, _showTime)
        .SetEase(Ease::CubicOut)
        .SetUpdate(UpdateType::Unscaled)
        .OnComplete([dimRef] {
            if (dimRef) dimRef->SetActive(false);
        });
    // Both buttons slide away, whichever was in use, and each is switched off on arrival.
    for (Button* b : {_backButton.Get(), _whiteBackButton.Get()}) {
        if (!b) continue;
        Ref<GameObject> go(b->GetGameObject());
        Tweens::Move(b->GetTransform(), _backButtonPosition + kParked, _showTime)
            .SetEase(Ease::BackOut)
            .SetUpdate(UpdateType::Unscaled)
            .OnComplete([go] {
                if (go) go->SetActive(false);
            });
    }
}

}  // namespace zorvane
