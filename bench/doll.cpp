// One physics step of a character on the test level (TestLevels/Slope) after a full push:
// fourteen parts on hinges with limits, springs and break limits, contacts turned into
// damage, joint feedback, the grounded search, behaviours and scoring. Beside it, stepped in
// turn with it, the same bodies and joints (shapes, masses, poses, hinges with their limits)
// and the same level in a bare Bullet world, started with the same velocities. Reported: the
// median time of one step ("median_ms", "bare_median_ms") and their ratio.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "bench/StepTiming.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/resources/Resources.h"
#include "game/data/App.h"
#include "game/data/UserData.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPart.h"
#include "game/physics/DollPose.h"
#include "game/physics/ParticlesManager.h"
#include "game/replay/ReplayManager.h"
#include "game/run/Game.h"
#include "game/run/ScorePanel.h"

namespace {

using namespace zv;
using namespace zorvane;

constexpr float kStep = 0.02f;
// A run of the doll down the slope; then it starts again from the top.
constexpr int kStepsPerRun = 200;

// The game scene of a run, without its interface.
struct Scene {
    Engine engine;
    std::vector<std::shared_ptr<const DollPose>> poses;
    Doll* doll = nullptr;

    Scene() {
        Log::SetMinLevel(LogLevel::Warning);  // the doll logs its behaviour every step
        App::UserData().SlowMo().Set(false);  // a frame is then always one physics step
        GameObject* game = GameObject::Create("Game");
        game->AddComponent<Game>()->SetScorePanel(game->AddComponent<ScorePanel>());
        game->GetComponent<Game>()->SetReplayManager(game->AddComponent<ReplayManager>());
        Resources::Instantiate("TestLevels/Slope");
        Resources::Instantiate(ParticlesManager::kTemplate);
        poses = DollPose::LoadAll("Poses/NoVehicle/");
    }
    // A new doll at the top of the slope, pushed at full power, one step under way.
    void StartRun() {
        if (doll) Object::Destroy(doll->GetGameObject());  // its spring sequences may be running
        doll = Resources::Instantiate("DollsNew/Simple")->GetComponent<Doll>();
        doll->SetHead();
        doll->SetPose(*poses.front());
        Game::Instanse()->SetDoll(doll);
        engine.Frame(kStep);
        Random::InitState(1);
        doll->StartSimulate(1);
        engine.Frame(kStep);
    }
};

void BM_DollStep(benchmark::State& state) {
    Scene scene;
    zv_bench::TimeSteps(state, scene, kStepsPerRun, kStep);
}
BENCHMARK(BM_DollStep)->Iterations(6000)->Unit(benchmark::kMicrosecond);

// The same bodies and joints, taken from the scene, in a world of Bullet's own.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;
    struct Start {
        btTransform pose;
        btVector3 velocity, spin;
    };
    std::vector<Start> starts;

