#pragma once
// A second version of the level carousel: each card's border is scaled by its distance from
// a middle point, and the list snaps once the scroll position has settled. It shares the
// stored focus "focusedChild" with SwipeMenu.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace zv {
class GameObject;
class Scrollbar;
class Transform;
}  // namespace zv

namespace zorvane {

class SwipeMenuverII : public zv::Component {
    ZV_COMPONENT(SwipeMenuverII, zv::Component)
  public:
    // Set on the scene object.
    zv::Ref<zv::GameObject> scrollbar;
    zv::Ref<zv::GameObject> MiddlePoint;
    float scrollPosChangeAmount = 0.0001f;

    int FocusedChildIndex() const { return focusedChildIndex; }
    float ScrollPos() const { return scrollPos; }

    void Start() override;
    void Update() override;

  private:
    zv::Ref<zv::Scrollbar> scrollbarComponent;
    zv::Vector3 middlePointPosition;
    std::vector<zv::Ref<zv::GameObject>> childElements;
    std::vector<zv::Ref<zv::Transform>> borderTransforms;
    std::vector<float> distances;
    std::vector<float> pos;
    float distance = 1.0f;
    float scrollPos = 0, previousScrollPos = 0;
    int focusedChildIndex = -1;
};

}  // namespace zorvane
