#pragma once
// The game-scene controller: the one object of the scene "Game" that owns a run from the
// moment the scene is loaded until it is left. It builds the run from the player's carried
// choices (character, vehicle, props per slot, pose, manual mode), lets the player change
// them before the push, charges the push on the play button, starts the doll, the level's
// spawners and the vehicle, counts down "3", "2", "1" once the doll comes to rest, checks the
// record, the goal, the reward item and the statistics, and opens the end screen.
//
// Its one instance (Instanse) exists while the game scene does; it is the current RunLink
// (game/physics) meanwhile, which gives the run's physics objects their doll, vehicle,
// current goal, score panel and replay recorder; its StartDismount tells traps and props
// that the run has begun. In every other scene (menu, editor, replay) there is none, and
// dolls score nothing.
//
// The class is one, its operations are spread by subject over the Game*.cpp files: the
// controller's life and small HUD operations (Game.cpp), the set-up (GameSetUp.cpp), the
// choices before the push (GameSelection.cpp), the buttons (GameButtons.cpp), the push and
// the doll's notifications (GamePush.cpp), the end of the run (GameEnd.cpp) and the rate
// prompt (GameRate.cpp).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector3.h"
#include "game/physics/RunLink.h"

namespace zv {
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace zv

namespace zorvane {

class CameraFollow;
class Doll;
class DollPose;
class DynamicText;
class EndScreen;
class Goal;
class GoalPanel;
class Indicator;
class Level;
class MyButton;
class PowerBar;
class PropPlaceholder;
class ReplayManager;
class ScorePanel;
class ScrollElement;
class Vehicle;
class Window;
enum class WindowType;

class Game : public zv::Component, public RunLink {
    ZV_COMPONENT(Game, zv::Component)
  public:
    using PoseSet = std::vector<std::shared_ptr<const DollPose>>;

    // None outside the game scene (a destroyed controller tests as none).
    static Game* Instanse();
    // Recorder (of the RunLink): the scene's recorder while it records.

    // ---- The player's carried choices: they survive the reload of the scene on a restart and
    // are emptied by Clear on the way to the menu (the character stays).
    static const std::string& DollName() { return _dollName; }
    static void SetDollName(std::string name) { _dollName = std::move(name); }
    static const std::string& VehicleName() { return _vehicleName; }
    static void SetVehicleName(std::string name) { _vehicleName = std::move(name); }
    // One name per prop slot of the level they were made for; an empty name is an empty slot.
    static const std::optional<std::vector<std::string>>& PropNames() { return _propNames; }
    static void SetPropNames(std::optional<std::vector<std::string>> names) { _propNames = std::move(names); }
    static int PoseIndex() { return _poseIndex; }
    static void SetPoseIndex(int index) { _poseIndex = index; }
    static bool IsManualMode() { return _isManualMode; }
    static void SetManualMode(bool manual) { _isManualMode = manual; }
    // Pose index 0, manual mode off, no prop names, no vehicle.
    static void Clear();
    // Everything static back to its value at process start (tests).
    static void ResetForTests();
    // The seed of the shared random generator at creation; none: the current millisecond
    // (the headless single run fixes it).
    static inline std::optional<int> randomSeed;

    // ---- What the features built beside the run offer it. Each hook is empty until that
    // feature's scene code fills it; an empty hook means the feature has nothing to offer and
    // the run goes on without it.
    struct Features {
        // The slot machine of the impacts: spins after a completed ad (it closes itself, brings
        // the play button back and drops its impact), or shrinks and closes when refused.
        std::function<void()> startSpinning;
        std::function<void()> turnOffSlotMachine;
        // The free-coins window, with the action to run when the player took the coins.
        std::function<void(std::function<void()> onSuccess)> showFreeCoins;
        // The try-a-hero pop-up: open it (its button), close it (with its button hidden).
        std::function<void()> turnOnTryHeroPopUp;
        std::function<void()> turnOffTryHeroPopUp;
        // The mystery-box screen of a run whose doll touched the box (it later calls
        // ShowEndScreen); `dropIn` is the normal mode's entrance from above.
        std::function<void(bool dropIn)> showMysteryBoxScreen;
        // The sandbox at the push: the game speed (the time scale, default 1) and its controls.
        std::function<float()> sandboxGameSpeed;
        std::function<void()> showSandboxControls;
        // The simulated match: the opponent made with the random level, and its start when the
        // player's doll first moves.
        std::function<void()> createOpponent;
        std::function<void()> startOpponent;
    };
    Features features;

