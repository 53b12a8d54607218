// The controller's life (creation, every frame, destruction), its properties and its small
// HUD operations.
#include "game/run/Game.h"

#include <chrono>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Rect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/platform/UiMapWriter.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/Goal.h"
#include "game/data/UserData.h"
#include "game/physics/CameraFollow.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPose.h"
#include "game/physics/Level.h"
#include "game/physics/PropPlaceholder.h"
#include "game/physics/ReplayEventLink.h"
#include "game/physics/Vehicle.h"
#include "game/replay/ReplayManager.h"
#include "game/run/Indicator.h"
#include "game/run/PowerBar.h"
#include "game/run/ScorePanel.h"
#include "game/services/PellaryBridge.h"
#include "game/ui/DynamicText.h"
#include "game/ui/GuiShop.h"
#include "game/ui/Loading.h"
#include "game/ui/MusicManager.h"
#include "game/ui/MyButton.h"
#include "game/ui/MysteryBox.h"
#include "game/ui/Prev.h"
#include "game/ui/Window.h"

namespace zorvane {

using namespace zv;

// The strings are the names the members are registered under, so renaming a C++ member does not
// change its key. DescribeImpacts adds the impact entries to the same description.
ZV_REGISTER(Game) {
    t.Field("_doll", &Game::_doll)
        .Field("_vehicle", &Game::_vehicle)
        .Field("_scorePanel", &Game::_scorePanel)
        .Field("_replayManager", &Game::_replayManager)
        .Field("Rate", &Game::Rate)
        .Method("NextPose", &Game::NextPose)
        .Method("PrevPose", &Game::PrevPose)
        .Method("NextPoseInit", &Game::NextPoseInit)
        .Method("ShowEndScreen", &Game::ShowEndScreen)
        .Method("CompleteGoal", &Game::CompleteGoal)
        .Method("TurnOnMysteryBox", &Game::TurnOnMysteryBox);
    DescribeImpacts(t);
}

void Game::SetDoll(zorvane::Doll* doll) {
    _doll = doll;
}
void Game::SetDollFake(zorvane::Doll* doll) {
    _dollFake = doll;
}
void Game::SetVehicle(zorvane::Vehicle* vehicle) {
    _vehicle = vehicle;
}
void Game::SetVehicleFake(zorvane::Vehicle* vehicle) {
    _vehicleFake = vehicle;
}
void Game::SetScorePanel(zorvane::ScorePanel* panel) {
    _scorePanel = panel;
}
// Points earned while no score panel is set are dropped, not kept for a later panel.
void Game::AddScore(int amount, ScoreType type, const std::string& desc) {
    if (zorvane::ScorePanel* panel = _scorePanel.Get()) panel->AddScore(amount, type, desc, true);
}
void Game::SetReplayManager(zorvane::ReplayManager* recorder) {
    _replayManager = recorder;
}

// The reference can still lead to a controller whose destruction has begun, so that state is
// tested too and callers get null for it.
Game* Game::Instanse() {
    Game* game = s_instance.Get();
    return game && !game->IsDestroying() ? game : nullptr;
}

// Besides the character, the played-time mark and the dismount counter are left alone, so they
// carry on across visits to the menu.
void Game::Clear() {
    _poseIndex = 0;
    _isManualMode = false;
    _propNames.reset();
    _vehicleName.clear();
}

// Builds on Clear, then resets the statics that Clear keeps. The instance and the current run link
// are dropped as well, so a later test cannot reach an earlier controller.
void Game::ResetForTests() {
    Clear();
    _dollName.clear();
    _lastTime = 0;
    _dismountsToVideo = 0;
    randomSeed.reset();
    debugKeys = false;
    s_instance = nullptr;
    SetCurrent(nullptr, nullptr);
}

// A vehicle whose own object is switched off counts as no vehicle, which also sends CurrentPoses
// back to the no-vehicle set.
bool Game::HasVehicle() const {
    const zorvane::Vehicle* vehicle = _vehicle.Get();
    return vehicle && vehicle->GetGameObject()->ActiveSelf();
}

// The choice is made anew on every call, so the same pose index can mean another pose once a
// vehicle is added, removed or switched off.
const Game::PoseSet& Game::CurrentPoses() const {
    return HasVehicle() ? _vehicle->Poses() : _poses;
}

// Read from the doll itself, with no flag kept here, so a replaced doll answers for its own state.
bool Game::IsPushed() const {
    const zorvane::Doll* doll = _doll.Get();
    return doll && doll->IsSimulating();
}

// Without a counter on the HUD the stored balance is returned instead.
int Game::Coins() const {
    const DynamicText* counter = _coinsText.Get();
    return counter ? counter->Value() : App::UserData().Coins().Value();
}

// The balance is saved even when there is no counter to show it.
void Game::SetCoins(int value) {
    if (DynamicText* counter = _coinsText.Get()) counter->SetValue(value);
    App::UserData().Coins().SetAndSave(value);
}

// ------------------------------------------------------------------ life

void Game::Awake() {
    // Done before the sceneController test, so a bare controller also answers Instanse and serves
    // the physics objects.
    s_instance = this;
    SetCurrent(this, this);
    // The callback captures nothing and looks the controller up when it fires. It stays set after
    // this controller is gone, and then simply does nothing.
    Window::dialClosed = [] {
        if (Game* game = Game::Instanse()) game->ResetUIButton();
    };
    MysteryBox::collectedInRun = [] {
        if (Game* game = Game::Instanse()) game->TurnOnMysteryBox();
    };
    // The sounds and effects of the scene record through the same recorder.
    ReplayEventLink::Connect(
        this, {[] { return Recorder() != nullptr; },
               [](const std::string& path, const std::string& method, const MethodArg& parameter) {
                   // The recorder is fetched again for each event, so one that is set, replaced or
                   // gone after this connection is made is handled correctly.
                   if (zorvane::ReplayManager* recorder = Recorder()) {
                       recorder->AddEvent(path, method, parameter);
                   }
               }});
    if (!sceneController) return;

    _audio = GetComponent<AudioSource>();
    App::Init();
    if (randomSeed) {
        Random::InitState(*randomSeed);
    } else {
        // Only the milliseconds within the second are kept, so the seed lies between 0 and 999: a
        // clock count of 1700000123456 gives 456.
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        Random::InitState(
            static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000));
    }
    // The second set copies the list but shares the pose objects, which are immutable through
    // these pointers.
    _poses = DollPose::LoadAll("Poses/NoVehicle/");
    _poseFake = _poses;
    if (!App::CustomLevel()) {
        // An index outside the list means no goal: with 3 goals, 0 to 2 select one, while 3 or -1
        // gives null. The negative test comes before the cast to an unsigned type. _goal points at
        // the list's own element, so the list must not be rebuilt while the run holds it.
        const int index = App::UserData().GoalIndex().Value();
        const std::vector<zorvane::Goal>& goals = App::Goals();
        _goal = index >= 0 && static_cast<size_t>(index) < goals.size() ? &goals[static_cast<size_t>(index)]
                                                                        : nullptr;
    }
    // The time scale is global and outlives a scene, so the run sets it to normal speed itself.
    Time::SetTimeScale(1.0f);
    MusicManager::Init();
    MusicManager::StopMusic(false);
    // The first character is only the default; a name carried over from an earlier run is kept.
    if (_dollName.empty() && !App::DollNames().empty()) _dollName = App::DollNames().front();
    _isManualModeOpened = true;
    if (GameObject* lock = _manualModeLock.Get()) lock->SetActive(false);
    _haveMysteryBox = false;
}

