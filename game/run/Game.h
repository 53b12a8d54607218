#pragma once
// The game-scene controller. Its one instance (Instanse) exists while the game scene does
// and gives the run's physics objects their doll, vehicle, current goal, score panel and
// replay recorder; its StartDismount tells traps and props that the run has begun. In
// every other scene (menu, editor, replay) there is none, and dolls score nothing.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector3.h"

namespace zv {
class GameObject;
}

namespace zorvane {

class Doll;
class Goal;
class SlotMachineController;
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

    // ---- Impacts and the slot machine (GameImpacts.cpp).
    // The time scale the world gets back after the slot machine; in the sandbox the game
    // speed of the push. 0 until one of them sets it.
    float DollTimeScale = 0;
    // The slot machine may still be offered in this run.
    bool CanShowThunderPopUp = false;
    // The scene object named "spine2" (the run's doll's first) and its position, sampled every
    // frame: the impacts aim there.
    zv::Ref<zv::GameObject> DollSpine2;
    zv::Vector3 DollPosition;
    // The two strikes fixed to the doll by the thunder, kept upright.
    zv::Ref<zv::GameObject> thunderImpact1, thunderImpact2;
    int bombsSpawned = 0, totalBombs = 0, rocketSpawned = 0, totalRockets = 0;
    // The templates the impacts make.
    std::string _thunderPrefab = "Impacts/Thunder";
    std::string _subThunderPrefab = "Impacts/SubThunder";
    std::string _blackHolePrefab = "Impacts/BlackHole";
    std::string _bombPrefab = "Impacts/RainBomb";
    std::string _rocketPrefab = "Impacts/Rocket";
    zv::Ref<SlotMachineController> _slotmachine;
    zv::Ref<zv::Transform> _slotmachineBoard;
    // The play button and the power bar: out of the way while the slot machine is open.
    zv::Ref<zv::Transform> _playButton, _powerBar;

    void TurnOnPlayButton();
    void TurnOffPlayButton();
    // Freezes the world and opens the slot machine over it.
    void TurnOnSlotMachine();
    // Gives the world its time scale back and sets the impact off: 0 thunder, 1 the coin prize,
    // 2 the black hole, 3 the missile rain, anything else the bomb rain.
    void addImpact(int randomImpact);
    void StartJumpSequence();
    void BlackHole();
    void BombRain(int bombAmount);
    void RocketRain(int rocketAmount);
    // Forwarded to the run's doll (a rain bomb that lands on it, the thunder).
    void AddRandomForce(int forceMin, int forceMax);
    void AddForceDoll();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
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
