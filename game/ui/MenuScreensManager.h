#pragma once
// The menu's screen stack: shows one full screen at a time by its type, keeps the history
// of shown screens (newest first) for the back buttons, and shows a dim with a back button
// behind every screen that asks for one. Escape goes back one screen as the back buttons do
// (nothing on the first screen, nor while a dialog or a scene change is showing: the dialog
// takes Escape itself).
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/ui/BaseMenuScreen.h"

namespace zv {
class Button;
class Graphic;
class TypeInfo;
}  // namespace zv

namespace zorvane {

class MenuScreensManager : public zv::Component {
    ZV_COMPONENT(MenuScreensManager, zv::Component)
  public:
    static MenuScreensManager* Instanse() { return s_instance.Get(); }

    // Set on the scene object. The order of `_screens` decides the lookup by type and which
    // screen (the second) gets the white back button.
    std::vector<zv::Ref<BaseMenuScreen>> _screens;
    zv::Ref<zv::Graphic> _whiteBack;
    float _backAlpha = 0.8f;
    zv::Ref<zv::Button> _backButton;
    zv::Ref<zv::Button> _whiteBackButton;
    float _showTime = 0.5f;

    // Shows the first listed screen whose type is exactly T (nothing when there is none or it
    // is the current one).
    template <class T>
    void Show() {
        Show(T::StaticType());
    }
    void Show(const zv::TypeInfo& type);
    // The same by the screen type's name; false when no such screen is listed.
    bool Show(std::string_view typeName);
    // One step back through the history ("History 0" with fewer than two entries).
    void ShowPrevious();

    BaseMenuScreen* Current() const { return _current.Get(); }
    const std::vector<zv::Ref<BaseMenuScreen>>& History() const { return _history; }
    // The screen listed of exactly that type, or nullptr.
    BaseMenuScreen* Find(const zv::TypeInfo& type) const;
    template <class T>
    T* Find() const {
        return static_cast<T*>(Find(T::StaticType()));
    }
    zv::Vector3 BackButtonPosition() const { return _backButtonPosition; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void UpdateBackground(BaseMenuScreen* screen);

    static inline zv::Ref<MenuScreensManager> s_instance;
    zv::Ref<BaseMenuScreen> _current;
    std::vector<zv::Ref<BaseMenuScreen>> _history;
    zv::Vector3 _backButtonPosition;
    int _backHook = 0, _whiteBackHook = 0;
};

}  // namespace zorvane