void Game::Start() {
    if (sceneController) StartSequence(StartRoutine());
}

void Game::Update() {
    // The strikes on the doll kept upright, and the doll's middle spine the impacts aim at.
    UpdateImpacts();
    if (!sceneController) return;
    KeyboardInput();
    // A doll that fell out of the level never comes to rest: its run ends all the same.
    const zorvane::Doll* doll = _doll.Get();
    const Transform* root = doll ? doll->TransformToFollow() : nullptr;
    // The _fellOut flag lets this branch run once per controller, although the doll stays below
    // the height on later frames. A completed run or a doll not yet pushed is ignored, and the
    // initial kill height of -1.0e9 keeps the test practically out of reach until a real one is
    // computed.
    if (!_fellOut && !_completed && IsPushed() && root && root->Position().y < _killHeight) {
        _fellOut = true;
        Log::Message("The doll fell out of the level");
        DollOnMoveEnd();
    }
    MarkPropSlots();
}

// Marks are refreshed each frame because the camera and the slots may move. The name carries the
// slot's index, so slot 2 is PropSlot2 even when slots 0 and 1 are hidden.
void Game::MarkPropSlots() const {
    if (!UiMapWriter::Active()) return;
    const zorvane::Level* level = _level.Get();
    const CameraFollow* follow = _cameraFollow.Get();
    const zv::Camera* camera = follow ? follow->Camera() : nullptr;
    if (!level || !camera) return;
    for (size_t i = 0; i < level->PropPlaceholders.size(); ++i) {
        const std::string name = "PropSlot" + std::to_string(i);
        const PropPlaceholder* slot = level->PropPlaceholders[i].Get();
        const Collider* area = slot ? slot->GetComponent<Collider>() : nullptr;
        if (!area || !slot->GetGameObject()->ActiveInHierarchy()) {
            // A slot that is missing, hidden or without a collider loses its mark, so no place
            // from an earlier frame lingers.
            UiMapWriter::ClearMark(name);
            continue;
        }
        const Bounds b = area->GetBounds();
        // Two opposite corners of the bounds are projected and their difference gives the size:
        // corners at (100, 200) and (160, 260) make a rectangle at (100, 200), 60 wide and 60
        // high.
        const Vector3 low = camera->WorldToScreenPoint(b.Min()), high = camera->WorldToScreenPoint(b.Max());
        UiMapWriter::SetMark(name, Rect(low.x, low.y, high.x - low.x, high.y - low.y));
    }
}

