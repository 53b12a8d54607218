/*
 * Runs small scenes of balls and boxes through the physics world and compares the motion with
 * values worked out by hand. Steps(n) advances the world by n fixed steps of 0.02 s; forces, moves
 * and transform changes are requested between steps and mostly read back after the next one, so
 * where a Steps call stands is part of what is tested. Many tests switch off gravity or angular
 * drag to leave a single effect to measure. Three parameterised suites put one body through a
 * table of cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Mathf.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace zv {
namespace {

class RigidbodyTest : public test::PhysicsTest {};

// After 50 steps the speed is 9.81 and the drop 9.81 * 0.0004 * 1275 = 5.003. The exact parabola
// gives 4.905, far outside the tolerance, so the order of integration is fixed too: velocity
// first, then position.
TEST_F(RigidbodyTest, FallsUnderGravityOneFixedStepAtATime) {
    Rigidbody* rb = Ball("Ball", {0, 100, 0});
    Steps(50);
    // Semi-implicit Euler: v_n = n g dt, y_n = y0 + g dt^2 n (n + 1) / 2.
    EXPECT_NEAR(rb->Velocity().y, -9.81f * 50 * kStep, 1e-3f);
    EXPECT_NEAR(rb->GetTransform()->Position().y, 100 - 9.81f * kStep * kStep * 50 * 51 / 2, 1e-3f);
    EXPECT_EQ(World().StepCount(), 50);
}

// A change of world gravity must reach bodies that already exist: ten steps at 15 give a speed of
// 15 * 0.2 = 3.
TEST_F(RigidbodyTest, GravityCanBeSwitchedOffPerBodyAndChangedForTheWorld) {
    Rigidbody* floating = Ball("Floating", {0, 10, 0});
    floating->useGravity = false;
    Rigidbody* falling = Ball("Falling", {5, 10, 0});
    EXPECT_EQ(Physics::Gravity(), (Vector3{0, -9.81f, 0}));
    Physics::SetGravity({0, -15, 0});
    Steps(10);
    EXPECT_EQ(floating->Velocity(), Vector3{});
    EXPECT_NEAR(falling->Velocity().y, -15 * 10 * kStep, 1e-4f);
}

struct ForceCase {
    ForceMode mode;
    // Force gives 10 * 0.02 / 2 = 0.1, Acceleration leaves out the mass (0.2), Impulse the time
    // (5) and VelocityChange both (10). With a mass of 1 the first two could not be told apart.
    float expectedDeltaV;  // for a force of 10 on a mass of 2 over a step of 0.02
};
class ForceModeTest : public test::PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ActsInTheNextStepAsTheModeSays) {
    Rigidbody* rb = Ball("Ball", {0, 0, 0}, 0.5f, 2);
    rb->useGravity = false;
    Steps(1);
    rb->AddForce({10, 0, 0}, GetParam().mode);
    EXPECT_EQ(rb->Velocity().x, 0) << "queued, not applied at once";
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, GetParam().expectedDeltaV, 1e-5f);
    // A force left in the queue would act again here, for instance doubling 0.1 to 0.2 in Force
    // mode.
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, GetParam().expectedDeltaV, 1e-5f) << "applied once";
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.1f},
                                           ForceCase{ForceMode::Acceleration, 0.2f},
                                           ForceCase{ForceMode::Impulse, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f}));

TEST_F(RigidbodyTest, TorqueModesUseTheInertiaOfTheShape) {
    // A unit cube of mass 1 has a moment of 1/6 about z.
    Rigidbody* impulse = Box("A", {0, 0, 0});
    Rigidbody* change = Box("B", {5, 0, 0});
    impulse->useGravity = change->useGravity = false;
    impulse->angularDrag = change->angularDrag = 0;
    Steps(1);
    // An impulse is divided by the moment, 1 / (1/6) = 6, while a velocity change of 2 is taken as
    // it is.
    impulse->AddTorque({0, 0, 1}, ForceMode::Impulse);
    change->AddTorque({0, 0, 2}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(impulse->AngularVelocity().z, 6.0f, 1e-3f);
    EXPECT_NEAR(change->AngularVelocity().z, 2.0f, 1e-5f);
}

TEST_F(RigidbodyTest, ForceAtAPointAlsoTurnsTheBody) {
    Rigidbody* rb = Box("Box", {0, 0, 0});
    rb->useGravity = false;
    rb->angularDrag = 0;
    Steps(1);
    // The push is 0.5 away from the centre, which adds spin but takes nothing from the linear
    // speed of 1.
    rb->AddForceAtPosition({0, 1, 0}, {0.5f, 0, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().y, 1.0f, 1e-5f);
    EXPECT_NEAR(rb->AngularVelocity().z, 3.0f, 1e-3f);  // 0.5 * 1 / (1/6)
}

TEST_F(RigidbodyTest, RelativeForceIsInTheBodysOwnAxes) {
    Rigidbody* rb = Ball("Ball", {0, 0, 0});
    rb->useGravity = false;
    // A quarter turn about z carries the body's x axis onto world y, so a force wrongly applied in
    // world axes would swap the two results below.
    rb->GetTransform()->SetEulerAngles({0, 0, 90});
    Steps(1);
    rb->AddRelativeForce({1, 0, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, 0, 1e-5f);
    EXPECT_NEAR(rb->Velocity().y, 1, 1e-5f);
}

// The expected speed is 100 * (1 - d / radius) for a mass of 1, with d measured to the nearest
// point of the ball: at x = 5.5 that is 5, which leaves half. A ball containing the centre has d =
// 0.
struct BlastCase {
    const char* name;
    float ballX;  // the ball (radius 0.5) sits on the x axis; the blast is at the origin
    float radius;
    float upwards;
    float expectedSpeed;
};
class ExplosionTest : public test::PhysicsTest, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(ExplosionTest, FallsOffLinearlyToTheNearestPointOfTheBody) {
    const BlastCase& c = GetParam();
    Rigidbody* rb = Ball("Ball", {c.ballX, 0, 0});
    rb->useGravity = false;
    Steps(1);
    rb->AddExplosionForce(100, {0, 0, 0}, c.radius, c.upwards, ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().Magnitude(), c.expectedSpeed, 1e-3f) << c.name;
    // Direction is checked only if the ball moves and no upward modifier bends the push. The
    // product with ballX serves both sides: at -20 the velocity must be negative.
    if (c.expectedSpeed > 0 && c.upwards == 0) {
        EXPECT_NEAR(rb->Velocity().y, 0, 1e-4f);
        EXPECT_GT(rb->Velocity().x * c.ballX, 0) << "away from the centre";
    }
    // Lowering the centre changes the direction, not the strength. The ball at x = 3 still gets
    // 100 * (1 - 2.5 / 10) = 75; a distance taken from one unit lower would give about 73.4.
    if (c.upwards > 0) {
        EXPECT_GT(rb->Velocity().y, 0.1f) << "the centre counts as lower down, so the push is upwards";
    }
}

INSTANTIATE_TEST_SUITE_P(Blasts, ExplosionTest,
                         ::testing::Values(BlastCase{"centre inside the body", 0.2f, 10, 0, 100},
                                           BlastCase{"nearest point half way out", 5.5f, 10, 0, 50},
                                           BlastCase{"nearest point at the edge", 10.5f, 10, 0, 0},
                                           BlastCase{"beyond the radius", 20, 10, 0, 0},
                                           BlastCase{"radius zero is full strength anywhere", -20, 0, 0, 100},
                                           BlastCase{"upward modifier", 3, 10, 1, 75}),
                         [](const ::testing::TestParamInfo<BlastCase>& p) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so "upward modifier" becomes upward_modifier. The cast is
                             // needed because isalnum is undefined for negative char values.
                             std::string n = p.param.name;
                             for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return n;
                         });

TEST_F(RigidbodyTest, KinematicBodyIgnoresGravityAndForcesAndCanBeReleasedAtRunTime) {
    Rigidbody* rb = Ball("Ball", {0, 10, 0});
    rb->isKinematic = true;
    Steps(5);
    // This impulse must be dropped, not saved up: if it were pending at release, the ball would
    // shoot upwards instead of falling at 9.81 * 0.2 = 1.962.
    rb->AddForce({0, 1000, 0}, ForceMode::Impulse);
    Steps(5);
    EXPECT_EQ(rb->GetTransform()->Position(), (Vector3{0, 10, 0}));
    rb->isKinematic = false;
    Steps(10);
    EXPECT_LT(rb->GetTransform()->Position().y, 10);
    EXPECT_NEAR(rb->Velocity().y, -9.81f * 10 * kStep, 1e-3f);
}

// Twenty moves of 0.1 take the pusher from -2 to 0. The unit boxes touch when it reaches -1, and
// its face ends at 0.5, so the other box should be near 1; the limit of 0.9 allows for some
// overlap.
TEST_F(RigidbodyTest, KinematicMovePositionPushesDynamicBodies) {
    Rigidbody* pusher = Box("Pusher", {-2, 0.5f, 0});
    pusher->isKinematic = true;
    Rigidbody* box = Box("Box", {0, 0.5f, 0});
    box->useGravity = false;
    Steps(1);
    for (int i = 0; i < 20; ++i) {
        pusher->MovePosition(pusher->Position() + Vector3{0.1f, 0, 0});
        Steps(1);
    }
    EXPECT_NEAR(pusher->Position().x, 0, 1e-4f);
    EXPECT_NEAR(pusher->Velocity().x, 5.0f, 1e-3f) << "0.1 per step of 0.02 s";
    EXPECT_GT(box->Position().x, 0.9f) << "pushed out of the way";
    EXPECT_GT(box->Velocity().x, 1.0f);
}

TEST_F(RigidbodyTest, MoveRotationTurnsAKinematicBody) {
    Rigidbody* rb = Box("Arm", {0, 0, 0}, {2, 0.2f, 0.2f});
    rb->isKinematic = true;
    Steps(1);
    rb->MoveRotation(Quaternion::Euler(0, 0, 30));
    Steps(1);
    EXPECT_NEAR(rb->GetTransform()->EulerAngles().z, 30, 1e-3f);
    // The reported spin is the angle in radians over one step: 0.5236 / 0.02 = 26.18.
    EXPECT_NEAR(rb->AngularVelocity().z, 30 * Mathf::Deg2Rad / kStep, 1e-2f);
}

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    Rigidbody* rb = Ball("Ball", {0, 0, 0});
    rb->useGravity = false;
    rb->SetVelocity({1, 0, 0});
    Steps(1);
    // The next step starts from the new place and adds 1 * 0.02. The jump itself must not be read
    // as motion, which would mean a speed of hundreds.
    rb->GetTransform()->SetPosition({10, 5, 0});
    Steps(1);
    EXPECT_NEAR(rb->Position().x, 10.02f, 1e-4f);
    EXPECT_NEAR(rb->Position().y, 5, 1e-4f);
    EXPECT_NEAR(rb->Velocity().x, 1, 1e-5f);
}

// Body and transform each hold a pose. Setting the body's shows at once in its getters and in
// queries, but the transform keeps the old one until the step writes it back.
TEST_F(RigidbodyTest, SettingThePositionOfTheBodyMovesItAndTheTransformFollowsAfterTheStep) {
    Rigidbody* rb = Ball("Ball", {0, 0, 0});
    rb->useGravity = false;
    Steps(1);
    rb->SetPosition({3, 4, 0});
    rb->SetRotation(Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(rb->Position(), (Vector3{3, 4, 0}));
    EXPECT_EQ(rb->GetTransform()->Position(), Vector3{});
    EXPECT_EQ(Physics::OverlapSphere({3, 4, 0}, 0).size(), 1u) << "queries see the body where it now is";
    Steps(1);
    EXPECT_NEAR(Vector3::Distance(rb->GetTransform()->Position(), {3, 4, 0}), 0, 1e-5f);
    EXPECT_NEAR(rb->GetTransform()->EulerAngles().z, 90, 1e-3f);
}

TEST_F(RigidbodyTest, MovePositionOfADynamicBodyKeepsItsVelocity) {
    Rigidbody* rb = Ball("Ball", {0, 0, 0});
    rb->useGravity = false;
    rb->SetVelocity({1, 0, 0});
    Steps(1);
    // The first step left x at 0.02. The move puts it back to 0 and the same step adds 0.02 of
    // ordinary motion; without the reset x would end at 0.04.
    rb->MovePosition({0, 5, 0});
    Steps(1);
    EXPECT_NEAR(rb->Position().y, 5, 1e-4f);
    EXPECT_NEAR(rb->Position().x, 0.02f, 1e-4f);
    EXPECT_NEAR(rb->Velocity().x, 1, 1e-5f);
}

TEST_F(RigidbodyTest, ParentMovedTeleportsChildBodies) {
    GameObject* root = GameObject::Create("Root");
    Rigidbody* rb = Ball("Part", {1, 0, 0});
    rb->useGravity = false;
    // The root is still at the origin, so attaching the ball leaves it at x = 1. Afterwards only
    // the parent moves, and the body has to follow although its own transform was not set.
    rb->GetTransform()->SetParent(root->GetTransform());
    Steps(1);
    root->GetTransform()->SetPosition({0, 7, 0});
    Steps(1);
    EXPECT_NEAR(rb->Position().y, 7, 1e-4f);
    EXPECT_NEAR(rb->Position().x, 1, 1e-4f);
}

// Both bodies get the same push along z and the same spin about three axes. Frozen axes must stay
// at exactly zero, while the free box drifts 3 * 0.02 = 0.06 along z.
TEST_F(RigidbodyTest, PlanarFreezeIsTheDefaultAndCanBeChanged) {
    Rigidbody* planar = Box("Planar", {0, 0, 0});
    Rigidbody* free = Box("Free", {5, 0, 0});
    free->constraints = RigidbodyConstraints::None;
    EXPECT_EQ(planar->constraints, RigidbodyConstraints::FreezePlanar);
    for (Rigidbody* rb : {planar, free}) {
        rb->useGravity = false;
        rb->AddForce({0, 0, 1}, ForceMode::VelocityChange);
        rb->AddTorque({1, 1, 1}, ForceMode::VelocityChange);
    }
    Steps(3);
    EXPECT_EQ(planar->Velocity().z, 0);
    EXPECT_EQ(planar->Position().z, 0);
    EXPECT_EQ(planar->AngularVelocity().x, 0);
    EXPECT_EQ(planar->AngularVelocity().y, 0);
    EXPECT_GT(planar->AngularVelocity().z, 0.5f);
    EXPECT_GT(free->Position().z, 0.01f);
    EXPECT_GT(std::fabs(free->AngularVelocity().x), 0.5f);
}

TEST_F(RigidbodyTest, DragSlowsBothMotions) {
    Rigidbody* rb = Ball("Ball", {0, 0, 0});
    rb->useGravity = false;
    rb->drag = 2;
    rb->angularDrag = 5;
    // Raised well above 10 so that the cap cannot cut the spin and pass for drag.
    rb->maxAngularVelocity = 100;
    rb->SetVelocity({10, 0, 0});
    rb->SetAngularVelocity({0, 0, 10});
    Steps(1);
    // Each step takes off a share of drag * dt: 10 * (1 - 0.04) = 9.6 here and 10 * (1 - 0.1) = 9
    // below. Exponential decay would give 9.608 and fail.
    EXPECT_NEAR(rb->Velocity().x, 10 * (1 - 2 * kStep), 1e-4f);
    EXPECT_NEAR(rb->AngularVelocity().z, 10 * (1 - 5 * kStep), 1e-4f);
}

TEST_F(RigidbodyTest, AngularSpeedIsCappedByMaxAngularVelocity) {
    Rigidbody* rb = Ball("Wheel", {0, 0, 0});
    rb->useGravity = false;
    rb->angularDrag = 0;
    rb->maxAngularVelocity = 7;
    rb->AddTorque({0, 0, 100}, ForceMode::VelocityChange);
    // The cap already holds at the end of the step that applies the torque.
    Steps(1);
    EXPECT_NEAR(rb->AngularVelocity().z, 7, 1e-4f);
}

// Frames of 0.01 s are half a fixed step. The transform blends the last two step poses by the time
// left over and so runs up to a step behind the body: after the third frame it shows 0.01 while
// Position gives 0.02.
TEST_F(RigidbodyTest, InterpolationDrawsBetweenTheLastTwoSteps) {
    Rigidbody* rb = Ball("Ball", {0, 0, 0});
    rb->useGravity = false;
    rb->interpolation = RigidbodyInterpolation::Interpolate;
    rb->SetVelocity({1, 0, 0});
    engine->Frame(0.01f);  // no step yet
    EXPECT_NEAR(rb->GetTransform()->Position().x, 0, 1e-6f);
    engine->Frame(0.01f);  // the first step: drawn at the previous pose
    EXPECT_NEAR(rb->Position().x, 0.02f, 1e-6f);
    EXPECT_NEAR(rb->GetTransform()->Position().x, 0, 1e-6f);
    engine->Frame(0.01f);  // half way to the next step
    EXPECT_NEAR(rb->GetTransform()->Position().x, 0.01f, 1e-5f);
    EXPECT_NEAR(rb->Position().x, 0.02f, 1e-6f) << "drawing does not move the body";
    engine->Frame(0.01f);
    EXPECT_NEAR(rb->Position().x, 0.04f, 1e-5f);
}

TEST_F(RigidbodyTest, BodyAtRestFallsAsleepAndWakesForAForce) {
    Ground();
    Rigidbody* rb = Box("Crate", {0, 0.5f, 0});
    Steps(200);
    EXPECT_TRUE(rb->IsSleeping());
    // The force alone has to wake the crate. One step of gravity takes 0.196 off the 5, so 4 is a
    // loose limit.
    rb->AddForce({0, 5, 0}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_GT(rb->Velocity().y, 4);
}

TEST_F(RigidbodyTest, SleepThresholdZeroKeepsTheBodyAwake) {
    Ground();
    Rigidbody* rb = Box("Crate", {0, 0.5f, 0});
    // The threshold is the only difference from the test before, which sees the same crate asleep
    // after the same 4 s.
    rb->sleepThreshold = 0;
    Steps(200);
    EXPECT_FALSE(rb->IsSleeping());
}

// The bounds end 50 below the centre. The ball covers 2 per step, so the first step takes it from
// -49 past the edge; from then on not even gravity may move it.
TEST_F(RigidbodyTest, BodyLeavingTheWorldBoundsIsStoppedUntilMovedBack) {
    test::LogCapture log;
    Physics::SetWorldBounds(Bounds({0, 0, 0}, {100, 100, 100}));
    Rigidbody* rb = Ball("Lost", {0, -49, 0});
    rb->SetVelocity({0, -100, 0});
    Steps(3);
    EXPECT_TRUE(log.Contains("left the world bounds"));
    const float y = rb->Position().y;
    EXPECT_EQ(rb->Velocity(), Vector3{});
    Steps(5);
    EXPECT_EQ(rb->Position().y, y);
    rb->GetTransform()->SetPosition({0, 0, 0});
    Steps(5);
    // Five steps of gravity give about -0.98.
    EXPECT_LT(rb->Velocity().y, -0.5f) << "simulated again once back inside";
}

TEST_F(RigidbodyTest, CentreOfMassFollowsTheCollidersUntilSet) {
    GameObject* go = GameObject::Create("Body");
    go->AddComponent<BoxCollider>()->SetCenter({1, 0, 0});
    auto* rb = go->AddComponent<Rigidbody>();
    rb->useGravity = false;
    rb->angularDrag = 0;
    Steps(1);
    EXPECT_NEAR(rb->CenterOfMass().x, 1, 1e-5f);
    EXPECT_NEAR(rb->WorldCenterOfMass().x, 1, 1e-5f);

    rb->SetCenterOfMass({0.5f, 0, 0});
    Steps(1);
    EXPECT_NEAR(rb->WorldCenterOfMass().x, 0.5f, 1e-5f);
    // A push through the centre of mass does not turn the body.
    rb->AddForceAtPosition({0, 1, 0}, rb->WorldCenterOfMass(), ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(rb->AngularVelocity().z, 0, 1e-5f);
    EXPECT_NEAR(rb->Position().x, 0, 1e-5f) << "the pivot stays where the object is";
    // The centre of mass is at x = 0.5 and the push at x = 1, so the arm of 0.5 turns the body.
    // That the box has risen a little does not matter, as the push runs along y.
    rb->AddForceAtPosition({0, 1, 0}, {1, 0, 0}, ForceMode::Impulse);
    Steps(1);
    EXPECT_GT(rb->AngularVelocity().z, 0.1f);
}

TEST_F(RigidbodyTest, CopiesKeepASetCentreOfMassAndLeaveAnAutomaticOneToTheColliders) {
    GameObject* a = GameObject::Create("Auto");
    a->AddComponent<BoxCollider>()->SetCenter({1, 0, 0});
    a->AddComponent<Rigidbody>();
    GameObject* b = GameObject::Create("Set");
    b->AddComponent<BoxCollider>();
    b->AddComponent<Rigidbody>()->SetCenterOfMass({0, 2, 0});
    GameObject* ca = Object::Instantiate(a);
    GameObject* cb = Object::Instantiate(b);
    // No step follows before the centre is read, so an automatic centre must be up to date without
    // one.
    ca->GetComponent<BoxCollider>()->SetCenter({-3, 0, 0});
    EXPECT_NEAR(ca->GetComponent<Rigidbody>()->CenterOfMass().x, -3, 1e-5f) << "still follows the colliders";
    EXPECT_EQ(cb->GetComponent<Rigidbody>()->CenterOfMass(), (Vector3{0, 2, 0}));
}

struct TunnelCase {
    CollisionDetectionMode mode;
    bool passesThrough;
};
class ContinuousTest : public test::PhysicsTest, public ::testing::WithParamInterface<TunnelCase> {};

// The ball moves 200 * 0.02 = 4 per step, from -3 straight to 1, and no step ends with it touching
// the thin wall. Discrete detection is therefore expected to miss it, while the other modes must
// catch it on the way.
TEST_P(ContinuousTest, FastSmallBodyAndAThinWall) {
    StaticBox("Wall", {0, 0, 0}, {0.05f, 10, 4});
    Rigidbody* rb = Ball("Bullet", {-3, 0, 0}, 0.05f);
    rb->useGravity = false;
    rb->collisionDetectionMode = GetParam().mode;
    rb->SetVelocity({200, 0, 0});
    Steps(5);
    EXPECT_EQ(rb->Position().x > 0.5f, GetParam().passesThrough);
}

INSTANTIATE_TEST_SUITE_P(Modes, ContinuousTest,
                         ::testing::Values(TunnelCase{CollisionDetectionMode::Discrete, true},
                                           TunnelCase{CollisionDetectionMode::Continuous, false},
                                           TunnelCase{CollisionDetectionMode::ContinuousDynamic, false},
                                           TunnelCase{CollisionDetectionMode::ContinuousSpeculative, false}));

}  // namespace
}  // namespace zv
