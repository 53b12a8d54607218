/*
 * Builds and controls a chain of tweens through a weak handle, in the same way as a single tween's
 * handle. Append and Join only choose a time and pass it to Insert, which decides whether the
 * tween may be added. Calls on a chain that is gone have no effect, and the builder calls return
 * the handle so they can be strung together.
 */
#include "engine/tween/TweenChain.h"

#include "engine/core/Log.h"
#include "engine/tween/ChainCore.h"
#include "engine/tween/TweenCore.h"

namespace zv {

bool TweenChain::IsActive() const {
    auto c = Lock();
    return c && !c->Done() && !c->TargetGone();
}
bool TweenChain::IsPlaying() const {
    return IsActive() && !Lock()->paused;
}

// The chain's current end is read before the insert, so each appended tween begins where the
// layout ended until then.
TweenChain& TweenChain::Append(const Tween& tween) {
    if (auto c = Lock()) return Insert(c->End(), tween);
    return *this;
}
TweenChain& TweenChain::Join(const Tween& tween) {
    if (auto c = Lock()) return Insert(c->LastStart(), tween);
    return *this;
}
// An ended tween or chain is skipped silently. A tween that has started or already sits in a chain
// is refused with a warning, since two clocks would otherwise drive the same core.
TweenChain& TweenChain::Insert(float seconds, const Tween& tween) {
    auto c = Lock();
    auto t = tween.Lock();
    if (!c || !t) return *this;
    if (t->inChain || t->Started()) {
        Log::Warning("A tween that already runs or belongs to a chain cannot be added to a tween chain");
        return *this;
    }
    c->Insert(seconds, t);
    return *this;
}
// Moves the end of the layout without adding a step: 2 seconds on a chain ending at 0.5 extend it
// to 2.5, where the next Append lands. A negative interval counts as 0.
TweenChain& TweenChain::AppendInterval(float seconds) {
    if (auto c = Lock(); c && !c->Started()) {
        c->ExtendTo(c->End() + (seconds > 0.0f ? seconds : 0.0f));
    }
    return *this;
}
TweenChain& TweenChain::AppendCallback(std::function<void()> fn) {
    if (auto c = Lock()) c->InsertCallback(c->End(), std::move(fn));
    return *this;
}
TweenChain& TweenChain::InsertCallback(float seconds, std::function<void()> fn) {
    if (auto c = Lock()) c->InsertCallback(seconds, std::move(fn));
    return *this;
}

// Ignored once the chain has started, as the delay is already spent; negative values become 0.
TweenChain& TweenChain::SetDelay(float seconds) {
    if (auto c = Lock(); c && !c->Started()) c->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}
TweenChain& TweenChain::SetUpdate(UpdateType type) {
    if (auto c = Lock()) c->updateType = type;
    return *this;
}
TweenChain& TweenChain::SetTarget(Object* target) {
    if (auto c = Lock()) c->SetTarget(target);
    return *this;
}
TweenChain& TweenChain::OnStart(std::function<void()> fn) {
    if (auto c = Lock()) c->onStart = std::move(fn);
    return *this;
}
TweenChain& TweenChain::OnUpdate(std::function<void()> fn) {
    if (auto c = Lock()) c->onUpdate = std::move(fn);
    return *this;
}
TweenChain& TweenChain::OnComplete(std::function<void()> fn) {
    if (auto c = Lock()) c->onComplete = std::move(fn);
    return *this;
}
TweenChain& TweenChain::OnKill(std::function<void()> fn) {
    if (auto c = Lock()) c->onKill = std::move(fn);
    return *this;
}

void TweenChain::Kill(bool complete) {
    auto c = Lock();
    if (!c) return;
    if (complete)
        c->CompleteNow();
    else
        c->KillNow();
}
void TweenChain::Complete() {
    Kill(true);
}
void TweenChain::Pause() {
    if (auto c = Lock()) c->paused = true;
}
void TweenChain::Play() {
    if (auto c = Lock()) c->paused = false;
}
// The length of the whole timeline, without the delay; 0 when the chain is gone.
float TweenChain::Duration() const {
    auto c = Lock();
    return c ? c->Length() : 0.0f;
}

}  // namespace zv
