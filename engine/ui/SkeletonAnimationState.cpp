/*
 * Advances animation tracks in time and writes their combined pose into a skeleton. Update moves
 * the playheads and reports completions; Apply reads them, rebuilds bones and slot colours from
 * the setup pose, and fires the attachment keys reached since the previous Apply. Timelines
 * address bones and slots by index, so the skeleton given to Apply must have the same bone and
 * slot order as this data.
 */
#include "engine/ui/SkeletonAnimationState.h"

#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Skeleton.h"

namespace zv {

namespace {

// The keyed value at `t` (the first or last key outside them), linear in between.
template <class Key, class Get>
auto Sample(const std::vector<Key>& keys, float t, Get get) {
    // The keys must not be empty; Apply checks this before each call. Keys of 10 at time 1 and 20
    // at time 3 give 12.5 at time 1.5 (f is 0.25).
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            const Key& a = keys[i - 1];
            const Key& b = keys[i];
            const float span = b.time - a.time;
            const float f = span > 0 ? (t - a.time) / span : 1.0f;
            return get(a) + (get(b) - get(a)) * f;
        }
    }
    return get(keys.back());
}

}  // namespace

SkeletonAnimationState::SkeletonAnimationState(std::shared_ptr<const SkeletonData> data)
    : _data(std::move(data)) {}

SkeletonAnimationState::TrackEntry* SkeletonAnimationState::SetAnimation(int track, const std::string& name,
                                                                         bool loop) {
    const SkeletonAnimation* a = _data ? _data->FindAnimation(name) : nullptr;
    if (!a) {
        Log::Warning("Skeleton animation not found: " + name);
        return nullptr;
    }
    TrackEntry& e = _tracks[track];
    // A full reset: time, speed and completion start over, and `lastApplied` returns to -1 so that
    // a key at time 0 counts as not yet reached.
    e = TrackEntry{};
    e.animation = a;
    e.loop = loop;
    return &e;
}

SkeletonAnimationState::TrackEntry* SkeletonAnimationState::GetCurrent(int track) {
    auto it = _tracks.find(track);
    return it == _tracks.end() ? nullptr : &it->second;
}

void SkeletonAnimationState::ClearTrack(int track) {
    _tracks.erase(track);
}

void SkeletonAnimationState::ClearTracks() {
    _tracks.clear();
}

void SkeletonAnimationState::Update(float seconds) {
    // Names are copied here and reported after the loop, because a listener may set or clear
    // tracks, which would disturb the iteration and the entries.
    std::vector<std::string> completed;
    for (auto& [index, e] : _tracks) {
        if (!e.animation || (e.completed && !e.loop)) continue;
        const float before = e.time;
        e.time += seconds * timeScale * e.timeScale;
        const float d = e.animation->duration;
        // With no length there is nothing to divide by below; such an animation reports its end
        // once, even when looping.
        if (d <= 0) {
            if (!e.completed) completed.push_back(e.animation->name);
            e.completed = true;
            continue;
        }
        if (!e.loop && e.time >= d) {
            e.completed = true;
            completed.push_back(e.animation->name);
        } else if (e.loop && std::floor(e.time / d) > std::floor(before / d)) {
            // A looping track's time keeps growing, and an end is a change of whole loops: with
            // duration 2, going from 3.9 to 4.1 moves the floor from 1 to 2.
            completed.push_back(e.animation->name);
        }
    }
    for (const std::string& n : completed) onComplete.Invoke(n);
}

void SkeletonAnimationState::Apply(Skeleton& skeleton) {
    // Tracks add to the pose, so without this reset their offsets would pile up from one Apply to
    // the next. Attachments are left alone.
    skeleton.SetBonesToSetupPose();
    for (size_t i = 0; i < skeleton.Slots().size(); ++i)
        skeleton.Slots()[i].color = skeleton.Data().slots[i].color;
    // Tracks run in ascending number, so where two set the same slot's attachment, the higher one
    // has the last word.
    for (auto& [index, e] : _tracks) {
        const SkeletonAnimation* a = e.animation;
        if (!a) continue;
        float t = e.time;
        const float d = a->duration;
        if (e.loop && d > 0)
            t = std::fmod(t, d);
        else if (d > 0)
            t = std::min(t, d);
        for (const auto& tl : a->bones) {
            Skeleton::Bone& b = skeleton.Bones()[static_cast<size_t>(tl.bone)];
            // Keys are relative to the pose so far: rotation and translation add (setup 30 plus
            // key 15 gives 45), while scale multiplies, so a key of 1 changes nothing.
            if (!tl.rotate.empty()) b.rotation += Sample(tl.rotate, t, [](const auto& k) { return k.a; });
            if (!tl.translate.empty()) {
                b.x += Sample(tl.translate, t, [](const auto& k) { return k.a; });
                b.y += Sample(tl.translate, t, [](const auto& k) { return k.b; });
            }
            if (!tl.scale.empty()) {
                b.scaleX *= Sample(tl.scale, t, [](const auto& k) { return k.a; });
                b.scaleY *= Sample(tl.scale, t, [](const auto& k) { return k.b; });
            }
        }
        for (const auto& tl : a->slots) {
            Skeleton::Slot& s = skeleton.Slots()[static_cast<size_t>(tl.slot)];
            if (!tl.color.empty()) {
                const auto r = [&](auto pick) { return Sample(tl.color, t, pick); };
                s.color = s.color * Color{r([](const auto& k) { return k.color.r; }),
                                          r([](const auto& k) { return k.color.g; }),
                                          r([](const auto& k) { return k.color.b; }),
                                          r([](const auto& k) { return k.color.a; })};
            }
            // Attachment keys take effect once, when the playhead reaches them.
            for (const auto& k : tl.attachment) {
                const bool passed =
                    k.time <= t && (k.time > e.lastApplied || (e.lastApplied < 0 && k.time <= 0));
                const bool wrapped = e.loop && t < e.lastApplied && (k.time > e.lastApplied || k.time <= t);
                if (!passed && !wrapped) continue;
                s.SetAttachment(k.name.empty() ? nullptr : skeleton.Data().FindAttachment(tl.slot, k.name));
            }
        }
        // Stored only after all slot timelines, since each of them compares its keys with the
        // previous playhead.
        e.lastApplied = t;
    }
    skeleton.UpdateWorldTransform();
}

}  // namespace zv
