#pragma once
// Internal: the Bullet constraint behind every joint. Each solve it asks its joint for rows:
// hard rows that hold anchors or axes together, one-sided rows for limits, bounded rows for
// motors, and spring rows. A spring's impulse is that of a damped spring integrated
// implicitly over the step, so stiff springs stay stable at the game's 50 steps per second.
// Directions a body cannot move in (frozen axes) are left out, so a planar joint solves only
// the rows that matter.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/BulletMath.h"

namespace zv {
class Joint;
}

namespace zv::detail {

struct BodyState;
struct JointState;

// The two sides of a joint as they stand now.
struct JointFrame {
    btRigidBody* a = nullptr;
    btRigidBody* b = nullptr;  // Bullet's fixed body when the joint holds to the world
    bool toWorld = false;
    Quaternion rotationA, rotationB;  // of the objects; identity for the world
    Vector3 anchorA, anchorB;         // world points
    Vector3 axisA;                    // the joint axis in the world, as this body carries it
    Vector3 axisB;                    // the same axis as the connected side carries it

    // Built from the joint's rest configuration and the bodies' current poses; false when a
    // side is missing.
    static bool From(const Joint& joint, JointFrame& out);
    // This body's turn relative to the rest pose about the axis, radians in (-pi, pi].
    float TwistAngle(const JointState& state) const;
    // Small rotation taking this body back to its rest orientation, as a world vector (radians).
    Vector3 RotationError(const JointState& state) const;
    Vector3 RelativeAngularVelocity() const;
};

class JointRows {
  public:
    static constexpr int kMaxRows = 10;
    struct Row {
        btVector3 j1Linear, j1Angular, j2Linear, j2Angular;
        btScalar rhs, cfm, lower, upper;
    };

    JointRows(const JointFrame& frame, float dt, float erp) : _f(frame), _dt(dt), _erp(erp) {}
    const JointFrame& Frame() const { return _f; }
    float Dt() const { return _dt; }

    // The anchors held together along the three world axes.
    void AddPointRows();
    // A turn about `axis` held so that the error `error` (radians, turning the body forwards) is undone.
    void AddAngularLock(const Vector3& axis, float error);
    // Relative turning rate about `axis` driven to `targetRate` with the impulse kept in [lower, upper].
    void AddAngularRate(const Vector3& axis, float targetRate, float lower, float upper);
    // A damped torsion spring about `axis`: `error` radians past its rest angle.
    void AddAngularSpring(const Vector3& axis, float error, float stiffness, float damping);
    // The same along a world direction, for the anchors: `error` units past the rest distance.
    void AddLinearSpring(const Vector3& direction, float error, float stiffness, float damping);

    int Count() const { return _count; }
    const Row& At(int i) const { return _rows[i]; }

  private:
    // Masks the Jacobians with the bodies' free axes; false when the row would move nothing.
    bool Prepare(Row& row, float& effectiveMass) const;
    void Push(const Row& row);
    // The row's rate at the start of the solve (current velocities plus this step's forces).
    float PredictedRate(const Row& row) const;
    void PushSpring(Row& row, float mass, float error, float stiffness, float damping);
    const JointFrame& _f;
    float _dt, _erp;
    Row _rows[kMaxRows];
    int _count = 0;
};

class JointConstraint final : public btTypedConstraint {
  public:
    JointConstraint(Joint& joint, btRigidBody& a, btRigidBody* b);
    void getInfo1(btConstraintInfo1* info) override;
    void getInfo2(btConstraintInfo2* info) override;
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

    void SetStep(float dt, float erp) {
        _dt = dt;
        _erp = erp;
        solved = false;
    }
    btJointFeedback feedback;
    bool solved = false;  // the solver took the constraint this step

  private:
    Joint& _joint;
    float _dt = 0.02f, _erp = 0.4f;
    JointRows::Row _rows[JointRows::kMaxRows];
    int _count = 0;
};

}  // namespace zv::detail
