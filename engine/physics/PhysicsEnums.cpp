/*
 * Turns numbers and names from JSON into the physics enums. ReadNamedEnum does the work for all
 * four Read methods, each with its own name table, and the result is cast straight to the enum, so
 * table values have to equal the enum's members. The Write methods store numbers, which is why
 * Read takes these as well.
 */
#include "engine/physics/PhysicsEnums.h"

#include <iterator>
#include <string>

namespace zv {

namespace detail {
// Integers are returned without a look at the table, which lets through combined axes such as 24
// that have no name. Names must match exactly, including case. A fraction, list or object ends in
// the last throw.
int ReadNamedEnum(const Json& j, const EnumName* names, size_t count, const char* what) {
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (size_t i = 0; i < count; ++i) {
            if (names[i].name == s) return names[i].value;
        }
        throw FieldError(std::string("not a ") + what + ": " + s);
    }
    throw FieldError(std::string("expected a ") + what);
}
}  // namespace detail

namespace {
constexpr detail::EnumName kForceModes[] = {
    {"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5}};
constexpr detail::EnumName kConstraints[] = {{"None", 0},
                                             {"FreezePositionX", 2},
                                             {"FreezePositionY", 4},
                                             {"FreezePositionZ", 8},
                                             {"FreezeRotationX", 16},
                                             {"FreezeRotationY", 32},
                                             {"FreezeRotationZ", 64},
                                             {"FreezePosition", 14},
                                             {"FreezeRotation", 112},
                                             {"FreezeAll", 126},
                                             {"FreezePlanar", 56}};
constexpr detail::EnumName kInterpolation[] = {{"None", 0}, {"Interpolate", 1}, {"Extrapolate", 2}};
constexpr detail::EnumName kDetection[] = {
    {"Discrete", 0}, {"Continuous", 1}, {"ContinuousDynamic", 2}, {"ContinuousSpeculative", 3}};
}  // namespace

void FieldTraits<ForceMode>::Read(ForceMode& v, const Json& j, FieldContext&) {
    v = static_cast<ForceMode>(detail::ReadNamedEnum(j, kForceModes, std::size(kForceModes), "force mode"));
}

void FieldTraits<RigidbodyConstraints>::Read(RigidbodyConstraints& v, const Json& j, FieldContext&) {
    // ["FreezePositionX", "FreezeRotation"] gives 2 | 112 = 114, and an empty list gives None.
    // Entries may be numbers too. The bits are gathered apart from v, so a bad entry throws before
    // v is touched.
    if (j.is_array()) {
        int bits = 0;
        for (const Json& e : j)
            bits |= detail::ReadNamedEnum(e, kConstraints, std::size(kConstraints), "constraint");
        v = static_cast<RigidbodyConstraints>(bits);
        return;
    }
    v = static_cast<RigidbodyConstraints>(
        detail::ReadNamedEnum(j, kConstraints, std::size(kConstraints), "constraint"));
}

void FieldTraits<RigidbodyInterpolation>::Read(RigidbodyInterpolation& v, const Json& j, FieldContext&) {
    v = static_cast<RigidbodyInterpolation>(
        detail::ReadNamedEnum(j, kInterpolation, std::size(kInterpolation), "interpolation"));
}

void FieldTraits<CollisionDetectionMode>::Read(CollisionDetectionMode& v, const Json& j, FieldContext&) {
    v = static_cast<CollisionDetectionMode>(
        detail::ReadNamedEnum(j, kDetection, std::size(kDetection), "collision detection mode"));
}

}  // namespace zv
