#pragma once
// The controller of the scene "Replay": it rebuilds a run from its record (the doll in its
// start pose, the level, the props, the spawned bodies and the vehicle, all below its own
// object, the root the recorded paths name), hands the replay to the player on the same
// object, and runs the controls: play and pause, three speeds, hold to rewind and to fast
// forward, the time slider, the panel's show/hide toggle, save under a name (asking before it
// replaces a stored replay), and exit (to the menu when the replay came from the replay list,
// else back to the game).
//
// Paused is time scale 0; playing is the chosen speed (0.2, 0.5 or 1); rewinding and fast
// forwarding hold it at 4 while their button is held.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector3.h"
#include "game/ui/NameSaveDialog.h"

namespace zv {
class Button;
class GameObject;
class ParticleSystem;
class Slider;
class Text;
class Transform;
}  // namespace zv

namespace zorvane {

class CameraFollow;
class DismountData;
class Doll;
class MyButton;
class ReplayManager;

class ReplayScene : public zv::Component {
    ZV_COMPONENT(ReplayScene, zv::Component)
  public:
    // The controller of the replay scene while it exists; traps keep still under it.
    static ReplayScene* Instanse() { return s_instance.Get(); }

    static constexpr float kScrubSpeed = 4.0f;

    // --- set in the scene ---
    zv::Ref<ReplayManager> _replayManager;
    zv::Ref<CameraFollow> _cameraFollow;
    zv::Ref<zv::Text> _scoreText;
    zv::Ref<zv::Transform> _floor;
    zv::Ref<zv::Transform> _controls;
    zv::Ref<zv::Button> _showHideButton;
    zv::Ref<zv::Button> _exitButton;
    zv::Ref<zv::Button> _playButton;
    zv::Ref<zv::Button> _speedDownButton;
    zv::Ref<zv::Button> _speedUpButton;
    zv::Ref<zv::Button> _saveButton;
    zv::Ref<MyButton> _backwardsButton;
    zv::Ref<MyButton> _forwardsButton;
    zv::Ref<zv::GameObject> _playImage;
    zv::Ref<zv::GameObject> _pauseImage;
    zv::Ref<zv::Slider> _slider;
    zv::Ref<zv::Text> _timescaleText;

    int SpeedIndex() const { return _speedIndex; }
    void SetSpeedIndex(int index);
    void SetPlaying(bool playing);
    bool IsPlayingWanted() const { return _playing; }
    void StopParticles();
    void SaveDialog();
    zv::Sequence Rewind(float speed);

    // The hold buttons' and the toggle's actions (wired at start).
    void BackwardsDown();
    void BackwardsUp();
    void ForwardsDown();
    void ForwardsUp();
    void ShowHide();
    void Exit();
    void SetPlayingToggle();
    void SpeedDown();
    void SpeedUp();

    zorvane::Doll* Doll() const { return _doll.Get(); }
    bool ControlsVisible() const { return _controlsVisible; }
    const std::array<float, 3>& Speeds() const { return _speeds; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Build();
    zv::Sequence StartRoutine();
    void Hook(zv::Button* button, void (ReplayScene::*action)());
    void AfterScrub();
    // The doll may start its slow motion only while the replay plays at speed 1 and no button
    // scrubs it; its slow motion under way ends.
    void AllowSlowMotion(bool scrubbing = false);
    void OnSaveDialogClosed(bool ok, const std::string& input);
    void AfterSave(NameSaveDialog::Outcome outcome, const std::string& name,
                   const std::shared_ptr<DismountData>& record);

    static inline zv::Ref<ReplayScene> s_instance;
    zv::Ref<zorvane::Doll> _doll;
    bool _controlsVisible = true;
    zv::Vector3 _controlsPosition;
    std::array<float, 3> _speeds{0.2f, 0.5f, 1.0f};
    int _defaultSpeedIndex = 2;
    int _speedIndex = 2;
    std::vector<zv::Ref<zv::ParticleSystem>> _particles;
    bool _playing = false;
    bool _built = false;
    std::vector<std::pair<zv::Ref<zv::Button>, int>> _hooks;
    struct HoldHook {
        zv::Ref<MyButton> button;
        int down = 0, up = 0;
    };
    std::vector<HoldHook> _holdHooks;
};

}  // namespace zorvane
