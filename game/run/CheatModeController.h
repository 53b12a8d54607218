#pragma once
// The sandbox of the game scene. Before the push its settings panel chooses gravity, game
// speed and seven switches (crazy traps, impact buttons, unbreakable vehicle, character
// control, and spawning dolls, vehicles and props), stored with the player's data and
// mirrored into the sandbox flags of GameData that traps, vehicle parts and the controller
// read. After the push it brings in the run's controls: four impact buttons with a cool-down
// each, the switch that lets the player drag the doll, and the switches that choose what a
// tap on empty space drops there, up to a limit per kind.
//
// Leaving the game scene (by any way: restart, menu, pause dialog) gives back the player's
// slow-motion setting and the world's gravity, and clears every sandbox flag.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace zv {
class Button;
class Camera;
class GameObject;
class Image;
class Slider;
class Text;
class Toggle;
class Transform;
}  // namespace zv

namespace zorvane {

class CheatModeController : public zv::Component {
    ZV_COMPONENT(CheatModeController, zv::Component)
  public:
    static constexpr int kImpactButtons = 4;
    // What each impact button sets off: missile rain, bomb rain, thunder, black hole.
    static constexpr std::array<int, kImpactButtons> kButtonImpacts{3, 4, 0, 2};

    // The controller of the current game scene, or none.
    static CheatModeController* Instance();

    // ---- Set on the scene object.
    zv::Ref<zv::GameObject> CheatModePanel;
    zv::Ref<zv::Button> CloseButton;
    zv::Ref<zv::Button> BackButton;
    zv::Ref<zv::Slider> GravityForceSlider;
    zv::Ref<zv::Text> GravityForceTxt;
    zv::Ref<zv::Slider> GameSpeedSlider;
    zv::Ref<zv::Text> GameSpeedTxt;
    zv::Ref<zv::Toggle> CrazyTrapToggle, SlotMachineToggle, ImmortalVehicleToggle, CharacterControlToggle,
        SpawnDollSettingToggle, SpawnVehicleSettingToggle, SpawnPropSettingToggle;
    std::vector<zv::Ref<zv::Button>> SlotMachineButtons;
    std::vector<zv::Ref<zv::Image>> CoolDownImage;
    zv::Ref<zv::Toggle> ControlCharacterButton;
    zv::Ref<zv::GameObject> CharacterControlToggleOnSelect;
    zv::Ref<zv::Toggle> SpawnDollToggle, SpawnVehicleToggle, SpawnTrapToggle;
    zv::Ref<zv::GameObject> SpawnDollToggleOnSelect, SpawnVehicleToggleOnSelect, SpawnTrapToggleOnSelect;
    zv::Ref<zv::Transform> toggleGroup;
    zv::Ref<zv::Text> dollSpawnedAmountTxt, vehicleSpawnedAmountTxt, propSpawnedAmountTxt;
    zv::Ref<zv::Text> dollSpawnedAmountTxtVer2, vehicleSpawnedAmountTxtVer2, propSpawnedAmountTxtVer2;

    float MinGravityForce = -20;
    float MaxGravityForce = 20;
    float DefaultGravityForce = -15;
    float MinGameSpeed = 0.75f;
    float MaxGameSpeed = 1.5f;
    float DefaultGameSpeed = 1;
    float CoolDownTime = 2;
    int maxDollSpawn = 10;
    int maxVehicleSpawn = 5;
    int maxTrapSpawn = 20;

    // ---- Run state.
    int dollSpawned = 0;
    int vehicleSpawned = 0;
    int trapSpawned = 0;
    bool normalModeSlowmo = false;
    std::vector<float> coolDownTimers;
    std::vector<bool> coolingDown;

    // The time scale the push gives the run: 0.75 for "0.5x", 1.5 for "2x", else 1.
    float GetGameSpeed() const;
    // The gravity and game speed a slider position stands for.
    float GravityAt(float sliderValue) const;
    float GameSpeedAt(float sliderValue) const;

    // At the push: the run's controls that the settings switched on (the impact buttons, the
    // drag switch, the spawn switches), the others' places taken by the ones that are there.
    void ShowRunControls();
    // The run's controls, brought in at the push and taken away again.
    void ShowSlotMachineButton();
    void ShowCharacterControlButton();
    void ShowToggleGroup();
    void ShowSpawnDollButton();
    void ShowSpawnVehicleButton();
    void ShowSpawnPropButton();
    void HideSlotMachineButton();
    void HideSpawnDollButton();
    void HideSpawnVehicleButton();
    void HideSpawnPropButton();
    // Switches dragging off (the doll's guard against passing through walls calls it).
    void HideCharacterControlButton();
    void SetDefaultCheatMode();
    void SetCoolDown(int index);

    // What a tap on empty space at a screen point drops there, if anything (the tap-to-spawn
    // of every frame does this for the pointer pressed in that frame).
    zv::GameObject* SpawnAt(const zv::Vector3& screenPoint);
    // Whether the in-run switch for traps is on (the bow turret reads it).
    bool SpawnTrapToggleOn() const;
    void SetSpawnTrapToggleOn(bool on);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct Hook {
        std::function<void()> remove;
    };
    void Attach();
    void Detach();
    void ImpactClick(int index);
    void CloseClick();
    void BackClick();
    void OnGravity(float value);
    void OnGameSpeed(float value);
    void OnCrazyTrap(bool on);
    void OnImmortalVehicle(bool on);
    void OnSlotMachine(bool on);
    void OnCharacterControl(bool on);
    void OnSpawnDollSetting(bool on);
    void OnSpawnVehicleSetting(bool on);
    void OnSpawnPropSetting(bool on);
    void OnControlCharacter(bool on);
    void UpdateCoolDowns();
    void TapToSpawn();
    zv::GameObject* Spawn(const std::string& folder, const std::vector<std::string>& names,
                          const char* objectName, float angleZ, const char* failure, const zv::Vector3& at);
    void ShowCount(const zv::Ref<zv::Text>& count, const zv::Ref<zv::Text>& left, int spawned, int limit);
    zv::Sequence SlideIn();
    zv::Sequence SlideOut();
    void SetSwitch(zv::Toggle* toggle, bool on);

    static inline zv::Ref<CheatModeController> s_instance;
    std::vector<Hook> _hooks;
    int _onCorrected = 0;
    zv::Vector3 _worldGravity{0, -9.81f, 0};
    bool _started = false;
};

}  // namespace zorvane
