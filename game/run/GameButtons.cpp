// What the run's buttons do: hold and release to push, restart, eject, gas and brake, the
// props view, the vehicle and character lists, pause, and the keys of the desktop.
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/OfferCounters.h"
#include "game/data/Sl.h"
#include "game/physics/CameraFollow.h"
#include "game/physics/Doll.h"
#include "game/physics/Level.h"
#include "game/physics/Vehicle.h"
#include "game/run/EndScreen.h"
#include "game/run/Game.h"
#include "game/run/PowerBar.h"
#include "game/ui/Loading.h"
#include "game/ui/MessageBox.h"
#include "game/ui/MyButton.h"
#include "game/ui/Prev.h"
#include "game/ui/Window.h"

namespace zorvane {

using namespace zv;

namespace {

// The entries are matched by their text, so a spelling here has to agree with the literals in
// VehicleButtonClick and CharButtonClick. LeavePropsMode also builds a second name from each entry
// by adding "_1": "PROPS" gives "PROPS_1".
constexpr const char* kDialEntries[] = {"PREV POSE", "NEXT POSE", "CHARACTER", "VEHICLES", "PROPS"};

// Accepts null, so callers can pass the result of Get() directly. It asks for the state in the
// hierarchy, so a button under a hidden parent counts as not shown.
bool Shown(const Component* c) {
    return c && c->GetGameObject()->ActiveInHierarchy();
}

}  // namespace

// ------------------------------------------------------------------ the play button

void Game::PlayButtonDown() {
    // Once the run is pushed, or in the props view, the press does nothing; PlayButtonClick gives
    // the release its own meaning in those two states.
    if (_propsMode || IsPushed()) return;
    if (PowerBar* bar = _powerBar.Get()) bar->StartSwing();
    HideTip();
    if (HasVehicle() && _doll) _doll->SetFlyRigidbody();
}

// Covers a pointer dragged onto the button with the mouse already held, for instance after
// PlayButtonExit cancelled the swing. A bar that is already swinging is left alone, since starting
// it again would disturb the power being chosen.
void Game::PlayButtonEnter() {
    if (_propsMode || !Input::GetMouseButton(0) || IsPushed()) return;
    PowerBar* bar = _powerBar.Get();
    if (bar && bar->IsSwinging()) return;
    if (bar) bar->StartSwing();
    HideTip();
}

// Dragging off the button cancels the push: the bar stops and falls to 0, and the simulation does
// not start.
void Game::PlayButtonExit() {
    if (_propsMode || IsPushed()) return;
    if (PowerBar* bar = _powerBar.Get()) {
        bar->StopSwing();
        bar->SetValue(0);
    }
}

// One button with three meanings, tested in this order: in the props view it is DONE, after the
// push it restarts, and otherwise the release pushes the doll with the power the bar has reached.
void Game::PlayButtonClick() {
    if (_propsMode) {
        LeavePropsMode();
        return;
    }
    if (IsPushed()) {
        Restart();
        return;
    }
    TurnOffTryHeroesPopUpButton();
    if (GameObject* dial = SkeletonGraphic.Get(); dial && dial->ActiveSelf())
        App::TweenToBottom(dial->GetTransform());
    PowerBar* bar = _powerBar.Get();
    // The swing is stopped before the value is read, so the power used is the one the bar stands
    // at. A scene without a bar pushes at full power, 1.0.
    if (bar) bar->StopSwing();
    StartSimulation(bar ? bar->Value() : 1.0f);
}

void Game::Restart() {
    // The tweens on these transforms are ended before the scene is loaded again, so none is left
    // running on a button that is about to go.
    for (const Ref<Button>& b : {_prevButton, _nextButton, _charButton, _propsButton, _vehicleButton}) {
        if (b) Tweens::Kill(b->GetTransform());
    }
    if (GameObject* dial = SkeletonGraphic.Get()) Tweens::Kill(dial->GetTransform());
    // The run may have been slowed or stopped; the time scale goes back to 1 so that the new scene
    // does not start with it.
    Time::SetTimeScale(1.0f);
    const GameMode mode = GameData::mode;
    // Custom levels and the remaining modes leave the counters alone. In the three modes listed, a
    // restart takes one off the dismount reward and one off the tried hero's reward. The play
    // reward grows only when DoneCountReward, filled in at the end of a run, is not 0.
    if ((mode == GameMode::OnlineFake || mode == GameMode::Normal || mode == GameMode::CheatMode) &&
        !App::CustomLevel()) {
        GameData::totalDismountCurrent(GameData::totalDismountCurrent() - 1);
        OfferCounters::SetCurrentTryHeroReward(OfferCounters::CurrentTryHeroReward() - 1);
        if (DoneCountReward != 0) OfferCounters::SetCountPlayReward(OfferCounters::CountPlayReward() + 1);
        Log::Message("Total dismount reward " + std::to_string(GameData::totalDismountCurrent()));
    }
    Loading::Load("Game");
}

// ------------------------------------------------------------------ the props view

void Game::PropsButtonClick() {
    GameData::stateScreen = StateScreen::Prop;
    if (_propsMode || IsPushed()) return;
    EnterPropsMode();
}

// Swaps the run's controls for the props view. LeavePropsMode undoes these steps one by one, so a
// control moved or hidden here needs its counterpart there.
void Game::EnterPropsMode() {
    if (Prev* dial = Prev::Instance()) dial->SetActiveAnim(false);
    _propsMode = true;
    // The button stays disabled while the camera travels; PropsCameraMove enables it on arrival,
    // or at once when there is nothing to move.
    if (MyButton* play = _playButton.Get()) play->SetIsEnabled(false);
    if (zorvane::Level* level = _level.Get()) level->SetPropPlaceholdersVisibility(true);
    // Following is switched off before the move starts, otherwise the follow and the tween would
    // both be setting the camera's position.
    if (CameraFollow* camera = _cameraFollow.Get()) camera->SetIsFollowTarget(false);
    StartSequence(PropsCameraMove());

    for (const Ref<Button>& b : {_prevButton, _nextButton, _charButton, _propsButton, _vehicleButton}) {
        if (Shown(b.Get())) App::TweenToBottom(b->GetTransform());
    }
    if (Prev* dial = Prev::Instance()) {
        for (const char* entry : kDialEntries) dial->TurnOffButton(entry);
    }
    if (Transform* title = _propsTitle.Get()) App::TweenFromBottom(title, false);
    // The play button now closes the view, because PlayButtonClick tests _propsMode first.
    if (MyButton* play = _playButton.Get()) play->SetText(Sl::GetValue("DONE"));
    if (GameObject* marker = _replaySprite.Get()) marker->SetActive(false);
    if (_vehicle) {
        if (Button* mode = _changeModeButton.Get(); Shown(mode)) App::TweenToBottom(mode->GetTransform());
        // In manual mode the pedals stand in for the play button, so here it has to be brought in
        // from the right to serve as DONE, and the pedals make room. LeavePropsMode sends it back
        // to the right.
        if (_isManualMode) {
            if (MyButton* play = _playButton.Get()) App::TweenFromRight(play->GetTransform(), true);
            for (MyButton* pedal : {_accelerateButton.Get(), _stopButton.Get()}) {
                if (Shown(pedal)) App::TweenToBottom(pedal->GetTransform());
            }
        }
    } else {
        HideTip();
    }
}

Sequence Game::PropsCameraMove() {
    CameraFollow* follow = _cameraFollow.Get();
    const zorvane::Level* level = _level.Get();
    // Without a camera or a level no tween would ever call back, so the button disabled by
    // EnterPropsMode is released here.
    if (!follow || !level) {
        if (MyButton* play = _playButton.Get()) play->SetIsEnabled(true);
        co_return;
    }
    Transform* t = follow->GetTransform();
    const Vector2 at = level->CameraPropsPosition();
    Ref<MyButton> play(_playButton.Get());
    // Only x and y come from the level; z is kept so that the camera stays at its depth. The
    // button is held as a Ref and tested in the callback because it may be gone 0.75 seconds
    // later.
    Tweens::Move(t, {at.x, at.y, t->Position().z}, 0.75f).SetEase(Ease::ExpoOut).OnComplete([play] {
        if (MyButton* b = play.Get()) b->SetIsEnabled(true);
    });
    // Same duration and ease as the move, so the zoom and the position arrive together. This tween
    // belongs to the CameraFollow itself, not to its transform.
    Tweens::ToFloat(follow, "OrthoSize", &CameraFollow::OrthoSize, &CameraFollow::SetOrthoSize,
                    level->CameraPropsOrtho(), 0.75f)
        .SetEase(Ease::ExpoOut);
    co_return;
}

// Reached from the play button and from Escape. Escape can come while the camera is still moving,
// so the method does not count on the move having finished.
void Game::LeavePropsMode() {
    _propsMode = false;
    if (zorvane::Level* level = _level.Get()) level->SetPropPlaceholdersVisibility(false);
    if (CameraFollow* camera = _cameraFollow.Get()) {
        // Two kills for two targets: the move is tied to the transform, the zoom to the component.
        // Both have to end before following resumes.
        Tweens::Kill(camera->GetTransform());
        Tweens::Kill(camera);
        camera->SetIsFollowTarget(true);
    }
    // The killed move may not have reached its callback, so the button is enabled here as well.
    if (MyButton* play = _playButton.Get()) play->SetIsEnabled(true);
    for (const Ref<Button>& b : {_prevButton, _nextButton, _charButton, _propsButton, _vehicleButton}) {
        if (b) App::TweenFromBottom(b->GetTransform(), false);
    }
    if (Transform* title = _propsTitle.Get(); title && title->GetGameObject()->ActiveSelf())
        App::TweenToBottom(title);
    if (GameObject* dial = SkeletonGraphic.Get()) App::TweenFromBottom(dial->GetTransform(), false);
    if (Prev* dial = Prev::Instance()) {
        for (const char* entry : kDialEntries) dial->TurnOnButton(entry, std::string(entry) + "_1");
    }
    ResetUIButton();
    if (MyButton* play = _playButton.Get()) play->SetText(Sl::GetValue("START"));
    if (GameObject* marker = _replaySprite.Get()) marker->SetActive(false);
    if (_vehicle) {
        if (Button* mode = _changeModeButton.Get()) App::TweenFromBottom(mode->GetTransform(), true);
        if (_isManualMode) {
            if (MyButton* play = _playButton.Get(); Shown(play)) App::TweenToRight(play->GetTransform());
            for (MyButton* pedal : {_accelerateButton.Get(), _stopButton.Get()}) {
                if (pedal) App::TweenFromBottom(pedal->GetTransform(), true);
            }
        }
    }
}

// ------------------------------------------------------------------ the item windows

void Game::VehicleButtonClick() {
    // The window opens only before the push, but the dial below is updated in either case.
    if (!IsPushed()) {
        GameData::stateScreen = StateScreen::Vehicle;
        OpenItemWindow(WindowType::Vehicles, _vehicleButton.Get());
    }
    if (Prev* dial = Prev::Instance()) {
        dial->PlayTurnOnChildElementAnimation();
        // Lights one entry and clears the others: the comparison is true for "VEHICLES" and false
        // for the remaining four.
        for (const char* entry : kDialEntries) dial->SetActiveButton(entry, std::string(entry) == "VEHICLES");
    }
}

void Game::CharButtonClick() {
    if (!IsPushed()) {
        GameData::stateScreen = StateScreen::Doll;
        OpenItemWindow(WindowType::Doll, _charButton.Get());
    }
    if (Prev* dial = Prev::Instance()) {
        dial->PlayTurnOnChildElementAnimation();
        for (const char* entry : kDialEntries)
            dial->SetActiveButton(entry, std::string(entry) == "CHARACTER");
    }
}

// ------------------------------------------------------------------ the other buttons

void Game::EjectButtonDown() {
    zorvane::Doll* doll = _doll.Get();
    if (!doll) return;
    doll->Eject();
    if (HasVehicle()) doll->SetFlyRigidbody();
}

// The first press in manual mode starts the run at full power; while it is running, a press sets
// the dismount power to 1. The brake sets -1, and letting go of either pedal sets 0.
void Game::AccelerateDown() {
    if (IsPushed()) {
        if (zorvane::Vehicle* vehicle = _vehicle.Get()) vehicle->SetDismountPower(1);
        Log::Message("Accelerate Simulating");
    } else {
        StartSimulation(1.0f);
        Log::Message("Accelerate No Doll Simulating");
    }
}

void Game::AccelerateUp() {
    if (zorvane::Vehicle* vehicle = _vehicle.Get()) vehicle->SetDismountPower(0);
}

void Game::StopDown() {
    if (zorvane::Vehicle* vehicle = _vehicle.Get()) vehicle->SetDismountPower(-1);
}

void Game::StopUp() {
    if (zorvane::Vehicle* vehicle = _vehicle.Get()) vehicle->SetDismountPower(0);
}

void Game::FreeCoinsButtonClick() {
    if (IsPushed() || !features.showFreeCoins) return;
    // The callback may run after the scene has changed, so it holds a Ref and gives up when the
    // game is gone.
    Ref<Game> self(this);
    features.showFreeCoins([self] {
        Game* game = self.Get();
        if (!game) return;
        // Completion counts this up by one per finished run; taking the coins starts the count
        // again from 0.
        _dismountsToVideo = 0;
        if (Button* free = game->_freeCoinsButton.Get()) App::TweenToLeft(free->GetTransform());
        game->RefreshIndicators();
    });
}

void Game::PauseButtonClick() {
    Log::Message("Stop Game");
    const float scale = Time::TimeScale();
    // Pausing is allowed only from the four speeds listed. At any other scale, such as 0 while the
    // slot machine is open, the click is ignored, so a stopped clock is not saved as the speed to
    // resume.
    if (scale != 1.0f && scale != 0.2f && scale != 0.75f && scale != 1.5f) return;
    // One dialog at a time: with another one up, a pause would have no way back.
    if (MessageBox::IsShowing()) return;
    _pauseTimeScale = scale;
    zorvane::Doll* doll = _doll.Get();
    // With a doll the pause goes through its own time scale, without one through the global clock.
    // The resume step makes the same choice, asking for the doll again when it runs.
    if (doll)
        doll->SetTimeScale(0.0f);
    else
        Time::SetTimeScale(0.0f);
    Ref<Game> self(this);
    auto resume = [self] {
        Game* game = self.Get();
        if (!game) return;
        if (zorvane::Doll* d = game->_doll.Get())
            d->SetTimeScale(game->_pauseTimeScale);
        else
            Time::SetTimeScale(game->_pauseTimeScale);
    };
    MessageBoxConfig config;
    config.SetOkButtonText(Sl::GetValue("Resume"))
        .SetEscapePressesOk(true)
        .SetCancelButton(true)
        .SetCancelButtonText(Sl::GetValue("ToMenu"))
        .SetOkAction([resume](const std::string&) { resume(); })
        .SetCancelAction([resume](const std::string&) {
            // The time scale is restored before leaving, so the menu is not loaded with time
            // stopped.
            resume();
            Clear();
            Loading::Load("Menu");
        });
    if (App::CustomLevel()) {
        config.SetAdditionalButton(true)
            .SetAdditionalButtonText(Sl::GetValue("Editor"))
            .SetAdditionalAction([](const std::string&) { Loading::Load("LevelEditor"); });
    }
    MessageBox::Show(Sl::GetValue("PauseDialog"), config);
}

void Game::ReplayButtonClick() {
    Loading::Load("Replay");
}

void Game::HeroesPopUpButtonClick() {
    if (features.turnOnTryHeroPopUp) features.turnOnTryHeroPopUp();
}

// ------------------------------------------------------------------ the keys of the desktop

void Game::KeyboardInput() {
    const zorvane::Window* window = _window.Get();
    const bool covered = MessageBox::IsShowing() || (window && window->IsVisible());
    MyButton* play = _playButton.Get();
    // Space works only where a click could: nothing covers the button, and it is shown and
    // enabled. The answer is taken once, before the keys are handled, and serves both the press
    // and the release.
    const bool playable = !covered && Shown(play) && play->IsEnabled();
    if (playable && Input::GetKeyDown(KeyCode::Space)) PlayButtonDown();
    if (playable && Input::GetKeyUp(KeyCode::Space)) PlayButtonClick();
    if (Input::GetKeyDown(KeyCode::Escape)) BackKey();
    if (!debugKeys) return;
    // Pushes at a fixed 0.9, without the power bar.
    if (Input::GetKeyUp(KeyCode::D)) StartSimulation(0.9f);
    GameObject* gui = GUI.Get();
    GameObject* shop = GUIShop.Get();
    if (gui && shop) {
        if (Input::GetKeyDown(KeyCode::A)) {
            gui->SetActive(false);
            shop->SetActive(false);
        }
        if (Input::GetKeyDown(KeyCode::S)) {
            gui->SetActive(true);
            shop->SetActive(true);
        }
    }
}

// One press closes one layer, from the topmost down: dialog, item window, props view, end screen,
// rating screen. Only when none of them is up does it open the pause dialog, so a new overlay has
// to be placed above that last step.
void Game::BackKey() {
    // A dialog answers Escape itself (the pause dialog by resuming).
    if (MessageBox::IsShowing()) return;
    if (zorvane::Window* window = _window.Get(); window && window->IsVisible()) {
        window->Hide();
        return;
    }
    if (_propsMode) {
        LeavePropsMode();
        return;
    }
    if (EndScreen* screen = _endScreen.Get(); Shown(screen)) {
        screen->MenuClick();
        return;
    }
    if (GameObject* rate = _rateScreen.Get(); rate && rate->ActiveInHierarchy()) {
        RateLater();
        return;
    }
    if (Button* pause = _pauseButton.Get(); Shown(pause)) PauseButtonClick();
}

}  // namespace zorvane
