#include "tools/dolls/Skeleton.h"

#include <stdexcept>

namespace dolls {

namespace {

// Tuned together with the pushes of the game: the push at full power (an impulse of
// 660 along an arrow of 1.1) throws this 8.9 kg doll at about 75 units a second, so the
// first impact breaks bones (damage is 1.5 x the impact speed, bones break above 100);
// the weakest push (55) moves it at about 6, too slow to hurt. Limbs tear under a hard
// impact but hold the eject (50000 on the pelvis for one step); the spine holds a thunder
// strike (100000) too. The joints are weakened by 0.85 when the doll is made.
constexpr float kLimbBreakForce = 25600;
constexpr float kHeadBreakForce = 32000;
constexpr float kSpineBreakForce = 1.0e6f;
constexpr float kBreakTorque = 1.0e6f;

// Springs that the limp doll keeps (and that the bracing and flailing springs replace).
constexpr float kLimbSpring = 12, kLimbDamper = 0.6f;
constexpr float kSpineSpring = 30, kSpineDamper = 1.5f;

}  // namespace

const PartSpec& Skeleton::Part(const std::string& name) const {
    for (const PartSpec& p : parts) {
        if (p.name == name) return p;
    }
    throw std::out_of_range("no part " + name);
}

float Skeleton::TotalMass() const {
    float m = 0;
    for (const PartSpec& p : parts) m += p.mass;
    return m;
}

Skeleton MakeSkeleton(int variant, bool heavy) {
    Skeleton s;
    s.variant = variant;
    // The variants differ only above the neck (a bigger head on a longer neck), so that one
    // set of poses fits every character; heavy characters are broader and heavier.
    s.headHeight = variant == 0 ? 2.075f : (variant == 1 ? 2.3f : 2.6f);
    const float headRadius = variant == 0 ? 0.25f : (variant == 1 ? 0.34f : 0.42f);
    const float bulk = heavy ? 1.2f : 1.0f;

    const float ankle = 0.10f, knee = 0.54f, hip = 1.0f;
    const float pelvis = 1.08f, belly = 1.22f, chest = 1.47f;
    const float chestLength = 0.35f;
    const float shoulder = chest + chestLength - 0.06f;
    const float neck = chest + chestLength;
    const float upperArm = 0.42f, lowerArm = 0.44f;

    auto capsule = [](PartSpec p, float from, float to) {
        p.shape = Shape::Capsule;
        p.colliderCenter = {0, (from + to) * 0.5f};
        p.colliderHeight = std::fabs(to - from) + 2 * p.radius;
        return p;
    };
    auto limb = [&](const char* name, const char* parent, const char* desc, Vec2 joint, float length,
                    float radius, float mass, float lo, float hi, Layer layer) {
        PartSpec p;
        p.name = name;
        p.parent = parent;
        p.desc = desc;
        p.pivot = joint;
        p.joint = joint;
        p.length = length;
        p.radius = radius * bulk;
        p.mass = mass * bulk;
        p.limitMin = lo;
        p.limitMax = hi;
        p.spring = kLimbSpring;
        p.damper = kLimbDamper;
        p.breakForce = kLimbBreakForce;
        p.breakTorque = kBreakTorque;
        p.layer = layer;
        return capsule(p, -p.radius * 0.5f, -length + p.radius * 0.5f);
    };

    PartSpec spine1;
    spine1.name = "spine1";
    spine1.desc = "Spine";
    spine1.pivot = {0, pelvis};
    spine1.joint = spine1.pivot;
    spine1.radius = 0.14f * bulk;
    spine1.mass = 14.4f * bulk;
    spine1.layer = Layer::Body;
    s.parts.push_back(capsule(spine1, -0.04f, 0.04f));

    PartSpec spine2;
    spine2.name = "spine2";
    spine2.parent = "spine1";
    spine2.desc = "Spine";
    spine2.pivot = {0, belly};
    spine2.joint = spine2.pivot;
    spine2.length = chest - belly;
    spine2.radius = 0.14f * bulk;
    spine2.mass = 10.4f * bulk;
    spine2.limitMin = -45;
    spine2.limitMax = 20;
    spine2.spring = kSpineSpring;
    spine2.damper = kSpineDamper;
    spine2.breakForce = kSpineBreakForce;
    spine2.breakTorque = kBreakTorque;
    s.parts.push_back(capsule(spine2, 0.06f, spine2.length - 0.06f));

    PartSpec spine3 = spine2;
    spine3.name = "spine3";
    spine3.parent = "spine2";
    spine3.pivot = {0, chest};
    spine3.joint = spine3.pivot;
    spine3.length = chestLength;
    spine3.radius = 0.16f * bulk;
    spine3.mass = 12.8f * bulk;
    s.parts.push_back(capsule(spine3, 0.08f, chestLength - 0.1f));

    PartSpec head;
    head.name = "head";
    head.parent = "spine3";
    head.desc = "Head";
    head.damageMultiplier = 1.5f;
    head.pivot = {0.05f, s.headHeight};
    head.joint = {0, neck};
    head.radius = headRadius;
    head.mass = 8.0f * (headRadius / 0.25f);
    head.shape = Shape::Sphere;
    head.limitMin = -50;
    head.limitMax = 40;
    head.spring = kSpineSpring;
    head.damper = kSpineDamper;
    head.breakForce = kHeadBreakForce;
    head.breakTorque = kBreakTorque;
    head.layer = Layer::Head;
    head.guard = true;
    head.swept = true;
    s.parts.push_back(head);

    // Arms: the far (left) one behind the body, the near (right) one in front.
    for (const bool left : {true, false}) {
        const Layer layer = left ? Layer::Far : Layer::Near;
        const std::string side = left ? "L" : "R";
        PartSpec upper = limb(left ? "armLU" : "armRU", "spine3", "Arm", {0, shoulder}, upperArm, 0.075f,
                              3.2f, -80, 175, layer);
        PartSpec lower = limb(left ? "armLL" : "armRL", upper.name.c_str(), "Arm", {0, shoulder - upperArm},
                              lowerArm, 0.068f, 2.56f, 0, 150, layer);
        lower.swept = true;
        s.parts.push_back(upper);
        s.parts.push_back(lower);
    }
    // Legs and feet.
    for (const bool left : {true, false}) {
        const Layer layer = left ? Layer::Far : Layer::Near;
        PartSpec upper = limb(left ? "legLU" : "legRU", "spine1", "Leg", {0, hip}, hip - knee, 0.095f, 5.6f,
                              -50, 140, layer);
        PartSpec lower = limb(left ? "legLL" : "legRL", upper.name.c_str(), "Leg", {0, knee}, knee - ankle,
                              0.085f, 4.16f, -150, 0, layer);
        PartSpec foot = limb(left ? "footL" : "footR", lower.name.c_str(), "Leg", {0, ankle}, 0.1f, 0.05f,
                             1.6f, -35, 35, layer);
        foot.shape = Shape::Box;
        foot.colliderCenter = {0.07f, -0.05f};
        foot.boxSize = {0.32f, 0.1f};
        foot.swept = true;
        s.parts.push_back(upper);
        s.parts.push_back(lower);
        s.parts.push_back(foot);
    }
    return s;
}

}  // namespace dolls
