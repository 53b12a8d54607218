/*
 * Holds curves and events, and writes the curves' values at a given time to the objects below a
 * root. Changing the set of curves only marks the grouping as stale; Groups rebuilds it at the
 * next use, joining curves that drive parts of one property, and raises _version so that
 * SampleGroups resets a cache filled for older groups. Sampling finds each group's component,
 * evaluates its curves and hands the values to AnimationBindings. Events are only stored here;
 * sampling doesn't send them.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/anim/AnimationBindings.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace zv {

AnimationClip::AnimationClip(std::string name) {
    SetName(std::move(name));
}

void AnimationClip::SetCurve(std::string path, std::string type, std::string property, AnimationCurve curve) {
    _groupsDirty = true;
    for (CurveBinding& b : _curves) {
        if (b.path == path && b.type == type && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    }
    _curves.push_back({std::move(path), std::move(type), std::move(property), std::move(curve)});
}

void AnimationClip::ClearCurves() {
    _curves.clear();
    _groupsDirty = true;
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // upper_bound gives the place after events of equal time: with events at 0, 1 and 2, another
    // one at 1 goes in just before 2.
    const auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                                     [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(at, std::move(event));
}

float AnimationClip::Length() const {
    float length = 0.0f;
    for (const CurveBinding& b : _curves) {
        if (!b.curve.Empty()) length = std::max(length, b.curve.EndTime());
    }
    // Events are sorted, so the last is the latest. Curves ending at 1 and an event at 1.5 make a
    // length of 1.5.
    if (!_events.empty()) length = std::max(length, _events.back().time);
    return length;
}

const std::vector<AnimationClip::Group>& AnimationClip::Groups() const {
    if (!_groupsDirty) return _groups;
    _groups.clear();
    std::map<std::tuple<std::string, std::string, std::string>, size_t> byProperty;
    for (size_t i = 0; i < _curves.size(); ++i) {
        const CurveBinding& b = _curves[i];
        bool colour = false;
        const auto split = AnimationBindings::SplitPart(b.property, &colour);
        if (!split) {
            Group g{b.path, b.type, b.property};
            g.curves[0] = static_cast<int>(i);
            _groups.push_back(g);
            continue;
        }
        const auto key = std::make_tuple(b.path, b.type, split->first);
        auto it = byProperty.find(key);
        if (it == byProperty.end()) {
            Group g{b.path, b.type, split->first, true, colour};
            it = byProperty.emplace(key, _groups.size()).first;
            _groups.push_back(g);
        }
        // With localPosition.x as curve 2 and localPosition.y as curve 5, the group's curves
        // become {2, 5, -1, -1}.
        _groups[it->second].curves[static_cast<size_t>(split->second)] = static_cast<int>(i);
    }
    _groupsDirty = false;
    // A new cache starts at ~0u, so it differs from the version here and is filled at its first
    // sample.
    ++_version;
    return _groups;
}

void AnimationClip::SampleGroups(GameObject* root, float time, BindingCache& cache) const {
    if (!root) return;
    const auto& groups = Groups();
    if (cache.version != _version) {
        cache.version = _version;
        cache.resolved.assign(groups.size(), nullptr);
        cache.warned.assign(groups.size(), false);
    }
    auto& resolved = cache.resolved;
    auto& warned = cache.warned;
    for (size_t i = 0; i < groups.size(); ++i) {
        const Group& g = groups[i];
        Component* c = resolved[i].Get();
        if (!c || c->IsDestroying()) {
            // Found again whenever the object bound before is gone (or was never there).
            Transform* t = g.path.empty() ? root->GetTransform() : root->GetTransform()->Find(g.path);
            c = t ? t->GetGameObject()->GetComponent(g.type) : nullptr;
            resolved[i] = c;
        }
        bool written = false;
        if (c) {
            if (g.parts) {
                AnimationBindings::Parts parts;
                for (size_t p = 0; p < 4; ++p) {
                    if (g.curves[p] >= 0)
                        parts[p] = _curves[static_cast<size_t>(g.curves[p])].curve.Evaluate(time);
                }
                written = AnimationBindings::WriteParts(*c, g.property, parts, g.colour);
            } else {
                written = AnimationBindings::WriteScalar(
                    *c, g.property, _curves[static_cast<size_t>(g.curves[0])].curve.Evaluate(time));
            }
        }
        // Warns once per group for as long as the cache lasts, not at each sample. The group is
        // still tried every time, so an object that turns up later is driven.
        if (!written && !warned[i]) {
            warned[i] = true;
            Log::Warning("Animation clip '" + Name() + "' can't drive " + g.type + "." + g.property +
                         " at '" + g.path + "': " + (c ? "no such property" : "no such object or component"));
        }
    }
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    // A cache for this one call: components are looked up afresh, and a warning may come again
    // with the next call.
    BindingCache cache;
    SampleGroups(root, time, cache);
}

// q and -q are the same rotation, but blending part by part towards the opposite sign swings the
// long way round. Each key is compared with the one before it as already flipped, so a flip
// carries on. Looking at w alone, 1, -0.9, -0.8 becomes 1, 0.9, 0.8: the product -0.9 flips the
// second key, then 0.9 * -0.8 = -0.72 flips the third.
void AnimationClip::EnsureQuaternionContinuity() {
    for (const Group& g : Groups()) {
        if (!g.parts || g.colour) continue;
        if (std::any_of(g.curves.begin(), g.curves.end(), [](int c) { return c < 0; })) continue;
        AnimationCurve* c[4];
        for (size_t p = 0; p < 4; ++p) c[p] = &_curves[static_cast<size_t>(g.curves[p])].curve;
        const int n = c[0]->Length();
        bool sameTimes = true;
        for (size_t p = 1; p < 4; ++p) {
            sameTimes = sameTimes && c[p]->Length() == n;
            // Times must be exactly equal, since the dot product needs all four parts of one key.
            for (int k = 0; sameTimes && k < n; ++k) sameTimes = (*c[p])[k].time == (*c[0])[k].time;
        }
        if (!sameTimes || n < 2) continue;
        std::vector<Keyframe> keys[4];
        for (size_t p = 0; p < 4; ++p) keys[p] = c[p]->Keys();
        for (int k = 1; k < n; ++k) {
            const size_t i = static_cast<size_t>(k);
            float dot = 0.0f;
            for (size_t p = 0; p < 4; ++p) dot += keys[p][i - 1].value * keys[p][i].value;
            if (dot >= 0.0f) continue;
            for (size_t p = 0; p < 4; ++p) {
                Keyframe& key = keys[p][i];
                key.value = -key.value;
                // The slopes change sign with the value; otherwise the curve would leave the
                // flipped key in the wrong direction.
                key.inTangent = -key.inTangent;
                key.outTangent = -key.outTangent;
            }
        }
        for (size_t p = 0; p < 4; ++p) {
            c[p]->SetKeys(std::move(keys[p]));
            for (int k = 0; k < n; ++k) {
                // SetKeys takes tangents as given, so smooth keys get their slopes again from the
                // neighbours' new values.
                if ((*c[p])[k].smooth) c[p]->SmoothTangents(k);
            }
        }
    }
}

}  // namespace zv
