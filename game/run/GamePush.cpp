// The push that starts a run, and what the controller does when the doll moves, comes to
// rest and leaves its vehicle.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/OfferCounters.h"
#include "game/data/Sl.h"
#include "game/data/UserData.h"
#include "game/physics/Doll.h"
#include "game/physics/Level.h"
#include "game/physics/Vehicle.h"
#include "game/replay/ReplayManager.h"
#include "game/run/Game.h"
#include "game/run/PowerBar.h"
#include "game/ui/MyButton.h"

namespace zorvane {

using namespace zv;

namespace {

// The sandbox moves the eject button aside, away from its own controls.
constexpr float kSandboxEjectShift = 230.0f;

// The shift is relative, so the opposite dx undoes it: x = 100 goes to 330 with 230 and back to
// 100 with -230. A null component, or one without a RectTransform, is left as it is.
void ShiftX(Component* c, float dx) {
    if (!c) return;
    if (auto* rect = c->GetComponent<RectTransform>()) {
        const Vector2 p = rect->AnchoredPosition();
        rect->SetAnchoredPosition({p.x + dx, p.y});
    }
}

void LogTrialCount() {
    Log::Message("Total dismount reward " + std::to_string(GameData::totalDismountCurrent()));
}

}  // namespace

// Sets the doll and its vehicle going, clears the preparation buttons off the screen and books the
// attempt in the counters of the current mode. Without a doll it returns before anything has
// changed.
void Game::StartSimulation(float powerRange) {
    zorvane::Doll* doll = _doll.Get();
    if (!doll) return;
    if (MyButton* play = _playButton.Get()) play->SetText(Sl::GetValue("RESET"));
    if (GameObject* marker = _replaySprite.Get()) marker->SetActive(true);
    if (zorvane::ReplayManager* recorder = _replayManager.Get())
        recorder->StartRecord(App::CustomLevel().get(), 15, 0.0f);

    const bool sandbox = GameData::mode == GameMode::CheatMode;
    zorvane::Vehicle* vehicle = HasVehicle() ? _vehicle.Get() : nullptr;
    if (vehicle) {
        // Added before the doll starts. It is an addition and not an assignment, so a second pass
        // on the same doll would raise the force again.
        doll->HoldersBreakForce += vehicle->AddDollHoldersBreakForce();
        Log::Message("Have Vehicle In Game");
    }
    doll->StartSimulate(powerRange);
    if (vehicle) {
        if (MyButton* eject = _ejectButton.Get()) {
            // Moved before it slides in; DollOnBreakHolders moves it back by the same amount in
            // this mode.
            if (sandbox) ShiftX(eject, kSandboxEjectShift);
            App::TweenFromLeft(eject->GetTransform(), false);
        }
    }
    if (zorvane::Level* level = _level.Get()) level->Spawn();
    // Exactly one of the two follows the doll's start: a doll without a vehicle is set to fly by
    // itself, otherwise the vehicle starts with the same powerRange.
    if (!vehicle) {
        doll->SetFlyRigidbody();
    } else {
        vehicle->StartSimulate(powerRange, _isManualMode);
        Log::Message(std::string("Manual Mode In Game") + (_isManualMode ? "True" : "False"));
    }
    if (!StartDismount.Empty()) StartDismount();
    // Runs on a custom level are left out of this statistic.
    if (!App::CustomLevel()) UserData::AddStatistics(StatisticsName::StartsCount, 1);

    if (_vehicle) {
        if (Button* mode = _changeModeButton.Get(); mode && mode->GetGameObject()->ActiveSelf())
            App::TweenToBottom(mode->GetTransform());
    }
    // Only buttons that are switched on are slid out, so one that this mode keeps hidden is not
    // touched.
    for (const Ref<Button>& b : {_prevButton, _nextButton, _charButton, _propsButton, _vehicleButton}) {
        if (b && b->GetGameObject()->ActiveSelf()) App::TweenToBottom(b->GetTransform());
    }
    if (GameObject* dial = SkeletonGraphic.Get(); dial && dial->ActiveSelf())
        App::TweenToBottom(dial->GetTransform());
    TurnOffTryHeroesPopUpButton();
    if (Button* free = _freeCoinsButton.Get(); free && free->GetGameObject()->ActiveSelf())
        App::TweenToLeft(free->GetTransform());

    switch (GameData::mode) {
        // The match counts as a current dismount but leaves totalDismount and DoneCountReward as
        // they were.
        case GameMode::OnlineFake:
            if (MyButton* play = _playButton.Get()) play->GetGameObject()->SetActive(false);
            if (PowerBar* bar = _powerBar.Get()) bar->GetGameObject()->SetActive(false);
            GameData::totalDismountCurrent(GameData::totalDismountCurrent() + 1);
            OfferCounters::SetCurrentTryHeroReward(OfferCounters::CurrentTryHeroReward() + 1);
            // Counts down and stops at zero: 3 becomes 2, and 0 stays 0.
            OfferCounters::SetCountPlayReward(std::max(OfferCounters::CountPlayReward() - 1, 0));
            LogTrialCount();
            break;
        case GameMode::Normal:
        case GameMode::CheatMode:
            GameData::totalDismount(GameData::totalDismount() + 1);
            GameData::totalDismountCurrent(GameData::totalDismountCurrent() + 1);
            OfferCounters::SetCurrentTryHeroReward(OfferCounters::CurrentTryHeroReward() + 1);
            // Keeps the value from before the countdown: with 3 stored, DoneCountReward is 3 and
            // the counter drops to 2.
            DoneCountReward = OfferCounters::CountPlayReward();
            OfferCounters::SetCountPlayReward(std::max(DoneCountReward - 1, 0));
            LogTrialCount();
            break;
        default:
            break;
    }

    if (sandbox) {
        const float speed = features.sandboxGameSpeed ? features.sandboxGameSpeed() : 1.0f;
        doll->SetTimeScale(speed);
        // Read back after the doll has set its speed, so it holds the scale really in force.
        // addImpact restores this value after the slot machine's freeze, and ignores it while it
        // is 0.
        DollTimeScale = Time::TimeScale();
        if (features.showSandboxControls) features.showSandboxControls();
    }
}

// Movement cancels a running end countdown and hides its text; the next rest begins a new one. The
// sequences are stopped before startOpponent is called, so that a sequence begun there is not
// cancelled with them.
void Game::DollOnMoveStart() {
    if (_completed) return;
    StopAllSequences();
    if (Text* count = _endCountText.Get()) count->GetGameObject()->SetActive(false);
    if (GameData::mode == GameMode::OnlineFake && features.startOpponent) features.startOpponent();
}

void Game::DollOnMoveEnd() {
    // In the match a rest starts no countdown, as EndFakeMode decides the end there. A completed
    // run ignores further rests.
    if (GameData::mode == GameMode::OnlineFake || _completed) return;
    StartSequence(EndCountDown(3));
    CanCallEndCount = true;
}

// Puts away the riding controls once the doll has left its vehicle.
void Game::DollOnBreakHolders() {
    MyButton* eject = _ejectButton.Get();
    if (eject) {
        // Takes back the sandbox shift from StartSimulation before the button slides out, so the
        // shift does not add up over several runs.
        if (GameData::mode == GameMode::CheatMode) ShiftX(eject, -kSandboxEjectShift);
        if (eject->GetGameObject()->ActiveSelf()) App::TweenToLeft(eject->GetTransform());
    }
    if (_isManualMode) {
        for (MyButton* pedal : {_accelerateButton.Get(), _stopButton.Get()}) {
            if (pedal && pedal->GetGameObject()->ActiveSelf()) App::TweenToBottom(pedal->GetTransform());
        }
        // The pedals are gone from here on, so the power is set to zero; otherwise the last value
        // would stay on the empty vehicle. The play button then takes the pedals' turn on screen.
        if (zorvane::Vehicle* vehicle = _vehicle.Get()) vehicle->SetDismountPower(0);
        if (MyButton* play = _playButton.Get()) App::TweenFromRight(play->GetTransform(), true);
    }
}

}  // namespace zorvane
