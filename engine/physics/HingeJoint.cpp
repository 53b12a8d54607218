/*
 * Builds the solver rows of a hinge from the bodies' current poses. Three point rows and two
 * angular locks leave only the turn about the axis free, and limits, motor and spring then act on
 * that turn. At most nine rows result (3 + 2 + 2 limits + motor + spring), which fits the ten that
 * JointRows holds.
 */
#include "engine/physics/HingeJoint.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/physics/JointConstraint.h"
#include "engine/physics/PhysicsState.h"

namespace zv {

ZV_REGISTER(HingeJoint) {
    t.Field("useMotor", &HingeJoint::useMotor)
        .Field("motor", &HingeJoint::motor)
        .Field("useSpring", &HingeJoint::useSpring)
        .Field("spring", &HingeJoint::spring)
        .Field("useLimits", &HingeJoint::useLimits)
        .Field("limits", &HingeJoint::limits);
}

namespace {
float Wrap(float a) {
    while (a > Mathf::PI) a -= 2.0f * Mathf::PI;
    while (a <= -Mathf::PI) a += 2.0f * Mathf::PI;
    return a;
}
// Two unit vectors at right angles to n and to each other.
void Perpendiculars(const Vector3& n, Vector3& p, Vector3& q) {
    // The helper must not be nearly parallel to n, or the cross product would shrink to zero. Once
    // |n.x| reaches 0.7, n is far enough from Up.
    const Vector3 helper = std::fabs(n.x) < 0.7f ? Vector3::Right() : Vector3::Up();
    p = Vector3::Cross(n, helper).Normalized();
    q = Vector3::Cross(n, p);
}
constexpr float kInfinity = SIMD_INFINITY;
constexpr float kLimitSlop = 1e-3f;  // radians
}  // namespace

// Returns 0 when a side of the joint is missing, as Velocity does.
float HingeJoint::Angle() const {
    detail::JointFrame f;
    if (!detail::JointFrame::From(*this, f)) return 0;
    return f.TwistAngle(State()) * Mathf::Rad2Deg;
}

float HingeJoint::Velocity() const {
    detail::JointFrame f;
    if (!detail::JointFrame::From(*this, f)) return 0;
    return Vector3::Dot(f.RelativeAngularVelocity(), f.axisA) * Mathf::Rad2Deg;
}

void HingeJoint::BuildRows(detail::JointRows& rows) const {
    const detail::JointFrame& f = rows.Frame();
    const float h = rows.Dt();
    rows.AddPointRows();

    // Keep this body's axis on the connected body's.
    Vector3 p, q;
    Perpendiculars(f.axisA, p, q);
    // This cross product is the small turn from axisA towards axisB. The locks expect the error
    // the body has already made, hence the minus signs.
    const Vector3 misalignment = Vector3::Cross(f.axisA, f.axisB);
    rows.AddAngularLock(p, -Vector3::Dot(misalignment, p));
    rows.AddAngularLock(q, -Vector3::Dot(misalignment, q));

    const Vector3 n = f.axisA;
    const float angle = f.TwistAngle(State());
    const float rate = Vector3::Dot(f.RelativeAngularVelocity(), n);

    if (useLimits) {
        // Limits given in reverse order are swapped, and a range covering the full circle adds no
        // rows.
        float lo = Mathf::Clamp(std::min(limits.min, limits.max), -180.0f, 180.0f) * Mathf::Deg2Rad;
        float hi = Mathf::Clamp(std::max(limits.min, limits.max), -180.0f, 180.0f) * Mathf::Deg2Rad;
        const bool unlimited = lo <= -Mathf::PI + 1e-4f && hi >= Mathf::PI - 1e-4f;
        if (!unlimited) {
            const float erp = 0.5f;
            // Each limit pushes only away from itself, and only once the turn would reach it
            // within this step.
            if (angle + std::min(rate, 0.0f) * h <= lo + kLimitSlop) {
                // Before the limit, the target rate lands exactly on it: with lo -0.5, angle -0.48
                // and h 0.02 it is -1 rad/s. Past it, half the overshoot is undone per step: at
                // -0.52 the target is +0.5 rad/s.
                const float target = angle > lo ? (lo - angle) / h : -erp * (angle - lo) / h;
                rows.AddAngularRate(n, target, 0, kInfinity);
            }
            if (angle + std::max(rate, 0.0f) * h >= hi - kLimitSlop) {
                const float target = angle < hi ? (hi - angle) / h : -erp * (angle - hi) / h;
                rows.AddAngularRate(n, target, -kInfinity, 0);
            }
        }
    }
    if (useMotor && motor.force > 0) {
        const float target = motor.targetVelocity * Mathf::Deg2Rad;
        // Row bounds are impulses, so the motor's force is multiplied by the step: 10 at h 0.02
        // allows 0.2.
        const float most = motor.force * h;
        float lower = -most, upper = most;
        if (motor.freeSpin) {
            // Drives towards the target speed but never holds the body back.
            if (target >= 0)
                lower = 0;
            else
                upper = 0;
        }
        rows.AddAngularRate(n, target, lower, upper);
    }
    if (useSpring) {
        // Wrapping makes the spring take the short way round: at 170 degrees with a target of
        // -170, the error is -20, not 340.
        const float error = Wrap(angle - spring.targetPosition * Mathf::Deg2Rad);
        rows.AddAngularSpring(n, error, spring.spring, spring.damper);
    }
}

}  // namespace zv
