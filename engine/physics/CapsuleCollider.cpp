/*
 * Treats a capsule as a segment along one axis with a radius around it, centred on the origin of
 * shape space. Dimensions turns the stored radius, height and scale into a world radius and half
 * segment, and the collision shape, volume, bounds, closest point and ray hit are all built from
 * those two numbers.
 */
#include "engine/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace zv {

ZV_REGISTER(CapsuleCollider) {
    t.Property("radius", &CapsuleCollider::Radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::Height, &CapsuleCollider::SetHeight)
        .Property("direction", &CapsuleCollider::Direction, &CapsuleCollider::SetDirection);
}

void CapsuleCollider::SetRadius(float radius) {
    if (_radius == radius) return;
    _radius = radius;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float height) {
    if (_height == height) return;
    _height = height;
    MarkShapeDirty();
}

// Clamping comes before the comparison, so 5 is stored as 2, and the value stays a valid index for
// Axis and Dimensions.
void CapsuleCollider::SetDirection(int direction) {
    direction = Mathf::Clamp(direction, 0, 2);
    if (_direction == direction) return;
    _direction = direction;
    MarkShapeDirty();
}

Vector3 CapsuleCollider::Axis() const {
    Vector3 a;
    a[_direction] = 1;
    return a;
}

// The radius follows the larger scale across the axis, the height the scale along it. Radius 0.5,
// height 2 and direction y at scale (1, 3, 2) give radius 1 and height 6, hence a half segment of
// 2.
void CapsuleCollider::Dimensions(const Vector3& scale, float& radius, float& halfSegment) const {
    float radial = 0;
    for (int i = 0; i < 3; ++i) {
        if (i != _direction) radial = std::max(radial, std::fabs(scale[i]));
    }
    radius = std::max(std::fabs(_radius) * radial, 1e-4f);
    // A height under twice the radius would make the segment negative; raising it turns the
    // capsule into a ball.
    const float height = std::max(std::fabs(_height * scale[_direction]), 2.0f * radius);
    halfSegment = height * 0.5f - radius;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const Vector3& scale) const {
    float r, hs;
    Dimensions(scale, r, hs);
    // Bullet wants the distance between the cap centres, without the caps. The lower limit keeps
    // it above zero when the capsule is a ball.
    const float segment = std::max(2.0f * hs, 1e-4f);
    switch (_direction) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, segment);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, segment);
        // Bullet's plain capsule stands along y, which is direction 1.
        default:
            return std::make_unique<btCapsuleShape>(r, segment);
    }
}

float CapsuleCollider::Volume(const Vector3& scale) const {
    float r, hs;
    Dimensions(scale, r, hs);
    return Mathf::PI * r * r * (2.0f * hs) + 4.0f / 3.0f * Mathf::PI * r * r * r;
}

Vector3 CapsuleCollider::LocalClosestPoint(const Vector3& p, const Vector3& scale) const {
    float r, hs;
    Dimensions(scale, r, hs);
    const Vector3 axis = Axis();
    const Vector3 c = axis * Mathf::Clamp(Vector3::Dot(p, axis), -hs, hs);
    const Vector3 d = p - c;
    const float len = d.Magnitude();
    // The division runs only when len exceeds r, which is at least 1e-4, so it cannot divide by
    // zero.
    return len <= r ? p : c + d * (r / len);
}

Vector3 CapsuleCollider::RotatedExtents(const Quaternion& rotation, const Vector3& scale) const {
    float r, hs;
    Dimensions(scale, r, hs);
    // Only the segment turns; the caps reach r along every world axis whatever the rotation.
    const Vector3 a = rotation * Axis();
    return {std::fabs(a.x) * hs + r, std::fabs(a.y) * hs + r, std::fabs(a.z) * hs + r};
}

bool CapsuleCollider::LocalRaycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                   const Vector3& scale, float inflate, float& distance,
                                   Vector3& normal) const {
    float r, hs;
    Dimensions(scale, r, hs);
    const Vector3 axis = Axis();
    // The closest point is taken on the shape before it grows, so a distance up to inflate means
    // the origin lies in the grown one.
    if (Vector3::Distance(LocalClosestPoint(origin, scale), origin) <= inflate + 1e-6f)
        return false;  // inside
    // Growing a capsule all round widens the radius and leaves the segment as it was.
    r += inflate;
    float best = std::numeric_limits<float>::infinity();
    // The straight part: a cylinder about the axis.
    const Vector3 op = origin - axis * Vector3::Dot(origin, axis);
    // Without their parts along the axis, origin and direction form a flat ray against a circle.
    // This direction is no longer of unit length, so its square stays in the quadratic as a.
    const Vector3 dp = direction - axis * Vector3::Dot(direction, axis);
    const float a = Vector3::Dot(dp, dp);
    // A ray running along the axis cannot enter through the side and is left to the round ends.
    if (a > 1e-12f) {
        const float b = Vector3::Dot(op, dp);
        const float c = Vector3::Dot(op, op) - r * r;
        const float disc = b * b - a * c;
        if (disc >= 0) {
            const float t = (-b - std::sqrt(disc)) / a;
            const float along = Vector3::Dot(origin + direction * t, axis);
            // A hit beyond the ends of the segment is on the endless cylinder, not on the capsule.
            if (t >= 0 && along >= -hs && along <= hs) best = t;
        }
    }
    // The round ends.
    for (float s : {-1.0f, 1.0f}) {
        const Vector3 center = axis * (s * hs);
        const Vector3 m = origin - center;
        const float b = Vector3::Dot(m, direction);
        const float c = Vector3::Dot(m, m) - r * r;
        const float disc = b * b - c;
        // The ray must start outside this ball and head toward its centre. Starting 5 before the
        // centre with r = 1 gives b = -5, c = 24 and disc = 1, so the hit is at 4.
        if (c > 0 && b < 0 && disc >= 0) best = std::min(best, -b - std::sqrt(disc));
    }
    if (!(best <= maxDistance)) return false;
    distance = best;
    const Vector3 hit = origin + direction * best;
    // The normal points away from the nearest point of the segment, which serves both the side and
    // the ends.
    const Vector3 onAxis = axis * Mathf::Clamp(Vector3::Dot(hit, axis), -hs, hs);
    normal = (hit - onAxis).Normalized();
    return true;
}

float CapsuleCollider::InnerRadius(const Vector3& scale) const {
    float r, hs;
    Dimensions(scale, r, hs);
    return r;
}

}  // namespace zv
