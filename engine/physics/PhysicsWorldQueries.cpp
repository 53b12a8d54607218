// Ray casts and sphere overlaps of the physics world. Bullet's broadphase finds the
// candidates; each collider then answers exactly from its own shape.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace zv {

namespace {

// Gathers the objects whose broadphase boxes overlap the tested box. These are only candidates, as
// a box can overlap where the shape inside it does not.
struct AabbCollector final : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Works on its own list or on one lent by the caller, which Sweep uses to keep the list's memory
// between calls. The reference is bound once, in the constructor, so a copy of a collector would
// still write to the first one's list.
struct RayCollector final : btBroadphaseRayCallback {
    std::vector<const btCollisionObject*> own;
    std::vector<const btCollisionObject*>& objects;
    RayCollector() : objects(own) {}
    // Collects into a list kept by the caller, emptied first.
    explicit RayCollector(std::vector<const btCollisionObject*>& into) : objects(into) { objects.clear(); }
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// Turns a Bullet object back into colliders. A body gives all its shape colliders, even if the
// query came near just one of them, so callers must test each collider by itself. Objects with
// another user index add nothing.
void AppendColliders(const btCollisionObject* o, std::vector<Collider*>& out) {
    if (o->getUserIndex() == detail::kBodyObject) {
        const auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
        for (Collider* c : rb->State().shapeColliders) out.push_back(c);
    } else if (o->getUserIndex() == detail::kColliderObject) {
        out.push_back(static_cast<Collider*>(o->getUserPointer()));
    }
}

// Reads the layer from the game object at the time of the query, while Sweep goes by the layers
// last applied to the physics objects.
bool Wanted(const Collider& c, int layerMask, bool triggers) {
    if (!c.IsActiveAndEnabled() || c.IsDestroying()) return false;
    if (c.IsTrigger() && !triggers) return false;
    return LayerMask::Contains(layerMask, c.GetGameObject()->Layer());
}

int SerialOf(const Collider* c) {
    return c->State().serial;
}

// Fills in what Bullet's ray against box test reads. From (0,0,0) to (0,-4,0) the direction is
// (0,-1,0), the inverse (large, -1, large), the signs (0,1,0) and the length 4. The large number
// stands in for a division by zero on an axis the ray does not move along. The two points must
// differ, as a zero vector has no direction.
void SetRay(btBroadphaseRayCallback& cb, const btVector3& from, const btVector3& to) {
    btVector3 d = to - from;
    d.normalize();
    for (int i = 0; i < 3; ++i) {
        cb.m_rayDirectionInverse[i] = d[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / d[i];
        cb.m_signs[i] = cb.m_rayDirectionInverse[i] < 0;
    }
    cb.m_lambda_max = d.dot(to - from);
}

}  // namespace

// Two passes: the broadphase ray, widened by the radius, finds candidates, then each collider
// casts a thin ray against its shape grown by the radius. The result is written to hit only when
// something is met, so on false the caller must not read it.
bool PhysicsWorld::Sweep(const btCollisionObject& body, const Vector3& from, const Vector3& to, float radius,
                         detail::SweepHit& hit) const {
    const Vector3 motion = to - from;
    const float length = motion.Magnitude();
    if (length < 1e-6f) return false;
    const Vector3 dir = motion / length;
    const Rigidbody* self = body.getUserIndex() == detail::kBodyObject
                                ? static_cast<const Rigidbody*>(body.getUserPointer())
                                : nullptr;
    const int layer = self ? self->State().appliedLayer : 0;
    // The scratch lists belong to the world, so although this method is const, two sweeps must not
    // run at the same time.
    RayCollector cb(_sweepObjects);
    SetRay(cb, detail::ToBt(from), detail::ToBt(to));
    _broadphase->rayTest(detail::ToBt(from), detail::ToBt(to), cb, btVector3(-radius, -radius, -radius),
                         btVector3(radius, radius, radius));
    bool found = false;
    std::vector<Collider*>& colliders = _sweepColliders;
    for (const btCollisionObject* o : cb.objects) {
        // Skips the swept body itself, objects that give no contact response, and pairs that
        // Bullet has been told not to collide.
        if (o == &body || !o->hasContactResponse() || !body.checkCollideWith(o)) continue;
        const Rigidbody* owner = nullptr;
        if (o->getUserIndex() == detail::kBodyObject)
            owner = static_cast<const Rigidbody*>(o->getUserPointer());
        else if (o->getUserIndex() == detail::kColliderObject)
            owner = static_cast<const Collider*>(o->getUserPointer())->State().attached;
        else
            continue;
        // A collider object attached to the swept body counts as part of it and is skipped too. An
        // object with no owner is static and stays in; one owned by a body stays in only if that
        // body is kinematic.
        if (owner == self || (owner && !owner->State().appliedKinematic))
            continue;  // only what stands or is driven
        colliders.clear();
        AppendColliders(o, colliders);
        for (Collider* c : colliders) {
            // A body's shapes collide by the body's layer, a static shape by its own.
            const int otherLayer = owner ? owner->State().appliedLayer : c->State().appliedLayer;
            if (c->IsTrigger() || !LayersCollide(layer, otherLayer)) continue;
            Vector3 p;
            Quaternion r;
            c->ShapePose(p, r);
            // The ray moves into the shape's frame by rotation and translation alone, which keep
            // lengths, so the distance found there holds in the world as well. Scale is passed
            // separately.
            const Quaternion inv = Quaternion::Inverse(r);
            float distance;
            Vector3 normal;
            if (!c->LocalRaycast(inv * (from - p), inv * dir, length, c->ShapeScale(), radius, distance,
                                 normal)) {
                continue;
            }
            const Vector3 n = (r * normal).Normalized();
            // The motion has to go into the face. A ball sliding along a floor, with motion
            // (1,0,0) and normal (0,1,0), has a dot product of 0 and must not be stopped by that
            // floor.
            if (Vector3::Dot(n, dir) >= -1e-4f) continue;  // grazing
            const float fraction = distance / length;
            const int serial = SerialOf(c);
            // The fraction runs along the motion: a hit at 2 on a path of 5 is 0.4. On a tie the
            // lower serial wins, so the result does not hang on the order in which the broadphase
            // reports objects.
            if (!found || fraction < hit.fraction || (fraction == hit.fraction && serial < hit.serial)) {
                found = true;
                hit.fraction = fraction;
                hit.object = o;
                hit.childIndex = c->State().childIndex;
                hit.normal = detail::ToBt(n);
                hit.serial = serial;
            }
        }
    }
    return found;
}

// With autoSyncTransforms off, structural changes are still applied but moved transforms are not,
// so a query then sees those bodies at their old poses.
void PhysicsWorld::PrepareQuery() {
    if (autoSyncTransforms)
        SyncTransforms();
    else
        Flush();
    // Comes after the sync. The broadphase picks candidates by their boxes, so a body with an
    // outdated box could be missed before its exact shape is ever asked.
    if (_aabbsStale) {
        _world->updateAabbs();
        _aabbsStale = false;
    }
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> hits;
    const Vector3 dir = direction.Normalized();
    // Written as !(x > 0) so that a NaN distance is turned away along with zero and negative ones.
    if (dir.SqrMagnitude() == 0 || !(maxDistance > 0)) return hits;
    PrepareQuery();
    // The cap keeps the end point finite when the caller passes infinity as the distance.
    const float length = std::min(maxDistance, 1.0e6f);
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);

