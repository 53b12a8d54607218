#pragma once
// The physics world of the running engine, for game code: gravity, layers and queries.
#include <limits>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/physics/RaycastHit.h"

namespace zv {

class Collider;

class Physics {
  public:
    static constexpr int AllLayers = LayerMask::kAllLayers;
    static constexpr int DefaultRaycastLayers = LayerMask::kDefaultRaycastLayers;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // (0, -9.81, 0) until set.
    static Vector3 Gravity();
    static void SetGravity(const Vector3& gravity);

    // The first collider along the ray within maxDistance; rays that start inside a collider
    // do not hit it.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider along the ray, nearest first (ties in creation order).
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The segment from start to end.
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit* hit = nullptr,
                         int layerMask = DefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Colliders touching or inside the sphere, in creation order; radius 0 finds those that
    // contain the centre. Each collider's body is its AttachedRigidbody().
    static std::vector<Collider*> OverlapSphere(
        const Vector3& center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The collision matrix of the 32 layers (all collide until told otherwise).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Whether queries report triggers when they are not told (true until set).
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Whether queries first catch up with moved transforms (true until set).
    static bool AutoSyncTransforms();
    static void SetAutoSyncTransforms(bool sync);
    static void SyncTransforms();

    // Solver passes per step (12 until set).
    static int DefaultSolverIterations();
    static void SetDefaultSolverIterations(int iterations);
    // Frozen axes of a new Rigidbody (the game's plane until set).
    static RigidbodyConstraints DefaultConstraints();
    static void SetDefaultConstraints(RigidbodyConstraints constraints);
    static Bounds WorldBounds();
    static void SetWorldBounds(const Bounds& bounds);
};

}  // namespace zv
