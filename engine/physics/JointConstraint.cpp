/*
 * Computes a joint's solver rows and hands them to Bullet. In getInfo1 a JointFrame is built from
 * the current poses, the joint fills a JointRows through BuildRows, and the finished rows are
 * copied into the constraint; getInfo2 then writes them into the solver's arrays. SetStep must
 * supply the step length and error share beforehand, and getInfo2 relies on the rows of the
 * getInfo1 before it.
 */
#include "engine/physics/JointConstraint.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/Rigidbody.h"

namespace zv::detail {

namespace {

// The body's transform can be offset from its object's, so the offset is undone to get the
// object's rotation. The multiplication is skipped when the offset has no rotation.
Quaternion ObjectRotation(const BodyState& s) {
    const btTransform& t = s.body->getWorldTransform();
    if (!s.offsetTurns) return FromBt(t.getRotation());
    return FromBt((t * s.offsetInverse).getRotation());
}
Vector3 ObjectPoint(const BodyState& s, const Vector3& local) {
    return FromBt(s.body->getWorldTransform() * (s.offsetInverse * ToBt(local)));
}
float WrapAngle(float a) {
    while (a > Mathf::PI) a -= 2.0f * Mathf::PI;
    while (a <= -Mathf::PI) a += 2.0f * Mathf::PI;
    return a;
}
constexpr btScalar kInfinity = SIMD_INFINITY;

}  // namespace

// On false, out may be partly filled and must not be used.
bool JointFrame::From(const Joint& joint, JointFrame& out) {
    const JointState& js = joint.State();
    Rigidbody* own = joint.Body();
    if (!own || !own->State().body || !own->State().inWorld) return false;
    const BodyState& sa = own->State();
    out.a = sa.body.get();
    out.rotationA = ObjectRotation(sa);
    out.anchorA = ObjectPoint(sa, js.anchorA);
    // hadConnected is tested rather than the Ref, so a joint whose connected body is gone fails
    // here instead of silently becoming a joint to the world.
    if (js.hadConnected) {
        Rigidbody* other = js.appliedConnected.Get();
        if (!other || !other->State().body || !other->State().inWorld) return false;
        const BodyState& sb = other->State();
        out.b = sb.body.get();
        out.toWorld = false;
        out.rotationB = ObjectRotation(sb);
        out.anchorB = ObjectPoint(sb, js.anchorB);
    } else {
        out.b = &btTypedConstraint::getFixedBody();
        out.toWorld = true;
        out.rotationB = Quaternion::Identity();
        out.anchorB = js.anchorB;
    }
    out.axisA = (out.rotationA * js.axisA).Normalized();
    // restRelative carries the axis from this object's space into the connected one's, so axisA
    // and axisB coincide at the rest pose and drift apart as the bodies tilt.
    out.axisB = (out.rotationB * (js.restRelative * js.axisA)).Normalized();
    return true;
}

float JointFrame::TwistAngle(const JointState& state) const {
    // e is the turn away from rest, seen in the connected side's space. Projecting its vector part
    // onto the axis keeps the twist and ignores any tilt.
    const Quaternion e =
        (Quaternion::Inverse(rotationB) * rotationA) * Quaternion::Inverse(state.restRelative);
    const Vector3 axisInB = (state.restRelative * state.axisA).Normalized();
    const float s = e.x * axisInB.x + e.y * axisInB.y + e.z * axisInB.z;
    // Twice atan2 can leave (-pi, pi]: 350 degrees becomes -10. It also makes q and -q, which
    // describe the same rotation, give the same angle.
    return WrapAngle(2.0f * std::atan2(s, e.w));
}

Vector3 JointFrame::RotationError(const JointState& state) const {
    // This is the world rotation from the rest orientation to the present one, which the angular
    // locks then undo.
    Quaternion q = rotationA * Quaternion::Inverse(state.restRelative) * Quaternion::Inverse(rotationB);
    // Picks the shorter of the two ways round.
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    const Vector3 v{q.x, q.y, q.z};
    const float s = v.Magnitude();
    // Near zero the angle is about 2s, so doubling v gives the same result without dividing by a
    // vanishing s.
    if (s < 1e-7f) return v * 2.0f;
    const float angle = 2.0f * std::atan2(s, q.w);
    return v * (angle / s);
}

Vector3 JointFrame::RelativeAngularVelocity() const {
    return FromBt(a->getAngularVelocity() - b->getAngularVelocity());
}

// Despite its name, effectiveMass is an inverse mass: the change in the row's rate per unit of
// impulse. It is near zero when neither side can move along the row; such a row is rejected, as
// the solver could not satisfy it.
bool JointRows::Prepare(Row& row, float& effectiveMass) const {
    row.j1Linear *= _f.a->getLinearFactor();
    row.j1Angular *= _f.a->getAngularFactor();
    row.j2Linear *= _f.b->getLinearFactor();
    row.j2Angular *= _f.b->getAngularFactor();
    effectiveMass = _f.a->getInvMass() * row.j1Linear.length2() +
                    row.j1Angular.dot(_f.a->getInvInertiaTensorWorld() * row.j1Angular) +
                    _f.b->getInvMass() * row.j2Linear.length2() +
                    row.j2Angular.dot(_f.b->getInvInertiaTensorWorld() * row.j2Angular);
    return effectiveMass > 1e-12f;
}

void JointRows::Push(const Row& row) {
    // Rows beyond kMaxRows are dropped, so a joint that adds more loses the last ones.
    if (_count < kMaxRows) _rows[_count++] = row;
}

void JointRows::AddPointRows() {
    const btVector3 pA = ToBt(_f.anchorA), pB = ToBt(_f.anchorB);
    const btVector3 rA = pA - _f.a->getCenterOfMassPosition();
    const btVector3 rB = pB - _f.b->getCenterOfMassPosition();
    const btVector3 error = pA - pB;
    static const btVector3 kAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        const btVector3& e = kAxes[i];
        // The row measures how fast the anchors part along e. The angular parts, rA x e and its
        // counterpart for b, account for the anchors' distance from the centres of mass.
        Row row{e, rA.cross(e), -e, -rB.cross(e), 0, 0, -kInfinity, kInfinity};
        float mass;
        // One frozen axis must not stop the others, so this goes on to the next axis.
        if (!Prepare(row, mass)) continue;
        // Corrects only the _erp share of the error per step. With _erp 0.4, _dt 0.02 and an error
        // of 0.01 the target is -0.2 units/s, which closes 0.004 in this step.
        row.rhs = -_erp / _dt * error.dot(e);
        Push(row);
    }
}

