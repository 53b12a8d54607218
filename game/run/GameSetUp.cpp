// The set-up of a run when the game scene starts: the doll, the level, the props on its
// slots and the vehicle with the doll on it, built from the carried choices; the buttons
// wired; then, one frame later, the HUD brought in.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/CustomLevel.h"
#include "game/data/GameData.h"
#include "game/data/OfferCounters.h"
#include "game/data/Sl.h"
#include "game/data/StoredEntry.h"
#include "game/data/UserData.h"
#include "game/physics/CameraFollow.h"
#include "game/physics/CustomLevelLoad.h"
#include "game/physics/Doll.h"
#include "game/physics/Level.h"
#include "game/physics/PropPlaceholder.h"
#include "game/physics/Vehicle.h"
#include "game/run/EndScreen.h"
#include "game/run/Game.h"
#include "game/run/GoalPanel.h"
#include "game/run/PowerBar.h"
#include "game/run/ScorePanel.h"
#include "game/ui/DynamicText.h"
#include "game/ui/LevelColors.h"
#include "game/ui/Loading.h"
#include "game/ui/MyButton.h"
#include "game/ui/Prev.h"
#include "game/ui/Window.h"

namespace zorvane {

using namespace zv;

namespace {

void SetActive(GameObject* go, bool active) {
    if (go) go->SetActive(active);
}
template <class C>
void SetActive(const Ref<C>& c, bool active) {
    if (C* p = c.Get()) p->GetGameObject()->SetActive(active);
}
// A plain function is preferred to the template for a ref to a GameObject, so the object itself is
// switched and no GetGameObject() is asked of it.
void SetActive(const Ref<GameObject>& go, bool active) {
    SetActive(go.Get(), active);
}

constexpr const char* kTimeToShowImpactPopUp = "TimeToShowImpactPopUp";

}  // namespace

Sequence Game::StartRoutine() {
    SetUpStep0();
    co_await EndOfFrame();
    SetUpStep1();
}

// ------------------------------------------------------------------ step 0

void Game::SetUpStep0() {
    GUI = GameObject::Find("GUI");
    GUIShop = GameObject::Find("GUIShop");

    Ref<Game> self(this);
    // Each handler keeps a Ref to the game and does nothing once the game is gone. A button that
    // isn't set is skipped.
    auto hook = [self](const Ref<Button>& button, void (Game::*action)()) {
        if (Button* b = button.Get())
            b->onClick.Add([self, action] {
                if (Game* g = self.Get()) (g->*action)();
            });
    };
    hook(_rateNow, &Game::RateNow);
    hook(_rateLater, &Game::RateLater);
    hook(_heroesPopUpButton, &Game::HeroesPopUpButtonClick);

    if (Text* count = _endCountText.Get()) count->GetGameObject()->SetActive(false);
    SetActive(_white, false);
    SetActive(_endScreen, false);
    SetActive(_replayButton, false);
    SetActive(_freeCoinsButton, false);
    SetActive(_cheatModeControlPanel, false);
    SetActive(_rateScreen, false);
    SetActive(_mysteryBox, false);

    // A doll lent as a reward goes back here: once the play counter is at 0 and the doll is due,
    // the first listed name takes its place. This has to precede MakeDoll(), which builds from
    // _dollName.
    if (OfferCounters::CurrentReward() == RewardGame::TrialDoll && OfferCounters::CountPlayReward() == 0 &&
        OfferCounters::TakenBackOrDue(_dollName, OfferCounters::DollNameReward()) && !App::DollNames().empty())
        _dollName = App::DollNames().front();
    // Without the try-a-hero offer there is nothing to try.
    if (!features.turnOnTryHeroPopUp || !OfferCounters::CurrentTryingHero().empty())
        TurnOffTryHeroesPopUpButton();
    if (GameData::totalDismountCurrent() == 5 || OfferCounters::CountPlayReward() > 0)
        SetActive(_popUpTryHeroes, false);

    // The doll comes first because the camera target, the kill height, the vehicle's rider and the
    // poses below all use it.
    MakeDoll();

    const bool sandbox = GameData::mode == GameMode::CheatMode;
    const bool online = GameData::mode == GameMode::OnlineFake;
    if (sandbox || online) {
        // Both modes draw a random level, so a custom level carried from an earlier choice is
        // dropped before MakeLevel() runs.
        App::SetCustomLevel(nullptr);
        if (sandbox) SetActive(_cheatModeControlPanel, true);
    }
    if (CameraFollow* camera = _cameraFollow.Get())
        camera->SetTarget(_doll ? _doll->TransformToFollow() : nullptr);

    MakeLevel();
    SetActive(_changeCharacterButton, online);
    SetActive(_changeCharacterFakeButton, online);
    if (zorvane::Level* level = _level.Get()) {
        level->GetTransform()->SetParent(GetTransform(), true);
        CameraFollow* camera = _cameraFollow.Get();
        LevelColors::Apply(camera ? camera->Camera() : nullptr, level->GetTransform());
    }
    if (Image* white = _white.Get()) {
        // The saved number is used as an array index, so it is held within 0 to 8: 12 becomes 8
        // and -3 becomes 0. The image keeps its own alpha and only its colour changes.
        const int index = std::clamp(App::UserData().BackGroundColor().Value(), 0, 8);
        const Color back = App::BackGroundColors()[static_cast<size_t>(index)];
        white->color = Color(back.r, back.g, back.b, white->color.a);
    }

    // Measured once the doll and the level exist, and before the props and the vehicle are made.
    ComputeKillHeight();
    // Sizes the two prop lists to this level's slots. MakeProps() dereferences _propNames without
    // a test, so it can't run earlier.
    CheckCarriedChoices();
    MakeProps();
    const zorvane::Level* level = _level.Get();
    // Props need a level with at least one slot, and they are switched off in the online mode.
    const bool propsAllowed = level && !level->PropPlaceholders.empty() && !online;
    if (!propsAllowed) {
        if (Button* props = _propsButton.Get()) props->interactable = false;
        if (Prev* dial = Prev::Instance()) dial->SetActiveButton("PROPS", false);
    }

    MakeVehicle();
    // A vehicle lent as a reward is taken back after it was built, so its object, its name, manual
    // driving and the mode button all have to be undone, and the pose starts again from 0.
    if (OfferCounters::CurrentReward() == RewardGame::TrialVehicle && OfferCounters::CountPlayReward() == 0 &&
        _vehicleName != "None" && !_vehicleName.empty() &&
        OfferCounters::TakenBackOrDue(_vehicleName, OfferCounters::VehicleNameReward())) {
        if (zorvane::Vehicle* vehicle = _vehicle.Get()) Object::Destroy(vehicle->GetGameObject());
        _vehicle = nullptr;
        _vehicleName.clear();
        if (_isManualMode) ChangeManualMode();
        SetActive(_changeModeButton, false);
        _poseIndex = -1;
        NextPose();
        LogChoice("Play_vehicle_", _vehicleName);
    }

    if (MyButton* play = _playButton.Get()) play->SetText(Sl::GetValue("START"));
    SetActive(_replaySprite, false);
    SetActive(_ejectButton, false);

    WireButtons();

    // The auto image shows while driving is manual and the manual image otherwise, the same rule
    // as the swap in ChangeManualMode().
    SetActive(_autoModeImage, _isManualMode);
    SetActive(_manualModeImage, !_isManualMode);

    // One step back and one forward apply the carried index to the doll: 2 goes to 1 and returns
    // to 2. An index beyond the current set ends at 0.
    _poseIndex -= 1;
    NextPose();

    if (zorvane::ScorePanel* panel = _scorePanel.Get()) {
        panel->ClearScore();
        panel->SetBestScore(level ? App::UserData().GetLevelRecord(level->Name()) : 0);
    }
    if (zorvane::Window* window = _window.Get()) window->Init(Window::kMaxElements);
    ResetUIButton();
    // Said again after ResetUIButton(), so the dial entry ends up off whatever that call does to
    // it.
    if (!propsAllowed) {
        if (Prev* dial = Prev::Instance()) dial->SetActiveButton("PROPS", false);
    }
}

// ------------------------------------------------------------------ step 1

void Game::SetUpStep1() {
    const bool online = GameData::mode == GameMode::OnlineFake;
    // Manual driving counts only with a vehicle. Without one the play button and the power bar
    // slide in even when the flag is set.
    if (_isManualMode && HasVehicle()) {
        SetActive(_playButton, false);
        HideTip();
    } else if (MyButton* play = _playButton.Get()) {
        App::TweenFromRight(play->GetTransform(), true);
        if (PowerBar* bar = _powerBar.Get()) App::TweenFromRight(bar->GetTransform(), true);
    }
    for (const Ref<Button>& b : {_prevButton, _nextButton, _charButton, _propsButton, _vehicleButton}) {
        if (b) App::TweenFromBottom(b->GetTransform(), true);
    }
    if (GameObject* dial = SkeletonGraphic.Get()) App::TweenFromBottom(dial->GetTransform(), true);
    if (Button* mode = _changeModeButton.Get()) {
        if (HasVehicle())
            App::TweenFromBottom(mode->GetTransform(), true);
        else
            mode->GetGameObject()->SetActive(false);
    }
    for (const Ref<MyButton>& pedal : {_accelerateButton, _stopButton}) {
        if (!pedal) continue;
        if (_isManualMode && HasVehicle())
            App::TweenFromBottom(pedal->GetTransform(), true);
        else
            pedal->GetGameObject()->SetActive(false);
    }
    if (zorvane::ScorePanel* panel = _scorePanel.Get()) {
        Transform* t = panel->GetTransform();
        // The match shows its own totals: the panel stays out of sight (wider than a slide).
        if (online)
            t->SetPosition(t->Position() + Vector3{1500, 0, 0});
        else
            App::TweenFromRight(t, true);
    }
    if (Button* pause = _pauseButton.Get()) App::TweenFromLeft(pause->GetTransform(), true);
    ShowTip();
    if (DynamicText* coins = _coinsText.Get()) coins->Clear(App::UserData().Coins().Value());
    RefreshIndicators();
    // Only a built-in level in normal mode announces its goal. The delay is the loading fade, the
    // panel then stays for 2 seconds, and a null _goal shows nothing.
    if (GameData::mode == GameMode::Normal && !App::CustomLevel()) {
        if (GoalPanel* panel = _goalPanel.Get()) panel->ShowAndHide(Loading::FadeTime(), 2.0f, _goal);
    }
    CanShowThunderPopUp = true;
    CanCallEndCount = false;
    if (online) {
        if (Text* p1 = _nameP1.Get()) {
            const std::string name = GameData::nameDoll();
            p1->SetText(name.empty() ? "No name" : name);
        }
        if (Text* p2 = _nameP2.Get()) p2->SetText(GameData::nameDollFake);
        // The two camera buttons: on the player's doll, on the opponent.
        Ref<Game> me(this);
        // The doll is looked up at the click and not when the button is wired, so a character
        // changed since then is the one followed.
        auto follow = [me](bool opponent) {
            Game* g = me.Get();
            if (!g || !g->_cameraFollow) return;
            zorvane::Doll* doll = opponent ? g->_dollFake.Get() : g->_doll.Get();
            if (doll) g->_cameraFollow->SetTarget(doll->TransformToFollow());
        };
        if (Button* mine = _changeCharacterButton.Get()) mine->onClick.Add([follow] { follow(false); });
        if (Button* theirs = _changeCharacterFakeButton.Get())
            theirs->onClick.Add([follow] { follow(true); });
        Log::Message("Fake Mode Online");
    }
    NextPoseInit();
    LogChoice("Play_doll_", _dollName);
    Ref<Game> self(this);
    if (Button* watch = _thuderImpactWatchAdButton.Get())
        watch->onClick.Add([self] {
            if (self) self->ThunderImpactWatchAdClick();
        });
    if (Button* close = _thuderImpactCloseButton.Get())
        close->onClick.Add([self] {
            if (self) self->ThunderImpactCloseClick();
        });
    // A missing entry differs from a stored 0: it is written as 0 at once, so the next start finds
    // a value.
    if (const auto stored = StoredEntry::ReadInt(kTimeToShowImpactPopUp)) {
        _timeToShowImpactPopUp = *stored;
    } else {
        _timeToShowImpactPopUp = 0;
        StoredEntry::WriteInt(kTimeToShowImpactPopUp, 0);
    }
    _isSetUp = true;
}

// ------------------------------------------------------------------ the run's objects

zorvane::Doll* Game::CreateDoll(const std::string& name) {
    // The object becomes a child of the game. The caller still has to store the doll in _doll and
    // subscribe to it, as MakeDoll() and ReplaceDoll() do.
    GameObject* go = Resources::Instantiate("DollsNew/" + name, GetTransform());
    zorvane::Doll* doll = go ? go->GetComponent<zorvane::Doll>() : nullptr;
    if (!doll) {
        Log::Error("Failed to load doll prefab! " + name);
        // An object without the Doll component would stay in the scene with nothing pointing to
        // it.
        if (go) Object::Destroy(go);
        return nullptr;
    }
    doll->SetHead();
    return doll;
}

void Game::MakeDoll() {
    // A doll already in the scene is taken over instead of building one from _dollName; it is
    // moved under the game and gets the SetHead() call that CreateDoll() makes for the others.
    zorvane::Doll* doll = Engine::Current().FindObjectOfType<zorvane::Doll>();
    if (!doll) {
        doll = CreateDoll(_dollName);
        // A carried name without its template (a character taken out of the game): the first.
        if (!doll && !App::DollNames().empty() && _dollName != App::DollNames().front()) {
            // _dollName follows the replacement, so later comparisons and logs name the doll
            // actually in play.
            _dollName = App::DollNames().front();
            doll = CreateDoll(_dollName);
        }
    } else {
        doll->GetTransform()->SetParent(GetTransform(), true);
        doll->SetHead();
    }
    _doll = doll;
    SubscribeDoll(doll);
}

void Game::MakeLevel() {
    // The level has three sources: a custom one in normal or editor mode, a random one in the two
    // special modes, and otherwise one already in the scene or built from the current name. All
    // three meet below, where the slot clicks are hooked.
    if (App::CustomLevel() && (GameData::mode == GameMode::Normal || GameData::mode == GameMode::Editor)) {
        // The floor has to be laid first, because LoadCustomLevel() is handed it.
        MakeCustomFloor();
        _level = LoadCustomLevel(*App::CustomLevel(), _floor.Get());
        if (GameObject* back = _backGenerator.Get()) back->SetActive(false);
    } else if (GameData::mode == GameMode::OnlineFake || GameData::mode == GameMode::CheatMode) {
        LoadLevelRandom();
    } else {
        zorvane::Level* level = Engine::Current().FindObjectOfType<zorvane::Level>();
        if (!level) {
            std::string name = App::CurrentLevelName();
            GameObject* go = Resources::Instantiate("LevelsNew/" + name);
            // Without a template for the name the first listed level is tried, and the current
            // name is changed to match, so that what reads it later sees the level played.
            if (!go && !App::LevelNames().empty()) {
                Log::Warning("No level \"" + name + "\"; playing " + App::LevelNames().front());
                name = App::LevelNames().front();
                App::SetCurrentLevelName(name);
                go = Resources::Instantiate("LevelsNew/" + name);
            }
            level = go ? go->GetComponent<zorvane::Level>() : nullptr;
        }
        _level = level;
        if (level) level->SetPropPlaceholdersVisibility(false);
    }
    if (zorvane::Level* level = _level.Get()) {
        Ref<Game> self(this);
        _placeholderHook = level->PropPlaceholderClick.Add([self](PropPlaceholder* slot) {
            if (self) self->OnPropPlaceholderClick(slot);
        });
    } else {
        Log::Error("The run has no level");
    }
}

// A custom level stands on the game's own floor as a built-in level stands on its: a long
// ground along the editor's origin, so that a doll that misses every item comes to rest.
void Game::MakeCustomFloor() {
    Transform* floor = _floor.Get();
    // A floor that already has a collider is left as it is, so a second ground isn't laid over it.
    if (!floor || floor->GetGameObject()->GetComponent<Collider>()) return;
    constexpr float kLength = 4000.0f, kDepth = 6.0f;
    // The sprite uses 1 pixel per unit and the box has the same size, so what is seen and what is
    // hit match. In the floor's own space the centre lies at y = -3 with a depth of 6, which puts
    // the top at y = 0; along x the ground runs from -2000 to 2000.
    const Json node = {
        {"name", "floor"},
        {"position", {0, -kDepth * 0.5f, 0}},
        {"components", Json::array({{{"type", "Ground"}},
                                    {{"type", "SpriteRenderer"},
                                     {"sprite",
                                      {{"pixelsPerUnit", 1},
                                       {"shapes", Json::array({{{"type", "rect"},
                                                                {"center", {0, 0}},
                                                                {"size", {kLength, kDepth}},
                                                                {"fill", "#a6a6a6"}}})}}}},
                                    {{"type", "BoxCollider"}, {"size", {kLength, kDepth, 4}}}})}};
    ObjectTree::Build(node, floor, "the custom level's floor");
}

void Game::ComputeKillHeight() {
    // Well below the lowest thing the level holds: a doll down there has left the level.
    constexpr float kBelow = 60.0f;
    // Only a fallback: the followed part of the doll replaces it when there is one.
    float lowest = DollPosition.y;
    if (const zorvane::Doll* doll = _doll.Get(); doll && doll->TransformToFollow())
        lowest = doll->TransformToFollow()->Position().y;
    if (const zorvane::Level* level = _level.Get()) {
        // The lower edge of each collider's bounds counts, not its centre, so the full thickness
        // of the ground is included.
        for (const Collider* c : level->GetComponentsInChildren<Collider>(true))
            lowest = std::min(lowest, c->GetBounds().Min().y);
    }
    if (Transform* floor = _floor.Get()) {
        for (const Collider* c : floor->GetGameObject()->GetComponentsInChildren<Collider>(true))
            lowest = std::min(lowest, c->GetBounds().Min().y);
    }
    // With the doll at y = 2 and the lowest collider edge at y = -6, the limit is -66. Without
    // colliders it is 60 below the doll.
    _killHeight = lowest - kBelow;
}

void Game::LoadLevelRandom() {
    if (GameData::mode == GameMode::OnlineFake && features.createOpponent) features.createOpponent();
    const std::vector<std::string>& names =
        GameData::listNameLevel.empty() ? App::LevelNames() : GameData::listNameLevel;
    // With nothing to draw from no level is made here, and MakeLevel() logs an error if _level is
    // still empty.
    if (names.empty()) return;
    // The result indexes names unchecked, so the upper bound must be exclusive: three names allow
    // 0, 1 and 2.
    const int index = Random::Range(0, static_cast<int>(names.size()));
    Log::Message("Count level " + std::to_string(index));
    const std::string& name = names[static_cast<size_t>(index)];
    zorvane::Level* level = Engine::Current().FindObjectOfType<zorvane::Level>();
    if (!level) {
        GameObject* go = Resources::Instantiate("LevelsNew/" + name);
        level = go ? go->GetComponent<zorvane::Level>() : nullptr;
    }
    _level = level;
    if (level) level->SetPropPlaceholdersVisibility(false);
    Log::Message(name);
    App::SetCurrentLevelName(name);
}

void Game::CheckCarriedChoices() {
    const zorvane::Level* level = _level.Get();
    const size_t slots = level ? level->PropPlaceholders.size() : 0;
    if (!_propNames) _propNames = std::vector<std::string>(slots);
    // Names carried from a level with more slots (a new random level) have no place here.
    if (_propNames->size() > slots) {
        // Five names on a level with three slots: entries 3 and 4 are dropped below, and the ones
        // that aren't empty are logged first.
        for (size_t i = slots; i < _propNames->size(); ++i) {
            if (!(*_propNames)[i].empty())
                Log::Warning("The prop " + (*_propNames)[i] + " has no slot " + std::to_string(i) +
                             " on this level; it is left out");
        }
    }
    // Cuts a longer list and fills a shorter one with empty names. _props gets the same length, so
    // one slot index is valid in both.
    _propNames->resize(slots);
    _props.assign(slots, Ref<GameObject>());
    // An empty name is what stands for no vehicle, so None is turned into that before
    // MakeVehicle() looks.
    if (_vehicleName == "None") _vehicleName.clear();
}

GameObject* Game::CreateProp(int slot, const std::string& name) {
    const zorvane::Level* level = _level.Get();
    // A null result means no prop in the slot; callers store it as it is.
    if (!level || slot < 0 || static_cast<size_t>(slot) >= level->PropPlaceholders.size()) return nullptr;
    const PropPlaceholder* place = level->PropPlaceholders[static_cast<size_t>(slot)].Get();
    GameObject* prop = Resources::Instantiate("PropsNew1/" + name, GetTransform());
    if (!prop) {
        Log::Warning("No prop \"" + name + "\"");
        return nullptr;
    }
    // If the placeholder is gone the prop keeps the position it was built with.
    if (place) prop->GetTransform()->SetPosition(place->GetTransform()->Position());
    prop->SetName("prop" + std::to_string(slot));
    return prop;
}

void Game::MakeProps() {
    for (size_t i = 0; i < _propNames->size(); ++i) {
        const std::string& name = (*_propNames)[i];
        if (name.empty()) continue;
        _props[i] = CreateProp(static_cast<int>(i), name);
        Log::Message("Click prop in map");
    }
}

zorvane::Vehicle* Game::CreateVehicle(const std::string& name) {
    GameObject* go = Resources::Instantiate("VehiclesNew/" + name, GetTransform());
    zorvane::Vehicle* vehicle = go ? go->GetComponent<zorvane::Vehicle>() : nullptr;
    if (!vehicle) {
        Log::Warning("No vehicle \"" + name + "\"; the run has none");
        if (go) Object::Destroy(go);
        return nullptr;
    }
    // The rider is passed here, which is why MakeDoll() runs before MakeVehicle(). ReplaceDoll()
    // makes the same call when the rider changes.
    vehicle->SetDoll(_doll.Get());
    return vehicle;
}

void Game::MakeVehicle() {
    if (_vehicleName.empty()) return;
    _vehicle = CreateVehicle(_vehicleName);
    // A failed build clears the name too, so the name and the vehicle stay in step.
    if (!_vehicle) _vehicleName.clear();
}

// ------------------------------------------------------------------ wiring

void Game::SubscribeDoll(zorvane::Doll* doll) {
    if (!doll) return;
    Ref<Game> self(this);
    DollHooks hooks;
    // Remove() needs the value that Add() returned, so the set is kept per doll for
    // UnsubscribeDoll().
    hooks.doll = doll;
    hooks.moveStart = doll->MoveStart.Add([self] {
        if (self) self->DollOnMoveStart();
    });
    hooks.moveEnd = doll->MoveEnd.Add([self] {
        if (self) self->DollOnMoveEnd();
    });
    hooks.breakHolders = doll->BreakHolders.Add([self] {
        if (self) self->DollOnBreakHolders();
    });
    // The sandbox and the simulated match also end on the doll's not-moving notification.
    if (GameData::mode == GameMode::CheatMode || GameData::mode == GameMode::OnlineFake) {
        hooks.notMove = doll->OnActionDollNotMove.Add([self] {
            if (self) self->DollOnMoveEnd();
        });
    }
    // The simulated match adds up what the player's doll scores.
    if (GameData::mode == GameMode::OnlineFake) {
        hooks.totalScore = doll->OnActionTotalScore.Add([self](float score) {
            if (self) self->OnChangeScoreGameDoll(score);
        });
    }
    _dollHooks.push_back(hooks);
}

void Game::UnsubscribeDoll(zorvane::Doll* doll) {
    if (!doll) return;
    for (const DollHooks& hooks : _dollHooks) {
        if (hooks.doll.Get() != doll) continue;
        doll->MoveStart.Remove(hooks.moveStart);
        doll->MoveEnd.Remove(hooks.moveEnd);
        doll->BreakHolders.Remove(hooks.breakHolders);
        // These two were added only in certain modes, so an unset handle is skipped.
        if (hooks.notMove) doll->OnActionDollNotMove.Remove(hooks.notMove);
        if (hooks.totalScore) doll->OnActionTotalScore.Remove(hooks.totalScore);
    }
    // Entries whose doll has been destroyed meanwhile go as well, so the list doesn't grow with
    // dead ones.
    std::erase_if(_dollHooks,
                  [doll](const DollHooks& hooks) { return hooks.doll.Get() == doll || !hooks.doll; });
}

void Game::WireButtons() {
    Ref<Game> self(this);
    // Turns a method of Game into a listener that holds a Ref, so a press after the game is gone
    // does nothing. The same helper serves the MyButton and the Button listeners.
    auto call = [self](void (Game::*action)()) {
        return [self, action] {
            if (Game* g = self.Get()) (g->*action)();
        };
    };
    if (MyButton* play = _playButton.Get()) {
        play->AddOnClickListener(call(&Game::PlayButtonClick));
        play->AddOnDownListener(call(&Game::PlayButtonDown));
        play->AddOnEnterListener(call(&Game::PlayButtonEnter));
        play->AddOnExitListener(call(&Game::PlayButtonExit));
    }
    if (MyButton* eject = _ejectButton.Get()) eject->AddOnDownListener(call(&Game::EjectButtonDown));
    if (MyButton* gas = _accelerateButton.Get()) {
        gas->AddOnDownListener(call(&Game::AccelerateDown));
        gas->AddOnUpListener(call(&Game::AccelerateUp));
    }
    if (MyButton* brake = _stopButton.Get()) {
        brake->AddOnDownListener(call(&Game::StopDown));
        brake->AddOnUpListener(call(&Game::StopUp));
    }
    auto click = [&](const Ref<Button>& button, void (Game::*action)()) {
        if (Button* b = button.Get()) b->onClick.Add(call(action));
    };
    click(_prevButton, &Game::PrevPose);
    click(_nextButton, &Game::NextPose);
    click(_propsButton, &Game::PropsButtonClick);
    click(_vehicleButton, &Game::VehicleButtonClick);
    click(_charButton, &Game::CharButtonClick);
    click(_freeCoinsButton, &Game::FreeCoinsButtonClick);
    click(_pauseButton, &Game::PauseButtonClick);
    click(_replayButton, &Game::ReplayButtonClick);
    click(_changeModeButton, &Game::ChangeManualMode);
    if (zorvane::Window* window = _window.Get()) {
        // Picks in the window come back through this hook to WindowOnElementClick(), which selects
        // the item or offers to sell it.
        _windowHook = window->ElementClick.Add([self](WindowType type, ScrollElement* element) {
            if (self) self->WindowOnElementClick(type, element);
        });
    }
}

}  // namespace zorvane