    // The game scene's own controller runs the whole run. One made bare (the tests and
    // benchmarks of the physics world) only stands for the run the physics objects ask for:
    // it takes no goal, reseeds nothing and sets nothing up.
    bool sceneController = false;

    // ---- The run.
    // StartDismount (of the RunLink) is raised once per run by the push, after the doll, the
    // spawners and the vehicle started.

    zorvane::Doll* Doll() const override { return _doll.Get(); }
    void SetDoll(zorvane::Doll* doll);
    // The simulated match's opponent and its vehicle.
    zorvane::Doll* DollFake() const { return _dollFake.Get(); }
    void SetDollFake(zorvane::Doll* doll);
    zorvane::Vehicle* Vehicle() const override { return _vehicle.Get(); }
    void SetVehicle(zorvane::Vehicle* vehicle);
    zorvane::Vehicle* VehicleFake() const override { return _vehicleFake.Get(); }
    void SetVehicleFake(zorvane::Vehicle* vehicle);
    zorvane::Level* Level() const { return _level.Get(); }
    zorvane::ScorePanel* ScorePanel() const { return _scorePanel.Get(); }
    void SetScorePanel(zorvane::ScorePanel* panel);
    void AddScore(int amount, ScoreType type, const std::string& desc) override;
    zorvane::ReplayManager* ReplayManager() const override { return _replayManager.Get(); }
    void SetReplayManager(zorvane::ReplayManager* recorder);
    // The current goal; none on custom levels and past the end of the goal ladder.
    const zorvane::Goal* Goal() const override { return _goal; }
    void SetGoal(const zorvane::Goal* goal) { _goal = goal; }
    // The prop in each slot, by slot index (none for an empty slot).
    const std::vector<zv::Ref<zv::GameObject>>& Props() const { return _props; }
    // The no-vehicle pose set, and the set the doll takes its poses from now.
    const PoseSet& Poses() const { return _poses; }
    const PoseSet& CurrentPoses() const;
    bool HasVehicle() const;

    // The HUD coin counter's target value; writing counts to it and stores the balance.
    int Coins() const;
    void SetCoins(int value);

    // The set-up has run both of its steps (the HUD is in).
    bool IsSetUp() const { return _isSetUp; }
    bool IsPropsMode() const { return _propsMode; }
    bool IsCompleted() const { return _completed; }
    bool HaveMysteryBox() const { return _haveMysteryBox; }

    // ---- The push and the end of the run.
    void StartSimulation(float powerRange);
    void DollOnMoveStart();
    void DollOnMoveEnd();
    void DollOnMoveStartFake() {}
    void DollOnBreakHolders();
    // The end countdown of `amount` steps (started on the controller).
    zv::Sequence EndCountDown(int amount);
    zv::Sequence FireWorks();
    // Opens the end screen for the finished run (a custom level's run, and after the
    // mystery-box screen).
    void ShowEndScreen();
    // The simulated match's end check, started by each doll while it stands still: after
    // 5 s, when both dolls have stopped, the match is over and its result screen shows.
    zv::Sequence EndFakeMode() override;
    bool IsEndFakeMode() const { return _isEndFakeMode; }