    RayCollector cb;
    const btVector3 from = detail::ToBt(origin), to = detail::ToBt(origin + dir * length);
    SetRay(cb, from, to);
    _broadphase->rayTest(from, to, cb);

    std::vector<Collider*> candidates;
    for (const btCollisionObject* o : cb.objects) AppendColliders(o, candidates);
    std::vector<std::pair<int, RaycastHit>> found;
    for (Collider* c : candidates) {
        if (!Wanted(*c, layerMask, hitTriggers)) continue;
        Vector3 p;
        Quaternion r;
        c->ShapePose(p, r);
        const Quaternion inv = Quaternion::Inverse(r);
        float distance = 0;
        Vector3 normal;
        if (!c->LocalRaycast(inv * (origin - p), inv * dir, length, c->ShapeScale(), 0, distance, normal))
            continue;
        RaycastHit hit;
        hit.distance = distance;
        hit.point = origin + dir * distance;
        hit.normal = (r * normal).Normalized();
        hit.collider = c;
        // For a collider that belongs to a body, the hit reports the body's transform, not that of
        // the collider's own object.
        hit.rigidbody = c->AttachedRigidbody();
        hit.transform = hit.rigidbody ? hit.rigidbody->GetTransform() : c->GetTransform();
        found.emplace_back(SerialOf(c), hit);
    }
    // std::sort does not keep the order of equal elements, so the serial settles ties: of two hits
    // at distance 3 with serials 5 and 2, the one with serial 2 comes first.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (a.second.distance != b.second.distance) return a.second.distance < b.second.distance;
        return a.first < b.first;
    });
    hits.reserve(found.size());
    for (auto& f : found) hits.push_back(f.second);
    return hits;
}

// Takes the first of the sorted hits, so it costs as much as RaycastAll. The hit pointer may be
// null, and on a miss its target is left untouched.
bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
    std::vector<RaycastHit> all = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
    if (all.empty()) return false;
    if (hit) *hit = all.front();
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction triggers) {
    std::vector<Collider*> out;
    // Turns away negative and NaN radii but lets 0 through, which asks for the colliders
    // containing the centre.
    if (!(radius >= 0)) return out;
    PrepareQuery();
    const bool hitTriggers = triggers == QueryTriggerInteraction::Collide ||
                             (triggers == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
    AabbCollector cb;
    const btVector3 c = detail::ToBt(center), e(radius, radius, radius);
    _broadphase->aabbTest(c - e, c + e, cb);
    std::vector<Collider*> candidates;
    for (const btCollisionObject* o : cb.objects) AppendColliders(o, candidates);
    for (Collider* col : candidates) {
        if (!Wanted(*col, layerMask, hitTriggers)) continue;
        // The candidates came from a box around the sphere, whose corners lie outside it: for
        // radius 2 a corner is about 3.46 from the centre. A centre inside a collider is its own
        // closest point, giving distance 0, which passes even for radius 0.
        if (Vector3::Distance(col->ClosestPoint(center), center) <= radius) out.push_back(col);
    }
    // Besides fixing the order, the sort brings repeated entries of a collider together, which
    // std::unique needs to remove them.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return SerialOf(a) < SerialOf(b); });
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace zv
