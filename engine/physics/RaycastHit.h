#pragma once
#include "engine/core/Vector3.h"

namespace zv {

class Collider;
class Rigidbody;
class Transform;

// Where a ray met a collider.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;  // of the surface hit, unit
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, nullptr when static
    Transform* transform = nullptr;  // the body's transform, or the collider's when static
};

}  // namespace zv