void JointRows::AddAngularLock(const Vector3& axis, float error) {
    const btVector3 n = ToBt(axis);
    Row row{btVector3(0, 0, 0), n, btVector3(0, 0, 0), -n, 0, 0, -kInfinity, kInfinity};
    float mass;
    if (!Prepare(row, mass)) return;
    row.rhs = -_erp / _dt * error;
    Push(row);
}

void JointRows::AddAngularRate(const Vector3& axis, float targetRate, float lower, float upper) {
    const btVector3 n = ToBt(axis);
    Row row{btVector3(0, 0, 0), n, btVector3(0, 0, 0), -n, targetRate, 0, lower, upper};
    float mass;
    if (!Prepare(row, mass)) return;
    Push(row);
}

float JointRows::PredictedRate(const Row& row) const {
    // Velocities after this step's external forces, as the solver starts from them.
    auto side = [this](const btRigidBody* b, const btVector3& lin, const btVector3& ang) {
        const btVector3 v = b->getLinearVelocity() + b->getTotalForce() * b->getInvMass() * _dt;
        const btVector3 w =
            b->getAngularVelocity() + b->getInvInertiaTensorWorld() * b->getTotalTorque() * _dt;
        return lin.dot(v) + ang.dot(w);
    };
    return side(_f.a, row.j1Linear, row.j1Angular) + side(_f.b, row.j2Linear, row.j2Angular);
}

