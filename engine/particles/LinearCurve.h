#pragma once
// A number along a particle's life, 0 to 1: keys joined by straight lines, held before the
// first and after the last. No keys: 1. In templates: [[time, value], ...].
#include <vector>

#include "engine/core/FieldTraits.h"

namespace zv {

struct LinearCurve {
    struct Key {
        float time;
        float value;
    };
    std::vector<Key> keys;  // by time

    bool Empty() const { return keys.empty(); }
    float Evaluate(float t) const;
};

template <>
struct FieldTraits<LinearCurve> {
    static void Read(LinearCurve& v, const Json& j, FieldContext& c);
    static Json Write(const LinearCurve& v, FieldContext& c);
};

}  // namespace zv
