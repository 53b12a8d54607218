// The end of a run: the countdown once the doll rests (or the slot-machine offer instead),
// the completion, the record, the goal, the reward item and the statistics, the hand-over of
// the run's record, and the end screen.
#include <algorithm>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/DismountData.h"
#include "game/data/GameData.h"
#include "game/data/Goal.h"
#include "game/data/LevelReward.h"
#include "game/data/OfferCounters.h"
#include "game/data/Sl.h"
#include "game/data/StoredEntry.h"
#include "game/data/UserData.h"
#include "game/physics/CameraFollow.h"
#include "game/physics/Doll.h"
#include "game/physics/Level.h"
#include "game/physics/ParticleElement.h"
#include "game/physics/ParticlesManager.h"
#include "game/physics/Vehicle.h"
#include "game/replay/ReplayManager.h"
#include "game/run/EndScreen.h"
#include "game/run/Game.h"
#include "game/run/PowerBar.h"
#include "game/run/ScorePanel.h"
#include "game/services/RewardedAdOrder.h"
#include "game/ui/MyButton.h"

namespace zorvane {

using namespace zv;

namespace {

// Stored countdown to the next offer. An offer sets it to 3 and the end count that follows makes
// it 2; the next two runs bring it to 1 and 0, and the run after them can be offered the machine
// again. Cheat mode leaves it unchanged.
constexpr const char* kTimeToShowImpactPopUp = "TimeToShowImpactPopUp";

// The slide of the play button and the power bar at the end, 500 units to the right, after
// which they are hidden.
void SlideAway(Component* c) {
    if (!c) return;
    Transform* t = c->GetTransform();
    Ref<GameObject> object(c->GetGameObject());
    Tweens::LocalMove(t, t->LocalPosition() + Vector3{500, 0, 0}, 0.5f)
        .SetEase(Ease::BackOut)
        .SetUpdate(UpdateType::Unscaled)
        .OnComplete([object] {
            if (object) object->SetActive(false);
        });
}

// Adds up the breaks of the listed parts; a part missing from the map counts as 0. With armLU at 2
// and armRL at 1, the four arm parts give 3.
int BreaksOf(const std::map<std::string, int>& broken, std::initializer_list<const char*> parts) {
    int n = 0;
    for (const char* part : parts) {
        if (auto it = broken.find(part); it != broken.end()) n += it->second;
    }
    return n;
}

// Keeps a maximum: with 12 stored, a 9 changes nothing and a 15 replaces it. An equal value is not
// written again.
void Raise(StatisticsName name, int value) {
    if (value > UserData::GetStatistics(name)) UserData::SetStatistics(name, value);
}

}  // namespace

// ------------------------------------------------------------------ the countdown

bool Game::SlotMachineOffered() const {
    return CanShowThunderPopUp && CanCallEndCount && _timeToShowImpactPopUp == 0 &&
           GameData::mode != GameMode::CheatMode && _slotmachine;
}

void Game::ShowEndCount(int number) {
    Text* count = _endCountText.Get();
    if (!count) return;
    count->SetText(std::to_string(number));
    count->GetGameObject()->SetActive(true);
    Transform* t = count->GetTransform();
    // The number grows from nothing in 0.35 seconds, well within the 0.75 seconds between two
    // numbers, so each has settled before the next one replaces it.
    t->SetLocalScale({0, 0, 0});
    Tweens::Scale(t, 1.0f, 0.35f).SetEase(Ease::BackOut);
}

// Either offers the slot machine and stops there, or counts down and finishes the run. After an
// offer, ThunderImpactCloseClick starts it again for the count. With amount 3 the numbers 3, 2, 1
// appear at 0.75, 1.5 and 2.25 seconds, Completion follows at 2.75 and Results at 3.5.
Sequence Game::EndCountDown(int amount) {
    if (SlotMachineOffered()) {
        co_await WaitSeconds(1.5);
        TurnOnSlotMachine();
        // Written to storage at once, so the wait until the next offer survives leaving the game.
        _timeToShowImpactPopUp = 3;
        StoredEntry::WriteInt(kTimeToShowImpactPopUp, 3);
        co_return;
    }
    for (int i = 0; i < amount; ++i) {
        co_await WaitSeconds(0.75);
        Text* count = _endCountText.Get();
        // Has to be read before ShowEndCount, which activates the text. In a count of 3 it is true
        // at the last number because the earlier ones switched the text on.
        const bool wasShowing = count && count->GetGameObject()->ActiveSelf();
        ShowEndCount(amount - i);
        if (wasShowing && i + 1 == amount) {
            co_await WaitSeconds(0.5);
            // The text is fetched again because it may have gone during the wait.
            if (Text* shown = _endCountText.Get()) shown->GetGameObject()->SetActive(false);
            if (GameData::mode != GameMode::CheatMode) {
                // Goes down once per completed count and stops at 0, the value SlotMachineOffered
                // looks for.
                _timeToShowImpactPopUp = std::max(_timeToShowImpactPopUp - 1, 0);
                StoredEntry::WriteInt(kTimeToShowImpactPopUp, _timeToShowImpactPopUp);
            }
        }
    }
    // Completion has to come before Results: it adds this run to the goal's progress, which
    // Results then checks.
    Completion();
    co_await WaitSeconds(0.75);
    Results();
    co_await WaitSeconds(Random::Range(0.5f, 1.0f));
}

// Closes the run: the score panel is disabled and slow motion is switched off before the goal is
// credited.
void Game::Completion() {
    _completed = true;
    ++_dismountsToVideo;
    if (zorvane::ScorePanel* panel = _scorePanel.Get()) panel->SetIsDisabled(true);
    zorvane::Doll* doll = _doll.Get();
    if (doll) doll->IsUseSlowMo = false;
    if (_goal && doll) {
        PlayerPrefFloat& progress = App::UserData().GoalValue();
        // Progress is added to what earlier runs left, so a goal can be reached over several.
        // Meters count whatever becomes of the doll; the score of a ScoreAlive goal counts only if
        // it is alive at the end.
        if (_goal->Type() == GoalType::Meters) progress.Add(doll->TotalMeters());
        if (_goal->Type() == GoalType::ScoreAlive && doll->IsAlive() && _scorePanel)
            progress.Add(static_cast<float>(_scorePanel->Score()));
    }
}

// ------------------------------------------------------------------ the results

void Game::Results() {
    zorvane::ScorePanel* panel = _scorePanel.Get();
    const zorvane::Level* level = _level.Get();
    if (Text* count = _endCountText.Get()) {
        // The text that held a single digit now takes words, so it is made smaller: a size of 200
        // becomes 90.
        count->fontSize = Mathf::RoundToInt(static_cast<float>(count->fontSize) * 0.45f);
        Transform* t = count->GetTransform();
        t->SetLocalScale({0, 0, 0});
        const std::string levelName = level ? level->Name() : std::string();
        const int best = panel ? panel->BestScore() : 0;
        // Only a higher score is a record; equalling the old one does not save again or start the
        // fireworks.
        if (App::UserData().GetLevelRecord(levelName) < best) {
            count->SetText(Sl::GetValue("LEVEL RECORD"));
            count->GetGameObject()->SetActive(true);
            App::UserData().SetAndSaveLevelRecord(levelName, best);
            StartSequence(FireWorks());
        } else {
            count->SetText(Sl::GetValue("DISMOUNT COMPLETED"));
            count->GetGameObject()->SetActive(false);
        }
        Tweens::LocalMove(t, t->LocalPosition() + Vector3{0, 150, 0}, 0.5f).SetEase(Ease::BackOut);
        Tweens::Scale(t, 1.0f, 0.5f).SetEase(Ease::BackOut);
    }
    if (Image* white = _white.Get()) {
        // The alpha set up in the scene is the target: it is remembered, the image starts fully
        // transparent, and the fade ends at the remembered value.
        const Color color = white->color;
        white->GetGameObject()->SetActive(true);
        white->color = color.WithAlpha(0);
        Tweens::AlphaOf(white, color.a, 0.5f).SetEase(Ease::Linear);
    }
    SlideAway(_playButton.Get());
    SlideAway(_powerBar.Get());

    if (GameData::mode == GameMode::CheatMode) {
        Log::Message("Show EndScreen In Cheat Mode Case");
        gc = false;
        newGoal = nullptr;
        OpenEndScreen(false);
        ReleaseTriedHero();
    } else if (App::CustomLevel()) {
        if (_haveMysteryBox && features.showMysteryBoxScreen) {
            // The flag is cleared before the box opens, so the same box is not shown twice.
            // ShowEndScreen is not called on this path.
            _haveMysteryBox = false;
            features.showMysteryBoxScreen(false);
        } else {
            ShowEndScreen();
        }
    } else if (GameData::mode == GameMode::Normal) {
        gc = false;
        newGoal = nullptr;
        if (_goal) {
            gc = _goal->CheckForComplete();
            if (gc) {
                PlayerPrefInt& index = App::UserData().GoalIndex();
                // The index moves on and is saved first, then the next goal is looked up with the
                // new value. With 5 goals, finishing index 4 stores 5, which is past the end, so
                // newGoal becomes null.
                index.SetAndSave(index.Value() + 1);
                const std::vector<zorvane::Goal>& goals = App::Goals();
                const int next = index.Value();
                newGoal = next >= 0 && static_cast<size_t>(next) < goals.size()
                              ? &goals[static_cast<size_t>(next)]
                              : nullptr;
            }
        }
        if (_haveMysteryBox && features.showMysteryBoxScreen) {
            _haveMysteryBox = false;
            features.showMysteryBoxScreen(true);
        } else {
            _haveMysteryBox = false;
            // Allows ResetGoalProgress below to clear the progress. When the mystery box opens
            // instead, the flag is not set here, and ShowEndScreen sets it before doing its own
            // reset.
            CanResetGoal = true;
            DoneCountReward = OfferCounters::CountPlayReward();
            CheckShowRate();
            OpenEndScreen(false);
            ReleaseTriedHero();
        }
        AddRewardProgress();
        UpdateStatistics();
        // Comes after the goal check and the end screen, since clearing the progress earlier would
        // take away what they go by.
        ResetGoalProgress();
    } else {
        // A mode without an end of its own (a built-in level reached outside the level list).
        ShowEndScreen();
    }

    if (Button* pause = _pauseButton.Get(); pause && pause->GetGameObject()->ActiveSelf())
        App::TweenToLeft(pause->GetTransform());
    if (MyButton* eject = _ejectButton.Get(); eject && eject->GetGameObject()->ActiveSelf()) {
        if (GameData::mode == GameMode::CheatMode) {
            Transform* t = eject->GetTransform();
            t->SetLocalPosition(t->LocalPosition() - Vector3{230, 0, 0});
        }
        App::TweenToLeft(eject->GetTransform());
    }
    // The replay button depends on the recording, so its visibility is settled here, after the end
    // screen has been dealt with.
    HandOverReplay();
    if (_isManualMode) {
        for (MyButton* pedal : {_accelerateButton.Get(), _stopButton.Get()}) {
            if (pedal && pedal->GetGameObject()->ActiveSelf()) App::TweenToBottom(pedal->GetTransform());
        }
    }
}

// Passes the run to the end screen. A custom level is shown without goals; otherwise the next goal
// goes along only when the current one was completed.
void Game::OpenEndScreen(bool customLevel) {
    EndScreen* screen = _endScreen.Get();
    if (!screen) {
        Log::Warning("The game scene has no end screen");
        return;
    }
    zorvane::ScorePanel* panel = _scorePanel.Get();
    // Stands in for the scores when there is no panel; being static, it outlives the call.
    static const std::map<ScoreType, int> kNone;
    const std::map<ScoreType, int>& scores = panel ? panel->Scores() : kNone;
    if (customLevel)
        screen->Show(_doll.Get(), HasVehicle() ? _vehicle.Get() : nullptr, scores, nullptr, false, nullptr,
                     true);
    else
        screen->Show(_doll.Get(), HasVehicle() ? _vehicle.Get() : nullptr, scores, _goal, gc,
                     gc ? newGoal : nullptr, false);
}

// The end for custom levels and for modes other than Normal and cheat. The goal is reset only
// after the screen has been given it, and a custom level leaves the goal's progress untouched.
void Game::ShowEndScreen() {
    DoneCountReward = OfferCounters::CountPlayReward();
    CheckShowRate();
    if (App::CustomLevel()) {
        OpenEndScreen(true);
    } else {
        OpenEndScreen(false);
        CanResetGoal = true;
        ResetGoalProgress();
    }
    if (GameObject* marker = _mysteryBox.Get()) marker->SetActive(false);
    _haveMysteryBox = false;
    ReleaseTriedHero();
}

// Takes back a hero lent for a trial: its bought status is cleared and the selection returns to
// the first doll. With no trial running it returns at once, so a second call changes nothing.
void Game::ReleaseTriedHero() {
    const std::string hero = OfferCounters::CurrentTryingHero();
    if (hero.empty()) return;
    App::UserData().SetAndSaveItemBuyStatus(hero, false);
    OfferCounters::SetCurrentTryingHero("");
    if (!App::DollNames().empty()) _dollName = App::DollNames().front();
}

void Game::ResetGoalProgress() {
    PlayerPrefFloat& progress = App::UserData().GoalValue();
    // Progress starts over when the goal was completed, when there is none, or when it must be met
    // in a single dismount. Otherwise it carries on: 30 m from before and 40 m now stay as 70 m.
    // The save below runs either way, so what Completion added is kept.
    if (CanResetGoal && (gc || !_goal || _goal->InOneDismount())) progress.Set(0.0f);
    progress.Save();
}

void Game::AddRewardProgress() {
    // Advances the reward only if the level object in the scene is the one the app names as
    // current; for a level called "Stairs" it looks for "Stairs(Clone)" and requires a Level
    // component on it.
    const GameObject* named = GameObject::Find(App::CurrentLevelName() + "(Clone)");
    if (!named || !named->GetComponent<zorvane::Level>()) return;
    const zorvane::Level* level = zorvane::Level::Instance();
    const GameObject* reward = level ? level->RewardVehicle.Get() : nullptr;
    if (!reward) return;
    Log::Message(reward->Name());
    LevelReward::Advance(reward->Name());
}

// Totals are added to, while best and maximum values go through Raise. Without a doll nothing is
// recorded, not even the score.
void Game::UpdateStatistics() {
    const zorvane::Doll* doll = _doll.Get();
    const zorvane::ScorePanel* panel = _scorePanel.Get();
    if (!doll) return;
    Raise(StatisticsName::BestScore, panel ? panel->Score() : 0);
    const int bones = doll->TotalBoneBreaksCount();
    UserData::AddStatistics(StatisticsName::BrokenBones, bones);
    Raise(StatisticsName::MaxBrokenBones, bones);
    const std::map<std::string, int>& broken = doll->BrokenBones();
    UserData::AddStatistics(StatisticsName::BrokenArms,
                            BreaksOf(broken, {"armLU", "armLL", "armRU", "armRL"}));
    // The feet count as legs, so six parts feed this total where the arms have four.
    UserData::AddStatistics(StatisticsName::BrokenLegs,
                            BreaksOf(broken, {"legLU", "legLL", "legRU", "legRL", "footL", "footR"}));
    UserData::AddStatistics(StatisticsName::BrokenHead, BreaksOf(broken, {"head"}));
    UserData::AddStatistics(StatisticsName::BrokenSpine, BreaksOf(broken, {"spine1", "spine2", "spine3"}));
    if (const zorvane::Vehicle* vehicle = HasVehicle() ? _vehicle.Get() : nullptr)
        UserData::AddStatistics(StatisticsName::BrokenVehicleParts, vehicle->GetBrokenPartsCount());
    const int flips = doll->TotalFlipCount();
    UserData::AddStatistics(StatisticsName::FlipsCount, flips);
    Raise(StatisticsName::MaxFlipsCount, flips);
    // Rounded per run before it is added: 2.6 seconds count as 3, while 0.4 seconds add nothing.
    const int air = Mathf::RoundToInt(doll->TotalAirTime());
    UserData::AddStatistics(StatisticsName::AirTime, air);
    Raise(StatisticsName::MaxAirTime, air);
    UserData::AddStatistics(StatisticsName::TotalDismemberments,
                            static_cast<int>(doll->TearedParts().size()));
}

// Stops the recording and leaves it with App, together with the level, pose, vehicle, props and
// score. Without a recorder the stored replay becomes null, which also hides the replay button.
void Game::HandOverReplay() {
    zorvane::ReplayManager* recorder = _replayManager.Get();
    App::SetReplay(recorder ? recorder->StopRecord() : nullptr);
    const zorvane::Doll* doll = _doll.Get();
    const zorvane::Level* level = _level.Get();
    auto record = std::make_shared<DismountData>(
        doll ? doll->Name() : std::string(), level ? level->Name() : std::string(), _poseIndex, _vehicleName,
        _propNames, _scorePanel ? _scorePanel->Score() : 0);
    // The spawn ids are copied only for levels with spawners, into lists of int32_t, the type the
    // record uses.
    if (level && !level->Spawners.empty()) {
        std::vector<std::vector<int32_t>> ids;
        for (const std::vector<int>& spawner : zorvane::Level::SpawnIds())
            ids.emplace_back(spawner.begin(), spawner.end());
        record->SpawnedIds = std::move(ids);
    }
    App::SetReplayData(std::move(record));
    // The end screen offers the run again in the replay scene (not in the simulated match).
    if (Button* replay = _replayButton.Get())
        replay->GetGameObject()->SetActive(App::Replay() != nullptr &&
                                           GameData::mode != GameMode::OnlineFake);
}

// ------------------------------------------------------------------ fireworks

Sequence Game::FireWorks() {
    ParticleElement* effect = ParticlesManager::Get("FireWorks");
    if (!effect) co_return;
    const Ref<ParticleElement> fireworks(effect);
    for (;;) {
        const float pan = Random::Range(-1.0f, 1.0f);
        const float height = Random::Range(-7.0f, 7.0f);
        const float strength = Random::Range(0.5f, 1.0f);
        const int count = Random::Range(1, 4);
        (void)pan;  // our sounds play flat: the pan has nowhere to go
        if (App::UserData().Sound().Value()) {
            if (AudioSource* audio = _audio.Get()) {
                // Stronger bursts sound deeper as well as louder: strength 0.5 gives pitch 1.0,
                // strength 1.0 gives 0.625.
                audio->pitch = 1.0f - 0.75f * (strength - 0.5f);
                audio->PlayOneShot(_fireworksSound, strength);
            }
        }
        const CameraFollow* follow = _cameraFollow.Get();
        const Vector3 camera = follow ? follow->GetTransform()->Position() : Vector3{};
        // The particles of one round share a spot, up to 10 units to the side of the camera and 7
        // above or below it, at a depth 20 beyond it. The effect is tested before each emission
        // because it can disappear between rounds.
        for (int i = 0; i < count && fireworks; ++i) {
            fireworks->Emit({camera.x + 10.0f * pan, camera.y + height, camera.z + 20.0f}, 0.0f,
                            strength + Random::Range(-0.25f, 0.25f));
        }
        co_await WaitSeconds(Random::Range(0.5f, 1.5f));
    }
}

// ------------------------------------------------------------------ the slot-machine offer

void Game::TurnOnSlotMachine() {
    TurnOffPlayButton();
    const float scale = Time::TimeScale();
    // The speed to return to has to be read before time is stopped. A scale outside the four known
    // ones becomes 1, so closing the offer cannot bring back a stopped clock.
    DollTimeScale = scale == 1.0f || scale == 0.2f || scale == 0.75f || scale == 1.5f ? scale : 1.0f;
    Time::SetTimeScale(0.0f);
    if (GameObject* machine = _slotmachine.Get()) machine->SetActive(true);
    if (GameObject* board = _slotmachineBoard.Get()) {
        board->SetActive(true);
        Transform* t = board->GetTransform();
        t->SetLocalScale({0, 0, 0});
        // Time stands still at this point, so the board must grow in unscaled time or it would
        // stay at size 0.
        Tweens::Scale(t, 1.0f, 1.0f).SetEase(Ease::BackOut).SetUpdate(UpdateType::Unscaled);
    }
}

void Game::ThunderImpactWatchAdClick() {
    Ref<Game> self(this);
    RewardedAdOrder::Show(
        [self] {
            Game* game = self.Get();
            if (!game) return;
            game->CanShowThunderPopUp = false;
            if (game->features.startSpinning) game->features.startSpinning();
            if (Button* watch = game->_thuderImpactWatchAdButton.Get())
                watch->GetGameObject()->SetActive(false);
            // Once the spin has started, the close button no longer answers, so the offer cannot
            // be closed by it halfway through.
            if (Button* close = game->_thuderImpactCloseButton.Get()) close->interactable = false;
        },
        [self] {
            // The other outcome is handled like a click on close, so the run still reaches its
            // countdown.
            if (Game* game = self.Get()) game->ThunderImpactCloseClick();
        },
        "Watch_Video_Use_Impact");
}

void Game::ThunderImpactCloseClick() {
    // Cleared before the countdown starts, otherwise the new EndCountDown could take the offer
    // path again.
    CanShowThunderPopUp = false;
    if (features.turnOffSlotMachine)
        features.turnOffSlotMachine();
    else if (GameObject* machine = _slotmachine.Get())
        machine->SetActive(false);
    // The speed saved by TurnOnSlotMachine is restored before the count of 3 begins, so the
    // countdown does not start with time stopped.
    Time::SetTimeScale(DollTimeScale);
    StartSequence(EndCountDown(3));
}

}  // namespace zorvane