// A spring-damper integrated implicitly over the step: the impulse is the one the spring
// gives at the end of the step, solved for this row alone. It is applied as it is (the row's
// bounds are that impulse), which keeps any stiffness stable at the game's step.
void JointRows::PushSpring(Row& row, float mass, float error, float k, float d) {
    // Negative settings count as zero, and with both at zero no row is added.
    k = Mathf::Max(k, 0.0f);
    d = Mathf::Max(d, 0.0f);
    if (k <= 0.0f && d <= 0.0f) return;
    const float soft = _dt * _dt * k + _dt * d;
    // Comes from solving impulse = -_dt * (k * (error + _dt * v) + d * v), where v is the rate
    // after the impulse. With k 100, d 0, _dt 0.02, mass 1, error 0.1 and no motion, soft is 0.04
    // and the impulse is -0.2 / 1.04, about -0.192.
    const float impulse = -(_dt * k * error + soft * PredictedRate(row)) / (1.0f + soft * mass);
    row.rhs = 0;
    row.cfm = 0;
    row.lower = row.upper = impulse;
    Push(row);
}

void JointRows::AddAngularSpring(const Vector3& axis, float error, float stiffness, float damping) {
    const btVector3 n = ToBt(axis);
    Row row{btVector3(0, 0, 0), n, btVector3(0, 0, 0), -n, 0, 0, -kInfinity, kInfinity};
    float mass;
    if (Prepare(row, mass)) PushSpring(row, mass, error, stiffness, damping);
}

void JointRows::AddLinearSpring(const Vector3& direction, float error, float stiffness, float damping) {
    const btVector3 n = ToBt(direction);
    const btVector3 rA = ToBt(_f.anchorA) - _f.a->getCenterOfMassPosition();
    const btVector3 rB = ToBt(_f.anchorB) - _f.b->getCenterOfMassPosition();
    // Same lever arms as in AddPointRows, but along the given direction, so the spring also turns
    // bodies whose anchor is off centre.
    Row row{n, rA.cross(n), -n, -rB.cross(n), 0, 0, -kInfinity, kInfinity};
    float mass;
    if (Prepare(row, mass)) PushSpring(row, mass, error, stiffness, damping);
}

JointConstraint::JointConstraint(Joint& joint, btRigidBody& a, btRigidBody* b)
    : btTypedConstraint(D6_CONSTRAINT_TYPE, a, b ? *b : getFixedBody()), _joint(joint) {
    // Bullet writes the applied forces through this pointer to the constraint's own member, so the
    // constraint must stay at its address. It also keeps a reference to the joint, which has to
    // outlive it.
    setJointFeedback(&feedback);
    enableFeedback(true);
}

void JointConstraint::getInfo1(btConstraintInfo1* info) {
    // Set even when no rows follow: it records that the solver asked, not that anything was held.
    solved = true;
    _count = 0;
    JointFrame frame;
    if (JointFrame::From(_joint, frame)) {
        JointRows rows(frame, _dt, _erp);
        _joint.BuildRows(rows);
        _count = rows.Count();
        // The rows are copied because both the frame and the JointRows that refers to it end with
        // this block.
        for (int i = 0; i < _count; ++i) _rows[i] = rows.At(i);
    }
    info->m_numConstraintRows = _count;
    info->nub = 0;
}

void JointConstraint::getInfo2(btConstraintInfo2* info) {
    // The solver's arrays interleave other data, so row i starts at i * rowskip in each of them.
    const int skip = info->rowskip;
    for (int i = 0; i < _count; ++i) {
        const JointRows::Row& r = _rows[i];
        btScalar* j1l = info->m_J1linearAxis + i * skip;
        btScalar* j1a = info->m_J1angularAxis + i * skip;
        btScalar* j2l = info->m_J2linearAxis + i * skip;
        btScalar* j2a = info->m_J2angularAxis + i * skip;
        for (int k = 0; k < 3; ++k) {
            j1l[k] = r.j1Linear[k];
            j1a[k] = r.j1Angular[k];
            j2l[k] = r.j2Linear[k];
            j2a[k] = r.j2Angular[k];
        }
        info->m_constraintError[i * skip] = r.rhs;
        info->cfm[i * skip] = r.cfm;
        info->m_lowerLimit[i * skip] = r.lower;
        info->m_upperLimit[i * skip] = r.upper;
    }
}

}  // namespace zv::detail
