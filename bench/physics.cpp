// One physics step of a doll-like chain of fourteen bodies (hinge joints with limits and
// break limits, contact callbacks on every part) sliding down a slope and stairs, in the
// game's physics world; and the same bodies and joints stepped in a bare Bullet world, to
// show what the world adds. Reported: the median time of one step ("median_ms").
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace zv;

// One body of the doll and the joint to its parent. Centre and joint point are both in the upright
// doll's coordinates, so a joint's offset from its body is (ax - x, ay - y). Angles are in
// degrees. The root has no joint, and its joint point and limits are not read.
struct Part {
    // Names the part's object in the engine world; the bare world ignores it.
    const char* name;
    int parent;    // index, -1 for the root
    float x, y;    // centre, doll standing at the origin
    int shape;     // 0 box, 1 sphere, 2 capsule along y
    // A sphere reads only sx. A capsule's sy is its full height, both round ends included.
    float sx, sy;  // box size, or radius and height
    float mass;
    float ax, ay;  // joint point
    float minAngle, maxAngle;
};

// A parent must stand before its children: both benchmarks build in this order and look the parent
// up among the bodies already made. The parent field is an index into this table, so inserting or
// moving a row means renumbering the rows that refer to later ones.
constexpr Part kParts[] = {
    {"spine1", -1, 0, 0, 0, 0.5f, 0.5f, 9, 0, 0, 0, 0},
    {"spine2", 0, 0, 0.5f, 0, 0.5f, 0.5f, 9, 0, 0.25f, -20, 30},
    {"spine3", 1, 0, 1.0f, 0, 0.55f, 0.5f, 9, 0, 0.75f, -20, 30},
    {"head", 2, 0, 1.55f, 1, 0.25f, 0, 4.5f, 0, 1.28f, -40, 40},
    {"armLU", 2, -0.42f, 0.95f, 2, 0.1f, 0.6f, 2.4f, -0.42f, 1.2f, -150, 60},
    {"armLL", 4, -0.42f, 0.35f, 2, 0.09f, 0.6f, 1.8f, -0.42f, 0.65f, 0, 140},
    {"armRU", 2, 0.42f, 0.95f, 2, 0.1f, 0.6f, 2.4f, 0.42f, 1.2f, -60, 150},
    {"armRL", 6, 0.42f, 0.35f, 2, 0.09f, 0.6f, 1.8f, 0.42f, 0.65f, -140, 0},
    {"legLU", 0, -0.14f, -0.6f, 2, 0.12f, 0.7f, 4.5f, -0.14f, -0.25f, -100, 30},
    {"legLL", 8, -0.14f, -1.3f, 2, 0.11f, 0.7f, 3.6f, -0.14f, -0.95f, -5, 130},
    {"legRU", 0, 0.14f, -0.6f, 2, 0.12f, 0.7f, 4.5f, 0.14f, -0.25f, -30, 100},
    {"legRL", 10, 0.14f, -1.3f, 2, 0.11f, 0.7f, 3.6f, 0.14f, -0.95f, -130, 5},
    {"footL", 9, -0.22f, -1.7f, 0, 0.3f, 0.1f, 1.2f, -0.14f, -1.65f, -30, 30},
    {"footR", 11, 0.22f, -1.7f, 0, 0.3f, 0.1f, 1.2f, 0.14f, -1.65f, -30, 30},
};
constexpr int kPartCount = sizeof(kParts) / sizeof(kParts[0]);

// A static box given by its centre, full width and height, and a turn about z in degrees.
struct Block {
    float x, y, w, h, angle;
};
// A slope, six stairs and a floor.
constexpr Block kLevel[] = {{-6, 2, 12, 1, -20},    {1.5f, -0.5f, 1, 1, 0}, {2.5f, -1, 1, 1, 0},
                            {3.5f, -1.5f, 1, 1, 0}, {4.5f, -2, 1, 1, 0},    {5.5f, -2.5f, 1, 1, 0},
                            {6.5f, -3, 1, 1, 0},    {20, -4.5f, 40, 1, 0}};

// The doll starts lying along the slope, high up; the scene starts again every few seconds.
constexpr float kStartX = -9, kStartY = 6.5f, kStartAngle = -20;
// 150 steps of 0.02 s make a run of 3 s before the doll is put back.
constexpr int kStepsPerRun = 150;
constexpr float kStep = 0.02f;
constexpr int kSolverIterations = 12;  // both worlds

// Turns the part's centre about the doll's origin, then moves it to the start point. For spine2,
// (0, 0.5) turned by -20 degrees is about (0.17, 0.47), which gives (-8.83, 6.97). Both worlds
// take their start positions from here.
Vector3 StartPosition(const Part& p) {
    const Quaternion r = Quaternion::Euler(0, 0, kStartAngle);
    return Vector3{kStartX, kStartY, 0} + r * Vector3{p.x, p.y, 0};
}

