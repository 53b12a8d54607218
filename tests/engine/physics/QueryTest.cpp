/*
 * Checks the overlap and ray queries of Physics: which colliders they return, in what order, and
 * with what distance, point and normal. Scenes are built with the PhysicsTest helpers and are
 * mostly queried without a step, so the queries themselves have to take in new, moved and disabled
 * colliders. Layer masks and trigger settings are tested with colliders that the shape or ray
 * reaches anyway, which leaves the filter to decide the result.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

namespace zv {
namespace {

class QueryTest : public test::PhysicsTest {};

// Keeps the order of the query, so comparing against a list of names checks the order too.
std::vector<std::string> Names(const std::vector<Collider*>& cs) {
    std::vector<std::string> out;
    for (Collider* c : cs) out.push_back(c->GetGameObject()->Name());
    return out;
}

TEST_F(QueryTest, OverlapSphereListsCollidersInCreationOrderWithTheirBodies) {
    Rigidbody* b = Ball("B", {1, 0, 0});
    StaticBox("A", {-1, 0, 0}, {1, 1, 1});
    Ball("C", {0, 1, 0});
    Ball("Far", {10, 0, 0});
    const std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 0}, 1);
    // Creation order, not name or distance: B was made before A.
    EXPECT_EQ(Names(found), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(found[0]->AttachedRigidbody(), b);
    EXPECT_EQ(found[1]->AttachedRigidbody(), nullptr);
}

TEST_F(QueryTest, RadiusZeroFindsOnlyCollidersContainingTheCentre) {
    StaticBox("Around", {0, 0, 0}, {2, 2, 2});
    Ball("Touching", {0.6f, 0, 0}, 0.5f);  // its surface is 0.1 away
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0)), (std::vector<std::string>{"Around"}));
    // 0.11 just bridges the gap of 0.1 to the ball's surface.
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.11f)),
              (std::vector<std::string>{"Around", "Touching"}));
}

TEST_F(QueryTest, OverlapSphereMasksLayersAndTriggers) {
    // Both boxes surround the origin, so only the layer and the trigger flag tell them apart.
    GameObject* zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* other = StaticBox("Other", {0, 0, 0}, {1, 1, 1});
    other->SetLayer(8);
    EXPECT_EQ(Names(Physics::OverlapSphere({0, 0, 0}, 0.5f, 1 << 8)), (std::vector<std::string>{"Other"}));
    EXPECT_EQ(
        Names(Physics::OverlapSphere({0, 0, 0}, 0.5f, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
        (std::vector<std::string>{"Other"}));
    // Changes the default for calls that don't say how to treat triggers. The explicit Collide in
    // the next query overrides it and finds both boxes again.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 0}, 0.5f).size(), 1u);
    EXPECT_EQ(
        Physics::OverlapSphere({0, 0, 0}, 0.5f, Physics::AllLayers, QueryTriggerInteraction::Collide).size(),
        2u);
}

TEST_F(QueryTest, QueriesSeeTransformsMovedThisFrame) {
    Rigidbody* rb = Ball("Ball", {0, 0, 0});
    rb->isKinematic = true;
    Steps(1);
    // No step follows, so the query has to pick up the new position by itself and forget the one
    // from the last step.
    rb->GetTransform()->SetPosition({20, 0, 0});
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
    EXPECT_EQ(Physics::OverlapSphere({20, 0, 0}, 0.1f).size(), 1u);
    GameObject* added = StaticBox("New", {-20, 0, 0}, {1, 1, 1});
    EXPECT_EQ(Physics::OverlapSphere({-20, 0, 0}, 0).size(), 1u) << "and colliders made this frame";
    added->GetComponent<BoxCollider>()->SetEnabled(false);
    EXPECT_TRUE(Physics::OverlapSphere({-20, 0, 0}, 0).empty());
}

TEST_F(QueryTest, BodiesThatMovedInTheStepAreFoundWhereTheyAre) {
    Rigidbody* rb = Ball("Fast", {0, 0, 0}, 0.2f);
    rb->useGravity = false;
    rb->SetVelocity({100, 0, 0});
    Steps(1);
    // 100 units per second for 0.02 s is 2 units, which is more than the ball's own size.
    EXPECT_EQ(Physics::OverlapSphere({2, 0, 0}, 0.05f).size(), 1u);
}

// One ray against a target at the origin, with the distance and normal it should report.
struct RayCase {
    const char* name;
    int shape;  // 0 box, 1 sphere, 2 capsule along x, 3 polygon (a unit square), 4 rotated box
    Vector3 origin, direction;
    float distance;
    Vector3 normal;
};
class RaycastShapeTest : public test::PhysicsTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastShapeTest, HitsTheSurfaceWithItsNormal) {
    const RayCase& c = GetParam();
    GameObject* go = GameObject::Create("Target");
    switch (c.shape) {
        case 0:
            go->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
            break;
        case 1:
            go->AddComponent<SphereCollider>()->SetRadius(1);
            break;
        case 2: {
            auto* cap = go->AddComponent<CapsuleCollider>();
            cap->SetDirection(0);
            cap->SetRadius(0.5f);
            // The height includes the round caps: the ends are at x = -2 and 2, so a ray from x =
            // 5 travels 3.
            cap->SetHeight(4);
            break;
        }
        case 3:
            // The outline is flat but the collider has depth: the ray along z from -5 hits after
            // 4.5, at z = -0.5.
            go->AddComponent<PolygonCollider>()->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
            break;
        case 4:
            // Turns a corner towards the ray. The corner is at the half diagonal, x = -1.414, and
            // the expected normal is that of the lower left face.
            go->GetTransform()->SetEulerAngles({0, 0, 45});
            go->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
            break;
    }
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.origin, c.direction, hit)) << c.name;
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f) << c.name;
    EXPECT_NEAR(Vector3::Distance(hit.normal, c.normal), 0, 1e-4f) << c.name;
    // The direction is normalized first, so the distance is in world units whatever the length of
    // the direction.
    EXPECT_NEAR(Vector3::Distance(hit.point, c.origin + c.direction.Normalized() * c.distance), 0, 1e-4f);
    EXPECT_EQ(hit.collider->GetGameObject(), go);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.transform, go->GetTransform());
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RaycastShapeTest,
    ::testing::Values(
        RayCase{"box", 0, {-5, 0.5f, 0}, {1, 0, 0}, 4, {-1, 0, 0}},
        RayCase{"sphere", 1, {0, 5, 0}, {0, -1, 0}, 4, {0, 1, 0}},
        RayCase{"capsule end", 2, {5, 0, 0}, {-1, 0, 0}, 3, {1, 0, 0}},
        RayCase{"capsule side", 2, {1, 3, 0}, {0, -1, 0}, 2.5f, {0, 1, 0}},
        RayCase{"polygon", 3, {0.3f, -4, 0}, {0, 1, 0}, 3, {0, -1, 0}},
        RayCase{"polygon face in z", 3, {0, 0, -5}, {0, 0, 1}, 4.5f, {0, 0, -1}},
        RayCase{"rotated box", 4, {-5, 0, 0}, {1, 0, 0}, 5 - 1.41421356f, {-0.70710678f, -0.70710678f, 0}}));

TEST_F(QueryTest, RaycastFindsTheNearestAndRaycastAllEveryOneInOrder) {
    // Made out of order on purpose: RaycastAll has to sort by distance, with the hits at 4.5, 6.5
    // and 9.5.
    StaticBox("Far", {10, 0, 0}, {1, 1, 1});
    StaticBox("Near", {5, 0, 0}, {1, 1, 1});
    Ball("Body", {7, 0, 0})->isKinematic = true;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Near");
    const std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].collider->GetGameObject()->Name(), "Body");
    EXPECT_NE(all[1].rigidbody, nullptr);
    EXPECT_EQ(all[2].collider->GetGameObject()->Name(), "Far");
    // The near face of the first box is at x = 4.5, so a ray of 4.4 stops short of it, while the
    // line to 4.6 ends inside the box.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 4.4f)) << "short of the first";
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {4.6f, 0, 0}));
}

TEST_F(QueryTest, RaysFromInsideAColliderDoNotHitIt) {
    StaticBox("Around", {0, 0, 0}, {2, 2, 2});
    StaticBox("Beyond", {5, 0, 0}, {1, 1, 1});
    RaycastHit hit;
    // The ray starts inside the first box and passes out through its wall without a hit.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Beyond");
}

TEST_F(QueryTest, RaycastMasksLayersAndTriggers) {
    // Three boxes in a row along the ray. Each filter takes away nearer ones, and the nearest that
    // remains is the hit.
    GameObject* zone = StaticBox("Zone", {3, 0, 0}, {1, 1, 1});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject* ignored = StaticBox("IgnoreRaycast", {5, 0, 0}, {1, 1, 1});
    ignored->SetLayer(LayerMask::kIgnoreRaycastLayer);
    GameObject* wall = StaticBox("Wall", {7, 0, 0}, {1, 1, 1});
    wall->SetLayer(8);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Zone");
    // Ignoring triggers drops the zone and the default mask drops the second box, which leaves the
    // wall at 7.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::Infinity, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "Wall") << "Ignore Raycast is not in the default mask";
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit, Physics::Infinity, 1 << LayerMask::kIgnoreRaycastLayer));
    EXPECT_EQ(hit.collider->GetGameObject()->Name(), "IgnoreRaycast");
    // No box is on layer 9, so the ray finds nothing.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, Physics::Infinity, 1 << 9));
    // A mask has one bit per layer: Default is layer 0 and Water layer 4, which gives 1 + 16 = 17.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Water"}), 1 | (1 << 4));
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
}

}  // namespace
}  // namespace zv
