/*
 * Checks how colliders of different shapes get their size, place and owning body, and that changes
 * at run time reach the physics world. Most tests build a small scene with the fixture's helpers,
 * run fixed steps until things settle, and compare resting heights, since a body on the ground at
 * y = 0 rests at a height set by its shape. Others ask the world directly with an overlap sphere
 * of radius 0, which serves as a test of one point.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace zv {
namespace {

class ColliderTest : public test::PhysicsTest {};

TEST_F(ColliderTest, ABoxComesToRestOnTheGroundAtItsHalfHeight) {
    Ground();
    Rigidbody* rb = Box("Crate", {0, 3, 0}, {1, 2, 1});
    Steps(120);
    // Half of the height 2, as the box is centred on its object.
    EXPECT_NEAR(rb->Position().y, 1, 0.02f);
    EXPECT_NEAR(rb->Velocity().Magnitude(), 0, 0.05f);
}

TEST_F(ColliderTest, ScaleOfTheObjectScalesItsShapes) {
    Ground();
    Rigidbody* ball = Ball("Ball", {0, 3, 0});
    ball->GetTransform()->SetLocalScale({2, 2, 2});
    Steps(120);
    // A ball of radius 0.5 scaled by 2 has radius 1, and its centre rests that far above the
    // ground.
    EXPECT_NEAR(ball->Position().y, 1, 0.02f);
    // Scaled again at run time: the shape follows.
    ball->GetTransform()->SetLocalScale({4, 4, 4});
    Steps(120);
    EXPECT_NEAR(ball->Position().y, 2, 0.03f);
}

TEST_F(ColliderTest, SizeChangedAtRunTimeTakesEffect) {
    Ground();
    Rigidbody* rb = Box("Crate", {0, 0.5f, 0});
    Steps(30);
    // The new height of 3 puts the lower part in the ground, so the crate is lifted from 0.5 to
    // 1.5.
    rb->GetComponent<BoxCollider>()->SetSize({1, 3, 1});
    Steps(120);
    EXPECT_NEAR(rb->Position().y, 1.5f, 0.03f);
}

TEST_F(ColliderTest, CollidersOnChildObjectsMoveWithTheBodyAbove) {
    GameObject* car = GameObject::Create("Car");
    auto* rb = car->AddComponent<Rigidbody>();
    GameObject* front = GameObject::Create("Front", car->GetTransform());
    front->GetTransform()->SetLocalPosition({1, 0, 0});
    front->AddComponent<BoxCollider>();
    GameObject* back = GameObject::Create("Back", car->GetTransform());
    back->GetTransform()->SetLocalPosition({-2, 0, 0});
    back->AddComponent<BoxCollider>()->SetSize({2, 1, 1});
    // The children find the body above them at once, without a step.
    EXPECT_EQ(front->GetComponent<BoxCollider>()->AttachedRigidbody(), rb);
    EXPECT_EQ(back->GetComponent<BoxCollider>()->AttachedRigidbody(), rb);
    // Volume-weighted: (1 * 1 + 2 * -2) / 3.
    EXPECT_NEAR(rb->CenterOfMass().x, -1, 1e-4f);
    Ground();
    car->GetTransform()->SetPosition({0, 2, 0});
    Steps(120);
    // Both boxes are 1 high and level with the car, so it rests on them at 0.5 although it has no
    // collider of its own.
    EXPECT_NEAR(car->GetTransform()->Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(front->GetTransform()->Position().x - car->GetTransform()->Position().x, 1, 1e-3f);
}

TEST_F(ColliderTest, MovingAChildColliderReshapesItsBody) {
    GameObject* body = GameObject::Create("Body");
    auto* rb = body->AddComponent<Rigidbody>();
    // Kinematic, so gravity does not move the body and only the moved part can change the results.
    rb->isKinematic = true;
    GameObject* part = GameObject::Create("Part", body->GetTransform());
    part->AddComponent<SphereCollider>()->SetRadius(0.25f);
    Steps(1);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0).size(), 1u);
    part->GetTransform()->SetLocalPosition({3, 0, 0});
    // The step lets the world take over the new place of the part before it is asked again.
    Steps(1);
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0).empty());
    EXPECT_EQ(Physics::OverlapSphere({3, 0, 0}, 0).size(), 1u);
    // The sphere is the body's only shape, so the centre of mass moves along with it.
    EXPECT_NEAR(rb->CenterOfMass().x, 3, 1e-4f);
}

TEST_F(ColliderTest, AddingABodyAboveStaticCollidersTakesThemIn) {
    GameObject* go = GameObject::Create("Arrow");
    go->GetTransform()->SetPosition({0, 5, 0});
    auto* box = go->AddComponent<BoxCollider>();
    Steps(1);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    auto* rb = go->AddComponent<Rigidbody>();
    // The collider that was there first goes over to the new body straight away, and must go back
    // to static when that body is destroyed.
    EXPECT_EQ(box->AttachedRigidbody(), rb);
    Steps(10);
    EXPECT_LT(go->GetTransform()->Position().y, 5);
    Object::Destroy(rb);
    Steps(1);
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    const float y = go->GetTransform()->Position().y;
    Steps(10);
    // Compared exactly, because a static object must not drift at all.
    EXPECT_EQ(go->GetTransform()->Position().y, y) << "static again";
}

TEST_F(ColliderTest, MovedStaticCollidersAreMovedInTheWorld) {
    GameObject* ground = Ground();
    Rigidbody* rb = Ball("Ball", {0, 0.5f, 0});
    Steps(10);
    // The ground is 1 thick, so its top drops to -5 and the ball of radius 0.5 must wake, fall and
    // rest at -4.5.
    ground->GetTransform()->SetPosition({0, -5.5f, 0});
    Steps(60);
    EXPECT_NEAR(rb->Position().y, -4.5f, 0.05f);
}

TEST_F(ColliderTest, CapsuleLiesOnItsSideAlongItsDirection) {
    Ground();
    GameObject* go = GameObject::Create("Log");
    go->GetTransform()->SetPosition({0, 2, 0});
    auto* cap = go->AddComponent<CapsuleCollider>();
    // Direction 0 is the x axis.
    cap->SetDirection(0);
    cap->SetRadius(0.25f);
    cap->SetHeight(3);
    auto* rb = go->AddComponent<Rigidbody>();
    Steps(120);
    EXPECT_NEAR(rb->Position().y, 0.25f, 0.02f);
    const Bounds b = cap->GetBounds();
    // The height includes the round ends: 3 along x in all, and twice the radius across.
    EXPECT_NEAR(b.Size().x, 3, 0.02f);
    EXPECT_NEAR(b.Size().y, 0.5f, 0.02f);
}

TEST_F(ColliderTest, PolygonOutlineIsExtrudedAndNeedNotBeCentred) {
    Ground();
    GameObject* go = GameObject::Create("Wedge");
    go->GetTransform()->SetPosition({0, 3, 0});
    auto* poly = go->AddComponent<PolygonCollider>();
    poly->SetPoints({{0, 0}, {2, 0}, {0, 1}});  // a right triangle, its corner at the pivot
    poly->SetDepth(0.5f);
    auto* rb = go->AddComponent<Rigidbody>();
    // The centre of a triangle is the mean of its corners: (0 + 2 + 0) / 3 and (0 + 0 + 1) / 3. It
    // is given relative to the object, so the start height of 3 does not show.
    EXPECT_NEAR(rb->CenterOfMass().x, 2.0f / 3, 1e-4f);
    EXPECT_NEAR(rb->CenterOfMass().y, 1.0f / 3, 1e-4f);
    Steps(150);
    EXPECT_NEAR(rb->Position().y, 0, 0.03f) << "resting on its long flat side";
    EXPECT_NEAR(poly->GetBounds().Size().z, 0.5f, 1e-3f);
    // The asked point lies 1 beyond the sharp tip at (2, 0, 0). Both go through the transform,
    // because the wedge may have slid or turned a little while landing.
    EXPECT_NEAR(Vector3::Distance(poly->ClosestPoint(go->GetTransform()->TransformPoint({3, 0, 0})),
                                  go->GetTransform()->TransformPoint({2, 0, 0})),
                0, 0.02f);
}

TEST_F(ColliderTest, PolygonPointsThatAreNotConvexUseTheirHull) {
    // Must exist before SetPoints, which writes the message.
    test::LogCapture log;
    GameObject* go = GameObject::Create("Star");
    auto* poly = go->AddComponent<PolygonCollider>();
    // The third point pushes the lower edge up to -0.5 in the middle. The point (0, -0.9) lies in
    // that dent, outside the outline but inside the hull.
    poly->SetPoints({{-1, -1}, {1, -1}, {0, -0.5f}, {1, 1}, {-1, 1}});
    EXPECT_TRUE(log.Contains("convex hull"));
    EXPECT_EQ(Physics::OverlapSphere({0, -0.9f, 0}, 0).size(), 1u) << "the dent is filled";
}

TEST_F(ColliderTest, TriggersAndDisabledCollidersPushNothing) {
    GameObject* ground = Ground();
    Rigidbody* a = Ball("A", {0, 0.6f, 0});
    Steps(20);
    EXPECT_NEAR(a->Position().y, 0.5f, 0.02f);
    ground->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Steps(30);
    EXPECT_LT(a->Position().y, -0.5f);
    ground->GetComponent<BoxCollider>()->SetIsTrigger(false);
    ground->GetComponent<BoxCollider>()->SetEnabled(false);
    // Each ball drops at its own x, so those that have fallen through do not disturb the next.
    Rigidbody* b = Ball("B", {5, 0.6f, 0});
    Steps(30);
    EXPECT_LT(b->Position().y, -0.5f);
    ground->GetComponent<BoxCollider>()->SetEnabled(true);
    Rigidbody* c = Ball("C", {-5, 0.6f, 0});
    Steps(30);
    EXPECT_NEAR(c->Position().y, 0.5f, 0.02f);
}

TEST_F(ColliderTest, DeactivatedObjectsLeaveTheWorldAndComeBack) {
    Ground();
    Rigidbody* rb = Ball("Ball", {0, 5, 0});
    Steps(5);
    rb->GetGameObject()->SetActive(false);
    // The body leaves the world at once, without a step, and its place must then stay exactly the
    // same while inactive.
    EXPECT_TRUE(Physics::OverlapSphere(rb->GetTransform()->Position(), 0).empty());
    const Vector3 p = rb->GetTransform()->Position();
    Steps(20);
    EXPECT_EQ(rb->GetTransform()->Position(), p);
    rb->GetGameObject()->SetActive(true);
    Steps(20);
    EXPECT_LT(rb->GetTransform()->Position().y, p.y);
}

TEST_F(ColliderTest, BoundsAndClosestPointOfATurnedBox) {
    GameObject* go = StaticBox("Tilted", {1, 2, 0}, {2, 2, 2}, 45);
    auto* box = go->GetComponent<BoxCollider>();
    const Bounds b = box->GetBounds();
    // Half the side is 1, and turned by 45 degrees the corner points along x and y, at a distance
    // of the square root of 2, about 1.414.
    EXPECT_NEAR(b.extents.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(b.center.y, 2, 1e-5f);
    EXPECT_EQ(box->ClosestPoint({1, 2, 0}), (Vector3{1, 2, 0})) << "inside: the point itself";
    const Vector3 corner = box->ClosestPoint({1, 10, 0});
    EXPECT_NEAR(corner.y, 2 + std::sqrt(2.0f), 1e-4f);
}

}  // namespace
}  // namespace zv
