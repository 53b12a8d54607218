#pragma once
// The run as the physics world sees it. The game-scene controller (Game, game/run) is one:
// it makes itself the current run from its Awake until it is destroyed, and gives the run's
// dolls, vehicles, traps and props their doll, vehicle, current goal, score panel and replay
// recorder; its StartDismount tells traps and props that the run has begun. In every other
// scene (menu, editor, replay) there is no run, and dolls score nothing.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "game/physics/ScoreType.h"

namespace zv {
class Object;
}

namespace zorvane {

class Doll;
class Goal;
class ReplayManager;
class Vehicle;

class RunLink {
  public:
    // The run going on; none outside the game scene (a destroyed or destroying controller
    // counts as none).
    static RunLink* Current();
    // The run's recorder while it records, else none: every replay event goes through here.
    static zorvane::ReplayManager* Recorder();

    // Raised when the push starts the run.
    zv::Action StartDismount;

    virtual zorvane::Doll* Doll() const = 0;
    virtual zorvane::Vehicle* Vehicle() const = 0;
    // The opponent's vehicle of an online match.
    virtual zorvane::Vehicle* VehicleFake() const = 0;
    // The run's goal; none past the end of the ladder.
    virtual const zorvane::Goal* Goal() const = 0;
    virtual zorvane::ReplayManager* ReplayManager() const = 0;
    // Adds points on the run's score panel, when it has one.
    virtual void AddScore(int amount, ScoreType type, const std::string& desc) = 0;
    // The end of an online match's opponent run.
    virtual zv::Sequence EndFakeMode() = 0;

    // The scene object the run lives on (absent once it is destroyed).
    const zv::Ref<const zv::Object>& Owner() const { return _owner; }

  protected:
    RunLink() = default;
    RunLink(const RunLink&) = delete;
    RunLink& operator=(const RunLink&) = delete;
    ~RunLink() = default;

    // `run` becomes the current run for as long as `owner` (its scene object) lives; none
    // ends the current one.
    static void SetCurrent(RunLink* run, const zv::Object* owner);
    // Ends the current run when it is `run`.
    static void EndCurrent(const RunLink* run);

  private:
    zv::Ref<const zv::Object> _owner;
};

}  // namespace zorvane
