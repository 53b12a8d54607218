/*
 * Samples a colour from time-ordered keys and converts the keys to and from JSON. Evaluate walks
 * the keys in order and relies on the sort at the end of Read.
 */
#include "engine/particles/ColorGradient.h"

#include <algorithm>

namespace zv {

Color ColorGradient::Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        // The first key not before t ends the segment. With keys at 0.2 and 0.6, t = 0.3 blends
        // 0.1 / 0.4, a quarter of the way.
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return keys.back().color;
}

void FieldTraits<ColorGradient>::Read(ColorGradient& v, const Json& j, FieldContext& c) {
    if (!j.is_array()) throw FieldError("expected [[time, colour], ...]");
    v.keys.clear();
    for (const Json& k : j) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) throw FieldError("expected [time, colour]");
        ColorGradient::Key key{k[0].get<float>(), {}};
        FieldTraits<Color>::Read(key.color, k[1], c);
        v.keys.push_back(key);
    }
    // Stable, so two keys at the same time keep their written order and form a step from the first
    // colour to the second.
    std::stable_sort(v.keys.begin(), v.keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

Json FieldTraits<ColorGradient>::Write(const ColorGradient& v, FieldContext& c) {
    Json out = Json::array();
    for (const auto& k : v.keys) out.push_back(Json::array({k.time, FieldTraits<Color>::Write(k.color, c)}));
    return out;
}

}  // namespace zv
