#pragma once
// The selection window of the run's set-up: it grows out of the button or prop slot that
// was tapped and lists the characters, the vehicles or the props as tiles on the item
// chooser's arc. A tap on an owned item goes to the run controller (ElementClick), which
// selects it; a tap on one the player does not own opens the buy pop-up. The window keeps
// the ownership of the listed items by tile index, from which the dial draws its marks.
// One per game scene.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Ease.h"
#include "game/data/GameData.h"
#include "game/ui/IClickPerformable.h"

namespace zv {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace zv

namespace zorvane {

class ScrollElement;

enum class WindowType { Props = 0, Vehicles = 1, Doll = 2 };

class Window : public zv::Component, public IClickPerformable {
    ZV_COMPONENT(Window, zv::Component)
  public:
    static constexpr int kMaxElements = 20;
    static Window* instance() { return s_instance.Get(); }

    // Per kind: the title's text key, the header colour, the catalogue, the icon folder and
    // the kind of watch-ad unlock.
    struct Kind {
        const char* titleKey;
        zv::Color header;
        const std::vector<std::string>* names;
        const std::vector<int>* prices;
        const char* iconFolder;
        CurrentReward reward;
    };
    static Kind KindOf(WindowType type);

    // Ownership of the item on each tile; false past the item count.
    std::array<bool, kMaxElements> BuyStatusList{};
    zv::Event<WindowType, ScrollElement*> ElementClick;

    // Set on the scene object.
    zv::Ref<zv::GameObject> _scrolEementPrefab;  // the tile template (kept inactive)
    zv::Ref<zv::Image> _headerPanel;
    zv::Ref<zv::Text> _title;
    zv::Ref<zv::Button> _closeButton;
    zv::Ref<zv::RectTransform> _content;
    zv::Ref<zv::Image> _black;
    float _showTime = 0.25f;
    zv::Ease _showType = zv::Ease::BackOut;
    float _hideTime = 0.25f;
    zv::Ease _hideType = zv::Ease::ExpoOut;
    zv::Ref<zv::GameObject> PopUpPanel;
    // Told when the props list closes (the free-prop trial keeps its snapshot of ownership);
    // empty while no trial offer is built.
    static inline std::function<void()> propsClosed;
    // Told when any other list closes: the run gives the dial's buttons back (the game-scene
    // controller sets it); empty outside a run.
    static inline std::function<void()> dialClosed;

    // Makes the pool of tiles (the run asks for 20) and hides the window.
    void Init(int maxElementsCount);
    // Opens for a kind, growing out of `initPosition` (a screen point); nothing while open.
    void Show(WindowType type, zv::Vector2 initPosition);
    // Closes, unless closed or still moving; closes the dial and gives the slots or the dial's
    // buttons back.
    void Hide();
    void PerformElementClick(ScrollElement* element) override;
    // Re-checks every tile after a change of the balance.
    void CheckWindowElement();
    void SetBuyStatusList();
    void ShowPopUpPanel();
    void ClosePopUpPanel();

    bool IsVisible() const { return _isVisible; }
    void SetIsVisible(bool visible) { _isVisible = visible; }
    WindowType Type() const { return _type; }
    const std::vector<zv::Ref<ScrollElement>>& Elements() const { return _elements; }
    // The number of items of the kind shown (at most 20).
    int ItemCount() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline zv::Ref<Window> s_instance;
    std::vector<zv::Ref<ScrollElement>> _elements;
    zv::Vector3 _startPosition;
    zv::Vector2 _initPosition;
    zv::Color _blackColor{0, 0, 0, 0.5f};
    WindowType _type = WindowType::Props;
    bool _isVisible = false;
    int _closeHook = 0;
};

}  // namespace zorvane
