/*
 * Copies vectors, quaternions and rigid poses component by component to and from Bullet, with no
 * change of axes or units.
 */
#pragma once
// Internal: conversions between the engine's math types and Bullet's.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace zv::detail {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
// Bullet takes the rotation first, the reverse of the order of the parameters here.
inline btTransform MakeTransform(const Vector3& p, const Quaternion& r) {
    return btTransform(ToBt(r), ToBt(p));
}

// A rigid pose (no scale).
struct Pose {
    Vector3 position;
    Quaternion rotation;
    btTransform ToBt() const { return MakeTransform(position, rotation); }
    // Bullet stores the rotation as a matrix, so the quaternion read back may differ in sign or
    // rounding from the one put in.
    static Pose From(const btTransform& t) { return {FromBt(t.getOrigin()), FromBt(t.getRotation())}; }
    // Rotations are compared component by component, so q and -q count as different although they
    // turn alike.
    bool operator==(const Pose& o) const {
        return position == o.position && rotation.x == o.rotation.x && rotation.y == o.rotation.y &&
               rotation.z == o.rotation.z && rotation.w == o.rotation.w;
    }
};

}  // namespace zv::detail
