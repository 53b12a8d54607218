#pragma once
// The level carousel on the level list's content: it snaps to the nearest card once the
// pointer lets go, enlarges and brightens the focused card, dims and shrinks its neighbours,
// hides cards more than two places away, and remembers the focused card ("focusedChild").
// The scroll position is the value (0 to 1) of a scrollbar that the list's scroll view follows.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class Button;
class GameObject;
class GridLayoutGroup;
class Scrollbar;
class Transform;
}  // namespace zv

namespace zorvane {

class SwipeMenu : public zv::Component {
    ZV_COMPONENT(SwipeMenu, zv::Component)
  public:
    static constexpr const char* kFocusKey = "focusedChild";
    static constexpr const char* kCardName = "LevelScrollElement(Clone)";

    // Set on the scene object.
    zv::Ref<zv::GameObject> scrollbar;
    zv::Ref<zv::Button> PrevBtn;
    zv::Ref<zv::Button> NextBtn;

    void PrevLevel();
    void NextLevel();

    int FocusedChildIndex() const { return focusedChildIndex; }
    float ScrollPos() const { return scrollPos; }
    float Distance() const { return distance; }
    const std::vector<float>& Positions() const { return pos; }
    zv::Scrollbar* ScrollbarComponent() const { return scrollbarComponent.Get(); }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ComputePositions();
    void SetFocus(int index);
    void UpdateLook(zv::Transform* child, int index);
    int NearestIndex() const;

    zv::Ref<zv::Scrollbar> scrollbarComponent;
    zv::Ref<zv::GridLayoutGroup> gridLayoutGroup;
    std::vector<float> pos;
    float distance = 1.0f;
    float scrollPos = 0;
    int focusedChildIndex = -1;
    int _prevHook = 0, _nextHook = 0;
};

}  // namespace zorvane
