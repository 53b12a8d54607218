#pragma once
// Small value types of the physics API: force modes, frozen axes, interpolation, collision
// detection and trigger handling in queries. In templates each may be written as a number
// or by name ("ContinuousDynamic"); frozen axes also as a list of names.
#include <string_view>

#include "engine/core/FieldTraits.h"

namespace zv {

// How a force added to a body acts in the next physics step.
enum class ForceMode {
    Force = 0,           // newtons over the step: dv = F dt / m
    Impulse = 1,         // at once: dv = J / m
    VelocityChange = 2,  // at once, mass ignored: dv = v
    Acceleration = 5,    // over the step, mass ignored: dv = a dt
};

// Axes a body may not move along or turn about (world axes).
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
    // The game's plane: no motion along z, no turning about x or y.
    FreezePlanar = 8 | 16 | 32,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// How the drawn pose of a body follows the physics pose between steps.
enum class RigidbodyInterpolation {
    None = 0,         // the pose of the last step
    Interpolate = 1,  // between the last two steps, one step behind
    Extrapolate = 2,  // ahead of the last step by the body's velocity
};

// How a fast body is kept from passing through thin shapes. All continuous modes sweep the
// body's centre (a ball a little smaller than its thinnest part) against static and kinematic
// shapes when it moves more than that in a step, never against other moving bodies; a hit
// becomes a contact the solver respects. They differ only in name, for templates.
enum class CollisionDetectionMode {
    Discrete = 0,
    Continuous = 1,
    ContinuousDynamic = 2,
    ContinuousSpeculative = 3,
};

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction {
    UseGlobal = 0,  // as Physics::QueriesHitTriggers says
    Ignore = 1,
    Collide = 2,
};

namespace detail {
struct EnumName {
    std::string_view name;
    int value;
};
// Reads a number or one of the names; throws FieldError otherwise.
int ReadNamedEnum(const Json& j, const EnumName* names, size_t count, const char* what);
}  // namespace detail

template <>
struct FieldTraits<ForceMode> {
    static void Read(ForceMode& v, const Json& j, FieldContext&);
    static Json Write(const ForceMode& v, FieldContext&) { return static_cast<int>(v); }
};
template <>
struct FieldTraits<RigidbodyConstraints> {
    // A number, a name, or a list of names that are combined.
    static void Read(RigidbodyConstraints& v, const Json& j, FieldContext&);
    static Json Write(const RigidbodyConstraints& v, FieldContext&) { return static_cast<int>(v); }
};
template <>
struct FieldTraits<RigidbodyInterpolation> {
    static void Read(RigidbodyInterpolation& v, const Json& j, FieldContext&);
    static Json Write(const RigidbodyInterpolation& v, FieldContext&) { return static_cast<int>(v); }
};
template <>
struct FieldTraits<CollisionDetectionMode> {
    static void Read(CollisionDetectionMode& v, const Json& j, FieldContext&);
    static Json Write(const CollisionDetectionMode& v, FieldContext&) { return static_cast<int>(v); }
};

}  // namespace zv
