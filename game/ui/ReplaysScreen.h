#pragma once
// The replay list of the menu: a tile per stored replay. Choosing one opens it in the replay
// scene (from where exit comes back to the menu); one that cannot be read says so instead.
#include "engine/core/Ref.h"
#include "game/ui/BaseMenuScreen.h"

namespace zorvane {

class ReplayScrollElement;
class ReplaySelectPanel;

class ReplaysScreen : public BaseMenuScreen {
    ZV_COMPONENT(ReplaysScreen, BaseMenuScreen)
  public:
    // Set on the scene object.
    zv::Ref<ReplaySelectPanel> _replaySelectPanel;

    void Start() override;
    void OnDestroy() override;

  private:
    void OnElementClick(ReplayScrollElement* element);
    int _clickHook = 0;
};

}  // namespace zorvane
