#pragma once
// The physics world of an engine: owns the Bullet world and runs one physics step in every
// fixed step. A step:
//   1. brings Bullet up to date with the components (new, changed and removed bodies,
//      colliders and joints; transforms that game code moved teleport their bodies),
//   2. applies the queued forces, drag and MovePosition/MoveRotation,
//   3. steps Bullet once by the fixed step (velocities are recorded just before the solver),
//   4. writes the bodies' poses to their transforms (interpolated for drawing if asked),
//   5. breaks joints whose force or torque exceeded their limits (OnJointBreak),
//   6. delivers trigger and contact begin/stay/end callbacks.
// Everything that decides an order (bodies, colliders, joints, contact pairs, query results)
// follows creation order, so the same scene steps the same way every time.
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/PhysicsEnums.h"
#include "engine/physics/RaycastHit.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btCollisionObject;
class btDynamicsWorld;

namespace zv {

class Rigidbody;
class Collider;
class Joint;

namespace detail {
class ZvDynamicsWorld;
class ContactTracker;
struct PairFilter;
class RoundBoxCreate;
struct SweepHit;
}  // namespace detail

class PhysicsWorld final : public EngineSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current engine, made on first use.
    static PhysicsWorld& Get();

    // --- settings ---
    Vector3 Gravity() const { return _gravity; }
    void SetGravity(const Vector3& gravity);
    int SolverIterations() const { return _solverIterations; }
    void SetSolverIterations(int iterations);
    // Constraints a new Rigidbody starts with.
    RigidbodyConstraints DefaultConstraints() const { return _defaultConstraints; }
    void SetDefaultConstraints(RigidbodyConstraints c) { _defaultConstraints = c; }
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const;
    // A body that leaves these bounds is stopped (with a warning) until it is moved back.
    Bounds WorldBounds() const { return _worldBounds; }
    void SetWorldBounds(const Bounds& bounds) { _worldBounds = bounds; }
    bool queriesHitTriggers = true;
    // Queries first bring the world up to date with moved transforms and new components.
    bool autoSyncTransforms = true;

    // --- queries ---
    // Brings Bullet up to date with the components and transforms now.
    void SyncTransforms();
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers);
    // Every hit, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers);
    // Colliders touching or inside the sphere (radius 0: those containing the centre), in
    // creation order.
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);
    long StepCount() const { return _steps; }

    // --- EngineSystem ---
    void OnFrameBegin() override;
    void OnFixedStep(float stepSeconds) override;
    void OnSceneUnloaded() override;

    // --- used by the physics components ---
    void Add(Rigidbody* body);
    void Remove(Rigidbody* body);
    void Add(Collider* collider);
    void Remove(Collider* collider);
    void Add(Joint* joint);
    void Remove(Joint* joint);
    // Something structural changed (enabled, shape, trigger, joint configuration): the world
    // catches up before the next step or query.
    void MarkDirty() { _dirty = true; }
    void MarkBodyDirty(Rigidbody* body);
    int NextSerial() { return ++_serial; }
    // Puts a body at a pose now, keeping its velocity.
    void Teleport(Rigidbody& rb, const Vector3& position, const Quaternion& rotation, bool keepHistory);
    // Takes a joint's rest pose from the bodies' poses now.
    void SetupJoint(Joint& j);
    // Applies pending structural changes now (no teleports, no forces).
    void Flush();
    bool Stepping() const { return _stepping; }
    const std::vector<Rigidbody*>& Bodies() const { return _bodies; }
    // Sweeps a ball of `radius` from `from` to `to` for `body` against static and kinematic
    // shapes it may touch; false when nothing is met.
    bool Sweep(const btCollisionObject& body, const Vector3& from, const Vector3& to, float radius,
               detail::SweepHit& hit) const;
    // The collider a Bullet object (and a child shape index of it) stands for.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

  private:
    friend struct detail::PairFilter;
    void CheckChanges();
    void CheckBodyTransform(Rigidbody& rb);
    void CheckColliderTransform(Collider& c);
    void RebuildBody(Rigidbody& rb);
    void RebuildColliderObject(Collider& c);
    void RemoveColliderObject(Collider& c);
    void RemoveConstraintsOf(const Rigidbody* rb);
    void RemoveConstraint(Joint& j);
    void AddConstraint(Joint& j);
    void ApplySettings(Rigidbody& rb, bool force);
    void ApplyPending(Rigidbody& rb, float dt);
    void FollowBodies();
    void RecordPreSolve();
    void AfterStep(float dt);
    void WriteTransforms(bool interpolated, float alpha);
    void CheckJointBreaks();
    Rigidbody* FindBody(const Collider& c) const;
    void PrepareQuery();
    static void PreTick(btDynamicsWorld* world, float timeStep);

    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<detail::ZvDynamicsWorld> _world;
    std::unique_ptr<detail::PairFilter> _filter;
    std::unique_ptr<detail::ContactTracker> _contacts;
    std::unique_ptr<detail::RoundBoxCreate> _roundBox;

    std::vector<Rigidbody*> _bodies;
    std::vector<Collider*> _colliders;
    std::vector<Joint*> _joints;
    std::vector<Rigidbody*> _writeOrder;   // scratch: bodies sorted parents first
    std::vector<Collider*> _bodyTriggers;  // triggers that follow their body
    // Scratch of the swept tests, which run for every fast body twice a step.
    mutable std::vector<const btCollisionObject*> _sweepObjects;
    mutable std::vector<Collider*> _sweepColliders;

    Vector3 _gravity{0, -9.81f, 0};
    int _solverIterations = 12;
    float _jointErp = 0.4f;
    RigidbodyConstraints _defaultConstraints = RigidbodyConstraints::FreezePlanar;
    unsigned _layerMatrix[32];  // bit b of row a: layers a and b collide
    Bounds _worldBounds{Vector3{}, Vector3{200000, 200000, 200000}};
    bool _dirty = false;
    bool _stepping = false;
    bool _anyInterpolated = false;
    bool _aabbsStale = false;  // bodies moved since Bullet last boxed them
    int _serial = 0;
    long _steps = 0;
};

}  // namespace zv