void Game::OnDestroy() {
    ReplayEventLink::Disconnect(this);
    // Cleared only if it still names this controller, so one that has already taken over in Awake
    // is not wiped out by the old one's destruction.
    if (s_instance.Get() == this) s_instance = nullptr;
    EndCurrent(this);
    if (!sceneController) return;

    App::UserData().GoalValue().Revert();
    for (MyButton* b : {_playButton.Get(), _ejectButton.Get(), _accelerateButton.Get(), _stopButton.Get()}) {
        if (b) b->RemoveAllListeners();
    }
    for (Button* b :
         {_rateNow.Get(), _rateLater.Get(), _prevButton.Get(), _nextButton.Get(), _vehicleButton.Get(),
          _propsButton.Get(), _charButton.Get(), _freeCoinsButton.Get(), _pauseButton.Get(),
          _replayButton.Get(), _changeModeButton.Get(), _heroesPopUpButton.Get(),
          _thuderImpactWatchAdButton.Get(), _thuderImpactCloseButton.Get(), _changeCharacterButton.Get(),
          _changeCharacterFakeButton.Get()}) {
        if (b) b->onClick.Clear();
    }
    if (zorvane::Level* level = _level.Get()) level->PropPlaceholderClick.Remove(_placeholderHook);
    if (zorvane::Window* window = _window.Get()) window->ElementClick.Remove(_windowHook);
    // The loop relies on UnsubscribeDoll taking the doll's entry out of _dollHooks; if the entry
    // stayed, the loop would not end. Entries whose doll is already destroyed have nothing to
    // unhook and are just popped.
    while (!_dollHooks.empty()) {
        zorvane::Doll* doll = _dollHooks.back().doll.Get();
        if (doll)
            UnsubscribeDoll(doll);
        else
            _dollHooks.pop_back();
    }

    const float now = Time::RealtimeSinceStartup();
    PlayerPrefInt& played = App::UserData().PlayedTime();
    // Adds whole seconds since the static mark, then moves the mark to now so the same time is not
    // counted twice. From 10.0 to 95.7 it adds 85.
    played.Add(static_cast<int>(now - _lastTime));
    played.Save();
    _lastTime = now;
    if (GameData::mode == GameMode::OnlineFake) RemoveFakeMode();
}

// ------------------------------------------------------------------ small HUD operations

