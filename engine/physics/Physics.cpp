/*
 * Gives game code static access to the running engine's PhysicsWorld. W() looks the world up again
 * on each call, so no pointer is kept here from one engine to the next. Apart from Linecast, which
 * turns two points into a ray, the calls add no logic of their own.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace zv {

namespace {
PhysicsWorld& W() {
    return PhysicsWorld::Get();
}
}  // namespace

Vector3 Physics::Gravity() {
    return W().Gravity();
}
void Physics::SetGravity(const Vector3& gravity) {
    W().SetGravity(gravity);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The null hit tells the world that the caller wants no details, just the answer.
    return W().Raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    return W().Raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return W().RaycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit* hit, int layerMask,
                       QueryTriggerInteraction triggers) {
    const Vector3 d = end - start;
    // From (0, 0, 0) to (3, 4, 0) this passes the direction (3, 4, 0) and the distance 5. The
    // direction is not made unit length, so the world's Raycast has to take maxDistance as a
    // length and not as a multiple of the direction.
    return W().Raycast(start, d, hit, d.Magnitude(), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return W().OverlapSphere(center, radius, layerMask, triggers);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    W().IgnoreLayerCollision(layerA, layerB, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    return W().GetIgnoreLayerCollision(layerA, layerB);
}
bool Physics::QueriesHitTriggers() {
    return W().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    W().queriesHitTriggers = hit;
}
bool Physics::AutoSyncTransforms() {
    return W().autoSyncTransforms;
}
void Physics::SetAutoSyncTransforms(bool sync) {
    W().autoSyncTransforms = sync;
}
void Physics::SyncTransforms() {
    W().SyncTransforms();
}
int Physics::DefaultSolverIterations() {
    return W().SolverIterations();
}
void Physics::SetDefaultSolverIterations(int iterations) {
    // The world raises values below 1 to 1 and hands the count to the solver at the next fixed
    // step.
    W().SetSolverIterations(iterations);
}
RigidbodyConstraints Physics::DefaultConstraints() {
    return W().DefaultConstraints();
}
void Physics::SetDefaultConstraints(RigidbodyConstraints constraints) {
    W().SetDefaultConstraints(constraints);
}
Bounds Physics::WorldBounds() {
    return W().WorldBounds();
}
void Physics::SetWorldBounds(const Bounds& bounds) {
    W().SetWorldBounds(bounds);
}

}  // namespace zv
