#pragma once
// The doll's fourteen parts as one tuned set: where each stands when the doll stands upright
// (feet on y = 0, facing +x), its joint with its parent, collider, mass, hinge limits and
// springs, and how hard it must be pulled to tear off.
#include <cmath>
#include <string>
#include <vector>

namespace dolls {

struct Vec2 {
    float x = 0, y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2 Rotated(float degrees) const {
        const float r = degrees * 3.14159265f / 180.0f;
        return {x * std::cos(r) - y * std::sin(r), x * std::sin(r) + y * std::cos(r)};
    }
};

enum class Shape { Capsule, Sphere, Box };
// Drawn behind the body (the far side), with it, or in front (the near side).
enum class Layer { Far, Body, Head, Near };

struct PartSpec {
    std::string name;
    std::string parent;  // empty for the root "spine1"
    std::string desc;    // "Head", "Spine", "Arm" or "Leg"
    float damageMultiplier = 1;
    Vec2 pivot;        // the object's origin, standing upright
    Vec2 joint;        // the hinge with the parent
    float length = 0;  // of a limb, from its joint downwards (or up, for the spine)
    float radius = 0;  // drawn and collider thickness
    float mass = 1;
    Shape shape = Shape::Capsule;
    Vec2 colliderCenter;  // local
    float colliderHeight = 0;
    Vec2 boxSize;
    float limitMin = 0, limitMax = 0;
    float spring = 0, damper = 0;
    float breakForce = 0, breakTorque = 0;
    Layer layer = Layer::Body;
    // The small parts that fly fastest are swept against the world between steps; the
    // head also carries the guard against passing through thin things.
    bool swept = false;
    bool guard = false;
};

// The three body variants; the head's height is 2.075, 2.3 or 2.6.
struct Skeleton {
    int variant = 0;
    float headHeight = 2.075f;
    std::vector<PartSpec> parts;
    const PartSpec& Part(const std::string& name) const;
    float TotalMass() const;
};

Skeleton MakeSkeleton(int variant, bool heavy = false);

// The push arrow: its tip touches the back, its tail is this far behind the tip.
constexpr float kArrowLength = 3.73f;
constexpr int kDollLayer = 8;

// Damage is 1.5 x the impact speed: hits count from 20 (about 13 units a second) and bones
// break above 45 (30 a second), which a full push reaches at its first landing and the
// weakest pushes never do.
constexpr int kMinDamage = 20;
constexpr int kDamageToBrake = 45;

}  // namespace dolls
