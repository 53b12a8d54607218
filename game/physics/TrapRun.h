#pragma once
// What the traps and props of a level ask of the run they are in: the game-scene
// controller's push (`StartDismount`), its doll, its goal and its recorder, the run camera's
// shake, the crazy-traps switch of the sandbox, and how a doll part is told apart from
// everything else. Outside the game scene there is no controller, and these answer "none".
#include <functional>
#include <string>

#include "engine/core/MethodArg.h"
#include "engine/core/Ref.h"
#include "game/data/GoalType.h"

namespace zv {
class AudioSource;
class Object;
class Component;
class GameObject;
class Transform;
}  // namespace zv

namespace zorvane {

class DollPart;
class RunLink;

namespace TrapRun {

// The doll's parts carry this tag.
inline constexpr const char* kPlayerTag = "Player";

// The object is one of a doll's parts (by its tag or its component).
bool IsPlayer(const zv::GameObject* object);
// The doll part on the object, or none.
DollPart* PartOf(const zv::GameObject* object);

// The point the run's doll is followed by (arrows, turrets and thunder aim at it); none
// without a controller or a doll.
zv::Transform* DollTarget();

// Adds 1 to the goal progress (in memory) when the run's goal is of that type.
void AddGoalProgress(GoalType type);

// Records a replay event while the scene's recorder records.
void RecordEvent(const std::string& path, const std::string& method, const zv::MethodArg& parameter = {});

// Plays a source that is switched on (a trap's sound is switched off for its life when the
// player had sound off as it was made); nothing for none.
void PlaySound(zv::AudioSource* source);

// Shakes the scene's run camera, when there is one.
void ShakeCamera(float duration, float strength);

// The sandbox's switch for traps spawned during a run (false outside the sandbox).
bool SpawnTrapToggle();

// The replay scene is on (pistons stand still in it).
bool InReplayScene();

// A listener of the controller's push, removed again when the owner is destroyed (or when
// the controller goes first).
class DismountListener {
  public:
    DismountListener() = default;
    DismountListener(const DismountListener&) = delete;
    DismountListener& operator=(const DismountListener&) = delete;
    ~DismountListener() { Remove(); }
    // Listens to the current controller's push; false (and nothing) without one.
    bool Listen(std::function<void()> onPush);
    void Remove();
    bool Listening() const;

  private:
    RunLink* _run = nullptr;
    zv::Ref<const zv::Object> _owner;
    int _id = 0;
};

// The crazy-traps switch as the traps with a flag follow it: while the switch is on and the
// template values are in force they are strengthened once; while it is off and they are
// not, they get the template values back.
class CrazySwitch {
  public:
    enum class Change { None, Strengthen, Restore };
    // Call every frame; says what to do now.
    Change Step();
    // Step, then the matching change.
    template <class Strengthen, class Restore>
    void Follow(Strengthen&& strengthen, Restore&& restore) {
        switch (Step()) {
            case Change::Strengthen:
                strengthen();
                break;
            case Change::Restore:
                restore();
                break;
            case Change::None:
                break;
        }
    }
    bool CanChange() const { return _canChange; }
    void Reset() { _canChange = true; }

  private:
    bool _canChange = true;
};

}  // namespace TrapRun
}  // namespace zorvane
