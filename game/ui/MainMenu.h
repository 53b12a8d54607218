#pragma once
// The controller of the scene "Menu": shows the main screen through the screen stack, runs
// the silent background demo at ten times normal speed, plays the menu music, and starts a
// run from the menu (the level lists call LoadLevel and LoadCustomLevel), easing the time
// scale back to normal while the fade overlay covers the change.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class GameObject;
class Transform;
}  // namespace zv

namespace zorvane {

class CameraFollow;
class CustomLevel;

class MainMenu : public zv::Component {
    ZV_COMPONENT(MainMenu, zv::Component)
  public:
    static constexpr float kDemoTimeScale = 10.0f;
    static MainMenu* Instance() { return s_instance.Get(); }

    // Set on the scene object.
    zv::Ref<zv::Transform> _level;
    zv::Ref<CameraFollow> _cameraFollow;
    std::vector<zv::Ref<zv::GameObject>> _props;

    int numSelect = 0;

    void LoadLevel(const std::string& levelName);
    void LoadCustomLevel(std::shared_ptr<CustomLevel> level);
    // Whether this is the first menu of the process.
    static bool FirstTime() { return s_firstTime; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void ResetForTests();

  private:
    void EaseTimeScaleBack();

    static inline zv::Ref<MainMenu> s_instance;
    static inline bool s_firstTime = true;
};

}  // namespace zorvane
