// The doll's behaviours (the springs that pose its limbs) and the operations by which the
// rest of the game pushes it around.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/data/GameData.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPart.h"
#include "game/physics/Ground.h"
#include "game/physics/RunLink.h"
#include "game/physics/Vehicle.h"

namespace zorvane {

using namespace zv;

namespace {

// The braces hold force, damper and target angle, the order DollPart::SetSpring uses when it
// builds a spring. So {150, 0, 25} pulls ArmLU toward 25 with force 150 and no damping.
struct FixedSpring {
    const char* part;
    JointSpring spring;
};

// Bracing for an impact: knees to the chest, arms in front, the back bent.
const FixedSpring kDefence[] = {
    {Doll::ArmLU, {150, 0, 25}},  {Doll::ArmLL, {100, 0, 65}},   {Doll::ArmRU, {150, 0, 35}},
    {Doll::ArmRL, {100, 0, 55}},  {Doll::LegLU, {200, 0, 125}},  {Doll::LegLL, {200, 0, -95}},
    {Doll::LegRU, {200, 0, 115}}, {Doll::LegRL, {200, 0, -105}}, {Doll::FootL, {50, 0, 5}},
    {Doll::FootR, {50, 0, -5}},   {Doll::Spine2, {300, 0, -25}}, {Doll::Spine3, {300, 0, -25}},
    {Doll::Head, {200, 0, -25}},
};

// Opposite phase comes from swapped targets: ArmLU starts at 90 while ArmRU starts at -30, then
// they trade.
struct SwingSpring {
    const char* part;
    JointSpring first, second;
};

// Flailing in the air: left and right swing in opposite phase, half a second each way.
const SwingSpring kFly[] = {
    {Doll::ArmLU, {200, 4, 90}, {200, 4, -30}}, {Doll::ArmLL, {200, 4, 60}, {200, 4, 0}},
    {Doll::ArmRU, {200, 4, -30}, {200, 4, 90}}, {Doll::ArmRL, {200, 4, 0}, {200, 4, 60}},
    {Doll::LegLU, {300, 6, -25}, {300, 6, 75}}, {Doll::LegLL, {300, 6, 0}, {300, 6, -60}},
    {Doll::LegRU, {300, 6, 75}, {300, 6, -25}}, {Doll::LegRL, {300, 6, -60}, {300, 6, 0}},
};
constexpr float kFlySwingSeconds = 0.5f;
const JointSpring kFlySpine{300, 6, -10};

// No target angle is stored here, because the force-and-damper overload of SetSpring takes
// whatever angle the joint has at that moment.
struct HoldSpring {
    const char* part;
    float force;  // x the vehicle's pose strength
    float damper;
};

// Holding the pose on the vehicle, in the order the menu demo sets them.
const HoldSpring kHold[] = {
    {Doll::ArmLU, 240, 1}, {Doll::ArmLL, 240, 1}, {Doll::ArmRU, 240, 1},  {Doll::ArmRL, 240, 1},
    {Doll::LegLU, 480, 2}, {Doll::LegLL, 480, 2}, {Doll::LegRU, 480, 2},  {Doll::LegRL, 480, 2},
    {Doll::FootL, 480, 2}, {Doll::FootR, 480, 2}, {Doll::Spine2, 720, 3}, {Doll::Spine3, 720, 3},
    {Doll::Head, 480, 2},
};

}  // namespace

// Only picks a behaviour; SetBehaviour applies it. The order is a priority: a broken or torn head
// or a torn spine part goes limp even near the vehicle, the vehicle wins over the ground, and Fly
// is what remains.
DollBehaviourType Doll::ChooseBehaviour(bool nearVehicle) const {
    if (_brokenBones.contains(Head) || IsTeared(Head) || IsTeared(Spine3) || IsTeared(Spine2)) {
        return DollBehaviourType::Relax;
    }
    // A doll that still lists holder joints must also have _isHoldVehicle set, while one with an
    // empty list qualifies by nearness alone.
    if (nearVehicle && GetGameObject()->Name() != "SpawnDoll" && (_isHoldVehicle || _holdersJoints.empty())) {
        return DollBehaviourType::OnVehicle;
    }
    zv::Rigidbody* root = PartBody(Spine1);
    zv::Rigidbody* head = PartBody(Head);
    DollPart* headPart = GetPart(Head);
    bool groundAhead = _isGrounded;
    if (!groundAhead && root && headPart) {
        // Looks half a second ahead along the root's present velocity, starting from the head.
        // With the head at height 6 and the root falling at 10, the sphere is centred at height 1
        // and finds ground colliders within 1.6 of it.
        const Vector3 ahead = headPart->GetTransform()->Position() + root->Velocity() * 0.5f;
        for (Collider* c : Physics::OverlapSphere(ahead, 1.6f)) {
            if (c->GetComponent<Ground>()) {
                groundAhead = true;
                break;
            }
        }
    }
    if (groundAhead) {
        const float headSpeed = head ? head->Velocity().Magnitude() : 0.0f;
        return headSpeed > 3.0f ? DollBehaviourType::Defence : DollBehaviourType::Relax;
    }
    return DollBehaviourType::Fly;
}

void Doll::SetBehaviour(DollBehaviourType behaviour) {
    Log::Debug(std::string("DollBehaviour Type ") + DollBehaviourName(behaviour));
    // Asking again for the current behaviour must change nothing, or each call would restart the
    // Fly swing from its first spring.
    if (!IsUseBehaviour || behaviour == _behaviour) return;
    _behaviour = behaviour;
    // The parts go back to their template springs first, since the tables cover different parts:
    // Fly sets neither feet nor head, which would otherwise keep their Defence springs. This also
    // stops a running swing.
    for (auto& [name, part] : _parts) {
        if (part) part->ClearSpring();
    }
    switch (behaviour) {
        case DollBehaviourType::Relax:
            break;
        case DollBehaviourType::Defence:
            for (const FixedSpring& s : kDefence) {
                if (DollPart* part = GetPart(s.part)) part->SetSpring(s.spring);
            }
            Log::Message("Doll Defence Start");
            break;
        case DollBehaviourType::Fly:
            for (const SwingSpring& s : kFly) {
                if (DollPart* part = GetPart(s.part)) {
                    part->SetSpring({s.first, s.second}, {kFlySwingSeconds, kFlySwingSeconds});
                }
            }
            for (const char* spine : {Spine2, Spine3}) {
                if (DollPart* part = GetPart(spine)) part->SetSpring(kFlySpine);
            }
            break;
        case DollBehaviourType::OnVehicle: {
            RunLink* game = RunLink::Current();
            Vehicle* vehicle = nullptr;
            if (game)
                vehicle = GameData::mode == GameMode::OnlineFake ? game->VehicleFake() : game->Vehicle();
            if (!vehicle) break;
            // The strength scales only the force: at 0.5 an arm gets 120 with its damper still 1.
            const float p = vehicle->DollPoseStrength;
            // 240 = 24 x 10 for the arms, 480 = 24 x 20, 720 = 24 x 30.
            for (const HoldSpring& s : kHold) {
                if (DollPart* part = GetPart(s.part)) part->SetSpring(p * s.force, s.damper);
            }
            break;
        }
    }
}

// Uses the hold table at full force, as for a pose strength of 1, and reads no vehicle. The stored
// behaviour is left as it was.
void Doll::SetDollVehicle() {
    for (const HoldSpring& s : kHold) {
        if (DollPart* part = GetPart(s.part)) part->SetSpring(s.force, s.damper);
    }
    MakeHolderJoints(holderJoints);
}

// The flag is set before the work, so a second call returns at once and the doll is not kicked
// again.
void Doll::Eject() {
    if (_leftVehicle) return;
    _leftVehicle = true;
    BreakHolders();
    for (Ref<Joint>& j : _holdersJoints) {
        if (j) Object::Destroy(j.Get());
    }
    if (zv::Rigidbody* root = PartBody(Spine1)) root->AddForce({10000, 50000, 0});
}

// Draw 2 pushes toward positive x, 1 toward negative x, anything else straight up. PartOnHit is
// called directly, so this hit of 4000 does not pass through DollPart::Damage.
void Doll::AddForceToDoll() {
    const int r = Random::Range(0, 3);
    const float x = r == 2 ? 30000.0f : (r == 1 ? -30000.0f : 0.0f);
    if (zv::Rigidbody* root = PartBody(Spine1)) root->AddForce({x, 100000, 0});
    if (DollPart* root = GetPart(Spine1)) PartOnHit(root, 4000);
}

void Doll::AddRandomForce(int YforceMin, int YforceMax) {
    ResetVelocity();
    const int x = Random::Range(-10000, 10000);
    const int y = Random::Range(YforceMin, YforceMax);
    if (zv::Rigidbody* root = PartBody(Spine1)) {
        root->AddForce({static_cast<float>(x), static_cast<float>(y), 0});
    }
}

void Doll::ResetVelocity() {
    for (auto& [name, part] : _parts) {
        if (zv::Rigidbody* body = part ? part->Rigidbody() : nullptr) body->SetVelocity({0, 0, 0});
    }
}

// Parts are direct children of the doll, so the height is measured from the doll's object. An
// unlisted body variant leaves the head where it is.
void Doll::SetHead() {
    DollPart* head = GetPart(Head);
    if (!head) return;
    float h;
    switch (dollCase) {
        case DollEditNew::Doll1:
            h = 2.075f;
            break;
        case DollEditNew::Doll2:
            h = 2.3f;
            break;
        case DollEditNew::Doll3:
            h = 2.6f;
            break;
        default:
            return;
    }
    head->GetTransform()->SetLocalPosition({0.05f, h, -0.01f});
}

void Doll::StartDollFlyToAPoint(const Vector3& point) {
    StartSequence(FlyToAPoint(point));
}

// The point is taken by value because the sequence goes on after its caller has returned. From 45
// units away the doll arrives in about 1.5 seconds; from 120 the time limit ends the flight after
// roughly 90 and the hold is skipped.
Sequence Doll::FlyToAPoint(Vector3 point) {
    constexpr float kSpeed = 30.0f;
    constexpr float kMaxSeconds = 3.0f;
    float elapsed = 0;
    ResetVelocity();
    Transform* root = _transformToFollow.Get();
    if (!root) co_return;
    float d = Vector3::Distance(root->Position(), point);
    while (d > 1.0f && elapsed < kMaxSeconds) {
        const Vector3 toPoint = point - root->Position();
        const Vector3 direction = toPoint.Magnitude() <= 0.00001f ? Vector3{} : toPoint.Normalized();
        const Vector3 step = direction * (kSpeed * Time::DeltaTime());
        for (auto& [name, part] : _parts) {
            if (!part) continue;
            Transform* t = part->GetTransform();
            t->SetPosition(t->Position() + step);
        }
        elapsed += Time::DeltaTime();
        co_await NextFrame();
        d = Vector3::Distance(root->Position(), point);
    }
    if (d <= 1.0f) {
        // Held in the black hole for two seconds.
        zv::Rigidbody* body = PartBody(Spine1);
        if (body) body->isKinematic = true;
        co_await WaitSeconds(2.0);
        // Speeds are cleared before the body is released, and the body is looked up again because
        // it may have gone during the wait.
        ResetVelocity();
        if ((body = PartBody(Spine1))) body->isKinematic = false;
    }
    BlowBlackHole();
}

// Runs after an arrival and after a timeout alike, and throws the doll upward even when no hole is
// found.
void Doll::BlowBlackHole() {
    // The black hole that the impact made is found by its object name.
    if (GameObject* hole = GameObject::Find("BlackHole(Clone)")) {
        hole->SendMessage("PlayBlowParticle");
        Object::Destroy(hole);
    }
    AddRandomForce(100000, 120000);
}

}  // namespace zorvane