    static btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
    static btTransform Pose(const Transform& t) {
        const Quaternion q = t.Rotation();
        return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(t.Position()));
    }
    static btTransform Pose(const Rigidbody& b) {
        const Quaternion q = b.Rotation();
        return btTransform(btQuaternion(q.x, q.y, q.z, q.w), Bt(b.Position()));
    }

    // The shape of a collider in its object's frame (a compound carries the centre offset).
    btCollisionShape* ShapeOf(const Collider& c) {
        std::unique_ptr<btCollisionShape> shape;
        if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
            shape = std::make_unique<btBoxShape>(Bt(box->Size() * 0.5f));
        } else if (auto* ball = dynamic_cast<const SphereCollider*>(&c)) {
            shape = std::make_unique<btSphereShape>(ball->Radius());
        } else if (auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
            shape = std::make_unique<btCapsuleShape>(capsule->Radius(),
                                                     capsule->Height() - 2 * capsule->Radius());
        } else if (auto* polygon = dynamic_cast<const PolygonCollider*>(&c)) {
            auto hull = std::make_unique<btConvexHullShape>();
            for (const Vector2& p : polygon->Points()) {
                hull->addPoint(btVector3(p.x, p.y, -polygon->Depth() / 2), false);
                hull->addPoint(btVector3(p.x, p.y, polygon->Depth() / 2), false);
            }
            hull->recalcLocalAabb();
            shape = std::move(hull);
        } else {
            return nullptr;
        }
        btCollisionShape* inner = shape.get();
        shapes.push_back(std::move(shape));
        if (c.Center() == Vector3{}) return inner;
        auto compound = std::make_unique<btCompoundShape>();
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), Bt(c.Center())), inner);
        shapes.push_back(std::move(compound));
        return shapes.back().get();
    }

    explicit BareWorld(const Scene& scene) {
        world.setGravity(Bt(Physics::Gravity()));
        world.getSolverInfo().m_numIterations = Physics::DefaultSolverIterations();
        for (const auto& go : scene.engine.Objects()) {
            if (!go || go->IsDestroying() || go->GetComponent<Rigidbody>()) continue;
            for (Collider* c : go->GetComponents<Collider>()) {
                if (c->IsTrigger() || c->AttachedRigidbody()) continue;
                auto o = std::make_unique<btCollisionObject>();
                o->setCollisionShape(ShapeOf(*c));
                o->setWorldTransform(Pose(*go->GetTransform()));
                world.addCollisionObject(o.get(), 1, 2);
                statics.push_back(std::move(o));
            }
        }
        const Doll& doll = *scene.doll;
        std::vector<std::pair<const DollPart*, btRigidBody*>> made;
        for (const auto& [name, part] : doll.Parts()) {
            const Rigidbody* rb = part->Rigidbody();
            btCollisionShape* shape = ShapeOf(*part->GetComponent<Collider>());
            btVector3 inertia;
            shape->calculateLocalInertia(rb->mass, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(rb->mass, nullptr, shape, inertia);
            info.m_startWorldTransform = Pose(*rb);
            auto body = std::make_unique<btRigidBody>(info);
            body->setLinearFactor(btVector3(1, 1, 0));
            body->setAngularFactor(btVector3(0, 0, 1));
            body->setActivationState(DISABLE_DEACTIVATION);
            // Swept only where the part is swept in the game (its continuous modes).
            if (rb->collisionDetectionMode != CollisionDetectionMode::Discrete) {
                const Collider& c = *part->GetComponent<Collider>();
                const float inner = c.InnerRadius(c.ShapeScale());
                body->setCcdMotionThreshold(inner);
                body->setCcdSweptSphereRadius(inner * 0.8f);
            }
            // The doll's parts meet only the level, as in the game.
            world.addRigidBody(body.get(), 2, 1);
            starts.push_back({Pose(*rb), Bt(rb->Velocity()), Bt(rb->AngularVelocity())});
            made.emplace_back(part.Get(), body.get());
            bodies.push_back(std::move(body));
        }
        for (const auto& [part, body] : made) {
            const HingeJoint* hinge = part->Joint();
            if (!hinge || !hinge->connectedBody) continue;
            btRigidBody* parent = nullptr;
            for (const auto& [other, b] : made) {
                if (other->Rigidbody() == hinge->connectedBody.Get()) parent = b;
            }
            if (!parent) continue;
            // Both pivots at the joint's point as the bodies stand now.
            const Vector3 at = part->GetTransform()->TransformPoint(hinge->anchor);
            const btVector3 pivotA = body->getWorldTransform().inverse() * Bt(at);
            const btVector3 pivotB = parent->getWorldTransform().inverse() * Bt(at);
            auto joint = std::make_unique<btHingeConstraint>(*body, *parent, pivotA, pivotB,
                                                             btVector3(0, 0, 1), btVector3(0, 0, 1));
            joint->setLimit(hinge->limits.min * SIMD_RADS_PER_DEG, hinge->limits.max * SIMD_RADS_PER_DEG);
            joint->enableFeedback(true);
            world.addConstraint(joint.get(), true);
            joints.push_back(std::move(joint));
        }
    }
    ~BareWorld() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
    }
    void Restart() {
        for (size_t i = 0; i < bodies.size(); ++i) {
            btRigidBody& b = *bodies[i];
            b.setWorldTransform(starts[i].pose);
            b.setInterpolationWorldTransform(starts[i].pose);
            b.setLinearVelocity(starts[i].velocity);
            b.setAngularVelocity(starts[i].spin);
        }
    }
};

// Both worlds stepped in turn, so that the load of the machine falls on both alike.
void BM_DollStepBesideBareBullet(benchmark::State& state) {
    Scene scene;
    scene.StartRun();
    BareWorld bare(scene);
    std::vector<double> ours, theirs;
    int step = 0;
    for (auto _ : state) {
        if (step++ % kStepsPerRun == 0) {
            state.PauseTiming();
            scene.StartRun();
            bare.Restart();
            state.ResumeTiming();
        }
        const auto t0 = std::chrono::steady_clock::now();
        scene.engine.Frame(kStep);
        const auto t1 = std::chrono::steady_clock::now();
        bare.world.stepSimulation(kStep, 0, kStep);
        const auto t2 = std::chrono::steady_clock::now();
        ours.push_back(std::chrono::duration<double>(t1 - t0).count());
        theirs.push_back(std::chrono::duration<double>(t2 - t1).count());
    }
    const double a = zv_bench::Median(ours), b = zv_bench::Median(theirs);
    state.counters["median_ms"] = a * 1000.0;
    state.counters["bare_median_ms"] = b * 1000.0;
    state.counters["ratio"] = b > 0 ? a / b : 0;
}
BENCHMARK(BM_DollStepBesideBareBullet)->Iterations(6000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
