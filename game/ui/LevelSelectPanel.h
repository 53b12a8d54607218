#pragma once
// Builds one level card per level of the catalogue (in ascending price), with a closing
// "coming soon" card, and passes card clicks on.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/IClickPerformable.h"

namespace zv {
class GameObject;
class Transform;
}  // namespace zv

namespace zorvane {

class ScrollElement;

class LevelSelectPanel : public zv::Component, public IClickPerformable {
    ZV_COMPONENT(LevelSelectPanel, zv::Component)
  public:
    // Set on the scene object: the card template (kept inactive), the list's content and
    // the closing card.
    zv::Ref<zv::GameObject> _elementPrefab;
    zv::Ref<zv::Transform> _content;
    zv::Ref<zv::GameObject> _comingSoon;

    zv::Event<ScrollElement*> ElementClick;

    void Init();
    // Re-checks every card's lock and affordability.
    void CheckLevelElement();
    void CheckScollElement() {}
    // Affordability from the balance (no caller).
    void UpdateElements();
    void PerformElementClick(ScrollElement* element) override;

    const std::vector<zv::Ref<ScrollElement>>& Elements() const { return _elements; }
    const std::vector<zv::Ref<ScrollElement>>& ScrollElementsList() const { return scrollElementsList; }

  private:
    std::vector<zv::Ref<ScrollElement>> _elements;
    std::vector<zv::Ref<ScrollElement>> scrollElementsList;
};

}  // namespace zorvane
