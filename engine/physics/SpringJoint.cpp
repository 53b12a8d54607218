/*
 * Turns the spring's settings into constraint rows from the current anchor positions. It adds
 * three axis rows for a zero rest length, one row along the line between the anchors when their
 * distance is out of range, and otherwise none.
 */
#include "engine/physics/SpringJoint.h"

#include "engine/physics/JointConstraint.h"
#include "engine/physics/PhysicsState.h"

namespace zv {

ZV_REGISTER(SpringJoint) {
    t.Field("spring", &SpringJoint::spring)
        .Field("damper", &SpringJoint::damper)
        .Field("minDistance", &SpringJoint::minDistance)
        .Field("maxDistance", &SpringJoint::maxDistance)
        .Field("tolerance", &SpringJoint::tolerance);
}

void SpringJoint::BuildRows(detail::JointRows& rows) const {
    const detail::JointFrame& f = rows.Frame();
    const Vector3 d = f.anchorA - f.anchorB;
    // Limits given in the wrong order still work.
    const float lo = std::min(minDistance, maxDistance), hi = std::max(minDistance, maxDistance);
    if (hi <= 0) {
        // Rest length zero: a spring towards the connected anchor in every direction.
        rows.AddLinearSpring(Vector3::Right(), d.x, spring, damper);
        rows.AddLinearSpring(Vector3::Up(), d.y, spring, damper);
        rows.AddLinearSpring(Vector3::Forward(), d.z, spring, damper);
        return;
    }
    const float distance = d.Magnitude();
    // Coinciding anchors give no direction to act along, and dividing would fail.
    if (distance < 1e-6f) return;
    const Vector3 n = d / distance;
    // Tolerance only decides whether the spring acts; the error is measured from the limit itself.
    // With a maximum of 2 and tolerance 0.025, a distance of 2.02 adds nothing and 2.1 gives an
    // error of 0.1.
    if (distance > hi + tolerance)
        rows.AddLinearSpring(n, distance - hi, spring, damper);
    else if (distance < lo - tolerance)
        rows.AddLinearSpring(n, distance - lo, spring, damper);
}

}  // namespace zv
