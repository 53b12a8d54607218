/*
 * Locks the body fully: three point rows hold the anchors together and three angular rows undo the
 * rotation error, one per world axis.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/JointConstraint.h"
#include "engine/physics/PhysicsState.h"

namespace zv {

ZV_REGISTER(FixedJoint) {}

void FixedJoint::BuildRows(detail::JointRows& rows) const {
    rows.AddPointRows();
    const Vector3 error = rows.Frame().RotationError(State());
    rows.AddAngularLock(Vector3::Right(), error.x);
    rows.AddAngularLock(Vector3::Up(), error.y);
    rows.AddAngularLock(Vector3::Forward(), error.z);
}

}  // namespace zv
