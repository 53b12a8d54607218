#pragma once
// What a contact callback receives. Pointers are valid during the callback; keep a Ref to hold on
// to an object past it.
#include <vector>

#include "engine/core/Vector3.h"

namespace zv {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point;         // where the surfaces touch, in world space
    Vector3 normal;        // unit, out of the other collider's surface towards this one
    float separation = 0;  // signed distance of the surfaces (negative: they overlap)
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// One pair of touching colliders as seen from one side (the receiver). Callbacks of a pair
// stop when either collider is destroyed; when one is disabled or moved apart the end
// callback comes with no contacts and no velocity.
struct Collision {
    Collider* collider = nullptr;      // the other collider
    Rigidbody* rigidbody = nullptr;    // the other collider's body; nullptr for a static collider
    GameObject* gameObject = nullptr;  // the other collider's object
    Transform* transform = nullptr;    // the other body's transform (the collider's when static)
    // Velocity of the other body minus that of the receiver's body, both taken before the solver
    // resolved the contact; its length is the impact speed.
    Vector3 relativeVelocity;
    // Total impulse the solver applied at the contact points, towards the receiver.
    Vector3 impulse;
    std::vector<ContactPoint> contacts;

    int ContactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace zv
