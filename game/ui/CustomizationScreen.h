#pragma once
// The menu screen where the player picks the sky colour and the ground colour of every level
// from the two nine-colour tables. A pick recolours the menu's demo behind the screen at once
// and is stored when the player leaves the screen.
#include <vector>

#include "engine/core/Ref.h"
#include "game/ui/BaseMenuScreen.h"

namespace zv {
class Camera;
class Image;
class Toggle;
class Transform;
}  // namespace zv

namespace zorvane {

class ListField;

class CustomizationScreen : public BaseMenuScreen {
    ZV_COMPONENT(CustomizationScreen, BaseMenuScreen)
  public:
    // Set on the scene object.
    zv::Ref<zv::Image> _backGround;
    zv::Ref<zv::Image> _ground;
    zv::Ref<zv::Transform> _parallax;
    zv::Ref<ListField> _backGroundField;
    zv::Ref<ListField> _groundField;
    std::vector<zv::Ref<zv::Toggle>> _backGroundFieldToggles;
    std::vector<zv::Ref<zv::Toggle>> _groundColorToggles;
    zv::Ref<zv::Camera> _camera;
    zv::Ref<zv::Transform> _level;

    void Hide(float time) override;
    // Shades the decoration after the background preview's colour.
    void TintDecoration();

    void Awake() override;
    void OnDestroy() override;

  private:
    void OnBackGround(int value);
    void OnGround(int value);

    int _backHook = 0, _groundHook = 0;
};

}  // namespace zorvane
