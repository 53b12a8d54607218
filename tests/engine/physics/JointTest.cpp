/*
 * Steps small scenes of one or two bodies and checks hinge, fixed and spring joints by their
 * numbers: angles, speeds, positions and carried loads. Typically a test makes its bodies with the
 * PhysicsTest helpers, adds a joint to one of them, sets the joint's fields, and lets Steps run
 * frames before it reads the result. A joint given no connectedBody holds its body to the world.
 * Hinge angles, limits, targets and motor speeds are in degrees, while the bodies' angular
 * velocities are in radians per second. Joints that may break are watched through a Ref, which
 * turns false once the joint is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/SpringJoint.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace zv {
namespace {

using test::ContactLog;

class JointTest : public test::PhysicsTest {
  protected:
    // A rod of mass 1 hanging from a hinge to the world at its top end (the origin).
    HingeJoint* Pendulum(float length = 2) {
        // The centre sits half a length below the origin and the anchor half a length above the
        // centre, so the two cancel: for length 2, -1 + 1 = 0.
        Rigidbody* rod = Box("Rod", {0, -length / 2, 0}, {0.2f, length, 0.2f});
        auto* hinge = rod->GetGameObject()->AddComponent<HingeJoint>();
        hinge->anchor = {0, length / 2, 0};
        return hinge;
    }
};

TEST_F(JointTest, HingeToTheWorldKeepsItsAnchorAndReportsItsAngle) {
    HingeJoint* hinge = Pendulum();
    Rigidbody* rod = hinge->Body();
    rod->SetAngularVelocity({0, 0, 3});
    float maxStretch = 0;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        // (0, 1, 0) is the anchor of the default rod of length 2, so its distance from the origin
        // is the joint's stretch. Another length would need another point here.
        const Vector3 top = rod->GetTransform()->TransformPoint({0, 1, 0});
        maxStretch = std::max(maxStretch, top.Magnitude());
        const float geometric = rod->GetTransform()->EulerAngles().z;
        // DeltaAngle compares across the wrap: an Euler angle of 350 and a hinge angle of -10
        // differ by 0.
        EXPECT_NEAR(std::fabs(Mathf::DeltaAngle(geometric, hinge->Angle())), 0, 0.01f);
    }
    EXPECT_LT(maxStretch, 0.02f);
    EXPECT_NEAR(hinge->Velocity(), rod->AngularVelocity().z * Mathf::Rad2Deg, 1e-3f);
}

TEST_F(JointTest, LimitsHoldTheAngleInRange) {
    HingeJoint* hinge = Pendulum();
    hinge->useLimits = true;
    hinge->limits = {-30, 20};
    hinge->Body()->SetAngularVelocity({0, 0, 8});
    // Both start at the rest angle of 0 and only widen from there.
    float lo = 0, hi = 0;
    for (int i = 0; i < 200; ++i) {
        Steps(1);
        lo = std::min(lo, hinge->Angle());
        hi = std::max(hi, hinge->Angle());
    }
    // Near 20 from both sides: the swing has to reach the upper limit as well as stop there. The
    // lower check is one-sided, since the swing back need not get as far as -30.
    EXPECT_NEAR(hi, 20, 1.5f);
    EXPECT_GT(lo, -31.5f);
}

TEST_F(JointTest, MotorDrivesToItsTargetInDegreesPerSecond) {
    Rigidbody* wheel = Ball("Wheel", {0, 0, 0});
    // With gravity and drag off and the hinge at the ball's centre, only the motor changes the
    // spin.
    wheel->useGravity = false;
    wheel->angularDrag = 0;
    auto* hinge = wheel->GetGameObject()->AddComponent<HingeJoint>();
    hinge->useMotor = true;
    // Target speed, greatest torque, free spin. A torque of 1000 on a moment of 0.1 could add 200
    // rad/s in one step, so the target of about -1.57 rad/s is well within reach.
    hinge->motor = {-90, 1000, false};
    Steps(10);
    EXPECT_NEAR(hinge->Velocity(), -90, 0.5f);
    EXPECT_NEAR(wheel->AngularVelocity().z, -90 * Mathf::Deg2Rad, 0.01f);
}

TEST_F(JointTest, WeakMotorSpeedsUpByItsTorque) {
    Rigidbody* wheel = Ball("Wheel", {0, 0, 0});  // moment 0.4 m r^2 = 0.1
    wheel->useGravity = false;
    wheel->angularDrag = 0;
    auto* hinge = wheel->GetGameObject()->AddComponent<HingeJoint>();
    hinge->useMotor = true;
    // The target of -9000 degrees (about -157 rad/s) is far out of reach for a torque of 1, so the
    // torque decides the speed: 1 * 0.02 / 0.1 = 0.2 rad/s after one step.
    hinge->motor = {-9000, 1, false};
    Steps(1);
    EXPECT_NEAR(wheel->AngularVelocity().z, -1 * kStep / 0.1f, 2e-3f);
}

struct SpinCase {
    bool freeSpin;
    float expectedDegrees;
};
class FreeSpinTest : public test::PhysicsTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(FreeSpinTest, AFreeSpinningMotorNeverBrakes) {
    Rigidbody* wheel = Ball("Wheel", {0, 0, 0});
    wheel->useGravity = false;
    wheel->angularDrag = 0;
    auto* hinge = wheel->GetGameObject()->AddComponent<HingeJoint>();
    hinge->useMotor = true;
    // The wheel starts at 360 degrees per second, above the target of 90. With free spin it keeps
    // its 360; without it the motor brakes it down to 90.
    hinge->motor = {90, 1000, GetParam().freeSpin};
    wheel->SetAngularVelocity({0, 0, 360 * Mathf::Deg2Rad});
    Steps(10);
    EXPECT_NEAR(hinge->Velocity(), GetParam().expectedDegrees, 1);
}

INSTANTIATE_TEST_SUITE_P(Spin, FreeSpinTest, ::testing::Values(SpinCase{true, 360}, SpinCase{false, 90}));

struct SpringCase {
    float spring, damper, mass;
};
class HingeSpringTest : public test::PhysicsTest, public ::testing::WithParamInterface<SpringCase> {};

TEST_P(HingeSpringTest, SpringSettlesAtItsTargetAndStaysStable) {
    const SpringCase& c = GetParam();
    Rigidbody* limb = Box("Limb", {0.5f, 0, 0}, {1, 0.2f, 0.2f}, c.mass);
    limb->useGravity = false;
    auto* hinge = limb->GetGameObject()->AddComponent<HingeJoint>();
    // Puts the hinge at the limb's left end, the origin, so the limb lies along x at angle 0 and
    // has to turn 45 degrees to its target.
    hinge->anchor = {-0.5f, 0, 0};
    hinge->useSpring = true;
    hinge->spring = {c.spring, c.damper, 45};
    float peak = 0;
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        // Has to come before the max: std::max(peak, NaN) returns peak, so a NaN would otherwise
        // leave no trace in it.
        ASSERT_FALSE(std::isnan(hinge->Angle()));
        peak = std::max(peak, std::fabs(hinge->Angle()));
    }
    // 400 steps are 8 s, and the case with damper 0 has to settle in that time too.
    EXPECT_NEAR(hinge->Angle(), 45, 1);
    // An undamped spring released at 0 with its target at 45 swings as far as 90, so 95 allows the
    // full overshoot and little more.
    EXPECT_LT(peak, 95) << "no blow-up, even for springs too stiff for the step";
}

INSTANTIATE_TEST_SUITE_P(Springs, HingeSpringTest,
                         ::testing::Values(SpringCase{50, 5, 1}, SpringCase{720, 3, 0.1f},
                                           SpringCase{200, 0, 1}, SpringCase{100000, 10, 0.05f}));

TEST_F(JointTest, ADamperAloneBrakesASpinningWheel) {
    Rigidbody* wheel = Ball("Wheel", {0, 0, 0});
    wheel->useGravity = false;
    wheel->angularDrag = 0;
    auto* hinge = wheel->GetGameObject()->AddComponent<HingeJoint>();
    wheel->SetAngularVelocity({0, 0, 6});
    Steps(5);
    EXPECT_NEAR(wheel->AngularVelocity().z, 6, 1e-3f) << "a free hinge lets it spin";
    hinge->useSpring = true;
    // With a stiffness of 0 the target exerts no pull, which leaves the damper as the only thing
    // that slows the wheel.
    hinge->spring = {0, 20, 0};
    Steps(20);
    EXPECT_LT(std::fabs(wheel->AngularVelocity().z), 0.05f);
}

TEST_F(JointTest, JoinedBodiesCollideOnlyWhenTheJointSaysSo) {
    for (bool collide : {false, true}) {
        // Destroys the old engine before the new one is built. The assignment alone would
        // construct the second while the first still lived.
        engine.reset();
        engine = std::make_unique<Engine>();
        Rigidbody* a = Box("A", {0, 0, 0});
        a->isKinematic = true;
        // The boxes are 1 wide with centres 0.9 apart, so they overlap by 0.1 and touch from the
        // start unless the joint keeps them from colliding.
        Rigidbody* b = Box("B", {0.9f, 0, 0});
        b->useGravity = false;
        auto* joint = b->GetGameObject()->AddComponent<HingeJoint>();
        joint->connectedBody = a;
        joint->anchor = {-0.45f, 0, 0};
        joint->enableCollision = collide;
        auto* log = b->GetGameObject()->AddComponent<ContactLog>();
        Steps(3);
        EXPECT_EQ(log->Count("enter") > 0, collide) << collide;
    }
}

TEST_F(JointTest, SpringTargetIsRelativeToTheRestPose) {
    GameObject* root = GameObject::Create("Root");
    Rigidbody* upper = Box("Upper", {0, 0, 0}, {0.2f, 1, 0.2f});
    upper->isKinematic = true;
    Rigidbody* lower = Box("Lower", {0, -1, 0}, {0.2f, 1, 0.2f});
    lower->useGravity = false;
    upper->GetTransform()->SetParent(root->GetTransform());
    lower->GetTransform()->SetParent(root->GetTransform());
    auto* hinge = lower->GetGameObject()->AddComponent<HingeJoint>();
    hinge->connectedBody = upper;
    // The top of the lower box, at y = -1 + 0.5 = -0.5, which is also the bottom of the upper one.
    hinge->anchor = {0, 0.5f, 0};
    Steps(1);
    EXPECT_NEAR(hinge->Angle(), 0, 1e-3f);
    // Turning everything keeps the relative angle.
    root->GetTransform()->SetEulerAngles({0, 0, 90});
    Steps(1);
    EXPECT_NEAR(hinge->Angle(), 0, 0.1f);
    hinge->useSpring = true;
    hinge->spring = {200, 10, -60};
    Steps(200);
    EXPECT_NEAR(hinge->Angle(), -60, 1);
    // The root's 90 degrees plus the hinge's -60 give 30 in the world.
    EXPECT_NEAR(lower->GetTransform()->EulerAngles().z, 30, 1.5f);
}

TEST_F(JointTest, FixedJointHoldsTwoBodiesTogetherThroughAFall) {
    Ground();
    Rigidbody* a = Box("A", {0, 3, 0});
    Rigidbody* b = Box("B", {1.05f, 3.2f, 0});
    auto* fixed = b->GetGameObject()->AddComponent<FixedJoint>();
    fixed->connectedBody = a;
    // The spin loads the joint during the fall as well as at the landing.
    a->SetAngularVelocity({0, 0, 2});
    Steps(150);
    // Measured in A's own space, so where the pair comes to rest and how it is turned don't
    // matter; B has to be at its starting offset of (1.05, 0.2).
    const Vector3 rel = a->GetTransform()->InverseTransformPoint(b->Position());
    EXPECT_NEAR(rel.x, 1.05f, 0.03f);
    EXPECT_NEAR(rel.y, 0.2f, 0.03f);
    EXPECT_NEAR(Mathf::DeltaAngle(a->GetTransform()->EulerAngles().z, b->GetTransform()->EulerAngles().z), 0,
                1.0f);
}

TEST_F(JointTest, FixedJointToTheWorldHoldsAgainstGravity) {
    Rigidbody* rb = Box("Hung", {0, 5, 0});
    rb->GetGameObject()->AddComponent<FixedJoint>();
    // 2 s of free fall would drop the box by about 19.6 units.
    Steps(100);
    EXPECT_NEAR(rb->Position().y, 5, 0.01f);
    EXPECT_NEAR(rb->GetTransform()->EulerAngles().z, 0, 0.1f);
}

TEST_F(JointTest, SpringJointStretchesByWeightOverStiffness) {
    Rigidbody* rb = Ball("Weight", {0, 0, 0});
    auto* spring = rb->GetGameObject()->AddComponent<SpringJoint>();
    spring->spring = 98.1f;
    // The damper lets the bouncing die out within the 8 s, so that the rest position can be read:
    // 9.81 / 98.1 = 0.1 below the start.
    spring->damper = 5;
    Steps(400);
    EXPECT_NEAR(rb->Position().y, -0.1f, 0.005f);  // m g / k
}

struct BreakCase {
    float breakForce;
    bool breaks;
};
class BreakForceTest : public test::PhysicsTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(BreakForceTest, JointBreaksWhenItCarriesMoreThanItsBreakForce) {
    Rigidbody* rb = Box("Hung", {0, 5, 0});  // weight 9.81
    auto* joint = rb->GetGameObject()->AddComponent<FixedJoint>();
    joint->breakForce = GetParam().breakForce;
    auto* log = rb->GetGameObject()->AddComponent<ContactLog>();
    // Taken before the steps, because the raw joint pointer must not be used once a break has
    // destroyed the joint.
    Ref<FixedJoint> alive(joint);
    Steps(20);
    EXPECT_EQ(log->Count("break"), GetParam().breaks ? 1 : 0);
    EXPECT_EQ(static_cast<bool>(alive), !GetParam().breaks);
    if (GetParam().breaks) {
        EXPECT_GT(log->First("break")->force, GetParam().breakForce);
        // The callback reports the load that was carried, about 9.81, and not the threshold of 5.
        EXPECT_NEAR(log->First("break")->force, 9.81f, 1.0f);
        EXPECT_LT(rb->Position().y, 4.9f) << "it fell once free";
    } else {
        EXPECT_NEAR(alive->CurrentForce().y, 9.81f, 0.1f);
    }
}

// One threshold lies below the weight of 9.81 and one above it.
INSTANTIATE_TEST_SUITE_P(Force, BreakForceTest, ::testing::Values(BreakCase{5, true}, BreakCase{12, false}));

TEST_F(JointTest, BreakTorqueIsMeasuredAboutTheAnchor) {
    // A beam of weight 9.81 held at one end carries a torque of 9.81 * 1 there.
    auto make = [&](float x, float breakTorque) {
        // The beam runs from x to x + 2 and is held at x, which puts its centre of mass 1 away
        // from the anchor. Beams made at 0 and 10 don't touch.
        Rigidbody* beam = Box("Beam", {x + 1, 5, 0}, {2, 0.2f, 0.2f});
        auto* joint = beam->GetGameObject()->AddComponent<FixedJoint>();
        joint->anchor = {-1, 0, 0};
        joint->breakTorque = breakTorque;
        return Ref<FixedJoint>(joint);
    };
    Ref<FixedJoint> weak = make(0, 8);
    Ref<FixedJoint> strong = make(10, 12);
    Steps(10);
    // 9.81 lies between the two break torques, 8 and 12, so only the first joint gives way.
    EXPECT_FALSE(weak);
    ASSERT_TRUE(strong);
    EXPECT_NEAR(std::fabs(strong->CurrentTorque().z), 9.81f, 0.3f);
}

TEST_F(JointTest, DestroyingTheConnectedBodyLeavesAnInertJoint) {
    Rigidbody* a = Box("A", {0, 5, 0});
    a->isKinematic = true;
    // Leaves a gap of 0.1 between the boxes, from 4.4 to 4.5; the anchor at 3.9 + 0.55 = 4.45 is
    // in its middle.
    Rigidbody* b = Box("B", {0, 3.9f, 0});
    auto* hinge = b->GetGameObject()->AddComponent<HingeJoint>();
    hinge->connectedBody = a;
    hinge->anchor = {0, 0.55f, 0};
    Steps(10);
    EXPECT_NEAR(b->Position().y, 3.9f, 0.05f);
    Object::Destroy(a->GetGameObject());
    Steps(30);
    EXPECT_FALSE(hinge->connectedBody);
    // 30 steps are 0.6 s, in which a free body falls about 1.8, from 3.9 to about 2.1.
    EXPECT_LT(b->Position().y, 3.0f) << "nothing holds it any more";
}

TEST_F(JointTest, DestroyingTheBodyOfAJointInItsBreakCallbackIsSafe) {
    Rigidbody* rb = Box("Hung", {0, 5, 0});
    auto* joint = rb->GetGameObject()->AddComponent<FixedJoint>();
    // Far below the weight of 9.81, so the joint breaks within the few steps.
    joint->breakForce = 1;
    auto* log = rb->GetGameObject()->AddComponent<ContactLog>();
    Ref<GameObject> go(rb->GetGameObject());
    log->onEvent = [](ContactLog& self, const std::string& what) {
        // Destroys the object that owns the joint, the log and this very handler while the break
        // is still being reported.
        if (what == "break") Object::DestroyImmediate(self.GetGameObject());
    };
    Steps(5);
    EXPECT_FALSE(go);
}

TEST_F(JointTest, AJointAddsABodyWhenItsObjectHasNone) {
    GameObject* go = GameObject::Create("Arrow");
    go->AddComponent<BoxCollider>();
    auto* joint = go->AddComponent<FixedJoint>();
    EXPECT_NE(joint->Body(), nullptr);
    // The collider was there before the body and still has to be attached to the one the joint
    // adds.
    EXPECT_EQ(go->GetComponent<BoxCollider>()->AttachedRigidbody(), joint->Body());
}

TEST_F(JointTest, TemplatesConnectBodiesByPathAndKeepTheirRestPose) {
    // The hinge on "lower" names its sibling "upper" by path. "lower" gives no
    // collisionDetectionMode, which is why Discrete is expected for it below.
    const Json doll = Json::parse(R"({
        "name": "Doll",
        "children": [
            {"name": "upper", "position": [0, 0, 0],
             "components": [{"type": "BoxCollider", "size": [0.2, 1, 0.2]},
                            {"type": "Rigidbody", "isKinematic": true, "collisionDetectionMode": "ContinuousDynamic"}]},
            {"name": "lower", "position": [0, -1, 0],
             "components": [{"type": "CapsuleCollider", "radius": 0.1, "height": 1},
                            {"type": "Rigidbody", "mass": 0.5, "constraints": ["FreezePositionZ", "FreezeRotationX", "FreezeRotationY"]},
                            {"type": "HingeJoint", "connectedBody": "upper", "anchor": [0, 0.5, 0],
                             "useLimits": true, "limits": {"min": -10, "max": 10},
                             "useSpring": true, "spring": {"spring": 30, "damper": 1, "targetPosition": 0},
                             "breakForce": 100000}]}
        ]})");
    GameObject* root = ObjectTree::Build(doll, nullptr, "test doll");
    ASSERT_NE(root, nullptr);
    auto* hinge = root->GetTransform()->Find("lower")->GetGameObject()->GetComponent<HingeJoint>();
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->connectedBody.Get(),
              root->GetTransform()->Find("upper")->GetGameObject()->GetComponent<Rigidbody>());
    EXPECT_EQ(hinge->limits.max, 10);
    EXPECT_EQ(hinge->spring.spring, 30);
    EXPECT_EQ(hinge->Body()->mass, 0.5f);
    EXPECT_EQ(hinge->Body()->collisionDetectionMode, CollisionDetectionMode::Discrete);
    EXPECT_EQ(hinge->connectedBody->collisionDetectionMode, CollisionDetectionMode::ContinuousDynamic);
    // The three constraints named in the template add up to FreezePlanar.
    EXPECT_EQ(hinge->Body()->constraints, RigidbodyConstraints::FreezePlanar);
    // Posed before the first step: the rest pose is still the template's, so the limits pull back.
    hinge->GetTransform()->SetEulerAngles({0, 0, 40});
    // A single step, so that the angle is caught between the posed 40 and the limit of 10.
    Steps(1);
    EXPECT_GT(hinge->Angle(), 15) << "measured from the template's pose, not the posed one";
    EXPECT_LT(hinge->Angle(), 39) << "and the limit is pulling it back";
    Steps(100);
    EXPECT_LT(std::fabs(hinge->Angle()), 11);
}

}  // namespace
}  // namespace zv
