#pragma once
// Internal: what the physics world keeps for each body, collider and joint.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsEnums.h"

namespace zv {
class PhysicsWorld;
class Rigidbody;
class Collider;
class Joint;
class Transform;
}  // namespace zv

namespace zv::detail {

class JointConstraint;

// Bullet's world with continuous collision of its own: a fast body is swept against static
// and kinematic shapes (never against moving bodies, so a fast limb is not stopped short by
// the parts of its own doll), each shape answering exactly, however large it is. A hit makes
// a speculative contact for the solver and, should the body still reach it, stops the body's
// motion there.
class ZvDynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    ZvDynamicsWorld(btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* s,
                    btCollisionConfiguration* c, const PhysicsWorld& owner)
        : btDiscreteDynamicsWorld(d, b, s, c), _owner(owner) {}
    const btAlignedObjectArray<btPersistentManifold*>& PredictiveManifolds() const {
        return m_predictiveManifolds;
    }

  protected:
    void createPredictiveContacts(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

  private:
    // Whether the body moves far enough in this step to be swept, and where it would end.
    bool NeedsSweep(btRigidBody& body, btScalar timeStep, btTransform& predicted) const;
    const PhysicsWorld& _owner;
};

// Which pairs of Bullet objects may touch: not two shapes of one body, not two static
// shapes, and only layers that collide.
struct PairFilter final : btOverlapFilterCallback {
    const PhysicsWorld* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// The first static or kinematic shape a ball swept along a path meets.
struct SweepHit {
    float fraction = 1;
    const btCollisionObject* object = nullptr;
    int childIndex = -1;
    btVector3 normal{0, 1, 0};  // of the surface met, world
    int serial = 0;
};

// What a Bullet collision object stands for (its user index says which).
enum ObjectKind : int { kNoKind = 0, kBodyObject = 1, kColliderObject = 2 };

// Changes whenever the transform or one of its ancestors is changed.
// (up to, not including, `stop`).
uint64_t ChainStamp(const Transform* t, const Transform* stop);

struct BodyState {
    int serial = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;        // used unless the body is one plain shape
    std::vector<Collider*> shapeColliders;            // by child index of the body's shape
    std::vector<Collider*> attachedColliders;         // every collider moving with the body, triggers too
    btTransform offset = btTransform::getIdentity();  // object pose -> Bullet body frame
    btTransform offsetInverse = btTransform::getIdentity();
    bool offsetTurns = false;  // the offset has a rotation (rare: a single child shape turned in its body)
    bool inWorld = false;
    bool needsRebuild = true;

    // Settings as last given to Bullet.
    bool appliedKinematic = false;
    bool appliedUseGravity = true;
    float appliedMass = -1;
    RigidbodyConstraints appliedConstraints = RigidbodyConstraints::None;
    CollisionDetectionMode appliedDetection = CollisionDetectionMode::Discrete;
    float appliedSleep = -1;
    int appliedLayer = 0;
    btVector3 appliedGravity{0, 0, 0};
    btVector3 inertiaPerMass{1, 1, 1};  // principal moments for a mass of 1
    float innerRadius = 0.5f;
    bool hasShapes = false;

    // Centre of mass, object space (unscaled axes).
    bool customCenterOfMass = false;
    Vector3 customCenterOfMassLocal;
    Vector3 centerOfMassLocal;

    // Poses of the object, for teleport detection and drawing between steps.
    uint64_t stamp = 0;
    Pose previous, current;
    Pose written;  // what the transform was last given

    // Queued until the next step.
    bool hasPending = false;
    Vector3 force, torque, impulse, angularImpulse, velocityChange, angularVelocityChange, acceleration,
        angularAcceleration;
    struct Explosion {
        float force;
        Vector3 position;
        float radius;
        float upwardsModifier;
        ForceMode mode;
    };
    std::vector<Explosion> explosions;
    bool hasMovePosition = false, hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;

    // Velocities just before the solver of the current step.
    Vector3 preVelocity, preAngularVelocity;
    bool outOfBounds = false;

    void ClearPending() {
        hasPending = false;
        force = torque = impulse = angularImpulse = velocityChange = angularVelocityChange = acceleration =
            angularAcceleration = Vector3{};
        explosions.clear();
    }
};

struct ColliderState {
    int serial = 0;
    std::unique_ptr<btCollisionShape> shape;
    Vector3 shapeScale{1, 1, 1};
    bool shapeDirty = true;
    bool objectDirty = true;        // own object or place in the body to be made again
    Rigidbody* attached = nullptr;  // kept by the world
    int childIndex = -1;            // in the attached body's shape, -1 when not part of it
    btTransform localInBody = btTransform::getIdentity();  // shape space -> body's Bullet frame
    Pose relativeToBody;  // shape space in the body object's frame, to notice child objects moving
    // Own collision object: a static collider, or a trigger moving with its body.
    std::unique_ptr<btCollisionObject> object;
    bool objectInWorld = false;
    uint64_t stamp = 0;
    int appliedLayer = -1;
};

struct JointState {
    std::unique_ptr<JointConstraint> constraint;
    bool inWorld = false;
    bool needsSetup = true;
    bool broken = false;
    // The configuration the rest pose was taken with.
    Ref<Rigidbody> appliedConnected;
    bool hadConnected = false;
    Vector3 appliedAnchor, appliedConnectedAnchor, appliedAxis;
    bool appliedAuto = true, appliedCollision = false;
    // Rest pose: anchors in each object's unscaled frame (the world's for no body), the axis in
    // this object's frame, and this body's rotation relative to the connected one.
    Vector3 anchorA, anchorB, axisA{0, 0, 1};
    Quaternion restRelative;
    Vector3 force, torque;
};

}  // namespace zv::detail
