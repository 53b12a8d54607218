#pragma once
// The menu screen of the player's own levels (the main screen's editor button opens it).
#include "engine/core/Ref.h"
#include "game/ui/BaseMenuScreen.h"

namespace zorvane {

class CustomLevelSelectPanel;
class ScrollElement;

class CustomLevelsScreen : public BaseMenuScreen {
    ZV_COMPONENT(CustomLevelsScreen, BaseMenuScreen)
  public:
    zv::Ref<CustomLevelSelectPanel> _customeLevelSelectPanel;

    // Plays the tile's level.
    void LevelSelectPanelOnElementClick(ScrollElement* element);

    void Start() override;
    void OnDestroy() override;

  private:
    int _clickHook = 0;
};

}  // namespace zorvane