void Game::ShowTip() {
    Text* tip = _tipText.Get();
    if (!tip) return;
    const Color color = tip->color;
    tip->GetGameObject()->SetActive(true);
    // Stops a fade still running on the text, such as the one from HideTip, which would otherwise
    // go on changing the alpha and switch the tip off at its end.
    Tweens::Kill(tip);
    tip->color = color.WithAlpha(0);
    // Unscaled time lets the fade run even when the game's time scale is slowed or zero. The delay
    // holds it back for the length of the loading screen's fade.
    Tweens::AlphaOf(tip, color.a, 0.5f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Unscaled)
        .SetDelay(Loading::FadeTime());
}

void Game::HideTip() {
    Text* tip = _tipText.Get();
    if (!tip || !tip->GetGameObject()->ActiveSelf()) return;
    Tweens::Kill(tip);
    const Color color = tip->color;
    // The reference, unlike a raw pointer, lets the completion callback notice that the text was
    // destroyed during the fade.
    Ref<Text> label(tip);
    Tweens::AlphaOf(tip, 0.0f, 0.25f)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Unscaled)
        .OnComplete([label, color] {
            if (!label) return;
            label->GetGameObject()->SetActive(false);
            // The colour goes back once the text is hidden, because ShowTip takes its target alpha
            // from it; left at zero, the next tip would fade in to nothing.
            label->color = color;
        });
}

void Game::TurnOnPlayButton() {
    if (MyButton* play = _playButton.Get()) App::TweenFromRight(play->GetTransform(), true);
    if (PowerBar* bar = _powerBar.Get()) App::TweenFromRight(bar->GetTransform(), true);
}

void Game::TurnOffPlayButton() {
    if (MyButton* play = _playButton.Get()) App::TweenToRight(play->GetTransform());
    if (PowerBar* bar = _powerBar.Get()) App::TweenToRight(bar->GetTransform());
}

// The flag is set even without a marker in the scene, since the end of the run depends on the flag
// and not on the picture.
void Game::TurnOnMysteryBox() {
    if (GameObject* marker = _mysteryBox.Get()) marker->SetActive(true);
    _haveMysteryBox = true;
}

// Only the goal's progress value changes here; the run itself goes on. OnDestroy later calls
// Revert on this same value.
void Game::CompleteGoal() {
    if (_goal) App::UserData().GoalValue().Set(9999999.0f);
}

// The four common entries are turned on unconditionally. PROPS needs a level with at least one
// slot and is off in the simulated match.
void Game::ResetUIButton() {
    Prev* dial = Prev::Instance();
    if (!dial) return;
    for (const char* entry : {"PREV POSE", "NEXT POSE", "VEHICLES", "CHARACTER"})
        dial->SetActiveButton(entry, true);
    const zorvane::Level* level = _level.Get();
    const bool props = level && !level->PropPlaceholders.empty() && GameData::mode != GameMode::OnlineFake;
    dial->SetActiveButton("PROPS", props);
}

void Game::RefreshIndicators() {
    if (Indicator* vehicles = _newVehiclesIndicator.Get())
        vehicles->SetValue(App::GetAvailableVehiclesCount());
    if (Indicator* props = _newPropsIndicator.Get()) props->SetValue(App::GetAvailablePropsCount());
    if (Indicator* dolls = _newCharsIndicator.Get()) dolls->SetValue(App::GetAvailableDollsCount());
}

// The name is trimmed at both ends and its inner spaces become underscores, so " Red Car " is
// logged as the prefix followed by "Red_Car". The prefix is used as given.
void Game::LogChoice(const std::string& prefix, const std::string& name) {
    std::string trimmed = name;
    const size_t first = trimmed.find_first_not_of(" \t\r\n");
    const size_t last = trimmed.find_last_not_of(" \t\r\n");
    // A name that is empty or all blanks has no first character to keep; the test avoids calling
    // substr with npos, which would throw, and the prefix is logged alone.
    trimmed = first == std::string::npos ? std::string() : trimmed.substr(first, last - first + 1);
    for (char& c : trimmed) {
        if (c == ' ') c = '_';
    }
    if (PellaryBridge* bridge = PellaryBridge::instance.Get()) bridge->LogEvent(prefix + trimmed);
}

}  // namespace zorvane