    // ---- The simulated online match (GameOnlineMatch.cpp).
    // The opponent on its own vehicle, 20 units to the left of the player's (made with the
    // random level); its pose once its vehicle has settled; its delayed start.
    void MakeOpponent();
    zv::Sequence SetPoseDollFake();
    zv::Sequence StartSimulateFakeDoll();
    // The opponent's start when the player's doll first moves (the match's start hook).
    void StartOpponent();
    // The player's start reaction for the opponent alone (nothing calls it).
    void DollMoveStartFake();
    // The match's two camera buttons: on the player's doll, on the opponent.
    void WireMatchHud();
    void RemoveFakeMode();
    // The running totals of the two sides, shown on the match's HUD.
    void OnChangeScoreGameDoll(float score);
    void OnChangeScoreGameDollFake(float score);
    // Each side's scores by kind, as the match's result screen shows them.
    float GetDamageScoreDoll() const;
    float GetAirTimeScoreDoll() const;
    float GetFlipScoreDoll() const;
    float GetBoneBreakingDoll() const;
    float GetVehicleBreakingDoll() const;
    float GetTotalScoreDoll() const;
    float GetDamageScoreDollFake() const;
    float GetAirTimeScoreDollFake() const;
    float GetFlipScoreDollFake() const;
    float GetBoneBreakingDollFake() const;
    float GetVehicleBreakingDollFake() const;
    float GetTotalScoreDollFake() const;
    bool isStartSimulateFakeDoll = false;
    float timeDelta = 0.5f;
    float totalScoreDoll = 0;
    float totalScoreDollFake = 0;
    // The doll touched the level's mystery box: the marker shows, the box screen comes first.
    void TurnOnMysteryBox();
    // Debug: the goal counts as reached when the run completes.
    void CompleteGoal();

    // ---- The slot-machine offer of a rest (its board and buttons belong to the scene).
    void TurnOnSlotMachine();
    void TurnOffPlayButton();
    void TurnOnPlayButton();
    bool CanShowThunderPopUp = false;
    bool CanCallEndCount = false;
    float DollTimeScale = 0;

    // ---- The impacts (GameImpacts.cpp): the slot machine's outcome or a sandbox button.
    // Gives the world its time scale back and sets the impact off: 0 thunder, 1 the coin
    // prize, 2 the black hole, 3 the missile rain, anything else the bomb rain.
    void addImpact(int randomImpact);
    void StartJumpSequence();
    void BlackHole();
    void BombRain(int bombAmount);
    void RocketRain(int rocketAmount);
    // Forwarded to the run's doll (a rain bomb that lands on it, the thunder).
    void AddRandomForce(int forceMin, int forceMax);
    void AddForceDoll();
    // Where the impacts aim: the run's doll's middle spine, sampled every frame.
    zv::Vector3 AimPosition() const { return DollPosition; }
    zv::GameObject* AimObject() const { return DollSpine2.Get(); }
    // The two strikes fixed to the doll by the thunder, kept upright.
    zv::Ref<zv::GameObject> thunderImpact1, thunderImpact2;
    int bombsSpawned = 0, totalBombs = 0, rocketSpawned = 0, totalRockets = 0;
    // The templates the impacts make.
    std::string _thunderPrefab = "Impacts/Thunder";
    std::string _subThunderPrefab = "Impacts/SubThunder";
    std::string _blackHolePrefab = "Impacts/BlackHole";
    std::string _bombPrefab = "Impacts/RainBomb";
    std::string _rocketPrefab = "Impacts/Rocket";

    // ---- The rate prompt.
    void CheckShowRate();
    void ShowRateScreen();
    void RateNow();
    void RateLater();
    void NeverRate();
    static int PlayCountForRate();
    static void SetPlayCountForRate(int count);
    static int RateTheGame();
    static void SetRateTheGame(int value);
    // Which wording the prompt uses (the coins are promised only where the remote switch pays).
    int Rate = 1;

    // ---- The set-up choices.
    void PrevPose();
    void NextPose();
    void NextPoseInit();
    zv::Sequence SetPoseInit();
    void OnPropPlaceholderClick(PropPlaceholder* propPlaceholder);
    void WindowOnElementClick(WindowType windowType, ScrollElement* scrollElement);
    void SelectWindowElement(WindowType windowType, ScrollElement* scrollElement);
    void ChangeDoll(const std::string& dollName);
    void ChangeManualMode();
    void TurnOffTryHeroesPopUpButton();
    void TurnOnTryHeroPopUpButton();
    // The dial's main buttons get their normal looks (the vehicle or character window closed).
    void ResetUIButton();
    void ShowTip();
    void HideTip();
    // A random built-in level (the sandbox and the simulated match).
    void LoadLevelRandom();

