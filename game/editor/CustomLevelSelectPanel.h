#pragma once
// Builds the custom level list: one tile per stored level, newest first, then the button for
// a new level, which asks for a name and opens the editor on a new level of that name.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/IClickPerformable.h"

namespace zv {
class Button;
class Transform;
}  // namespace zv

namespace zorvane {

class CustomLevelScrollElement;
class ScrollElement;

class CustomLevelSelectPanel : public zv::Component, public IClickPerformable {
    ZV_COMPONENT(CustomLevelSelectPanel, zv::Component)
  public:
    zv::Event<ScrollElement*> ElementClick;

    // Set on the scene object.
    zv::Ref<CustomLevelScrollElement> _elementPrefab;
    zv::Ref<zv::Transform> _content;
    zv::Ref<zv::Button> _newCustomlevelButton;

    void Init();
    void PerformElementClick(ScrollElement* element) override;
    void NewNameDialog();

    // Every action of the list needs a connection: without one the no-connection panel
    // shows and the action stops.
    static bool CheckConnection();

    void OnDestroy() override;

  private:
    int _newHook = 0;
};

}  // namespace zorvane
