// A doll-like chain of fourteen bodies on a slope and stairs: the same scene steps to the same
// poses every time, and the doll's pushes (up to a thunder strike) keep it whole.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace zv {
namespace {

// One body of the doll and the hinge to its parent. Positions and anchors share the space of the
// unrotated doll, and BuildDoll turns the anchor into the part's own space. Angles are in degrees
// from the standing pose.
struct PartLayout {
    const char* name;
    const char* parent;
    Vector3 position;  // of the part's centre, doll standing at the origin
    int shape;         // 0 box, 1 sphere, 2 capsule along y
    Vector3 size;      // box size, or (radius, height)
    float mass;
    Vector3 anchor;  // joint point, world
    float minAngle, maxAngle;
};

// A parent has to come before its children, because BuildDoll looks it up among the parts already
// made. The first entry has no parent and gets no hinge. The limits of left and right limbs mirror
// each other, such as -150 to 60 and -60 to 150.
const PartLayout kParts[] = {
    {"spine1", nullptr, {0, 0, 0}, 0, {0.5f, 0.5f, 0.4f}, 3, {}, 0, 0},
    {"spine2", "spine1", {0, 0.5f, 0}, 0, {0.5f, 0.5f, 0.4f}, 3, {0, 0.25f, 0}, -20, 30},
    {"spine3", "spine2", {0, 1.0f, 0}, 0, {0.55f, 0.5f, 0.4f}, 3, {0, 0.75f, 0}, -20, 30},
    {"head", "spine3", {0, 1.55f, 0}, 1, {0.25f, 0, 0}, 1.5f, {0, 1.28f, 0}, -40, 40},
    {"armLU", "spine3", {-0.42f, 0.95f, 0}, 2, {0.1f, 0.6f, 0}, 0.8f, {-0.42f, 1.2f, 0}, -150, 60},
    {"armLL", "armLU", {-0.42f, 0.35f, 0}, 2, {0.09f, 0.6f, 0}, 0.6f, {-0.42f, 0.65f, 0}, 0, 140},
    {"armRU", "spine3", {0.42f, 0.95f, 0}, 2, {0.1f, 0.6f, 0}, 0.8f, {0.42f, 1.2f, 0}, -60, 150},
    {"armRL", "armRU", {0.42f, 0.35f, 0}, 2, {0.09f, 0.6f, 0}, 0.6f, {0.42f, 0.65f, 0}, -140, 0},
    {"legLU", "spine1", {-0.14f, -0.6f, 0}, 2, {0.12f, 0.7f, 0}, 1.5f, {-0.14f, -0.25f, 0}, -100, 30},
    {"legLL", "legLU", {-0.14f, -1.3f, 0}, 2, {0.11f, 0.7f, 0}, 1.2f, {-0.14f, -0.95f, 0}, -5, 130},
    {"legRU", "spine1", {0.14f, -0.6f, 0}, 2, {0.12f, 0.7f, 0}, 1.5f, {0.14f, -0.25f, 0}, -30, 100},
    {"legRL", "legRU", {0.14f, -1.3f, 0}, 2, {0.11f, 0.7f, 0}, 1.2f, {0.14f, -0.95f, 0}, -130, 5},
    {"footL", "legLL", {-0.22f, -1.7f, 0}, 0, {0.3f, 0.1f, 0.3f}, 0.4f, {-0.14f, -1.65f, 0}, -30, 30},
    {"footR", "legRL", {0.22f, -1.7f, 0}, 0, {0.3f, 0.1f, 0.3f}, 0.4f, {0.14f, -1.65f, 0}, -30, 30},
};

class RagdollTest : public test::PhysicsTest {
  protected:
    void BuildLevel() {
        // Tilted down towards +x, where it leads to the stairs.
        StaticBox("Slope", {-6, 2, 0}, {12, 1, 4}, -20);
        for (int i = 0; i < 6; ++i) {
            // Each step is 1 further on and 0.5 lower than the last, with tops from 0 down to
            // -2.5.
            StaticBox("Step" + std::to_string(i), {1.5f + i * 1.0f, -0.5f - i * 0.5f, 0}, {1, 1, 4});
        }
        // Its top is at -9 + 5 = -4, and it runs from x = -500 to 1500 so that hard pushes don't
        // carry the doll past its end.
        StaticBox("Floor", {500, -9, 0}, {2000, 10, 4});
    }
    // The doll with its parts as children of a root, as the game flattens it.
    std::map<std::string, Rigidbody*> BuildDoll(const Vector3& at, float angle = 0, int layer = 0,
                                                float massScale = 1) {
        std::map<std::string, Rigidbody*> parts;
        GameObject* root = GameObject::Create("Doll");
        // The parts are laid out unrotated with the root still at the origin, as in the table; the
        // doll is moved into place only at the end.
        for (const PartLayout& p : kParts) {
            GameObject* go = GameObject::Create(p.name, root->GetTransform());
            go->SetLayer(layer);
            go->GetTransform()->SetLocalPosition(p.position);
            switch (p.shape) {
                case 0:
                    go->AddComponent<BoxCollider>()->SetSize(p.size);
                    break;
                case 1:
                    go->AddComponent<SphereCollider>()->SetRadius(p.size.x);
                    break;
                default: {
                    auto* c = go->AddComponent<CapsuleCollider>();
                    c->SetRadius(p.size.x);
                    c->SetHeight(p.size.y);
                }
            }
            auto* rb = go->AddComponent<Rigidbody>();
            rb->mass = p.mass * massScale;
            rb->collisionDetectionMode = CollisionDetectionMode::ContinuousDynamic;
            go->AddComponent<test::ContactLog>();
            parts[p.name] = rb;
            if (p.parent) {
                auto* hinge = go->AddComponent<HingeJoint>();
                hinge->connectedBody = parts[p.parent];
                // Plain subtraction is enough because the part isn't rotated. For the head it
                // gives 1.28 - 1.55 = -0.27, just below its centre.
                hinge->anchor = p.anchor - p.position;
                hinge->useLimits = true;
                hinge->limits = {p.minAngle, p.maxAngle};
                hinge->useSpring = true;
                // Pulls each joint gently back to angle 0, the standing pose.
                hinge->spring = {40, 2, 0};
            }
        }
        // Moving the root carries the parts along together, so their poses relative to each other,
        // and with them the joint angles, stay as built.
        root->GetTransform()->SetPosition(at);
        root->GetTransform()->SetEulerAngles({0, 0, angle});
        return parts;
    }
    // The largest gap between the two sides of any joint.
    static float WorstStretch(const std::map<std::string, Rigidbody*>& parts) {
        float worst = 0;
        for (const auto& [name, rb] : parts) {
            auto* hinge = rb->GetComponent<HingeJoint>();
            // Passes over the first part, which has no hinge, and joints that have lost their
            // other body.
            if (!hinge || !hinge->connectedBody) continue;
            // The same joint point seen from both bodies. In a perfect joint the two coincide, so
            // their distance is the stretch.
            const Vector3 a = rb->GetTransform()->TransformPoint(hinge->anchor);
            const Vector3 b = hinge->connectedBody->GetTransform()->TransformPoint(hinge->connectedAnchor);
            worst = std::max(worst, Vector3::Distance(a, b));
        }
        return worst;
    }
};

// What one run leaves behind. It holds plain numbers and strings, so it can be compared after the
// run's engine is gone.
struct Snapshot {
    std::vector<float> values;
    std::vector<std::string> events;
};

TEST_F(RagdollTest, SameSceneSameStepsSamePoses) {
    // Two worlds made one after the other from the same description.
    auto runOnce = [this](int steps) {
        Snapshot snap;
        BuildLevel();
        auto parts = BuildDoll({-9, 6.5f, 0}, -20);
        // The fixed seed gives both runs the same parts to push and the same forces.
        Rng rng(1234);
        for (int i = 0; i < steps; ++i) {
            // The upper bound is left out, so the pick is 0 to 13, an index into the fourteen
            // parts.
            const int pick = rng.Range(0, 14);
            auto it = parts.find(kParts[pick].name);
            // Values in braces are evaluated left to right, so x is drawn before y in every run.
            it->second->AddForce({rng.Range(-600.0f, 600.0f), rng.Range(-50.0f, 600.0f), 0});
            if (i == 60) parts["spine1"]->AddForce({10000, 50000, 0});
            Steps(1);
        }
        // Goes through the table and not the map by address or time of creation, so both snapshots
        // list their values in the same order: nine numbers for each part.
        for (const PartLayout& p : kParts) {
            Rigidbody* rb = parts[p.name];
            const Vector3 pos = rb->GetTransform()->Position();
            const Quaternion rot = rb->GetTransform()->Rotation();
            const Vector3 v = rb->Velocity();
            for (float f : {pos.x, pos.y, pos.z, rot.x, rot.y, rot.z, rot.w, v.x, v.y})
                snap.values.push_back(f);
            for (const auto& e : rb->GetComponent<test::ContactLog>()->entries) {
                snap.events.push_back(std::string(p.name) + " " + e.what + " " + e.other);
            }
        }
        return snap;
    };
    const Snapshot first = runOnce(300);
    // The first world has to be gone before the second is made, so that nothing carries over.
    engine.reset();
    engine = std::make_unique<Engine>();
    const Snapshot second = runOnce(300);
    // Stops here if the sizes differ, since the loop indexes both lists by the first one's size.
    ASSERT_EQ(first.values.size(), second.values.size());
    for (size_t i = 0; i < first.values.size(); ++i) {
        EXPECT_EQ(first.values[i], second.values[i]) << "value " << i;  // bit for bit
    }
    EXPECT_EQ(first.events, second.events);
    // Keeps the comparison from passing on a run in which hardly anything touched.
    EXPECT_GT(first.events.size(), 50u);
}

TEST_F(RagdollTest, PushesOfTheGameKeepTheDollWholeAndAboveTheGround) {
    // A doll of human weight (about 60) whose parts do not collide with each other (their
    // own layer ignores itself).
    Physics::IgnoreLayerCollision(8, 8);
    BuildLevel();
    // The masses in the table add up to 19.5, and three times that is 58.5.
    auto parts = BuildDoll({-9, 6.5f, 0}, -20, 8, 3);
    Steps(50);
    // An impulse acts at once, without the step's length. Applied at the upper spine and not at
    // the body's own centre, it also sets the body turning.
    parts["spine1"]->AddForceAtPosition({600, 300, 0}, parts["spine3"]->Position(), ForceMode::Impulse);
    Steps(50);
    parts["spine1"]->AddForce({10000, 50000, 0});  // the eject, for one step
    Steps(30);
    // Over one step of 0.02 s the upward part is an impulse of 2000, about 34 units per second for
    // the whole doll.
    parts["spine1"]->AddForce({30000, 100000, 0});  // a thunder strike
    float worstInFlight = 0;
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        worstInFlight = std::max(worstInFlight, WorstStretch(parts));
        for (const auto& [name, rb] : parts) {
            const Vector3 p = rb->Position();
            // WorstStretch can't show a NaN, because its std::max keeps the old value, so the
            // positions are tested directly.
            ASSERT_FALSE(std::isnan(p.x) || std::isnan(p.y)) << name;
            // The floor's top is at -4; the rest allows for a part's centre sinking in for a
            // moment under a hard hit.
            ASSERT_GT(p.y, -4.3f) << name << " went through the floor at step " << i;
        }
    }
    EXPECT_LT(worstInFlight, 1.5f) << "joints give under a thunder strike, but hold";
    // Another 4 s for the springs and joints to settle before the strict checks.
    Steps(200);
    EXPECT_LT(WorstStretch(parts), 0.05f) << "and close up again";
    for (const PartLayout& p : kParts) {
        auto* hinge = parts[p.name]->GetComponent<HingeJoint>();
        if (!hinge) continue;
        // 5 degrees of slack, as the doll's weight may press a joint a little past its limit.
        EXPECT_GT(hinge->Angle(), p.minAngle - 5) << p.name;
        EXPECT_LT(hinge->Angle(), p.maxAngle + 5) << p.name;
    }
}

TEST_F(RagdollTest, HardLandingsReportTheirImpactSpeed) {
    StaticBox("Floor", {0, -0.5f, 0}, {30, 1, 4});
    auto parts = BuildDoll({0, 10, 0});
    // The feet start about 8.25 above the floor and land after about 1.3 s; 120 steps are 2.4 s.
    Steps(120);
    float fastest = 0;
    for (const auto& [name, rb] : parts) {
        for (const auto& e : rb->GetComponent<test::ContactLog>()->entries) {
            // Only first contacts with the floor count; parts that knock against each other are
            // left out.
            if (e.what == "enter" && e.other == "Floor")
                fastest = std::max(fastest, e.relativeVelocity.Magnitude());
        }
    }
    // Fallen about 8 units: about 12.5 units per second.
    EXPECT_GT(fastest, 11.0f);
    EXPECT_LT(fastest, 14.0f);
}

}  // namespace
}  // namespace zv
