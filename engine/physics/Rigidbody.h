#pragma once
// A body moved by the physics world. Its colliders are those on its object and on its
// descendants that have no body of their own. Settings below are read by the world at the
// start of every physics step; forces are queued and act in the next step.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/PhysicsEnums.h"

namespace zv {

// A set centre of mass, or none (the colliders decide); in templates "centerOfMass": [x, y, z]
// or null.
struct CenterOfMassSetting {
    bool set = false;
    Vector3 local;
};
template <>
struct FieldTraits<CenterOfMassSetting> {
    static void Read(CenterOfMassSetting& v, const Json& j, FieldContext& c) {
        v.set = !j.is_null();
        if (v.set) FieldTraits<Vector3>::Read(v.local, j, c);
    }
    static Json Write(const CenterOfMassSetting& v, FieldContext& c) {
        return v.set ? FieldTraits<Vector3>::Write(v.local, c) : Json(nullptr);
    }
};

class PhysicsWorld;
namespace detail {
struct BodyState;
}

class Rigidbody final : public Component {
    ZV_COMPONENT(Rigidbody, Component)
  public:
    Rigidbody();
    ~Rigidbody() override;

    // --- settings (template fields of the same names) ---
    float mass = 1;
    float drag = 0;  // per second: v *= 1 - drag * dt each step
    float angularDrag = 0.05f;
    bool useGravity = true;
    // A kinematic body is moved only by its transform, MovePosition and MoveRotation, and pushes
    // dynamic bodies without being pushed. It may be switched at run time.
    bool isKinematic = false;
    // New bodies take Physics::DefaultConstraints() (the game's plane unless changed).
    RigidbodyConstraints constraints;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    // Radians per second. 7, as the doll's flip count (a sum of rates per step) expects.
    float maxAngularVelocity = 7;
    // Kinetic energy per unit of mass below which the body may fall asleep; 0 keeps it awake.
    float sleepThreshold = 0.005f;

    // --- state ---
    // Linear velocity of the centre of mass, and angular velocity in radians per second.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    // The body's pose as the physics world has it (the object's pivot, not the centre of mass).
    // Setting it teleports the body; the transform follows after the next step.
    Vector3 Position() const;
    void SetPosition(const Vector3& p);
    Quaternion Rotation() const;
    void SetRotation(const Quaternion& r);

    // Centre of mass in the object's own axes, relative to its pivot. It follows the colliders
    // (their volume-weighted centre) until set.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    // The template field: the set centre of mass, if any.
    CenterOfMassSetting CenterOfMassField() const;
    void SetCenterOfMassField(CenterOfMassSetting setting);
    Vector3 WorldCenterOfMass() const;
    // Velocity of a world point carried by the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // --- forces, all applied just before the next step ---
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& localForce, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPosition,
                            ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& localTorque, ForceMode mode = ForceMode::Force);
    // A blast at `position`: full strength at the centre, falling linearly to nothing at
    // `radius` (radius 0: full strength everywhere), measured to the nearest point of the
    // body's colliders; pushes along the line from the centre, moved down by
    // `upwardsModifier`, to the body's centre of mass.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // Moves the body to this pose during the next step; a kinematic body pushes what is in the way.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- used by the physics world ---
    detail::BodyState& State() const { return *_state; }

  private:
    std::unique_ptr<detail::BodyState> _state;
    PhysicsWorld* _world = nullptr;
};

}  // namespace zv
