#pragma once
// The game-scene controller. Its one instance (Instanse) exists while the game scene does
// and gives the run's physics objects their doll, vehicle, current goal, score panel and
// replay recorder; its StartDismount tells traps and props that the run has begun. In
// every other scene (menu, editor, replay) there is none, and dolls score nothing.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace zv {
class Button;
class GameObject;
class Text;
}  // namespace zv

namespace zorvane {

class CameraFollow;
class Doll;
class DollPose;
class Goal;
class Level;
class ReplayManager;
class ScorePanel;
class Vehicle;

class Game : public zv::Component {
    ZV_COMPONENT(Game, zv::Component)
  public:
    // None outside the game scene (a destroyed controller tests as none).
    static Game* Instanse();
    // The scene's recorder while it records, else none: every replay event goes through here.
    static zorvane::ReplayManager* Recorder();

    // Raised once per run by the push, after the doll, the spawners and the vehicle started.
    zv::Action StartDismount;

    zorvane::Doll* Doll() const { return _doll.Get(); }
    void SetDoll(zorvane::Doll* doll);
    // The simulated match's opponent and its vehicle.
    zorvane::Doll* DollFake() const { return _dollFake.Get(); }
    void SetDollFake(zorvane::Doll* doll);
    zorvane::Vehicle* Vehicle() const { return _vehicle.Get(); }
    void SetVehicle(zorvane::Vehicle* vehicle);
    zorvane::Vehicle* VehicleFake() const { return _vehicleFake.Get(); }
    void SetVehicleFake(zorvane::Vehicle* vehicle);
    zorvane::ScorePanel* ScorePanel() const { return _scorePanel.Get(); }
    void SetScorePanel(zorvane::ScorePanel* panel);
    zorvane::ReplayManager* ReplayManager() const { return _replayManager.Get(); }
    void SetReplayManager(zorvane::ReplayManager* recorder);
    // The current goal; none on custom levels and past the end of the goal ladder.
    const zorvane::Goal* Goal() const { return _goal; }
    void SetGoal(const zorvane::Goal* goal) { _goal = goal; }

    // ---- The simulated online match and the random level (GameOnlineMatch.cpp).
    // The random level of the match and the sandbox; in the match also the opponent on its
    // vehicle, 20 units to the left of the player's.
    void LoadLevelRandom();
    zorvane::Level* Level() const { return _level.Get(); }
    // The opponent's pose once its vehicle has settled, its delayed start, and the match's end
    // check, which each doll starts while it stands still: after 5 s, when both dolls have
    // stopped, the match is over and its result screen shows.
    zv::Sequence SetPoseDollFake();
    zv::Sequence StartSimulateFakeDoll();
    zv::Sequence EndFakeMode();
    bool IsEndFakeMode() const { return _isEndFakeMode; }
    // The match's HUD at the start: the two camera buttons and the players' names.
    void WireMatchHud();
    void RemoveFakeMode();
    void DollOnMoveStartFake() {}
    // The player's start reaction for the opponent alone (nothing calls it).
    void DollMoveStartFake();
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
    // Set on the scene object: the match's HUD and result screen.
    zv::Ref<zv::Text> _nameP1, _nameP2, _scoreP1, _scoreP2;
    zv::Ref<zv::Button> _changeCharacterButton, _changeCharacterFakeButton, _pauseButton;
    zv::Ref<zv::GameObject> _iconPlayer, _scoreMainCharacter, _scoreNPCCharacter, _endScreenFake,
        _coinsCounter;
    zv::Ref<CameraFollow> _cameraFollow;
    // The no-vehicle poses of the opponent.
    std::vector<std::shared_ptr<const DollPose>> _poseFake;
    static inline bool _isManualMode = false;
    bool _completed = false;
    zv::Ref<zv::Text> _endCountText;
    // A character lent for one run goes back at its end.
    void TakeBackTriedHero();

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline zv::Ref<Game> s_instance;
    zv::Ref<zorvane::Doll> _doll;
    zv::Ref<zorvane::Doll> _dollFake;
    zv::Ref<zorvane::Vehicle> _vehicle;
    zv::Ref<zorvane::Vehicle> _vehicleFake;
    zv::Ref<zorvane::ScorePanel> _scorePanel;
    zv::Ref<zorvane::ReplayManager> _replayManager;
    const zorvane::Goal* _goal = nullptr;
    bool _isEndFakeMode = false;
    zv::Ref<zorvane::Level> _level;
    // Hooks of the match: the opponent's start, rest and score, the player's score, the two
    // camera buttons.
    int _fakeMoveStartHook = 0, _fakeMoveEndHook = 0, _fakeScoreHook = 0, _dollScoreHook = 0;
    int _cameraHook = 0, _cameraFakeHook = 0;
    void MakeOpponent();
};

}  // namespace zorvane