    // ---- The buttons (the scene wires them at the set-up).
    void PlayButtonDown();
    void PlayButtonEnter();
    void PlayButtonExit();
    void PlayButtonClick();
    void EjectButtonDown();
    void AccelerateDown();
    void AccelerateUp();
    void StopDown();
    void StopUp();
    void PropsButtonClick();
    void VehicleButtonClick();
    void CharButtonClick();
    void FreeCoinsButtonClick();
    void PauseButtonClick();
    void ReplayButtonClick();
    void HeroesPopUpButtonClick();
    void ThunderImpactWatchAdClick();
    void ThunderImpactCloseClick();
    // Escape on the desktop: closes what is open (the window, the props view, the rate
    // prompt), else pauses; on the end screen it leaves for the menu. (A dialog answers
    // Escape itself.)
    void BackKey();
    // The keyboard keys of the desktop: the space bar holds the play button, Escape is back;
    // with `debug` also the debug keys (D pushes, A hides and S shows the interface).
    static inline bool debugKeys = false;

    // ---- Scene references (set by the scene builder).
    zv::Ref<CameraFollow> _cameraFollow;
    zv::Ref<PowerBar> _powerBar;
    zv::Ref<zorvane::Window> _window;
    zv::Ref<EndScreen> _endScreen;
    zv::Ref<GoalPanel> _goalPanel;
    zv::Ref<zv::GameObject> _backGenerator;
    zv::Ref<zv::Transform> _floor;
    // Hold buttons.
    zv::Ref<MyButton> _playButton, _ejectButton, _accelerateButton, _stopButton;
    // Plain buttons.
    zv::Ref<zv::Button> _prevButton, _nextButton, _charButton, _vehicleButton, _propsButton,
        _changeModeButton, _freeCoinsButton, _pauseButton, _replayButton, _heroesPopUpButton,
        _changeCharacterButton, _changeCharacterFakeButton, _rateNow, _rateLater, _thuderImpactWatchAdButton,
        _thuderImpactCloseButton;
    // Texts and counters.
    zv::Ref<zv::Text> _tipText, _endCountText, labelRate, _nameP1, _nameP2, _scoreP1, _scoreP2;
    zv::Ref<zv::Transform> _propsTitle;
    zv::Ref<DynamicText> _coinsText;
    zv::Ref<Indicator> _newVehiclesIndicator, _newPropsIndicator, _newCharsIndicator;
    // Other objects.
    zv::Ref<zv::Image> _white;
    zv::Ref<zv::GameObject> _replaySprite, _autoModeImage, _manualModeImage, _manualModeLock, _rateScreen,
        _mysteryBox, _popUpTryHeroes, _slotmachine, _slotmachineBoard, _cheatModeControlPanel;
    zv::Ref<zv::GameObject> _iconPlayer, _scoreMainCharacter, _scoreNPCCharacter, _endScreenFake;
    // The item-chooser dial's object.
    zv::Ref<zv::GameObject> SkeletonGraphic;
    std::shared_ptr<zv::AudioClip> _fireworksSound;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // The set-up: step 0 at the start, step 1 at the end of the first frame.
    zv::Sequence StartRoutine();
    void SetUpStep0();
    void SetUpStep1();
    void MakeDoll();
    void MakeLevel();
    void MakeProps();
    void MakeVehicle();
    void MakeCustomFloor();
    void ComputeKillHeight();
    void CheckCarriedChoices();
    void WireButtons();
    void SubscribeDoll(zorvane::Doll* doll);
    void UnsubscribeDoll(zorvane::Doll* doll);
    zorvane::Doll* CreateDoll(const std::string& name);
    // The character replaced by name: the old doll unhooked and destroyed, the new one made,
    // posed at the carried pose, hooked and given to the vehicle; false without its template.
    bool ReplaceDoll(const std::string& dollName);
    zv::GameObject* CreateProp(int slot, const std::string& name);
    zorvane::Vehicle* CreateVehicle(const std::string& name);
    void RefreshIndicators();
    void ApplyPose(int index);
    void LeavePropsMode();
    void EnterPropsMode();
    void Restart();
    void OpenItemWindow(WindowType type, zv::Button* from);
    void BuyElement(WindowType windowType, ScrollElement* element);
    zv::Sequence PropsCameraMove();
    // The end of the run.
    void Completion();
    void Results();
    void OpenEndScreen(bool customLevel);
    void ReleaseTriedHero();
    void AddRewardProgress();
    void UpdateStatistics();
    void ResetGoalProgress();
    void HandOverReplay();
    void LogChoice(const std::string& prefix, const std::string& name);
    bool SlotMachineOffered() const;
    void ShowEndCount(int number);
    void KeyboardInput();
    // The prop slots' places on the screen for a test that drives the window (only while one does).
    void MarkPropSlots() const;
    bool IsPushed() const;
    // The impacts.
    static void DescribeImpacts(zv::TypeBuilder<Game>& t);
    void UpdateImpacts();
    zv::Transform* DollPartNamed(const char* name) const;
    zv::GameObject* Strike(const std::string& prefab, const zv::Vector3& at, float angleZ = 0);
    void SpawnSubThunder1();
    void SpawnSubThunder2();
    void SpawnSubThunder3();
    void SpawnSubThunder4();
    void SpawnSubThunder5();
    void SpawnSubThunder6();
    void SpawnSubThunder7();
    void SpawnSideThunder();
    void SpawnSideThunder2();
    void DollOnThunder();
    void DollOnSecondThunder();
    void SpawnBombRain();
    void SpawnRocketRain();
    void AfterImpact();

