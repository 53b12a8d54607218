#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace zv {

namespace {

// Upper bound on the event calls one step may make (a tiny looping clip and a long frame).
constexpr size_t kMaxEventsPerStep = 4096;

struct Occurrence {
    double at;
    long loop;
    size_t order;
    const AnimationEvent* event;
};

// Events of a clip repeating every `period` seconds, at `offsets(event)` within each period,
// that fall between `from` and `to` of the unwrapped timeline (`from` itself when
// `includeFrom`), in the order playback passes them.
template <class Offsets>
void Collect(const std::vector<AnimationEvent>& events, double from, double to, bool includeFrom,
             double period, Offsets offsets, std::vector<const AnimationEvent*>& out) {
    const bool forward = to >= from;
    const double lo = forward ? from : to;
    const double hi = forward ? to : from;
    std::vector<Occurrence> found;
    for (size_t i = 0; i < events.size(); ++i) {
        for (double offset : offsets(events[i])) {
            long loop = period > 0.0 ? static_cast<long>(std::ceil((lo - offset) / period)) : 0;
            for (double at = offset + static_cast<double>(loop) * period;
                 at <= hi && found.size() < kMaxEventsPerStep;
                 ++loop, at = period > 0.0 ? offset + static_cast<double>(loop) * period : hi + 1.0) {
                if (at < lo || (at == from && !includeFrom)) continue;
                // From 0 on, an event belongs to the loop it lies in: one at the very end is
                // not also passed at the start.
                if (at >= 0.0 && loop < 0) continue;
                found.push_back({at, loop, i, &events[i]});
            }
        }
    }
    std::stable_sort(found.begin(), found.end(), [forward](const Occurrence& a, const Occurrence& b) {
        if (a.at != b.at) return forward ? a.at < b.at : a.at > b.at;
        if (a.loop != b.loop) return forward ? a.loop < b.loop : a.loop > b.loop;
        return forward ? a.order < b.order : a.order > b.order;
    });
    for (const Occurrence& o : found) out.push_back(o.event);
}

}  // namespace

AnimationState::AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
    : _name(std::move(name)), _clip(std::move(clip)) {
    if (_clip) wrapMode = _clip->wrapMode;
}

void AnimationState::SetTime(float seconds) {
    _time = std::isfinite(seconds) ? seconds : 0.0f;
    _includeStart = false;
    ++_serial;
}

float AnimationState::NormalizedTime() const {
    const float length = Length();
    return length > 0.0f ? _time / length : 0.0f;
}

void AnimationState::SetNormalizedTime(float t) {
    SetTime(t * Length());
}

void AnimationState::Stop() {
    _enabled = false;
    _time = 0.0f;
    _includeStart = false;
    ++_serial;
}

void AnimationState::Begin(long frame) {
    if (_enabled) return;
    _enabled = true;
    _includeStart = _time == 0.0f;
    _playFrame = frame;
    ++_serial;
}

float AnimationState::SampleTime() const {
    const float length = Length();
    switch (wrapMode) {
        case WrapMode::Loop:
            return length > 0.0f ? Mathf::Repeat(_time, length) : 0.0f;
        case WrapMode::PingPong:
            return length > 0.0f ? Mathf::PingPong(_time, length) : 0.0f;
        default:
            return Mathf::Clamp(_time, 0.0f, length);
    }
}

AnimationState::Step AnimationState::Advance(float delta) {
    Step step;
    if (!_clip) return step;
    const float length = _clip->Length();
    const auto& events = _clip->Events();
    const double from = _time;
    // The step ends where the stored (single precision) time will stand, so that an event the
    // step lands on is passed now, not left lying on the start of the next step and skipped.
    double to = static_cast<float>(_time + delta);
    const bool include = _includeStart;
    _includeStart = false;
    const auto once = [](const AnimationEvent& e) { return std::array<double, 1>{e.time}; };

    if ((wrapMode == WrapMode::Loop || wrapMode == WrapMode::PingPong) && length > 0.0f) {
        if (wrapMode == WrapMode::Loop) {
            Collect(events, from, to, include, length, once, step.events);
        } else {
            // Forward legs pass an event at its time, backward legs at twice the length minus it.
            const auto both = [length](const AnimationEvent& e) {
                std::vector<double> at{e.time};
                if (e.time > 0.0f && e.time < length) at.push_back(2.0 * length - e.time);
                return at;
            };
            Collect(events, from, to, include, 2.0 * length, both, step.events);
        }
        _time = static_cast<float>(to);
        return step;
    }

    const bool forward = delta >= 0.0f;
    if (wrapMode == WrapMode::ClampForever) {
        Collect(events, Mathf::Clamp(static_cast<float>(from), 0.0f, length),
                Mathf::Clamp(static_cast<float>(to), 0.0f, length), include, 0.0, once, step.events);
        _time = static_cast<float>(std::max(to, 0.0));
        return step;
    }
    // Once: the end (or, running backwards, the start) stops the clip.
    if (forward && to >= length) {
        to = length;
        step.ended = true;
    } else if (!forward && to <= 0.0) {
        to = 0.0;
        step.ended = true;
    }
    Collect(events, from, to, include, 0.0, once, step.events);
    _time = static_cast<float>(to);
    return step;
}

}  // namespace zv
