#pragma once
// The controller of the scene "Menu": shows the main screen through the screen stack, runs
// the silent background demo at ten times normal speed, plays the menu music, and starts a
// run from the menu (the level lists call LoadLevel and LoadCustomLevel), easing the time
// scale back to normal while the fade overlay covers the change.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/services/KMNotificate.h"

namespace zv {
class GameObject;
class Transform;
}  // namespace zv

namespace zorvane {

class CameraFollow;
class CustomLevel;
class Doll;
class DollPart;
class Vehicle;

class MainMenu : public zv::Component {
    ZV_COMPONENT(MainMenu, zv::Component)
  public:
    static constexpr float kDemoTimeScale = 10.0f;
    static MainMenu* Instance() { return s_instance.Get(); }

    // Set on the scene object.
    zv::Ref<zv::Transform> _level;
    zv::Ref<CameraFollow> _cameraFollow;
    // The demo's rider and its vehicle (the doll is placed onto the vehicle when it starts).
    zv::Ref<zorvane::Doll> _doll;
    zv::Ref<zorvane::Vehicle> _vehicle;
    std::vector<zv::Ref<zv::GameObject>> _props;

    int numSelect = 0;

    // Where the demo doll is put on its vehicle (the scene places the vehicle to match).
    static constexpr zv::Vector3 kDemoDollPosition{133.0f, 2.5f, 0.0f};
    // The demo's push power is drawn from this range.
    static constexpr float kDemoPowerMin = 1.0f;
    static constexpr float kDemoPowerMax = 3.0f;

    zorvane::Doll* Doll() const { return _doll.Get(); }
    // A hit of the demo doll: the demo drops to slow motion and the camera shakes. Kept for a
    // scene that wants it; the demo does not listen to its doll's hits.
    void DollOnPartHit(DollPart* part, int score);

    void LoadLevel(const std::string& levelName);
    void LoadCustomLevel(std::shared_ptr<CustomLevel> level);
    // Whether this is the first menu of the process.
    static bool FirstTime() { return s_firstTime; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void ResetForTests();

    // The first remote notification the menu can show: its place in the list and the
    // dialog's text (the header, a blank line and the text; Russian ones in Russian).
    struct NotificationMessage {
        size_t index = 0;
        std::string text;
    };
    static std::optional<NotificationMessage> FirstNotificationToShow(
        const std::vector<KMNotificate::KMNotification>& notifications);

  private:
    // The first menu of the process: fetches the remote notifications, shows the first one
    // that applies and pays its reward.
    zv::Sequence NotificationsRoutine();
    // The doll onto its vehicle, both started, the chosen prop set let loose.
    void StartDemo();
    void EaseTimeScaleBack();

    static inline zv::Ref<MainMenu> s_instance;
    static inline bool s_firstTime = true;
};

}  // namespace zorvane
