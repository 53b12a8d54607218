/*
 * Samples a number from time-ordered keys and converts the keys to and from JSON; Evaluate depends
 * on the order that Read's sort sets up.
 */
#include "engine/particles/LinearCurve.h"

#include <algorithm>

#include "engine/core/Mathf.h"

namespace zv {

float LinearCurve::Evaluate(float t) const {
    // 1 leaves a product unchanged, so an empty curve has no effect when used as a factor.
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            // The fraction is above 0 and at most 1 here, so no clamp is needed. Keys (0, 2) and
            // (0.5, 4) give 3 at t = 0.25.
            return Mathf::LerpUnclamped(a.value, b.value, span > 0 ? (t - a.time) / span : 1.0f);
        }
    }
    return keys.back().value;
}

void FieldTraits<LinearCurve>::Read(LinearCurve& v, const Json& j, FieldContext&) {
    if (!j.is_array()) throw FieldError("expected [[time, value], ...]");
    v.keys.clear();
    for (const Json& k : j) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number()) {
            throw FieldError("expected [time, value]");
        }
        v.keys.push_back({k[0].get<float>(), k[1].get<float>()});
    }
    // Keys that share a time stay in written order, which makes a jump between their values.
    std::stable_sort(v.keys.begin(), v.keys.end(),
                     [](const auto& a, const auto& b) { return a.time < b.time; });
}

Json FieldTraits<LinearCurve>::Write(const LinearCurve& v, FieldContext&) {
    Json out = Json::array();
    for (const auto& k : v.keys) out.push_back(Json::array({k.time, k.value}));
    return out;
}

}  // namespace zv
