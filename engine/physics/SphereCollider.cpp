/*
 * Implements a ball centred on its local origin. The shape, volume, extents, closest point and
 * raycast all take their size from WorldRadius, so they agree with each other at any scale.
 */
#include "engine/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace zv {

ZV_REGISTER(SphereCollider) {
    t.Property("radius", &SphereCollider::Radius, &SphereCollider::SetRadius);
}

void SphereCollider::SetRadius(float radius) {
    // Setting the same radius again must not mark the shape dirty for nothing.
    if (_radius == radius) return;
    _radius = radius;
    MarkShapeDirty();
}

float SphereCollider::WorldRadius(const Vector3& scale) const {
    const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    // An uneven scale still gives a ball: radius 0.5 at scale (1, -3, 2) becomes 1.5. The floor
    // keeps a zero radius or scale from making an empty shape.
    return std::max(std::fabs(_radius) * s, 1e-4f);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const Vector3& scale) const {
    return std::make_unique<btSphereShape>(WorldRadius(scale));
}

float SphereCollider::Volume(const Vector3& scale) const {
    const float r = WorldRadius(scale);
    return 4.0f / 3.0f * Mathf::PI * r * r * r;
}

Vector3 SphereCollider::LocalClosestPoint(const Vector3& p, const Vector3& scale) const {
    const float r = WorldRadius(scale);
    const float d = p.Magnitude();
    // The division is reached only when `d` exceeds `r`, which is above zero.
    return d <= r ? p : p * (r / d);
}

Vector3 SphereCollider::RotatedExtents(const Quaternion&, const Vector3& scale) const {
    const float r = WorldRadius(scale);
    return {r, r, r};
}

namespace {
// Entry of a ray into a sphere at `center`; false when it misses or starts inside.
bool RaySphere(const Vector3& o, const Vector3& d, const Vector3& center, float r, float& t) {
    const Vector3 m = o - center;
    const float c = Vector3::Dot(m, m) - r * r;
    // Zero or less means the start is inside or on the surface.
    if (c <= 0) return false;
    const float b = Vector3::Dot(m, d);
    // The start is outside and the ray points away.
    if (b > 0) return false;
    // This short form of the quadratic needs a unit direction. From (-5, 0, 0) along +x at radius
    // 1: c = 24, b = -5, disc = 1, so t = 4.
    const float disc = b * b - c;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return true;
}
}  // namespace

bool SphereCollider::LocalRaycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                  const Vector3& scale, float inflate, float& distance,
                                  Vector3& normal) const {
    float t;
    // Growing the radius by `inflate` lets the ray stand for a ball of that radius; the distance
    // is then to the grown surface.
    if (!RaySphere(origin, direction, {}, WorldRadius(scale) + inflate, t) || t > maxDistance) return false;
    distance = std::max(t, 0.0f);
    normal = (origin + direction * distance).Normalized();
    return true;
}

}  // namespace zv
