/*
 * Shoot turns the collider on and starts the flight; Update then moves the projectile along its
 * own -x axis each frame and may turn it toward a target. A hit arrives in one of two ways,
 * through OnTriggerEnter or, for a projectile without a body, through a short ray cast ahead, and
 * both end in Attach. Attach either ignores the object, blows up a bomb, or joins the projectile
 * to what it hit, and in the last two cases it clears _isFlying. That flag gates the whole flight,
 * so a projectile sticks once per shot.
 */
#include "game/physics/Projectile.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/physics/Bomb.h"
#include "game/physics/DollPart.h"
#include "game/physics/RunLink.h"
#include "game/physics/Saw.h"
#include "game/physics/TrapRun.h"
#include "game/physics/VehicleWheel.h"
#include "game/replay/ReplayManager.h"

namespace zorvane {

using namespace zv;

// PlayShootSound and PlayHitSound are also the event names passed to RecordEvent below; keep both
// in step when renaming.
ZV_REGISTER(Projectile) {
    t.Field("_speed", &Projectile::_speed)
        .Field("_autoAim", &Projectile::_autoAim)
        .Field("_autoAimSpeed", &Projectile::_autoAimSpeed)
        .Field("_forceMultiplier", &Projectile::_forceMultiplier)
        .Field("_damageMultiplier", &Projectile::_damageMultiplier)
        .Field("_shootSound", &Projectile::_shootSound)
        .Field("_hitSound", &Projectile::_hitSound)
        .Method("Shoot", &Projectile::Shoot)
        .Method("PlayShootSound", &Projectile::PlayShootSound)
        .Method("PlayHitSound", &Projectile::PlayHitSound);
}

// ---------------------------------------------------------------------------------------------
// Creation: an unfired projectile touches nothing.

void Projectile::Awake() {
    _transform = GetTransform();
    _rigidbody = GetComponent<zv::Rigidbody>();
    _bomb = GetComponent<Bomb>();
    if (Collider* collider = GetComponent<Collider>()) {
        // As a trigger it reports overlaps to OnTriggerEnter instead of bouncing off; Attach may
        // make it solid later.
        collider->SetIsTrigger(true);
        collider->SetEnabled(false);
    }
}

void Projectile::Start() {
    _path = ReplayManager::GetGameObjectPath(GetTransform());
}

void Projectile::Shoot() {
    if (Collider* collider = GetComponent<Collider>()) collider->SetEnabled(true);
    // Kept for the whole flight: the line from here to the current position gives the direction of
    // the look-ahead ray and of the push on impact.
    _shootPosition = GetTransform()->Position();
    _isFlying = true;
    PlayShootSound();
}

void Projectile::PlayShootSound() {
    TrapRun::PlaySound(_shootSound.Get());
    TrapRun::RecordEvent(_path, "PlayShootSound");
}

void Projectile::PlayHitSound() {
    TrapRun::PlaySound(_hitSound.Get());
    TrapRun::RecordEvent(_path, "PlayHitSound");
}

// ---------------------------------------------------------------------------------------------
// Flight

void Projectile::Update() {
    // Called before the flight checks, so the switch is followed by idle projectiles too.
    FollowCrazySwitch();
    if (!RunLink::Current() || !_isFlying) return;
    // A blown warhead ends the movement even though _isFlying may still be set.
    if (const Bomb* warhead = _bomb.Get(); warhead && warhead->IsBlowed()) return;
    Fly(Time::DeltaTime());
}

void Projectile::Fly(float deltaTime) {
    FlyStraight(deltaTime);
}

Transform* Projectile::AimTarget() const {
    return TrapRun::DollTarget();
}

float Projectile::AimShare(float deltaTime, float aimSpeed) {
    // The smoothing time; an aim speed of 0 gives an endless one, and no turn.
    const float s = std::max(1.0f / aimSpeed, 0.0001f);
    // x is the frame time measured in half smoothing times. For an aim speed of 5 and a frame of
    // 0.02 s, s is 0.2 and x is 0.2, so the share is 1 - 1.2 / 1.2211, about 0.017: a gap of 90
    // degrees closes by roughly 1.6 in that frame. The polynomial approximates e to the power x.
    const float x = 2.0f * deltaTime / s;
    return 1.0f - (1.0f + x) / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

void Projectile::FlyStraight(float deltaTime) {
    Transform* t = GetTransform();
    // At the default speed of 200, a frame of 0.02 s covers 4 units.
    t->SetPosition(t->Position() - t->Right() * (_speed * deltaTime));
    if (_autoAim) {
        if (Transform* target = AimTarget()) {
            const Vector3 from = target->Position();
            const Vector3 at = t->Position();
            // A turn by this angle about z points the -x axis at the target.
            const float a = std::atan2(at.y - from.y, at.x - from.x) * Mathf::Rad2Deg;
            const float c = t->EulerAngles().z;
            // The signed shorter way round, so going from 350 to 10 degrees turns by 20 and not by
            // -340.
            const float d = Mathf::DeltaAngle(c, a);
            t->SetEulerAngles({0, 0, c + d * AimShare(deltaTime, _autoAimSpeed)});
        }
    }
    if (_rigidbody) return;  // a body of its own meets fixed geometry by contact
    const Vector3 way = t->Position() - _shootPosition;
    // Right at the start point there is no direction to cast along.
    if (way.Magnitude() < 0.00001f) return;
    // The ray follows the line from the start point, not the present heading. Colliders with a
    // rigidbody are left to OnTriggerEnter, and trigger zones are not hit at all.
    if (Physics::Raycast(t->Position(), way.Normalized(), _hit, 1.25f, Physics::DefaultRaycastLayers,
                         QueryTriggerInteraction::Ignore) &&
        _hit.collider && !_hit.collider->AttachedRigidbody()) {
        Attach(_hit.collider);
        Log::Message("Attach While Hit Collider");
    }
}

// ---------------------------------------------------------------------------------------------
// Sticking

void Projectile::OnTriggerEnter(Collider* other) {
    if (!_isFlying || !other) return;
    Attach(other);
    if (LogsContacts()) Log::Message("Attach While Flying");
}

void Projectile::Attach(Collider* other) {
    GameObject* object = other->GetGameObject();
    // Returning here leaves _isFlying set, so the flight simply goes on. The name test is a
    // case-sensitive "starts with": "arrow3" is skipped, "Arrow3" is not. The layer is compared
    // before it is changed further down.
    if (other->IsTrigger() || object->Name().rfind("arrow", 0) == 0 || object->Layer() == GetGameObject()->Layer() ||
        object->GetComponent<VehicleWheel>() || object->GetComponent<Saw>()) {
        return;
    }
    if (BlowsBombsItHits()) {
        if (Bomb* bomb = object->GetComponent<Bomb>()) {
            bomb->Blow(0);
            Transform* t = GetTransform();
            // Vanishing means being moved 1000 units down; the object lives on. This path adds no
            // joint, deals no damage and plays no hit sound.
            t->SetPosition(t->Position() + Vector3{0, -1000, 0});
            _isFlying = false;
            return;
        }
    }
    if (Bomb* warhead = _bomb.Get()) warhead->BlowDelayed();
    GetGameObject()->SetLayer(object->Layer());
    if (Collider* own = GetComponent<Collider>(); own && TurnsSolid(*other)) own->SetIsTrigger(false);

    zv::Rigidbody* body = _rigidbody.Get();
    // The joint below needs a body on this object, and a projectile may have flown without one.
    if (!body) {
        body = GetGameObject()->AddComponent<zv::Rigidbody>();
        _rigidbody = body;
    }
    body->interpolation = RigidbodyInterpolation::Interpolate;
    body->isKinematic = false;
    body->useGravity = true;
    // Keeps movement in the x-y plane and leaves only the turn about z free.
    body->constraints = RigidbodyConstraints::FreezePositionZ | RigidbodyConstraints::FreezeRotationX |
                        RigidbodyConstraints::FreezeRotationY;

    zv::Rigidbody* hitBody = other->AttachedRigidbody();
    auto* joint = GetGameObject()->AddComponent<FixedJoint>();
    joint->connectedBody = hitBody;
    joint->enablePreprocessing = false;

    if (hitBody) {
        const Vector3 way = GetTransform()->Position() - _shootPosition;
        // A hit at the very start point has no direction, so it pushes with zero force.
        const Vector3 direction = way.Magnitude() > 0 ? way.Normalized() : Vector3{};
        // 2000 with the defaults.
        const Vector3 force = direction * (10.0f * _forceMultiplier * _speed);
        hitBody->AddForce(force);
        Log::Message("Arrow force grand (" + FormatFloatG7(force.x) + ", " + FormatFloatG7(force.y) + ", " +
                     FormatFloatG7(force.z) + ")");
    }
    if (DollPart* part = TrapRun::PartOf(object)) {
        // The cast drops the fraction: speed 25 with a multiplier of 0.5 deals 12.
        part->Damage(static_cast<int>(_speed * _damageMultiplier), {part->GetTransform()->Position()}, 1.0f);
        TrapRun::AddGoalProgress(GoalType::Arrows);
    }
    _isFlying = false;
    PlayHitSound();
}

}  // namespace zorvane
