#pragma once
// The shape of a body, or of a static part of the world when no body is on the object or
// above it. A trigger reports overlaps and pushes nothing. Disabling the component takes the
// shape out of the world.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Bounds.h"

class btCollisionShape;

namespace zv {

class Rigidbody;
class PhysicsWorld;
namespace detail {
struct ColliderState;
}

class Collider : public Component {
    ZV_COMPONENT(Collider, Component)
  public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape in the object's own (scaled) space.
    Vector3 Center() const { return _center; }
    void SetCenter(Vector3 center);
    // Surface material, combined as the average of the two touching colliders.
    float Friction() const { return _friction; }
    void SetFriction(float friction);
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);

    // The body this collider moves with, or nullptr for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // The world box around the shape.
    Bounds GetBounds() const;
    // The point of the shape nearest to `worldPoint` (the point itself when it is inside).
    Vector3 ClosestPoint(const Vector3& worldPoint) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- used by the physics world; "shape space" has its origin at the shape's centre of volume ---
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale) const = 0;
    virtual float Volume(const Vector3& scale) const = 0;
    // Shape space origin relative to Center(), in the object's unscaled axes.
    virtual Vector3 ShapeOrigin(const Vector3& scale) const {
        (void)scale;
        return {};
    }
    virtual Vector3 LocalClosestPoint(const Vector3& p, const Vector3& scale) const = 0;
    // Half size of the world box of the shape turned by `rotation`.
    virtual Vector3 RotatedExtents(const Quaternion& rotation, const Vector3& scale) const = 0;
    // Principal moments of inertia in shape space for a mass.
    virtual Vector3 LocalInertia(float mass, const Vector3& scale) const;
    // Half the thickness of the thinnest part (for swept collision of fast bodies).
    virtual float InnerRadius(const Vector3& scale) const = 0;
    // A ray in shape space (unit direction) entering the shape, grown by `inflate` all round,
    // within maxDistance; false when it misses or starts inside. (Grown shapes sweep a ball;
    // their corners may be square, which errs on the early side.)
    virtual bool LocalRaycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                              const Vector3& scale, float inflate, float& distance,
                              Vector3& normal) const = 0;
    // The scale the shape is made for.
    Vector3 ShapeScale() const;
    detail::ColliderState& State() const { return *_state; }
    // Pose of shape space in the world, as the physics world has it.
    void ShapePose(Vector3& position, Quaternion& rotation) const;

  protected:
    void MarkShapeDirty();

  private:
    std::unique_ptr<detail::ColliderState> _state;
    PhysicsWorld* _world = nullptr;
    bool _isTrigger = false;
    Vector3 _center;
    float _friction = 0.6f;
    float _bounciness = 0;
};

}  // namespace zv
