#pragma once
// The game-scene controller. Its one instance (Instanse) exists while the game scene does
// and gives the run's physics objects their doll, vehicle, current goal, score panel and
// replay recorder; its StartDismount tells traps and props that the run has begun. In
// every other scene (menu, editor, replay) there is none, and dolls score nothing.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace zorvane {

class Doll;
class Goal;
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

    // The simulated match's end check, started by each doll while it stands still: after
    // 5 s, when both dolls have stopped, the match is over.
    zv::Sequence EndFakeMode();
    bool IsEndFakeMode() const { return _isEndFakeMode; }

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
};

}  // namespace zorvane