    static inline zv::Ref<Game> s_instance;
    static inline std::string _dollName;
    static inline std::string _vehicleName;
    static inline std::optional<std::vector<std::string>> _propNames;
    static inline int _poseIndex = 0;
    static inline float _lastTime = 0;
    static inline int _dismountsToVideo = 0;
    static inline bool _isManualMode = false;

    zv::Ref<zorvane::Doll> _doll;
    zv::Ref<zorvane::Doll> _dollFake;
    zv::Ref<zorvane::Vehicle> _vehicle;
    zv::Ref<zorvane::Vehicle> _vehicleFake;
    zv::Ref<zorvane::Level> _level;
    zv::Ref<zorvane::ScorePanel> _scorePanel;
    zv::Ref<zorvane::ReplayManager> _replayManager;
    const zorvane::Goal* _goal = nullptr;
    PoseSet _poses;
    PoseSet _poseFake;
    std::vector<zv::Ref<zv::GameObject>> _props;
    zv::Ref<PropPlaceholder> _propPlaceholder;
    zv::Ref<zv::AudioSource> _audio;
    zv::Ref<zv::GameObject> GUI, GUIShop;
    zv::Ref<zv::GameObject> DollSpine2;
    zv::Vector3 DollPosition;

    bool _isSetUp = false;
    bool _propsMode = false;
    bool _completed = false;
    bool _isManualModeOpened = false;
    bool _haveMysteryBox = false;
    bool _isEndFakeMode = false;
    bool gc = false;
    const zorvane::Goal* newGoal = nullptr;
    bool CanResetGoal = false;
    int DoneCountReward = 0;
    int _timeToShowImpactPopUp = 0;
    float _pauseTimeScale = 1;
    // Below this height a doll has fallen out of the level: the run ends as if it rested.
    float _killHeight = -1.0e9f;
    bool _fellOut = false;
    // Listener ids of the hooks on objects that may outlive a scene reload.
    int _placeholderHook = 0, _windowHook = 0;
    struct DollHooks {
        zv::Ref<zorvane::Doll> doll;
        int moveStart = 0, moveEnd = 0, breakHolders = 0, notMove = 0, totalScore = 0;
    };
    std::vector<DollHooks> _dollHooks;
    // The match's hooks: the opponent's start, rest and score, the two camera buttons.
    int _fakeMoveStartHook = 0, _fakeMoveEndHook = 0, _fakeScoreHook = 0;
    int _cameraHook = 0, _cameraFakeHook = 0;
};

}  // namespace zorvane
