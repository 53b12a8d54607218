#pragma once
// The level list of the menu: the cards of every built-in level in a carousel and the coin
// balance. A click starts the level (through the menu controller), or, for a level the
// player does not own, offers to buy it with coins; without a connection it only shows the
// no-connection panel.
#include <string>

#include "engine/core/Ref.h"
#include "game/ui/BaseMenuScreen.h"

namespace zorvane {

class DynamicText;
class LevelSelectPanel;
class ScrollElement;

class LevelsScreen : public BaseMenuScreen {
    ZV_COMPONENT(LevelsScreen, BaseMenuScreen)
  public:
    static LevelsScreen* instance() { return s_instance.Get(); }

    // Set on the scene object.
    zv::Ref<LevelSelectPanel> _levelSelectPanel;
    zv::Ref<DynamicText> _coinsText;

    void CheckLevelElement();
    int Coins() const;
    void SetCoins(int value);
    // The analytics event of playing a level: "Play_level_" and the name without its number.
    static std::string PlayEventName(const std::string& levelName, int price);

    void Start() override;
    void OnDestroy() override;

  private:
    void OnElementClick(ScrollElement* element);

    static inline zv::Ref<LevelsScreen> s_instance;
    int _clickHook = 0;
};

}  // namespace zorvane