// Takes a copy, so the caller's samples keep their order. With an even count it returns the upper
// of the two middle values: of 6000 samples, the one at index 3000. An empty list gives 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Counts what a body part would hear.
class PartSensor final : public Component {
    ZV_COMPONENT(PartSensor, Component)
  public:
    int contacts = 0;
    float hardest = 0;
    // Keeps the greatest relative speed seen at the start of a contact; stay and exit only add to
    // the count.
    void OnCollisionEnter(const Collision& c) override {
        ++contacts;
        hardest = std::max(hardest, c.relativeVelocity.Magnitude());
    }
    void OnCollisionStay(const Collision&) override { ++contacts; }
    void OnCollisionExit(const Collision&) override { ++contacts; }
};

void Report(benchmark::State& state, const std::vector<double>& seconds) {
    state.counters["median_ms"] = Median(seconds) * 1000.0;
}

// Builds the level and doll from engine components, then times whole engine frames, so the contact
// callbacks and the engine's other frame work are in the figure.
void BM_PhysicsWorldStep(benchmark::State& state) {
    Engine engine;
    // Gravity and solver iterations must match those set in the bare world, or the two medians
    // can't be compared.
    Physics::SetGravity({0, -15, 0});
    Physics::SetDefaultSolverIterations(kSolverIterations);
    for (const Block& b : kLevel) {
        GameObject* go = GameObject::Create("Ground");
        go->GetTransform()->SetPosition({b.x, b.y, 0});
        go->GetTransform()->SetEulerAngles({0, 0, b.angle});
        // The ground is 4 deep in z, far more than the 0.4 of the doll's boxes.
        go->AddComponent<BoxCollider>()->SetSize({b.w, b.h, 4});
    }
    std::vector<Rigidbody*> bodies;
    for (const Part& p : kParts) {
        GameObject* go = GameObject::Create(p.name);
        go->GetTransform()->SetPosition(StartPosition(p));
        go->GetTransform()->SetEulerAngles({0, 0, kStartAngle});
        if (p.shape == 0) go->AddComponent<BoxCollider>()->SetSize({p.sx, p.sy, 0.4f});
        if (p.shape == 1) go->AddComponent<SphereCollider>()->SetRadius(p.sx);
        if (p.shape == 2) {
            auto* c = go->AddComponent<CapsuleCollider>();
            c->SetRadius(p.sx);
            c->SetHeight(p.sy);
        }
        auto* rb = go->AddComponent<Rigidbody>();
        rb->mass = p.mass;
        // Meant to keep the bodies from sleeping, as DISABLE_DEACTIVATION does in the bare world;
        // a resting doll that slept would make the later steps of a run cheaper.
        rb->sleepThreshold = 0;
        rb->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
        go->AddComponent<PartSensor>();
        if (p.parent >= 0) {
            auto* hinge = go->AddComponent<HingeJoint>();
            hinge->connectedBody = bodies[static_cast<size_t>(p.parent)];
            hinge->anchor = Quaternion::Euler(0, 0, -kStartAngle) * (Vector3{p.ax - p.x, p.ay - p.y, 0});
            hinge->useLimits = true;
            hinge->limits = {p.minAngle, p.maxAngle};
            // A break limit is set, but so high that the doll should stay in one piece through the
            // run.
            hinge->breakForce = 1e9f;
            hinge->breakTorque = 1e9f;
        }
        bodies.push_back(rb);
    }
    std::vector<double> seconds;
    int step = 0;
    for (auto _ : state) {
        // True at step 0 as well, so the first run starts from the same reset as the later ones.
        if (step++ % kStepsPerRun == 0) {
            state.PauseTiming();
            for (int i = 0; i < kPartCount; ++i) {
                bodies[static_cast<size_t>(i)]->GetTransform()->SetPositionAndRotation(
                    StartPosition(kParts[i]), Quaternion::Euler(0, 0, kStartAngle));
                // Without clearing both velocities the doll would start the new run with the speed
                // it had at the end of the last one.
                bodies[static_cast<size_t>(i)]->SetVelocity({});
                bodies[static_cast<size_t>(i)]->SetAngularVelocity({});
            }
            state.ResumeTiming();
        }
        // Each frame is clocked by hand because the median needs single samples. The reset above
        // and the push_back fall outside the clocked span.
        const auto t0 = std::chrono::steady_clock::now();
        engine.Frame(kStep);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    Report(state, seconds);
}
// 6000 steps are 40 full runs of 150, so each phase of the slide is sampled equally often. The
// bare benchmark must use the same count.
BENCHMARK(BM_PhysicsWorldStep)->Iterations(6000)->Unit(benchmark::kMicrosecond);

// Steps the doll in plain Bullet with no components or callbacks. Bullet keeps raw pointers to
// what it is given, so the vectors here own the shapes, bodies and joints while the world uses
// them.
void BM_BareBulletStep(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -15, 0));
    world.getSolverInfo().m_numIterations = kSolverIterations;
    // Holds the shapes of the ground and of the doll; they must outlive the objects that point to
    // them.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    for (const Block& b : kLevel) {
        // Bullet takes half extents: the slope, 12 by 1, becomes 6 by 0.5, and 2 is half the depth
        // of 4.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.w / 2, b.h / 2, 2)));
        // A plain btCollisionObject is static by default, so the ground needs no mass or rigid
        // body.
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(shapes.back().get());
        o->setWorldTransform(btTransform(btQuaternion(btVector3(0, 0, 1), b.angle * SIMD_RADS_PER_DEG),
                                         btVector3(b.x, b.y, 0)));
        world.addCollisionObject(o.get());
        statics.push_back(std::move(o));
    }
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    const btQuaternion startRotation(btVector3(0, 0, 1), kStartAngle * SIMD_RADS_PER_DEG);
    // The pose used both to build a body and to reset it, so that each run starts alike.
    auto startPose = [&](const Part& p) {
        const Vector3 at = StartPosition(p);
        return btTransform(startRotation, btVector3(at.x, at.y, 0));
    };
    for (const Part& p : kParts) {
        if (p.shape == 0) shapes.push_back(std::make_unique<btBoxShape>(btVector3(p.sx / 2, p.sy / 2, 0.2f)));
        if (p.shape == 1) shapes.push_back(std::make_unique<btSphereShape>(p.sx));
        // Bullet's capsule height leaves out the round ends. For armLU, 0.6 - 2 * 0.1 = 0.4.
        if (p.shape == 2) shapes.push_back(std::make_unique<btCapsuleShape>(p.sx, p.sy - 2 * p.sx));
        btVector3 inertia;
        // Relies on each part having pushed exactly one shape just above; a new shape kind without
        // its own push would pick up the previous part's shape.
        shapes.back()->calculateLocalInertia(p.mass, inertia);
        // There is no motion state, so the start pose comes from m_startWorldTransform and resets
        // write to the body directly.
        btRigidBody::btRigidBodyConstructionInfo info(p.mass, nullptr, shapes.back().get(), inertia);
        info.m_startWorldTransform = startPose(p);
        auto body = std::make_unique<btRigidBody>(info);
        // Keeps the motion flat: no movement along z, and turning about z only.
        body->setLinearFactor(btVector3(1, 1, 0));
        body->setAngularFactor(btVector3(0, 0, 1));
        body->setActivationState(DISABLE_DEACTIVATION);
        // Half the thinnest side of a box, or the radius. A body that moves further than this in
        // one step is swept with a slightly smaller sphere, so that it doesn't pass through thin
        // things. For a foot, 0.1 / 2 = 0.05 and the sphere is 0.04, which means sweeping above
        // 2.5 units per second.
        const float inner = p.shape == 0 ? std::min(p.sx, p.sy) / 2 : p.sx;
        body->setCcdMotionThreshold(inner);
        body->setCcdSweptSphereRadius(inner * 0.8f);
        world.addRigidBody(body.get());
        if (p.parent >= 0) {
            btRigidBody& parent = *bodies[static_cast<size_t>(p.parent)];
            const Part& pp = kParts[p.parent];
            // The same joint point seen from each body's centre. For armLL at y 0.35 and its
            // parent at 0.95, the joint at 0.65 gives pivots (0, 0.3) and (0, -0.3).
            const btVector3 pivotA(p.ax - p.x, p.ay - p.y, 0), pivotB(p.ax - pp.x, p.ay - pp.y, 0);
            auto hinge = std::make_unique<btHingeConstraint>(*body, parent, pivotA, pivotB,
                                                             btVector3(0, 0, 1), btVector3(0, 0, 1));
            hinge->setLimit(p.minAngle * SIMD_RADS_PER_DEG, p.maxAngle * SIMD_RADS_PER_DEG);
            // True turns off collisions between the two linked bodies, which may overlap at the
            // joint.
            world.addConstraint(hinge.get(), true);
            joints.push_back(std::move(hinge));
        }
        // Moving the pointer leaves the body at its address, so the world and the hinge still
        // point to it.
        bodies.push_back(std::move(body));
    }
    std::vector<double> seconds;
    int step = 0;
    for (auto _ : state) {
        if (step++ % kStepsPerRun == 0) {
            state.PauseTiming();
            for (int i = 0; i < kPartCount; ++i) {
                btRigidBody& b = *bodies[static_cast<size_t>(i)];
                b.setWorldTransform(startPose(kParts[i]));
                // setWorldTransform doesn't touch the interpolation pose, which would otherwise
                // still be the one from the end of the last run.
                b.setInterpolationWorldTransform(startPose(kParts[i]));
                b.setLinearVelocity(btVector3(0, 0, 0));
                b.setAngularVelocity(btVector3(0, 0, 0));
            }
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        // With zero substeps allowed, Bullet makes exactly one step of the given length instead of
        // saving up time for fixed steps.
        world.stepSimulation(kStep, 0, kStep);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    Report(state, seconds);
    // The world was declared before these vectors and so is destroyed after them. Everything must
    // be taken out first, joints before the bodies they link, or the world would be left with
    // dangling pointers.
    for (auto& j : joints) world.removeConstraint(j.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
    for (auto& o : statics) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_BareBulletStep)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace

ZV_REGISTER(PartSensor) {}
BENCHMARK_MAIN();
