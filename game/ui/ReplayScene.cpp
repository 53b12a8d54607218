/*
 * Rebuilds a recorded run in Awake, from the replay and record held by App, then steers time while
 * the ReplayManager moves the objects. Build creates them first, makes their bodies kinematic and
 * hands the replay over; StartRoutine, after a frame's end, wires the buttons and leaves the
 * replay started but paused. From then on _playing and _speedIndex hold the wanted state, and
 * AfterScrub restores the time scale from them once a hold button is released. Saving goes from
 * SaveDialog through OnSaveDialogClosed to AfterSave, and OnDestroy takes the replay out of App
 * again.
 */
#include "game/ui/ReplayScene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/DismountData.h"
#include "game/data/Replay.h"
#include "game/data/Sl.h"
#include "game/data/StoredName.h"
#include "game/physics/AngularVelocity.h"
#include "game/physics/CameraFollow.h"
#include "game/physics/CustomLevelLoad.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPose.h"
#include "game/physics/Level.h"
#include "game/physics/PropPlaceholder.h"
#include "game/physics/Vehicle.h"
#include "game/replay/ReplayManager.h"
#include "game/ui/DynamicText.h"
#include "game/ui/GuiShop.h"
#include "game/ui/LevelColors.h"
#include "game/ui/Loading.h"
#include "game/ui/MessageBox.h"
#include "game/ui/MusicManager.h"
#include "game/ui/MyButton.h"
#include "game/ui/NameSaveDialog.h"

