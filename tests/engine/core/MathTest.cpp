/*
 * Checks the vector, rotation and scalar helpers with fixed inputs, then the parent and child
 * arithmetic of transforms. The rotation and scalar tests need no engine, while the transform
 * tests create game objects and so run on the engine fixture. Vectors are compared per component
 * with a small tolerance, because the trigonometry leaves rounding residue.
 */
#include <gtest/gtest.h>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "tests/support/TestEngine.h"

namespace zv {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Quaternion, ZRotationTurnsRightIntoUp) {
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::Right(), Vector3::Up());
}

TEST(Quaternion, EulerRoundTripsInZeroTo360) {
    const Vector3 cases[] = {{0, 0, 0}, {0, 0, 270}, {10, 20, 30}, {80, 170, 350}, {0, 90, 0}, {300, 45, 10}};
    for (const Vector3& e : cases) {
        const Quaternion q = Quaternion::Euler(e);
        const Vector3 back = q.EulerAngles();
        // Compares rotations and not angle triples, since different triples can describe the same
        // rotation and the one handed back may differ from the one put in.
        EXPECT_TRUE(Quaternion::Euler(back) == q) << e.x << " " << e.y << " " << e.z;
        EXPECT_GE(back.z, 0.0f);
        EXPECT_LT(back.z, 360.0f);
    }
    EXPECT_NEAR(Quaternion::Euler(0, 0, -90).EulerAngles().z, 270.0f, 1e-3);
}

TEST(Mathf, RoundHalfToEven) {
    // Ties go to the even neighbour, so 1.5 and 2.5 both give 2, while 2.4999 and 3.5001 are no
    // ties and go to the nearest integer.
    const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.4999f, 2}, {3.5001f, 4}};
    for (auto [v, r] : cases) EXPECT_EQ(Mathf::RoundToInt(v), r) << v;
}

TEST(Mathf, AngleHelpers) {
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 360), 359);
    // The value climbs to 2 and turns back, so 3 lies one past the turn and gives 2 - 1 = 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3, 2), 1);
}

using TransformTest = test::EngineTest;

TEST_F(TransformTest, WorldPoseThroughParents) {
    GameObject* p = GameObject::Create("P");
    GameObject* c = GameObject::Create("C", p->GetTransform());
    p->GetTransform()->SetPosition({10, 0, 0});
    p->GetTransform()->SetEulerAngles({0, 0, 90});
    p->GetTransform()->SetLocalScale({2, 2, 2});
    c->GetTransform()->SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns by 90
    // degrees into (0,2,0) and moves by (10,0,0) to (10,2,0).
    ExpectNear(c->GetTransform()->Position(), {10, 2, 0});
    ExpectNear(c->GetTransform()->InverseTransformPoint({10, 2, 0}), {0, 0, 0});
    c->GetTransform()->SetPosition({0, 0, 0});
    ExpectNear(c->GetTransform()->Position(), {0, 0, 0});
    c->GetTransform()->SetParent(nullptr, true);
    ExpectNear(c->GetTransform()->Position(), {0, 0, 0});
    // Keeping the world pose moves the former parent's scale of 2 and turn of 90 degrees into the
    // child's own local values.
    ExpectNear(c->GetTransform()->LocalScale(), {2, 2, 2});
    EXPECT_NEAR(c->GetTransform()->EulerAngles().z, 90, 1e-3);
}

TEST_F(TransformTest, ReparentingWithoutKeepingWorldPose) {
    GameObject* p = GameObject::Create("P");
    p->GetTransform()->SetPosition({5, 5, 0});
    GameObject* c = GameObject::Create("C");
    c->GetTransform()->SetPosition({1, 1, 0});
    c->GetTransform()->SetParent(p->GetTransform(), false);
    // Without keeping the world pose, the old (1,1,0) stays as the local position and is added to
    // the parent's (5,5,0).
    ExpectNear(c->GetTransform()->Position(), {6, 6, 0});
    EXPECT_EQ(c->GetTransform()->GetSiblingIndex(), 0);
    p->GetTransform()->SetParent(c->GetTransform());  // a cycle is refused
    EXPECT_EQ(p->GetTransform()->Parent(), nullptr);
}

}  // namespace
}  // namespace zv
