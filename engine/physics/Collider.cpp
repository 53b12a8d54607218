/*
 * Ties a collider to the physics world and tells the world when it changes. Awake registers it;
 * after that the setters and the enable callbacks only raise dirty flags. Pose queries read
 * Bullet's transforms when the collider is in the world and the object's own transform otherwise,
 * and the bounds and closest point then come from the concrete shape's virtual methods.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace zv {

ZV_REGISTER(Collider) {
    t.Property("isTrigger", &Collider::IsTrigger, &Collider::SetIsTrigger)
        .Property("center", &Collider::Center, &Collider::SetCenter)
        .Property("friction", &Collider::Friction, &Collider::SetFriction)
        .Property("bounciness", &Collider::Bounciness, &Collider::SetBounciness);
}

Collider::Collider() : _state(std::make_unique<detail::ColliderState>()) {}

// OnDestroy sets the serial to 0, so a collider it has already taken out is not removed a second
// time here.
Collider::~Collider() {
    if (_world && _state->serial != 0) _world->Remove(this);
}

void Collider::Awake() {
    _world = &PhysicsWorld::Get();
    _world->Add(this);
}

// The world is still null if this runs before Awake.
void Collider::OnEnable() {
    if (_world) _world->MarkDirty();
}

void Collider::OnDisable() {
    if (_world) _world->MarkDirty();
}

void Collider::OnDestroy() {
    if (_world) _world->Remove(this);
    _state->serial = 0;
}

// For changes of geometry; the other setters here raise objectDirty instead. The attached body is
// marked as well, and is null for a static collider.
void Collider::MarkShapeDirty() {
    _state->shapeDirty = true;
    if (_world) {
        _world->MarkDirty();
        _world->MarkBodyDirty(_state->attached);
    }
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    _state->objectDirty = true;
    if (_world) {
        _world->MarkDirty();
        _world->MarkBodyDirty(_state->attached);
    }
}

// Moving the centre changes where the shape sits and not its form, so the shape itself is not
// marked dirty.
void Collider::SetCenter(Vector3 center) {
    if (_center == center) return;
    _center = center;
    _state->objectDirty = true;
    if (_world) {
        _world->MarkDirty();
        _world->MarkBodyDirty(_state->attached);
    }
}

void Collider::SetFriction(float friction) {
    if (_friction == friction) return;
    _friction = friction;
    _state->objectDirty = true;
    if (_world) {
        _world->MarkDirty();
        _world->MarkBodyDirty(_state->attached);
    }
}

void Collider::SetBounciness(float bounciness) {
    if (_bounciness == bounciness) return;
    _bounciness = bounciness;
    _state->objectDirty = true;
    if (_world) {
        _world->MarkDirty();
        _world->MarkBodyDirty(_state->attached);
    }
}

// Flushes first, so this getter can make the world do pending work before the stored body is read.
Rigidbody* Collider::AttachedRigidbody() const {
    if (_world) _world->Flush();
    return _state->attached;
}

// While a shape exists, queries use the scale it was made for, even if the transform has been
// rescaled since.
Vector3 Collider::ShapeScale() const {
    return _state->shape ? _state->shapeScale : GetTransform()->LossyScale();
}

void Collider::ShapePose(Vector3& position, Quaternion& rotation) const {
    const detail::ColliderState& cs = *_state;
    if (cs.attached && cs.childIndex >= 0 && cs.attached->State().inWorld) {
        // localInBody is relative to the body, so the body's transform must stand on the left of
        // the product.
        const btTransform t = cs.attached->State().body->getWorldTransform() * cs.localInBody;
        position = detail::FromBt(t.getOrigin());
        rotation = detail::FromBt(t.getRotation());
        return;
    }
    if (cs.objectInWorld) {
        const btTransform& t = cs.object->getWorldTransform();
        position = detail::FromBt(t.getOrigin());
        rotation = detail::FromBt(t.getRotation());
        return;
    }
    const Transform* t = GetTransform();
    rotation = t->Rotation();
    // The centre goes through the whole transform, scale included, while the shape origin is only
    // turned because it is already in unscaled axes.
    position = t->TransformPoint(_center) + rotation * ShapeOrigin(ShapeScale());
}

Bounds Collider::GetBounds() const {
    Vector3 p;
    Quaternion r;
    ShapePose(p, r);
    // RotatedExtents gives half sizes and Bounds takes full ones, hence the doubling.
    return Bounds(p, RotatedExtents(r, ShapeScale()) * 2.0f);
}

Vector3 Collider::ClosestPoint(const Vector3& worldPoint) const {
    Vector3 p;
    Quaternion r;
    ShapePose(p, r);
    // Undoes only position and rotation. Scale is passed on separately, so lengths in shape space
    // remain world lengths.
    const Vector3 local = Quaternion::Inverse(r) * (worldPoint - p);
    return p + r * LocalClosestPoint(local, ShapeScale());
}

// Builds a temporary shape so that Bullet can work out the moments, and frees it on return; each
// call pays for that.
Vector3 Collider::LocalInertia(float mass, const Vector3& scale) const {
    const std::unique_ptr<btCollisionShape> shape = CreateShape(scale);
    btVector3 inertia(0, 0, 0);
    shape->calculateLocalInertia(mass, inertia);
    return detail::FromBt(inertia);
}

}  // namespace zv