namespace zorvane {

using namespace zv;

namespace {

// An unset or destroyed target is skipped, so callers can pass the scene's Refs without testing
// them.
void SetActive(const Ref<GameObject>& go, bool active) {
    if (GameObject* g = go.Get()) g->SetActive(active);
}

void SetInteractable(Selectable* control, bool on) {
    if (control) control->SetInteractable(on);
}

// A copy of a template below the root, where the template puts it.
GameObject* Make(const std::string& path, Transform* root) {
    GameObject* go = Resources::Instantiate(path);
    // A missing template costs just its own object: the callers test for null and go on with the
    // rest of the run.
    if (!go) {
        Log::Warning("The replay cannot rebuild " + path + ": there is no such template");
        return nullptr;
    }
    go->GetTransform()->SetParent(root, true);
    return go;
}

}  // namespace

ZV_REGISTER(ReplayScene) {
    t.Field("_replayManager", &ReplayScene::_replayManager)
        .Field("_cameraFollow", &ReplayScene::_cameraFollow)
        .Field("_scoreText", &ReplayScene::_scoreText)
        .Field("_floor", &ReplayScene::_floor)
        .Field("_controls", &ReplayScene::_controls)
        .Field("_showHideButton", &ReplayScene::_showHideButton)
        .Field("_exitButton", &ReplayScene::_exitButton)
        .Field("_playButton", &ReplayScene::_playButton)
        .Field("_speedDownButton", &ReplayScene::_speedDownButton)
        .Field("_speedUpButton", &ReplayScene::_speedUpButton)
        .Field("_saveButton", &ReplayScene::_saveButton)
        .Field("_backwardsButton", &ReplayScene::_backwardsButton)
        .Field("_forwardsButton", &ReplayScene::_forwardsButton)
        .Field("_playImage", &ReplayScene::_playImage)
        .Field("_pauseImage", &ReplayScene::_pauseImage)
        .Field("_slider", &ReplayScene::_slider)
        .Field("_timescaleText", &ReplayScene::_timescaleText)
        .Method("SaveDialog", &ReplayScene::SaveDialog)
        .Method("StopParticles", &ReplayScene::StopParticles);
}

// ---------------------------------------------------------------------------------------------
// Creation: the run rebuilt from its record

namespace {
// The coin counter of the wallet (it stays from scene to scene) has nothing to count here.
GameObject* WalletCounter() {
    // The chain gives null as soon as one link is missing. The text's parent is returned, not the
    // text, so switching it off hides what surrounds the number too.
    GuiShop* wallet = GuiShop::instance();
    DynamicText* counter = wallet ? wallet->CoinsText() : nullptr;
    Transform* pill = counter ? counter->GetTransform()->Parent() : nullptr;
    return pill ? pill->GetGameObject() : nullptr;
}
}  // namespace

void ReplayScene::Awake() {
    // Set before the early return below, so Instanse() answers even when there is no replay to
    // show.
    s_instance = this;
    if (GameObject* counter = WalletCounter()) counter->SetActive(false);
    if (!App::Replay()) {
        Log::Message("Replay scene without a replay: nothing to show");
        return;
    }
    // Runs in Awake so that the objects exist by the time StartRoutine searches for rotors and
    // particle systems. When it is skipped or returns early, _built stays false and StartRoutine
    // disables the playback controls.
    Build();
}

void ReplayScene::Build() {
    const std::shared_ptr<DismountData> record = App::ReplayData();
    if (!record) {
        Log::Warning("The replay has no record of its run; nothing can be rebuilt");
        return;
    }
    Transform* root = GetTransform();

    // The doll.
    std::string dollName = record->DollName();
    // A record without a doll name takes the first known doll, so the run still has a body to
    // show.
    if (dollName.empty() && !App::DollNames().empty()) dollName = App::DollNames().front();
    if (GameObject* go = Make("DollsNew/" + dollName, root)) {
        _doll = go->GetComponent<zorvane::Doll>();
        if (_doll) _doll->SetHead();
    }

    // The level, built-in or the replay's own copy of a custom level.
    Level* level = nullptr;
    if (const auto& custom = App::Replay()->CustomLevel()) {
        level = LoadCustomLevel(*custom, _floor.Get());
        if (level) level->GetTransform()->SetParent(root, true);
    } else if (GameObject* go = Make("LevelsNew/" + record->LevelName(), root)) {
        level = go->GetComponent<Level>();
    }
    // The placeholders are hidden but must stay in the level: the props below take their positions
    // from them.
    if (level) level->SetPropPlaceholdersVisibility(false);
    LevelColors::Apply(_cameraFollow ? _cameraFollow->Camera() : nullptr, level ? level->GetTransform() : nullptr);

    // The props on their slots, named by slot.
    if (level && record->PropNames()) {
        const auto& names = *record->PropNames();
        // Index i in the record means slot i in the level, and the loop ends at the shorter list,
        // so a level with fewer slots than recorded props drops the surplus.
        for (size_t i = 0; i < names.size() && i < level->PropPlaceholders.size(); ++i) {
            const PropPlaceholder* slot = level->PropPlaceholders[i].Get();
            if (names[i].empty() || !slot) continue;
            GameObject* prop = Make("PropsNew1/" + names[i], root);
            if (!prop) continue;
            prop->GetTransform()->SetPosition(slot->GetTransform()->Position());
            // The number is the slot's, not a running count: with slot 0 empty and slot 1 filled,
            // the one prop is "prop1". Numbering by count would give it another name than its slot
            // has.
            prop->SetName("prop" + FormatInt(static_cast<long long>(i)));
        }
    }

    // What the level's spawners drew.
    if (level && record->SpawnedIds) level->SpawnForReplay(&*record->SpawnedIds);

    // The vehicle, and the pose set of the start pose.
    Vehicle::PoseSet poses;
    // A pose index has meaning only within its set, so the set must be chosen the same way as the
    // record's vehicle: the shared folder without one, the vehicle's own poses with one. If the
    // vehicle cannot be made, the set stays empty.
    if (record->VehicleName().empty()) {
        poses = DollPose::LoadAll("Poses/NoVehicle/");
    } else if (GameObject* go = Make("VehiclesNew/" + record->VehicleName(), root)) {
        if (const Vehicle* vehicle = go->GetComponent<Vehicle>()) poses = vehicle->Poses();
    }
    if (zorvane::Doll* doll = _doll.Get()) {
        const int index = record->PoseIndex();
        // The sign is tested before the cast, which would turn -1 into a huge unsigned number.
        // Index 7 in a set of 5 falls through to the first pose with a warning; an empty set
        // leaves the doll in its template's pose.
        if (index >= 0 && static_cast<size_t>(index) < poses.size()) {
            doll->SetPose(*poses[static_cast<size_t>(index)]);
        } else if (!poses.empty()) {
            Log::Warning("The replay's start pose " + FormatInt(index) + " is not in its pose set; the first is taken");
            doll->SetPose(*poses.front());
        }
        if (GameObject* arrow = doll->ArrowEnd ? doll->ArrowEnd->GetGameObject() : nullptr) arrow->SetActive(false);
        // This just names the target; StartRoutine later puts the camera there at once with
        // SetPositionToTarget.
        if (CameraFollow* camera = _cameraFollow.Get()) camera->SetTarget(doll->TransformToFollow());
    }

    // Everything moves by the replay's curves alone: no body falls, none is drawn between
    // physics steps where the curves did not put it.
    for (Rigidbody* body : GetComponentsInChildren<Rigidbody>(true)) {
        body->isKinematic = true;
        body->interpolation = RigidbodyInterpolation::None;
    }

    // Handed over once the objects stand below the root and the props carry their slot names,
    // because the recorded paths refer to that tree.
    if (ReplayManager* player = _replayManager.Get()) player->SetReplay(App::Replay());
    MusicManager::Init();
    MusicManager::StopMusic(false);
    _built = true;
}

// ---------------------------------------------------------------------------------------------
// Start

void ReplayScene::Start() {
    StartSequence(StartRoutine());
}

void ReplayScene::Hook(Button* button, void (ReplayScene::*action)()) {
    if (!button) return;
    // The listener keeps a Ref instead of a plain pointer, so a click that arrives after this
    // object is gone finds null and does nothing. The returned id is stored because OnDestroy
    // needs it to remove the listener.
    const Ref<ReplayScene> self(this);
    const int id = button->onClick.Add([self, action] {
        if (ReplayScene* scene = self.Get()) (scene->*action)();
    });
    _hooks.emplace_back(button, id);
}

Sequence ReplayScene::StartRoutine() {
    co_await EndOfFrame();
    // Rotating level parts move by their curves only.
    for (AngularVelocity* rotor : Engine::Current().FindObjectsOfType<AngularVelocity>(true)) rotor->SetEnabled(false);
    // Gathered once, so StopParticles reaches the systems that exist at this moment and not any
    // that are created later.
    _particles.clear();
    for (ParticleSystem* ps : Engine::Current().FindObjectsOfType<ParticleSystem>(true)) _particles.emplace_back(ps);
    // The panel's resting place has to be read before TweenFromBottom starts below: ShowHide moves
    // the panel relative to it, and a value taken in mid-slide would leave it in the wrong place
    // for good.
    if (Transform* controls = _controls.Get()) _controlsPosition = controls->Position();

    const Ref<ReplayScene> self(this);
    Hook(_showHideButton.Get(), &ReplayScene::ShowHide);
    Hook(_exitButton.Get(), &ReplayScene::Exit);
    Hook(_playButton.Get(), &ReplayScene::SetPlayingToggle);
    Hook(_speedDownButton.Get(), &ReplayScene::SpeedDown);
    Hook(_speedUpButton.Get(), &ReplayScene::SpeedUp);
    Hook(_saveButton.Get(), &ReplayScene::SaveDialog);
    const auto hold = [&](MyButton* button, void (ReplayScene::*down)(), void (ReplayScene::*up)()) {
        if (!button) return;
        // The listeners capture the member pointers by value because they outlive this lambda's
        // parameters. Both ids go into one HoldHook, so press and release are removed together.
        const int d = button->AddOnDownListener([self, down] {
            if (ReplayScene* s = self.Get()) (s->*down)();
        });
        const int u = button->AddOnUpListener([self, up] {
            if (ReplayScene* s = self.Get()) (s->*up)();
        });
        _holdHooks.push_back({button, d, u});
    };
    hold(_backwardsButton.Get(), &ReplayScene::BackwardsDown, &ReplayScene::BackwardsUp);
    hold(_forwardsButton.Get(), &ReplayScene::ForwardsDown, &ReplayScene::ForwardsUp);

    // For a replay opened from the menu the save button is shifted 300 to the left, before the
    // slide-in tweens take hold of it.
    if (App::ReplayFromMenu()) {
        if (Transform* save = _saveButton ? _saveButton->GetTransform() : nullptr)
            save->SetPosition(save->Position() + Vector3{-300, 0, 0});
    }
    // Works for Refs to different component types by going through their Transform; _controls
    // already is a Transform and is passed to its tween directly.
    const auto slide = [](const auto& ref, void (*tween)(Transform*, bool)) {
        if (Component* c = ref.Get()) tween(c->GetTransform(), true);
    };
    slide(_showHideButton, &App::TweenFromLeft);
    slide(_saveButton, &App::TweenFromLeft);
    if (Transform* controls = _controls.Get()) App::TweenFromBottom(controls, true);
    slide(_slider, &App::TweenFromTop);
    slide(_exitButton, &App::TweenFromRight);
    slide(_scoreText, &App::TweenFromRight);

    // _playing is still false here, so this sets the label and the two speed buttons and leaves
    // the time scale alone.
    SetSpeedIndex(_defaultSpeedIndex);
    if (CameraFollow* camera = _cameraFollow.Get()) camera->SetPositionToTarget();
    ReplayManager* player = _replayManager.Get();
    // The slider's range is the replay's length itself, which lets Update write the replay time
    // into it without scaling.
    if (Slider* slider = _slider.Get()) slider->SetMaxValue(player ? player->ReplayLength() : 0.0f);

    if (!_built || !player || !player->Replay()) {
        // Nothing to play: only exit acts.
        for (Button* b : {_playButton.Get(), _speedDownButton.Get(), _speedUpButton.Get(), _saveButton.Get()})
            SetInteractable(b, false);
        for (MyButton* b : {_backwardsButton.Get(), _forwardsButton.Get()}) {
            if (b) b->SetIsEnabled(false);
        }
        co_return;
    }
    // The player is started and then held at time scale 0, so the first press of play finds it
    // already playing and has just to raise the scale.
    player->Play(false);
    SetPlaying(false);
}

// ---------------------------------------------------------------------------------------------
// Every frame

void ReplayScene::Update() {
    ReplayManager* player = _replayManager.Get();
    if (!player) return;
    // Playback that ran out by itself is turned into a pause here, which also brings the play
    // image back. The test of _playing keeps this from repeating each frame once paused.
    if (!player->IsPlaying() && _playing) SetPlaying(false);
    // Written without notifying, so that following the playback does not look like a user moving
    // the slider.
    if (Slider* slider = _slider.Get()) slider->SetValueWithoutNotify(player->ReplayTime());
}

// ---------------------------------------------------------------------------------------------
// Play, pause and speed

void ReplayScene::SetPlaying(bool playing) {
    // Must be set first: SetSpeedIndex and AllowSlowMotion below both decide by it.
    _playing = playing;
    Log::Message(playing ? "Replay plays" : "Replay paused");
    ReplayManager* player = _replayManager.Get();
    if (playing) {
        // A paused replay still counts as playing, so this branch is for one that has ended: it
        // starts anew, and particles left from the last pass are stopped.
        if (player && !player->IsPlaying()) {
            player->Play(false);
            StopParticles();
        }
        // Passing the current index again is not idle: with _playing now true it applies the
        // chosen speed, including one picked during the pause, to the time scale.
        SetSpeedIndex(_speedIndex);
        SetActive(_playImage, false);
        SetActive(_pauseImage, true);
    } else {
        Time::SetTimeScale(0.0f);
        // A slow motion easing back to normal, or one that an event of the last frame played
        // starts, must not start the paused replay again.
        AllowSlowMotion();
        SetActive(_playImage, true);
        SetActive(_pauseImage, false);
    }
}

// Callers that change the time scale do so before this call, because a killed slow motion no
// longer brings the scale back to normal itself.
void ReplayScene::AllowSlowMotion(bool scrubbing) {
    zorvane::Doll* doll = _doll.Get();
    if (!doll) return;
    doll->IsUseSlowMo = _playing && !scrubbing && _speedIndex == _defaultSpeedIndex;
    Tweens::Kill(doll);
}

void ReplayScene::SetPlayingToggle() {
    SetPlaying(!_playing);
}

void ReplayScene::SpeedDown() {
    SetSpeedIndex(_speedIndex - 1);
}

void ReplayScene::SpeedUp() {
    SetSpeedIndex(_speedIndex + 1);
}

// Out-of-range requests are clamped, so SpeedUp and SpeedDown can pass the neighbour index
// unchecked: from index 2, up asks for 3 and stays at 2 (speed 1), down gives 1 (speed 0.5). The
// button at the end of the range is disabled.
void ReplayScene::SetSpeedIndex(int index) {
    const int last = static_cast<int>(_speeds.size()) - 1;
    _speedIndex = std::clamp(index, 0, last);
    SetInteractable(_speedDownButton.Get(), _speedIndex > 0);
    SetInteractable(_speedUpButton.Get(), _speedIndex < last);
    const float speed = _speeds[static_cast<size_t>(_speedIndex)];
    // While paused the choice is just stored and shown; writing it to the time scale would set the
    // replay running.
    if (_playing) Time::SetTimeScale(speed);
    if (Text* label = _timescaleText.Get()) label->SetText(Sl::GetValue("ReplaySpeed") + FormatFloatG7(speed));
    AllowSlowMotion();
}

void ReplayScene::StopParticles() {
    ReplayManager::StopParticles(_particles);
}

// ---------------------------------------------------------------------------------------------
// Rewind and fast forward

void ReplayScene::BackwardsDown() {
    StopParticles();
    ReplayManager* player = _replayManager.Get();
    // Replay events stay off while time runs backwards; BackwardsUp and ForwardsUp both switch
    // them on again.
    if (player) player->IsEventsEnabled = false;
    // Ends a Rewind left from an earlier press, since two running at once would each take their
    // own step back.
    StopAllSequences();
    Time::SetTimeScale(kScrubSpeed);
    // Rewind moves a playing replay only, so one that has ended is started again and put just
    // before its end: a 12 second replay resumes from 11.9.
    if (player && !player->IsPlaying()) {
        player->Play(false);
        player->SetReplayTime(player->ReplayLength() - 0.1f);
    }
    AllowSlowMotion(true);
    StartSequence(Rewind(-2.0f));
}

// With the time scale at 4 and a real frame of 0.02 s, DeltaTime is 0.08. A speed of -2 steps back
// 0.16, the player itself advances 0.08, and the net is 0.08 back, four times real speed. The loop
// has no end of its own; StopAllSequences in the button actions stops it.
Sequence ReplayScene::Rewind(float speed) {
    for (;;) {
        ReplayManager* player = _replayManager.Get();
        if (player && player->IsPlaying()) {
            // The player itself moves on at the time scale meanwhile: twice that backwards
            // makes the replay run back at the scrubbing speed.
            const float t = player->ReplayTime() + speed * Time::DeltaTime();
            // Near the start the step is cut short: 0.05 less 0.16 becomes 0, not a negative time.
            player->SetReplayTime(std::clamp(t, 0.0f, player->ReplayLength()));
        }
        co_await EndOfFrame();
    }
}

void ReplayScene::BackwardsUp() {
    if (ReplayManager* player = _replayManager.Get()) player->IsEventsEnabled = true;
    StopAllSequences();
    AfterScrub();
}

void ReplayScene::ForwardsDown() {
    // Pressing forwards while backwards is held takes over from the rewind, which would otherwise
    // keep pulling the time back.
    StopAllSequences();
    Time::SetTimeScale(kScrubSpeed);
    AllowSlowMotion(true);
}

void ReplayScene::ForwardsUp() {
    // Needed here too, because a forward press during a rewind stops the sequence but leaves the
    // events switched off.
    if (ReplayManager* player = _replayManager.Get()) player->IsEventsEnabled = true;
    AfterScrub();
}

void ReplayScene::AfterScrub() {
    // The scale comes from the wanted state, not from a value saved at the press, so a replay that
    // reached its end while being scrubbed is left paused.
    Time::SetTimeScale(_playing ? _speeds[static_cast<size_t>(_speedIndex)] : 0.0f);
    AllowSlowMotion();
}

// ---------------------------------------------------------------------------------------------
// The panel, exit and save

void ReplayScene::ShowHide() {
    _controlsVisible = !_controlsVisible;
    Transform* button = _showHideButton ? _showHideButton->GetTransform() : nullptr;
    Transform* controls = _controls.Get();
    if (button) {
        // The old tween is killed first, or two quick presses would leave two tweens pulling at
        // the same button. Unscaled time is needed because a paused replay has time scale 0, at
        // which a scaled tween would stand still.
        Tweens::Kill(button);
        Tweens::Rotate(button, _controlsVisible ? Vector3{0, 0, 0} : Vector3{0, 0, -180}, 0.35f)
            .SetEase(Ease::BackOut)
            .SetUpdate(UpdateType::Unscaled);
    }
    if (controls) {
        Tweens::Kill(controls);
        // The target is counted from the stored resting place, not from where the panel is now, so
        // repeated presses in mid-move do not add up. A resting height of 120 gives -180 when
        // hidden.
        Tweens::Move(controls, _controlsVisible ? _controlsPosition : _controlsPosition + Vector3{0, -300, 0},
                     _controlsVisible ? 0.35f : 0.5f)
            .SetEase(Ease::BackOut)
            .SetUpdate(UpdateType::Unscaled);
    }
}

void ReplayScene::Exit() {
    // The flag is read now, while the scene still stands; OnDestroy resets it.
    Loading::Load(App::ReplayFromMenu() ? "Menu" : "Game");
}

void ReplayScene::SaveDialog() {
    const Ref<ReplayScene> self(this);
    MessageBox::Show(Sl::GetValue("SaveReplayDialog"),
                     MessageBoxConfig().SetCancelButton(true).SetInputField(true).SetOnHideEndAction(
                         [self](bool ok, const std::string& input) {
                             if (ReplayScene* scene = self.Get()) scene->OnSaveDialogClosed(ok, input);
                         }));
}

void ReplayScene::OnSaveDialogClosed(bool ok, const std::string& input) {
    if (!ok) return;
    const Ref<ReplayScene> self(this);
    // Both ways of closing the warning lead back to the name input, as the ok flag is ignored.
    const auto again = MessageBoxConfig().SetOnHideEndAction([self](bool, const std::string&) {
        if (ReplayScene* scene = self.Get()) scene->SaveDialog();
    });
    // A name of spaces only names no file either: it counts as empty.
    if (!StoredName::IsUsable(ReplayManager::CorrectName(input))) {
        MessageBox::Show(Sl::GetValue("ReplayEmptyDialog"), again);
        return;
    }
    // A name whose file is another replay's asks before replacing it.
    const std::shared_ptr<Replay> replay = App::Replay();
    const std::shared_ptr<DismountData> record = App::ReplayData();
    NameSaveDialog::Save(
        NameSaveDialog::Kind::Replay, input,
        [input, replay, record] { return ReplayManager::SaveReplay(input, replay.get(), record.get()); },
        [self, input, record](NameSaveDialog::Outcome outcome) {
            if (ReplayScene* scene = self.Get()) scene->AfterSave(outcome, input, record);
        });
}

void ReplayScene::AfterSave(NameSaveDialog::Outcome outcome, const std::string& name,
                            const std::shared_ptr<DismountData>& record) {
    switch (outcome) {
        // Refusing to replace a stored replay returns to the name input. A failed save leaves the
        // index and the save button as they were, so the user can try again.
        case NameSaveDialog::Outcome::Declined:
            SaveDialog();
            return;
        case NameSaveDialog::Outcome::Failed:
            MessageBox::Show(Sl::GetValue("NotEnoughMemoryDialog"));
            return;
        case NameSaveDialog::Outcome::Saved:
            break;
    }
    // One entry per file: a replay replaced under another typed name leaves the index.
    const std::string file = ReplayManager::CorrectName(name);
    // The names are copied out first and removed in a second loop, because removing entries while
    // walking the same index would disturb the walk.
    std::vector<std::string> replaced;
    for (const auto& [stored, data] : App::ReplaysData()) {
        if (ReplayManager::CorrectName(stored) == file) replaced.push_back(stored);
    }
    for (const std::string& stored : replaced) App::ReplaysData().Remove(stored);
    App::AddReplayData(name, record);
    App::SortReplaysData();
    // Hidden after a successful save, so the same replay is not saved a second time from this
    // scene.
    if (Button* save = _saveButton.Get()) save->GetGameObject()->SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// The end of the scene

void ReplayScene::OnDestroy() {
    // Undoes the hiding in Awake, since the wallet outlives this scene.
    if (GameObject* counter = WalletCounter()) counter->SetActive(true);
    App::SetReplayFromMenu(false);
    App::SetReplay(nullptr);
    for (auto& [button, id] : _hooks) {
        // A button destroyed before this object gives null and needs no removal.
        if (Button* b = button.Get()) b->onClick.Remove(id);
    }
    _hooks.clear();
    for (auto& hook : _holdHooks) {
        if (MyButton* b = hook.button.Get()) {
            b->RemoveOnDownListeners(hook.down);
            b->RemoveOnUpListeners(hook.up);
        }
    }
    _holdHooks.clear();
    // Cleared only if it still names this object: another ReplayScene may have registered itself
    // in its Awake before this one is destroyed.
    if (s_instance.Get() == this) s_instance = nullptr;
}

}  // namespace zorvane
