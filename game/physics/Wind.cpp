/*
 * Pushes bodies that stay in a trigger zone and damages doll parts on entry. Each OnTriggerStay
 * gathers the transformed force, two random numbers and the body's distance, and leaves the
 * arithmetic to Push. Update changes _force itself, so the next push already uses the switched
 * strength.
 */
#include "game/physics/Wind.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/physics/DollPart.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Wind) {
    t.Field("_collider", &Wind::_collider)
        .Field("_force", &Wind::_force)
        .Field("_damage", &Wind::_damage)
        .Field("_random", &Wind::_random);
}

void Wind::Awake() {
    if (!_collider) _collider = GetComponent<Collider>();
}

void Wind::Start() {
    // Saved before the switch can triple _force in place, since this copy is what restores it.
    _oldForce = _force;
    _crazy.Reset();
}

void Wind::Update() {
    _crazy.Follow([this] { _force = _force * 3.0f; }, [this] { _force = _oldForce; });
}

void Wind::OnTriggerEnter(Collider* other) {
    if (_damage <= 0 || !other) return;
    if (DollPart* part = TrapRun::PartOf(other->GetGameObject())) {
        part->Damage(_damage, {part->GetTransform()->Position()}, 1.0f);
    }
}

// For p (0, 10, 0), length 10, random 0.1, d 2, h 4, r1 1 and r2 0, the share is 0.5 and k is
// 0.75, giving (0.75, 7.5, 0). From d = h outward k stays at 0.5.
Vector3 Wind::Push(const Vector3& p, float length, float random, float d, float h, float r1, float r2) {
    // d / h of a zone without height would be 0 / 0 or d / 0; the share is taken as 0 at the
    // centre and 1 anywhere else, so no NaN reaches the physics world.
    const float share = h > 0 ? Mathf::Clamp01(d / h) : (d > 0 ? 1.0f : 0.0f);
    const float k = 1.0f - 0.5f * share;
    return {(p.x + r1 * length * random) * k, (p.y + r2 * length * random) * k, p.z * k};
}

void Wind::OnTriggerStay(Collider* other) {
    if (!other || Time::TimeScale() <= 0) return;
    zv::Rigidbody* body = other->AttachedRigidbody();
    if (!body) return;
    // The point transform: the zone's position, rotation and scale all apply.
    const Vector3 p = GetTransform()->TransformPoint({_force.x, _force.y, 0});
    const float r1 = Random::Range(-1.0f, 1.0f);
    const float r2 = Random::Range(-1.0f, 1.0f);
    const float length = _force.Magnitude();
    const Vector3 me = GetTransform()->Position();
    const Vector3 it = other->GetTransform()->Position();
    const float d = std::hypot(me.x - it.x, me.y - it.y);
    const Collider* zone = _collider.Get();
    // Extents are half sizes, hence the doubling; without a collider the height is 0, a case Push
    // handles.
    const float h = zone ? 2.0f * zone->GetBounds().extents.y : 0.0f;
    body->AddForce(Push(p, length, _random, d, h, r1, r2));
}

}  // namespace zorvane
