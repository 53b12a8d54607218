#pragma once
// A value drawn between two bounds for each particle (both equal: a constant).
// In templates: a number, or [min, max].
#include "engine/core/FieldTraits.h"
#include "engine/core/Random.h"

namespace zv {

struct MinMax {
    float min = 0, max = 0;

    constexpr MinMax() = default;
    constexpr MinMax(float constant) : min(constant), max(constant) {}
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}

    // The constant of a constant value; the upper bound of a range.
    constexpr float Value() const { return max; }
    constexpr bool IsConstant() const { return min == max; }
    float Draw(Rng& rng) const { return IsConstant() ? min : rng.Range(min, max); }
    constexpr MinMax operator*(float s) const { return {min * s, max * s}; }
    constexpr bool operator==(const MinMax&) const = default;
};

template <>
struct FieldTraits<MinMax> {
    static void Read(MinMax& v, const Json& j, FieldContext&) {
        if (j.is_number()) {
            v = MinMax(j.get<float>());
        } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
            v = MinMax(j[0].get<float>(), j[1].get<float>());
        } else {
            throw FieldError("expected a number or [min, max]");
        }
    }
    static Json Write(const MinMax& v, FieldContext&) {
        if (v.IsConstant()) return v.min;
        return Json::array({v.min, v.max});
    }
};

}  // namespace zv
