/*
 * Supplies Bullet with a box and answers geometric queries about it in shape space, where the box
 * is centred on the origin with its faces square to the axes. The queries start from HalfExtents,
 * which applies the scale and a lower limit, so the collision shape, volume, closest point and ray
 * hit agree on one size.
 */
#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/physics/BulletMath.h"

namespace zv {

ZV_REGISTER(BoxCollider) {
    t.Property("size", &BoxCollider::Size, &BoxCollider::SetSize);
}

namespace {
// Lower limit of a half extent, so a flat or zero-scaled box still has some thickness.
constexpr float kMinHalf = 1e-4f;
}

void BoxCollider::SetSize(Vector3 size) {
    if (_size == size) return;
    _size = size;
    MarkShapeDirty();
}

// Absolute values make a mirrored scale give the same box: size 2 at scale -3 gives a half extent
// of 3.
Vector3 BoxCollider::HalfExtents(const Vector3& scale) const {
    return {std::max(std::fabs(_size.x * scale.x) * 0.5f, kMinHalf),
            std::max(std::fabs(_size.y * scale.y) * 0.5f, kMinHalf),
            std::max(std::fabs(_size.z * scale.z) * 0.5f, kMinHalf)};
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const Vector3& scale) const {
    const Vector3 h = HalfExtents(scale);
    auto shape = std::make_unique<btBoxShape>(detail::ToBt(h));
    // The margin lies inside the box; keep it small for thin boxes.
    shape->setMargin(std::min(0.04f, 0.25f * std::min({h.x, h.y, h.z})));
    return shape;
}

float BoxCollider::Volume(const Vector3& scale) const {
    const Vector3 h = HalfExtents(scale);
    return 8.0f * h.x * h.y * h.z;
}

Vector3 BoxCollider::LocalClosestPoint(const Vector3& p, const Vector3& scale) const {
    const Vector3 h = HalfExtents(scale);
    return {Mathf::Clamp(p.x, -h.x, h.x), Mathf::Clamp(p.y, -h.y, h.y), Mathf::Clamp(p.z, -h.z, h.z)};
}

// The reach along a world axis is the sum of what the three turned half edges reach there. Half
// extents of 1 turned 45 degrees about z give about 1.41 on x and y, and 1 on z.
Vector3 BoxCollider::RotatedExtents(const Quaternion& rotation, const Vector3& scale) const {
    const Vector3 h = HalfExtents(scale);
    const Vector3 ax = rotation * Vector3{h.x, 0, 0}, ay = rotation * Vector3{0, h.y, 0},
                  az = rotation * Vector3{0, 0, h.z};
    return {std::fabs(ax.x) + std::fabs(ay.x) + std::fabs(az.x),
            std::fabs(ax.y) + std::fabs(ay.y) + std::fabs(az.y),
            std::fabs(ax.z) + std::fabs(ay.z) + std::fabs(az.z)};
}

// The ray is inside the box between its latest entry and its earliest exit over the three pairs of
// faces. From x = -5 toward +x with half extents of 1, the x faces give 4 and 6, so the hit is at
// 4 with normal -x.
bool BoxCollider::LocalRaycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                               const Vector3& scale, float inflate, float& distance, Vector3& normal) const {
    const Vector3 h = HalfExtents(scale) + Vector3{inflate, inflate, inflate};
    float enter = 0, exit = maxDistance;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        const float o = origin[i], d = direction[i], e = h[i];
        // A ray parallel to these faces never crosses them: it either misses outright or this axis
        // sets no limit. This also avoids dividing by almost zero.
        if (std::fabs(d) < 1e-12f) {
            if (o < -e || o > e) return false;
            continue;
        }
        float t0 = (-e - o) / d, t1 = (e - o) / d;
        float s = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        // A box behind the ray gives a negative exit, below the 0 that enter starts from, and so
        // counts as a miss.
        exit = std::min(exit, t1);
        if (enter > exit) return false;
    }
    if (axis < 0) return false;  // the ray starts inside
    distance = enter;
    normal = Vector3{};
    normal[axis] = sign;
    return true;
}

float BoxCollider::InnerRadius(const Vector3& scale) const {
    const Vector3 h = HalfExtents(scale);
    return std::min({h.x, h.y, h.z});
}

}  // namespace zv
