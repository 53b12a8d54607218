/*
 * Keeps keys sorted by time and works out the value between them. Evaluate brings the time into
 * the key range by the wrap modes, finds the two keys around it and passes them to Segment, which
 * holds the value, uses the Hermite formula or searches a weighted Bezier. AddKey and RemoveKey
 * keep the order and refresh the smooth keys around the change, while the constructor and SetKeys
 * sort but take tangents as given. Curves are stored as JSON, and reading stops at the first value
 * that doesn't fit.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Mathf.h"

namespace zv {

namespace {

// The modes are bit flags, so a mode with both bits set answers true for either side.
bool UsesWeight(WeightedMode mode, WeightedMode side) {
    return (static_cast<int>(mode) & static_cast<int>(side)) != 0;
}

// Tangents are slopes per unit of time, so they are scaled by dt to fit `s`, which runs from 0 to
// 1. With values 0 and 10, dt 2 and both slopes 5, s = 0.25 gives 1.40625 + 1.5625 - 0.46875 =
// 2.5, a point on the straight line.
float Hermite(const Keyframe& a, const Keyframe& b, float s, float dt) {
    const float m0 = a.outTangent * dt;
    const float m1 = b.inTangent * dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * m0 +
           (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * m1;
}

// A cubic Bezier whose handles reach `w0` and `1 - w1` of the way along time: find the curve
// parameter at time share `s`, then its value.
float WeightedBezier(const Keyframe& a, const Keyframe& b, float s, float dt, float w0, float w1) {
    // In double: where both handles reach far, x(u) is flat in the middle and a float
    // search would miss the parameter.
    const double h0 = Mathf::Clamp01(w0);
    // A weight is measured from its own key, so w1 = 0.25 puts the second handle at 0.75 of the
    // segment. The clamp keeps x(u) from turning back, which the search below relies on.
    const double h1 = 1.0 - Mathf::Clamp01(w1);
    // The time share reached at parameter u; the first end point lies at 0, so its term drops out.
    // With h0 = 1/3 and h1 = 2/3 this comes to u itself.
    const auto x = [&](double u) {
        const double v = 1.0 - u;
        return 3.0 * v * v * u * h0 + 3.0 * v * u * u * h1 + u * u * u;
    };
    // x(u) rises monotonically from 0 to 1 with handles inside the segment.
    double lo = 0.0, hi = 1.0;
    // Sixty halvings narrow the interval to 2^-60, finer than doubles near 1 can tell apart, so
    // the loop needs no tolerance or early exit.
    for (int i = 0; i < 60; ++i) {
        const double mid = 0.5 * (lo + hi);
        if (x(mid) < s)
            lo = mid;
        else
            hi = mid;
    }
    const double u = 0.5 * (lo + hi);
    // A handle's value is its key's value moved along the tangent: value 0, w0 0.5, dt 2 and slope
    // 3 give 3. The second handle lies before its key, hence the minus below.
    const double p1 = a.value + static_cast<double>(w0) * dt * a.outTangent;
    const double p2 = b.value - static_cast<double>(w1) * dt * b.inTangent;
    const double v = 1.0 - u;
    return static_cast<float>(v * v * v * a.value + 3.0 * v * v * u * p1 + 3.0 * v * u * u * p2 +
                              u * u * u * b.value);
}

float Segment(const Keyframe& a, const Keyframe& b, float time) {
    const float dt = b.time - a.time;
    // Guards the division below; of two keys at one time the later one counts.
    if (dt <= 0.0f) return b.value;
    // An infinite tangent on either side holds the earlier value: a step.
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    // Both tangents are finite from here on. An infinite one would meet a zero factor at s = 0 and
    // turn the result into NaN.
    const float s = Mathf::Clamp01((time - a.time) / dt);
    const bool outWeighted = UsesWeight(a.weightedMode, WeightedMode::Out);
    const bool inWeighted = UsesWeight(b.weightedMode, WeightedMode::In);
    if (!outWeighted && !inWeighted) return Hermite(a, b, s, dt);
    // One weighted side is enough to need the Bezier; the other side then takes the default
    // weight.
    const float w0 = outWeighted ? a.outWeight : Keyframe::kDefaultWeight;
    const float w1 = inWeighted ? b.inWeight : Keyframe::kDefaultWeight;
    // With both weights at the default the closed formula is used, which saves the search.
    if (w0 == Keyframe::kDefaultWeight && w1 == Keyframe::kDefaultWeight) return Hermite(a, b, s, dt);
    return WeightedBezier(a, b, s, dt, w0, w1);
}

// JSON has no number for infinity and the library would write null, so the infinite tangents of
// step keys are stored as text that ReadFloat takes back.
Json TangentJson(float v) {
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
}

// `out` is written only on success; on failure `why` names the key. The two infinity strings are
// accepted only where `allowInfinite` is set, which FromJson does for tangents alone.
bool ReadFloat(const Json& j, const char* key, float& out, bool allowInfinite, std::string& why) {
    auto it = j.find(key);
    if (it == j.end()) {
        why = std::string("missing ") + key;
        return false;
    }
    if (it->is_number()) {
        const double d = it->get<double>();
        // The range is checked before the cast: 1e39 is a valid double but too large for a float.
        if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
            why = std::string(key) + " out of range";
            return false;
        }
        out = static_cast<float>(d);
        return true;
    }
    if (allowInfinite && it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        if (s == "Infinity" || s == "-Infinity") {
            out = s[0] == '-' ? -std::numeric_limits<float>::infinity()
                              : std::numeric_limits<float>::infinity();
            return true;
        }
    }
    why = std::string(key) + " is not a number";
    return false;
}

bool ReadWrap(const Json& j, const char* key, WrapMode& out, std::string& why) {
    auto it = j.find(key);
    if (it == j.end()) return true;  // the default
    // Only JSON integers pass, so 1.0 is refused just as a string is.
    if (!it->is_number_integer() || !IsValidWrapMode(it->get<int>())) {
        why = std::string(key) + " is not a wrap mode";
        return false;
    }
    out = static_cast<WrapMode>(it->get<int>());
    return true;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : _keys(std::move(keys)) {
    Sort();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // One key is enough for an empty span, and the slope below would divide by zero.
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    // The slope also holds when the ends come in reverse: (0, 0) to (2, 10) and (2, 10) to (0, 0)
    // both give 5, and the constructor sorts the keys.
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, value)});
    return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
    // No tangents are set here, so the shape between the keys rests on those Keyframe's
    // two-argument constructor gives.
    return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

void AnimationCurve::Sort() {
    // Stable, so keys at the same time stay in the order given. Evaluate at that very time starts
    // from the last of them.
    std::stable_sort(_keys.begin(), _keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

// Needs at least one key. With keys from 1 to 3, time 4.5 is 3.5 past the start: Loop maps it to 1
// + 1.5 = 2.5, PingPong to 1 + 0.5 = 1.5. Modes other than these two hold the nearest end, as does
// a curve of zero length.
float AnimationCurve::Wrap(float time) const {
    const float start = _keys.front().time;
    const float end = _keys.back().time;
    const float length = end - start;
    if (time < start) {
        if (length > 0.0f && preWrapMode == WrapMode::Loop)
            return start + Mathf::Repeat(time - start, length);
        if (length > 0.0f && preWrapMode == WrapMode::PingPong)
            return start + Mathf::PingPong(time - start, length);
        return start;
    }
    // The end itself is not wrapped, so a looping curve still gives its last key's value there and
    // not the first.
    if (time > end) {
        if (length > 0.0f && postWrapMode == WrapMode::Loop)
            return start + Mathf::Repeat(time - start, length);
        if (length > 0.0f && postWrapMode == WrapMode::PingPong)
            return start + Mathf::PingPong(time - start, length);
        return end;
    }
    return time;
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    // Comparisons with NaN are false, so the search below would return end() and `*next` would
    // read past the keys.
    if (_keys.size() == 1 || std::isnan(time)) return _keys.front().value;
    time = Wrap(time);
    if (time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;
    // The two returns above leave a time strictly inside the range, so `next` is neither the first
    // key nor end(). A time exactly on a key makes that key the left one, which is where a step
    // takes its new value.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                       [](float t, const Keyframe& k) { return t < k.time; });
    return Segment(*(next - 1), *next, time);
}

int AnimationCurve::AddKey(float time, float value) {
    Keyframe k(time, value);
    // A smooth key has its tangents worked out from its neighbours, now and whenever AddKey or
    // RemoveKey changes them.
    k.smooth = true;
    return AddKey(k);
}

int AnimationCurve::AddKey(const Keyframe& key) {
    if (std::isnan(key.time)) return -1;
    const auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                                     [](const Keyframe& k, float t) { return k.time < t; });
    // Two keys at one time are refused here, and the curve stays as it was.
    if (at != _keys.end() && at->time == key.time) return -1;
    const int index = static_cast<int>(at - _keys.begin());
    _keys.insert(at, key);
    // A smooth slope spans the keys on both sides, so the neighbours change too. Adding (1, 6)
    // between (0, 0) and (2, 4), all smooth, gives slopes 6, 2 and -2.
    RefreshSmooth(index - 1);
    RefreshSmooth(index);
    RefreshSmooth(index + 1);
    return index;
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    if (index < 0 || index >= Length()) return -1;
    const Keyframe old = _keys[static_cast<size_t>(index)];
    // Taken out first, so that a changed key with the same time isn't refused as its own
    // duplicate. The index returned can differ from the one passed in, as the key may move past
    // others.
    RemoveKey(index);
    const int added = AddKey(key);
    if (added < 0) AddKey(old);
    return added;
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= Length()) return;
    _keys.erase(_keys.begin() + index);
    // After the erase, index - 1 and index are the two keys that have become neighbours.
    RefreshSmooth(index - 1);
    RefreshSmooth(index);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    _keys = std::move(keys);
    Sort();
}

void AnimationCurve::SmoothTangents(int index) {
    if (index < 0 || index >= Length()) return;
    const size_t i = static_cast<size_t>(index);
    float slope = 0.0f;
    if (_keys.size() > 1) {
        // An end key stands in for its missing neighbour, which makes the slope one-sided there. A
        // lone key, or neighbours at one time, gives a slope of 0.
        const Keyframe& prev = _keys[i > 0 ? i - 1 : i];
        const Keyframe& next = _keys[i + 1 < _keys.size() ? i + 1 : i];
        const float dt = next.time - prev.time;
        slope = dt > 0.0f ? (next.value - prev.value) / dt : 0.0f;
    }
    _keys[i].inTangent = slope;
    _keys[i].outTangent = slope;
}

void AnimationCurve::RefreshSmooth(int index) {
    // The range check lets callers pass index - 1 and index + 1 without looking at the ends.
    if (index >= 0 && index < Length() && _keys[static_cast<size_t>(index)].smooth) SmoothTangents(index);
}

// The `smooth` flag is not stored, only the tangents it led to.
Json AnimationCurve::ToJson() const {
    Json keys = Json::array();
    for (const Keyframe& k : _keys) {
        keys.push_back({{"time", k.time},
                        {"value", k.value},
                        {"inTangent", TangentJson(k.inTangent)},
                        {"outTangent", TangentJson(k.outTangent)},
                        {"inWeight", k.inWeight},
                        {"outWeight", k.outWeight},
                        {"weightedMode", static_cast<int>(k.weightedMode)}});
    }
    return {{"preWrapMode", static_cast<int>(preWrapMode)},
            {"postWrapMode", static_cast<int>(postWrapMode)},
            {"keys", std::move(keys)}};
}

std::string AnimationCurve::ToText() const {
    return ToJson().dump();
}

std::optional<AnimationCurve> AnimationCurve::FromJson(const Json& json, std::string* error) {
    std::string why;
    // The caller may pass no error string. The curve is built in a local, so a failure hands back
    // nothing half read.
    const auto fail = [&](std::string reason) -> std::optional<AnimationCurve> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    if (!json.is_object()) return fail("a curve is an object");
    AnimationCurve curve;
    if (!ReadWrap(json, "preWrapMode", curve.preWrapMode, why)) return fail(why);
    if (!ReadWrap(json, "postWrapMode", curve.postWrapMode, why)) return fail(why);
    auto keys = json.find("keys");
    if (keys == json.end() || !keys->is_array()) return fail("a curve needs an array of keys");
    // Checked before the reserve, so an oversized array is refused before memory is set aside for
    // it.
    if (keys->size() > kMaxStoredKeys) return fail("too many keys");
    curve._keys.reserve(keys->size());
    for (const Json& k : *keys) {
        if (!k.is_object()) return fail("a key is an object");
        Keyframe key;
        if (!ReadFloat(k, "time", key.time, false, why) || !ReadFloat(k, "value", key.value, false, why) ||
            !ReadFloat(k, "inTangent", key.inTangent, true, why) ||
            !ReadFloat(k, "outTangent", key.outTangent, true, why)) {
            return fail(why);
        }
        // Weights and their mode may be absent and then keep Keyframe's defaults, but one that is
        // present must be valid. The four values above are required.
        if (k.contains("inWeight") && !ReadFloat(k, "inWeight", key.inWeight, false, why)) return fail(why);
        if (k.contains("outWeight") && !ReadFloat(k, "outWeight", key.outWeight, false, why))
            return fail(why);
        if (auto m = k.find("weightedMode"); m != k.end()) {
            if (!m->is_number_integer() || m->get<int>() < 0 || m->get<int>() > 3)
                return fail("bad weighted mode");
            key.weightedMode = static_cast<WeightedMode>(m->get<int>());
        }
        curve._keys.push_back(key);
    }
    // Stored keys may come in any order. ReadFloat let only finite times through, so the
    // comparison is sound.
    curve.Sort();
    return curve;
}

std::optional<AnimationCurve> AnimationCurve::FromText(std::string_view text, std::string* error) {
    // The last argument turns exceptions off; bad text comes back as a discarded value, tested
    // next.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        if (error) *error = "not valid JSON";
        return std::nullopt;
    }
    return FromJson(json, error);
}

}  // namespace zv
