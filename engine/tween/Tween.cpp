/*
 * Forwards the calls made on a tween handle to the shared core behind it. The handle holds only a
 * weak reference, so each call locks it first and does nothing, or returns a zero, false or null
 * result, once the core is gone. Setters return the handle itself so that calls can be chained.
 * Delay, relative and from are used up when the tween starts and are ignored after that, while the
 * other setters write to the core at any time.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

namespace zv {

// A destroyed target makes this false at once, even before the next update has killed the tween.
bool Tween::IsActive() const {
    auto c = Lock();
    return c && !c->Done() && !c->TargetGone();
}
bool Tween::IsPlaying() const {
    auto c = Lock();
    return c && !c->Done() && !c->TargetGone() && !c->paused;
}
bool Tween::IsStarted() const {
    auto c = Lock();
    return c && !c->Done() && c->Started();
}

// Clears both curve parameters, so values from an earlier three-argument call do not leak into the
// new curve.
Tween& Tween::SetEase(Ease ease) {
    if (auto c = Lock()) {
        c->ease = ease;
        c->overshoot.reset();
        c->period.reset();
    }
    return *this;
}
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, std::optional<float> period) {
    if (auto c = Lock()) {
        c->ease = ease;
        c->overshoot = overshootOrAmplitude;
        c->period = period;
    }
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (auto c = Lock(); c && !c->Started()) c->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}
// Any negative count is stored as -1 and 0 becomes 1, so the core only sees -1 or a positive
// number. Within a chain an endless count becomes 1, because an endless tween has no length to
// place on a timeline.
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto c = Lock()) {
        if (c->inChain && loops < 0) {
            Log::Warning("An endless tween cannot be part of a tween chain; it runs once there");
            loops = 1;
        }
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUpdate(UpdateType type) {
    if (auto c = Lock()) c->updateType = type;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    // The driver reads this flag once, in Begin, when it works out start and change.
    if (auto c = Lock(); c && !c->Started()) c->Driver().relative = relative;
    return *this;
}
Tween& Tween::From(bool from) {
    if (auto c = Lock(); c && !c->Started()) c->Driver().from = from;
    return *this;
}
Tween& Tween::SetUpdateInterval(int frames) {
    if (auto c = Lock()) c->updateInterval = frames < 1 ? 1 : frames;
    return *this;
}
Tween& Tween::SetTarget(Object* target) {
    if (auto c = Lock()) c->SetTarget(target);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto c = Lock()) c->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto c = Lock()) c->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (auto c = Lock()) c->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto c = Lock()) c->onComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
    if (auto c = Lock()) c->onKill = std::move(fn);
    return *this;
}

// Completing starts a tween still in its delay, writes the final value and runs OnComplete. A
// plain kill leaves the value where the last step put it. The local reference keeps the core alive
// during the callbacks.
void Tween::Kill(bool complete) {
    auto c = Lock();
    if (!c) return;
    if (complete)
        c->CompleteNow();
    else
        c->KillNow();
}
void Tween::Complete() {
    Kill(true);
}
void Tween::Pause() {
    if (auto c = Lock()) c->paused = true;
}
void Tween::Play() {
    if (auto c = Lock()) c->paused = false;
}

// The length of one loop: a 0.5 second tween with 4 loops still reports 0.5.
float Tween::Duration() const {
    auto c = Lock();
    return c ? c->Duration() : 0.0f;
}
float Tween::Elapsed() const {
    auto c = Lock();
    return c ? c->Elapsed() : 0.0f;
}
int Tween::CompletedLoops() const {
    auto c = Lock();
    return c ? c->CompletedLoops() : 0;
}
Object* Tween::Target() const {
    auto c = Lock();
    return c ? c->Target() : nullptr;
}

}  // namespace zv
