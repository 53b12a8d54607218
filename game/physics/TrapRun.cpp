/*
 * Traps and props reach the run, its camera and its recorder through these functions, which give
 * null or false or do nothing when the thing they need is absent. Two helper classes keep state
 * for their user: one holds a subscription to the push, the other remembers whether the
 * crazy-traps change is already applied.
 */
#include "game/physics/TrapRun.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldAccess.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/Goal.h"
#include "game/data/UserData.h"
#include "game/physics/CameraFollow.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPart.h"
#include "game/physics/RunLink.h"
#include "game/replay/ReplayManager.h"

namespace zorvane::TrapRun {

using namespace zv;

// A tagged object without a DollPart also counts, so true here does not mean that PartOf will
// return a part.
bool IsPlayer(const GameObject* object) {
    return object && (object->CompareTag(kPlayerTag) || object->GetComponent<DollPart>());
}

DollPart* PartOf(const GameObject* object) {
    return object ? object->GetComponent<DollPart>() : nullptr;
}

Transform* DollTarget() {
    RunLink* game = RunLink::Current();
    Doll* doll = game ? game->Doll() : nullptr;
    return doll ? doll->TransformToFollow() : nullptr;
}

void AddGoalProgress(GoalType type) {
    RunLink* game = RunLink::Current();
    const Goal* goal = game ? game->Goal() : nullptr;
    if (goal && goal->Type() == type) App::UserData().GoalValue().Add(1);
}

void RecordEvent(const std::string& path, const std::string& method, const MethodArg& parameter) {
    if (ReplayManager* recorder = RunLink::Recorder()) recorder->AddEvent(path, method, parameter);
}

void PlaySound(AudioSource* source) {
    if (source && source->IsActiveAndEnabled()) source->Play();
}

void ShakeCamera(float duration, float strength) {
    if (!Engine::Exists()) return;
    if (CameraFollow* camera = Engine::Current().FindObjectOfType<CameraFollow>()) camera->Shake(duration, strength);
}

namespace {

// A component of the scene by its registered type name (the sandbox and the replay scene
// are floors above the physics world; they are known by name only).
Component* FindByTypeName(std::string_view typeName) {
    if (!Engine::Exists()) return nullptr;
    // Walks the scene's objects up to the first match, so a failed search costs a full pass.
    for (const auto& object : Engine::Current().Objects()) {
        if (!object || object->IsDestroying()) continue;
        if (Component* c = object->GetComponent(typeName)) return c;
    }
    return nullptr;
}

}  // namespace

bool SpawnTrapToggle() {
    Component* sandbox = FindByTypeName("CheatModeController");
    if (!sandbox) return false;
    // Read by name as JSON; a missing field or one that is not a boolean counts as off.
    const std::optional<Json> on = FieldAccess::Get(*sandbox, "SpawnTrapToggle");
    return on && on->is_boolean() && on->get<bool>();
}

bool InReplayScene() {
    return FindByTypeName("ReplayScene") != nullptr;
}

bool DismountListener::Listen(std::function<void()> onPush) {
    // Drops an earlier subscription first, so one listener holds at most one at a time.
    Remove();
    RunLink* game = RunLink::Current();
    if (!game) return false;
    _run = game;
    _owner = game->Owner();
    _id = game->StartDismount.Add(std::move(onPush));
    return true;
}

void DismountListener::Remove() {
    // _run is a raw pointer and may be used only while _owner still resolves. Id 0 means no
    // subscription, so a repeated call just clears the fields again.
    if (_owner.Get() && _id != 0) _run->StartDismount.Remove(_id);
    _run = nullptr;
    _owner = nullptr;
    _id = 0;
}

bool DismountListener::Listening() const {
    return _owner.Get() != nullptr && _id != 0;
}

// _canChange is true while the template values are in force, so each flip is reported once. Three
// frames on and two off give Strengthen, None, None, Restore, None.
CrazySwitch::Change CrazySwitch::Step() {
    if (GameData::isCrazyTrap && _canChange) {
        _canChange = false;
        return Change::Strengthen;
    }
    if (!GameData::isCrazyTrap && !_canChange) {
        _canChange = true;
        return Change::Restore;
    }
    return Change::None;
}

}  // namespace zorvane::TrapRun
