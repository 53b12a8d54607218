/*
 * Ties a joint to the physics world over its lifetime. Awake registers it, OnEnable has the world
 * take the rest pose, and OnDestroy removes it; enabling and disabling also mark the world dirty.
 * _world is null before Awake and after OnDestroy, so the other methods test it first.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/physics/JointConstraint.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace zv {

ZV_REGISTER(Joint) {
    t.Field("connectedBody", &Joint::connectedBody)
        .Field("anchor", &Joint::anchor)
        .Field("connectedAnchor", &Joint::connectedAnchor)
        .Field("autoConfigureConnectedAnchor", &Joint::autoConfigureConnectedAnchor)
        .Field("axis", &Joint::axis)
        .Field("breakForce", &Joint::breakForce)
        .Field("breakTorque", &Joint::breakTorque)
        .Field("enableCollision", &Joint::enableCollision)
        .Field("enablePreprocessing", &Joint::enablePreprocessing);
}

Joint::Joint() : _state(std::make_unique<detail::JointState>()) {}

Joint::~Joint() {
    // Covers a joint deleted without OnDestroy, which would otherwise leave the world a dangling
    // pointer.
    if (_world) _world->Remove(this);
}

Rigidbody* Joint::Body() const {
    Rigidbody* rb = _body.Get();
    // A body being destroyed counts as gone, so the lookup runs again and can find a replacement.
    // The result may be null.
    if (!rb || rb->IsDestroying()) {
        rb = GetComponent<Rigidbody>();
        _body = Ref<Rigidbody>(rb);
    }
    return rb;
}

void Joint::Awake() {
    _world = &PhysicsWorld::Get();
    _world->Add(this);
    if (!GetComponent<Rigidbody>()) GetGameObject()->AddComponent<Rigidbody>();
}

void Joint::OnEnable() {
    // The rest pose is the one the bodies have now, before anything moves them.
    if (_world) {
        _world->SetupJoint(*this);
        _world->MarkDirty();
    }
}

void Joint::OnDisable() {
    if (_world) _world->MarkDirty();
}

void Joint::OnDestroy() {
    if (_world) _world->Remove(this);
    _world = nullptr;
}

Vector3 Joint::CurrentForce() const {
    return _state->force;
}
Vector3 Joint::CurrentTorque() const {
    return _state->torque;
}

}  // namespace zv
