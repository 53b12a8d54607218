#pragma once
// Colour along a particle's life, 0 (born) to 1 (gone): keys blended linearly, held before
// the first and after the last. No keys: white. In templates: [[time, colour], ...].
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FieldTraits.h"

namespace zv {

struct ColorGradient {
    struct Key {
        float time;
        Color color;
    };
    std::vector<Key> keys;  // by time

    bool Empty() const { return keys.empty(); }
    Color Evaluate(float t) const;
};

template <>
struct FieldTraits<ColorGradient> {
    static void Read(ColorGradient& v, const Json& j, FieldContext& c);
    static Json Write(const ColorGradient& v, FieldContext& c);
};

}  // namespace zv
