/*
 * Checks which contact and trigger messages objects get, in what order, and with what data. A
 * ContactLog is put on the objects of interest before the steps run, writes down each callback,
 * and is then read by kind or by first entry. Further tests change layers, colliders or whole
 * objects while contacts exist, some of them from inside a callback, and check that the messages
 * and the simulation follow. Falling balls are the usual way to make a contact.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace zv {
namespace {

using test::ContactLog;

class ContactTest : public test::PhysicsTest {};

TEST_F(ContactTest, BeginStayEndForABallDroppedOnTheGround) {
    auto* groundLog = Ground()->AddComponent<ContactLog>();
    Rigidbody* ball = Ball("Ball", {0, 3, 0});
    auto* log = ball->GetGameObject()->AddComponent<ContactLog>();
    Steps(60);
    EXPECT_EQ(log->Count("enter"), 1);
    // Stay is repeated while the ball lies on the ground, whereas enter comes once for the whole
    // contact.
    EXPECT_GT(log->Count("stay"), 5);
    EXPECT_EQ(log->Count("exit"), 0);
    EXPECT_EQ(groundLog->Count("enter"), 1);
    EXPECT_EQ(log->entries.front().what, "enter") << "begin comes first";
    EXPECT_EQ(log->entries.front().other, "Ground");
    // Setting the position lifts the ball off without a bounce. Two steps give the world time to
    // notice that the contact is gone and to tell both sides.
    ball->GetTransform()->SetPosition({0, 10, 0});
    Steps(2);
    EXPECT_EQ(log->Count("exit"), 1);
    EXPECT_EQ(groundLog->Count("exit"), 1);
}

TEST_F(ContactTest, ImpactSpeedIsTakenBeforeTheSolverStopsTheBall) {
    Ground();
    const float height = 5;
    // The centre starts one radius higher, so the underside falls exactly the given height.
    Rigidbody* ball = Ball("Ball", {0, 0.5f + height, 0});
    auto* log = ball->GetGameObject()->AddComponent<ContactLog>();
    Steps(80);
    const ContactLog::Entry* enter = log->First("enter");
    ASSERT_NE(enter, nullptr);
    // The speed after a free fall: the root of 2 * 9.81 * 5, about 9.9.
    const float expected = std::sqrt(2 * 9.81f * height);
    // Within one step of gravity of the exact impact speed.
    EXPECT_NEAR(enter->relativeVelocity.Magnitude(), expected, 9.81f * kStep * 2);
    // The velocity is that of the other object minus one's own: 0 - (-9.9) = +9.9.
    EXPECT_GT(enter->relativeVelocity.y, 0) << "the ground comes up at the ball";
    ASSERT_FALSE(enter->contacts.empty());
    EXPECT_NEAR(enter->contacts[0].normal.y, 1, 1e-3f) << "out of the ground, towards the ball";
    EXPECT_NEAR(enter->contacts[0].point.y, 0, 0.3f);
    EXPECT_NEAR(ball->Velocity().y, 0, 0.1f) << "and the ball has stopped since";
}

TEST_F(ContactTest, EachSideSeesTheOtherWithNormalsAndVelocityMirrored) {
    auto* groundLog = Ground()->AddComponent<ContactLog>();
    Rigidbody* ball = Ball("Ball", {0, 2, 0});
    auto* log = ball->GetGameObject()->AddComponent<ContactLog>();
    Steps(40);
    const ContactLog::Entry* a = log->First("enter");
    const ContactLog::Entry* b = groundLog->First("enter");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(b->other, "Ball");
    // Compared exactly: the two sides must get the same values with the sign turned, not two
    // separate measurements.
    EXPECT_EQ(a->relativeVelocity, -b->relativeVelocity);
    ASSERT_EQ(a->contacts.size(), b->contacts.size());
    EXPECT_EQ(a->contacts[0].normal, -b->contacts[0].normal);
    // For the receiver, thisCollider is its own collider and not that of the ball.
    EXPECT_EQ(b->contacts[0].thisCollider->GetGameObject()->Name(), "Ground");
}

TEST_F(ContactTest, FastSweptPartsReportTheirImpactSpeed) {
    Ground();
    Rigidbody* part = Ball("Hand", {0, 3, 0}, 0.1f);
    // Sweeps the small part along its path, so that it meets the ground even when one step would
    // carry it to the other side.
    part->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
    part->SetVelocity({0, -100, 0});
    auto* log = part->GetGameObject()->AddComponent<ContactLog>();
    Steps(10);
    ASSERT_GE(log->Count("enter"), 1);
    // The start speed is 100, so 95 leaves some room but rules out a speed taken after the part
    // was stopped.
    EXPECT_GT(log->First("enter")->relativeVelocity.Magnitude(), 95)
        << "the damage a fast part takes comes from this";
    EXPECT_GT(part->Position().y, 0) << "and it did not pass through";
}

TEST_F(ContactTest, CallbacksGoToTheColliderObjectAndToItsBodyObject) {
    Ground();
    GameObject* body = GameObject::Create("Body");
    body->GetTransform()->SetPosition({0, 1, 0});
    auto* rb = body->AddComponent<Rigidbody>();
    GameObject* foot = GameObject::Create("Foot", body->GetTransform());
    foot->GetTransform()->SetLocalPosition({0, -0.5f, 0});
    // The collider sits on the child alone. Its underside starts at 1 - 0.5 - 0.25 = 0.25, so the
    // foot lands and the body object, with no collider, hears of it through its Rigidbody.
    foot->AddComponent<SphereCollider>()->SetRadius(0.25f);
    auto* bodyLog = body->AddComponent<ContactLog>();
    auto* footLog = foot->AddComponent<ContactLog>();
    Steps(40);
    EXPECT_EQ(footLog->Count("enter"), 1);
    EXPECT_EQ(bodyLog->Count("enter"), 1);
    EXPECT_EQ(foot->GetComponent<SphereCollider>()->AttachedRigidbody(), rb);
}

TEST_F(ContactTest, KinematicAndStaticTouchingReportNothing) {
    auto* groundLog = Ground()->AddComponent<ContactLog>();
    // The box is 1 high and centred at 0.4, so it reaches 0.1 into the ground. There is an
    // overlap, yet neither side may get a message.
    Rigidbody* platform = Box("Platform", {0, 0.4f, 0});
    platform->isKinematic = true;
    auto* log = platform->GetGameObject()->AddComponent<ContactLog>();
    Steps(5);
    EXPECT_TRUE(log->entries.empty());
    EXPECT_TRUE(groundLog->entries.empty());
}

TEST_F(ContactTest, TriggersReportEnterStayExitAndPushNothing) {
    GameObject* zone = StaticBox("Zone", {0, 0, 0}, {4, 2, 4});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Rigidbody* ball = Ball("Ball", {0, 3, 0});
    auto* log = ball->GetGameObject()->AddComponent<ContactLog>();
    // The zone spans y from -1 to 1 and the ball starts above it, so the fall takes it in and out
    // again within these steps.
    Steps(60);
    EXPECT_LT(ball->Position().y, -3) << "fell straight through";
    EXPECT_EQ(zoneLog->Count("trigger-enter"), 1);
    EXPECT_GT(zoneLog->Count("trigger-stay"), 2);
    EXPECT_EQ(zoneLog->Count("trigger-exit"), 1);
    EXPECT_EQ(log->Count("trigger-enter"), 1);
    EXPECT_EQ(log->First("trigger-enter")->other, "Zone");
    // A trigger sends its own kind of message and never the one for a solid contact.
    EXPECT_EQ(log->Count("enter"), 0);
}

TEST_F(ContactTest, KinematicBodyTriggersAStaticZone) {
    GameObject* zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Rigidbody* rb = Box("Mover", {-5, 0, 0}, {0.5f, 0.5f, 0.5f});
    rb->isKinematic = true;
    // 40 moves of 0.25 take the body from -5 to 5. It overlaps the zone between about -1.25 and
    // 1.25, so it enters and leaves once. A step follows each move so that the world sees the
    // places in between.
    for (int i = 0; i < 40; ++i) {
        rb->MovePosition(rb->Position() + Vector3{0.25f, 0, 0});
        Steps(1);
    }
    EXPECT_EQ(zoneLog->Count("trigger-enter"), 1);
    EXPECT_EQ(zoneLog->Count("trigger-exit"), 1);
}

TEST_F(ContactTest, TriggerOnABodyMovesWithIt) {
    StaticBox("Wall", {5, 0, 0}, {1, 4, 4})->AddComponent<ContactLog>();
    Rigidbody* rb = Ball("Probe", {0, 0, 0});
    // Without gravity the probe flies level and keeps the sensor at the height of the wall.
    rb->useGravity = false;
    GameObject* sensor = GameObject::Create("Sensor", rb->GetTransform());
    sensor->GetTransform()->SetLocalPosition({1, 0, 0});
    sensor->AddComponent<SphereCollider>()->SetIsTrigger(true);
    // The log is on the body object while the trigger is on its child, so the message has to reach
    // the body too.
    auto* log = rb->GetGameObject()->AddComponent<ContactLog>();
    rb->SetVelocity({5, 0, 0});
    Steps(36);  // the sensor reaches the wall before the ball does
    ASSERT_GE(log->Count("trigger-enter"), 1);
    EXPECT_EQ(log->First("trigger-enter")->other, "Wall");
}

TEST_F(ContactTest, IgnoredLayersPassThroughEachOther) {
    GameObject* ground = Ground();
    ground->SetLayer(9);
    Rigidbody* ghost = Ball("Ghost", {0, 1, 0});
    ghost->GetGameObject()->SetLayer(8);
    Rigidbody* solid = Ball("Solid", {3, 1, 0});
    Physics::IgnoreLayerCollision(8, 9);
    // The order of the two layers does not matter.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    Steps(60);
    EXPECT_LT(ghost->Position().y, -1);
    EXPECT_NEAR(solid->Position().y, 0.5f, 0.05f);
    // Changed back while they overlap: they collide again.
    Physics::IgnoreLayerCollision(8, 9, false);
    // Put back 0.05 deep in the ground with its falling speed removed, so that only a renewed
    // collision can lift it to 0.5.
    ghost->GetTransform()->SetPosition({0, 0.45f, 0});
    ghost->SetVelocity({});
    Steps(30);
    EXPECT_NEAR(ghost->Position().y, 0.5f, 0.05f);
}

TEST_F(ContactTest, ChangingAnObjectsLayerAtRunTimeTakesEffect) {
    Ground()->SetLayer(9);
    Physics::IgnoreLayerCollision(8, 9);
    Rigidbody* ball = Ball("Ball", {0, 1, 0});
    // The ball is already falling when its layer changes, so the new layer must reach a body that
    // is in the world.
    Steps(5);
    ball->GetGameObject()->SetLayer(8);
    Steps(80);
    EXPECT_LT(ball->Position().y, -1);
}

TEST_F(ContactTest, DestroyingDuringACallbackIsSafe) {
    Ground();
    // The three balls start at the same height and land in the same step, so contacts of B and C
    // can still be waiting when B's callback destroys both.
    Rigidbody* a = Ball("A", {0, 2, 0});
    Rigidbody* b = Ball("B", {3, 2, 0});
    Rigidbody* c = Ball("C", {6, 2, 0});
    auto* logA = a->GetGameObject()->AddComponent<ContactLog>();
    auto* logB = b->GetGameObject()->AddComponent<ContactLog>();
    // A Ref turns false once its object is destroyed, which makes it fit to hold here where a
    // plain pointer would be left dangling.
    Ref<GameObject> ga(a->GetGameObject()), gb(b->GetGameObject()), gc(c->GetGameObject());
    logA->onEvent = [](ContactLog& self, const std::string& what) {
        // Destroy is the ordinary way; the case of B is harder, as DestroyImmediate removes
        // objects in the middle of the callback.
        if (what == "enter") Object::Destroy(self.GetGameObject());
    };
    logB->onEvent = [gc](ContactLog& self, const std::string& what) {
        if (what != "enter") return;
        // C may already be gone, so the Ref is asked first.
        if (GameObject* other = gc.Get()) Object::DestroyImmediate(other);
        // Comes last, because self must not be used after its object is destroyed.
        Object::DestroyImmediate(self.GetGameObject());
    };
    Steps(60);
    EXPECT_FALSE(ga);
    EXPECT_FALSE(gb);
    EXPECT_FALSE(gc);
    Rigidbody* d = Ball("D", {0, 2, 0});
    Steps(60);
    EXPECT_NEAR(d->Position().y, 0.5f, 0.05f) << "the world goes on";
}

TEST_F(ContactTest, DisablingAColliderEndsItsContacts) {
    GameObject* ground = Ground();
    Rigidbody* ball = Ball("Ball", {0, 0.6f, 0});
    auto* log = ball->GetGameObject()->AddComponent<ContactLog>();
    Steps(20);
    EXPECT_EQ(log->Count("enter"), 1);
    ground->GetComponent<BoxCollider>()->SetEnabled(false);
    // The ball has not moved away, so the exit comes from the collider leaving the world. After
    // that nothing holds the ball and it falls.
    Steps(2);
    EXPECT_EQ(log->Count("exit"), 1);
    Steps(30);
    EXPECT_LT(ball->Position().y, -1);
}

}  // namespace
}  // namespace zv
