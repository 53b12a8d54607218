#pragma once
// The sandbox's unlock pop-up in the menu: the sandbox costs 100,000 coins, paid once through
// the wallet; then it is the player's for good and the lock over the menu's sandbox button
// goes. The unlock button looks usable only while the player has the coins.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class Button;
class Image;
class Sprite;
}  // namespace zv

namespace zorvane {

class CheatModeScreen : public zv::Component {
    ZV_COMPONENT(CheatModeScreen, zv::Component)
  public:
    static constexpr int kPrice = 100000;
    // The ownership flag of the sandbox ("CheatMode HasBought").
    static constexpr const char* kItem = "CheatMode";

    // Set on the scene object.
    zv::Ref<zv::Button> _unlockCheatModePopUpButton;
    zv::Ref<zv::Button> _closeCheatModePopUpButton;
    zv::Ref<zv::Button> _lockCheatModeImage;
    std::shared_ptr<zv::Sprite> _enableSprite;
    std::shared_ptr<zv::Sprite> _disableSprite;

    void UnlockClick();
    void CloseClick();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    zv::Ref<zv::Image> _unlockCheatModeButtonImage;
    int _unlockHook = 0;
    int _closeHook = 0;
};

}  // namespace zorvane
