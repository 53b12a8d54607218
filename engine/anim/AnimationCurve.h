#pragma once
// A float that changes over time along keys joined by cubic segments (Hermite, or Bezier
// where tangents are weighted), continued before and after its keys by wrap modes.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Keyframe.h"
#include "engine/anim/WrapMode.h"
#include "engine/core/FieldTraits.h"

namespace zv {

class AnimationCurve {
  public:
    // Stored curves may hold at most this many keys.
    static constexpr size_t kMaxStoredKeys = 1u << 20;

    AnimationCurve() = default;
    // The keys, put in time order.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1); one key when the times are equal.
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // The same value from t0 to t1.
    static AnimationCurve Constant(float t0, float t1, float value);
    // From (t0, v0) to (t1, v1), flat at both ends.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    // 0 without keys; the key's value with one.
    float Evaluate(float time) const;

    // A key whose tangents follow its neighbours (and the neighbours' too, when they were
    // added this way). Returns its index, or -1 when a key at that time exists already.
    int AddKey(float time, float value);
    // A key with the tangents it carries; its index, or -1 when its time is taken.
    int AddKey(const Keyframe& key);
    // Replaces key `index` (it may move in the order); its new index, or -1.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void SetKeys(std::vector<Keyframe> keys);
    // Gives key `index` the slope from its previous to its next key; an end key takes the
    // slope towards its one neighbour, a lone key is flat.
    void SmoothTangents(int index);

    const std::vector<Keyframe>& Keys() const { return _keys; }
    int Length() const { return static_cast<int>(_keys.size()); }
    const Keyframe& operator[](int index) const { return _keys[static_cast<size_t>(index)]; }
    bool Empty() const { return _keys.empty(); }
    // Time of the first and last keys (0 without keys).
    float StartTime() const { return _keys.empty() ? 0.0f : _keys.front().time; }
    float EndTime() const { return _keys.empty() ? 0.0f : _keys.back().time; }

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

    // Stored form:
    //   {"preWrapMode": 8, "postWrapMode": 8,
    //    "keys": [{"time": 0, "value": 1, "inTangent": 0, "outTangent": 0,
    //              "inWeight": 0.3333, "outWeight": 0.3333, "weightedMode": 0}, ...]}
    // Infinite tangents are written as the texts "Infinity" and "-Infinity".
    Json ToJson() const;
    std::string ToText() const;
    // Nothing (and the reason in `error`) for anything malformed: wrong types, values that
    // are not numbers, unknown modes, too many keys.
    static std::optional<AnimationCurve> FromJson(const Json& json, std::string* error = nullptr);
    static std::optional<AnimationCurve> FromText(std::string_view text, std::string* error = nullptr);

    bool operator==(const AnimationCurve&) const = default;

  private:
    void Sort();
    void RefreshSmooth(int index);
    float Wrap(float time) const;
    std::vector<Keyframe> _keys;
};

}  // namespace zv
