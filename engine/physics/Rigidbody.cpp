/*
 * Passes a body's pose, velocity and force calls between game code and the Bullet body kept in
 * BodyState, which the physics world shares. Awake joins the world, OnDestroy leaves it, and
 * changes that affect the body's makeup mark it dirty for the world to handle. Pose and velocity
 * calls reach Bullet directly or through a teleport, while forces and moves are only recorded in
 * the state for the next step. Until the body is in the world, the pose is read from and written
 * to the Transform instead.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

namespace zv {

using detail::FromBt;
using detail::ToBt;

ZV_REGISTER(Rigidbody) {
    // Plain fields are written straight into the members, while centerOfMass goes through its
    // accessors because a change to it must also mark the body dirty.
    t.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints)
        .Field("interpolation", &Rigidbody::interpolation)
        .Field("collisionDetectionMode", &Rigidbody::collisionDetectionMode)
        .Field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
        .Field("sleepThreshold", &Rigidbody::sleepThreshold)
        .Property("centerOfMass", &Rigidbody::CenterOfMassField, &Rigidbody::SetCenterOfMassField)
        .Method("WakeUp", &Rigidbody::WakeUp)
        .Method("Sleep", &Rigidbody::Sleep);
}

Rigidbody::Rigidbody() : _state(std::make_unique<detail::BodyState>()) {
    // The world's default can only be asked for while an engine exists; without one the body still
    // starts with a definite value.
    constraints =
        Engine::Exists() ? PhysicsWorld::Get().DefaultConstraints() : RigidbodyConstraints::FreezePlanar;
}

Rigidbody::~Rigidbody() {
    // A body that never woke has no world, and one that went through OnDestroy has serial 0, so
    // neither is removed here.
    if (_world && _state->serial != 0) _world->Remove(this);
}

void Rigidbody::Awake() {
    _world = &PhysicsWorld::Get();
    // From here on `_world` is set; the methods that test it also work before Awake, on the state
    // or the Transform alone.
    _world->Add(this);
}

void Rigidbody::OnEnable() {
    if (_world) _world->MarkBodyDirty(this);
}

void Rigidbody::OnDisable() {
    if (_world) _world->MarkBodyDirty(this);
}

void Rigidbody::OnDestroy() {
    if (_world) _world->Remove(this);
    // Tells the destructor that the removal is already done.
    _state->serial = 0;
}

Vector3 Rigidbody::Velocity() const {
    return FromBt(_state->body ? _state->body->getLinearVelocity() : btVector3());
}

void Rigidbody::SetVelocity(const Vector3& v) {
    // Without a Bullet body the value is dropped, not kept for later.
    if (!_state->body) return;
    _state->body->setLinearVelocity(ToBt(v));
    // Bullet does not wake a sleeping body when its velocity is set, so without this the new
    // velocity would have no effect until something else woke it. Bodies out of bounds are left as
    // they are.
    if (_state->inWorld && !_state->outOfBounds) _state->body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
    return FromBt(_state->body ? _state->body->getAngularVelocity() : btVector3());
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!_state->body) return;
    _state->body->setAngularVelocity(ToBt(w));
    if (_state->inWorld && !_state->outOfBounds) _state->body->activate(true);
}

Vector3 Rigidbody::Position() const {
    if (!_state->inWorld) return GetTransform()->Position();
    // Bullet's transform sits at the centre of mass; `offsetInverse` takes it back to the object's
    // pivot.
    return FromBt((_state->body->getWorldTransform() * _state->offsetInverse).getOrigin());
}

Quaternion Rigidbody::Rotation() const {
    if (!_state->inWorld) return GetTransform()->Rotation();
    return FromBt((_state->body->getWorldTransform() * _state->offsetInverse).getRotation());
}

void Rigidbody::SetPosition(const Vector3& p) {
    if (!_state->inWorld || !_world) {
        GetTransform()->SetPosition(p);
        return;
    }
    // The teleport takes a whole pose, so the current rotation is passed along to keep it;
    // SetRotation does the same with the position.
    _world->Teleport(*this, p, Rotation(), false);
}

void Rigidbody::SetRotation(const Quaternion& r) {
    if (!_state->inWorld || !_world) {
        GetTransform()->SetRotation(r);
        return;
    }
    _world->Teleport(*this, Position(), r, false);
}

Vector3 Rigidbody::CenterOfMass() const {
    if (_state->customCenterOfMass) return _state->customCenterOfMassLocal;
    // The centre derived from the colliders is stale while a rebuild is waiting, so the world is
    // flushed before it is read. A centre set by hand needs no flush.
    if (_world && _state->needsRebuild) _world->Flush();
    return _state->centerOfMassLocal;
}

void Rigidbody::SetCenterOfMass(Vector3 local) {
    _state->customCenterOfMass = true;
    _state->customCenterOfMassLocal = local;
    if (_world) _world->MarkBodyDirty(this);
}

void Rigidbody::ResetCenterOfMass() {
    // The custom value itself stays in the state but is ignored until the flag is set again.
    _state->customCenterOfMass = false;
    if (_world) _world->MarkBodyDirty(this);
}

CenterOfMassSetting Rigidbody::CenterOfMassField() const {
    return {_state->customCenterOfMass, _state->customCenterOfMassLocal};
}

void Rigidbody::SetCenterOfMassField(CenterOfMassSetting setting) {
    // A null in the template drops any centre set earlier, so the colliders decide again.
    if (setting.set)
        SetCenterOfMass(setting.local);
    else
        ResetCenterOfMass();
}

Vector3 Rigidbody::WorldCenterOfMass() const {
    // Bullet's own value is used only when no rebuild is pending. Otherwise the centre is worked
    // out from the Transform and CenterOfMass(), which may flush the world.
    if (_state->inWorld && !_state->needsRebuild) return FromBt(_state->body->getCenterOfMassPosition());
    const Transform* t = GetTransform();
    return t->Position() + t->Rotation() * CenterOfMass();
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // The turning part is the angular velocity crossed with the arm from the centre of mass:
    // turning at (0, 0, 2), a point 3 along x gains (0, 6, 0).
    return Velocity() + Vector3::Cross(AngularVelocity(), worldPoint - WorldCenterOfMass());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Each mode has its own sum, so calls made before a step add up: impulses of 3 and 4 along x
    // leave 7. No Bullet body is needed to queue them.
    detail::BodyState& st = *_state;
    switch (mode) {
        case ForceMode::Force:
            st.force += force;
            break;
        case ForceMode::Impulse:
            st.impulse += force;
            break;
        case ForceMode::VelocityChange:
            st.velocityChange += force;
            break;
        case ForceMode::Acceleration:
            st.acceleration += force;
            break;
    }
    st.hasPending = true;
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    // Turned into world axes with the rotation at the time of the call; turning the body
    // afterwards does not redirect what is queued.
    AddForce(Rotation() * localForce, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    detail::BodyState& st = *_state;
    switch (mode) {
        case ForceMode::Force:
            st.torque += torque;
            break;
        case ForceMode::Impulse:
            st.angularImpulse += torque;
            break;
        case ForceMode::VelocityChange:
            st.angularVelocityChange += torque;
            break;
        case ForceMode::Acceleration:
            st.angularAcceleration += torque;
            break;
    }
    st.hasPending = true;
}

void Rigidbody::AddRelativeTorque(const Vector3& localTorque, ForceMode mode) {
    AddTorque(Rotation() * localTorque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPosition, ForceMode mode) {
    AddForce(force, mode);
    // The arm is measured from the centre of mass now, not at the step. A force of (0, 10, 0)
    // applied 2 to the right of it adds a torque of (0, 0, 20).
    AddTorque(Vector3::Cross(worldPosition - WorldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    // Blasts are kept whole instead of being summed, since their effect depends on where the body
    // is when they are applied.
    _state->explosions.push_back({force, position, radius, upwardsModifier, mode});
    _state->hasPending = true;
}

void Rigidbody::MovePosition(const Vector3& position) {
    // A later call before the step replaces the earlier target; moves do not add up as forces do.
    _state->hasMovePosition = true;
    _state->movePosition = position;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    _state->hasMoveRotation = true;
    _state->moveRotation = rotation;
}

void Rigidbody::Sleep() {
    if (!_state->inWorld) return;
    _state->body->setLinearVelocity(btVector3(0, 0, 0));
    _state->body->setAngularVelocity(btVector3(0, 0, 0));
    // Forced, because Bullet's plain setter ignores the request on a body whose deactivation is
    // disabled.
    _state->body->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (_state->inWorld && !_state->outOfBounds) _state->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    // A body outside the world counts as awake.
    return _state->inWorld && !_state->body->isActive();
}

}  // namespace zv
