/*
 * Carries an item through delay, start, run and end, making sure OnKill runs once however it ends.
 * Callbacks may drop the last handle, so the methods that run them hold a reference to the item.
 */
#include "engine/tween/TweenItem.h"

#include "engine/core/Component.h"

namespace zv::detail {

const std::string& TweenItem::PropertyKey() const {
    static const std::string none;
    return none;
}

bool TweenItem::Targets(const Object* other) const {
    const Object* t = Target();
    if (!t || !other) return false;
    if (t == other) return true;
    const auto* c = dynamic_cast<const Component*>(t);
    return c && static_cast<const Object*>(c->GetGameObject()) == other;
}

// Does not look at the delay: Advance checks it first, and CompleteNow skips it on purpose. A
// failed Begin kills the item without OnStart.
bool TweenItem::StartIfDue() {
    if (_started) return true;
    if (!Begin()) {
        KillNow();
        return false;
    }
    _started = true;
    AfterBegin();
    if (_done) return false;
    // Keep this item alive through callbacks that may drop every handle to it.
    auto self = shared_from_this();
    Call(onStart);
    return !_done;
}

void TweenItem::Advance(float seconds) {
    if (_done) return;
    // Tested before the pause, so a paused item still ends when its target is destroyed.
    if (TargetGone()) {
        KillNow();
        return;
    }
    if (paused) return;
    auto self = shared_from_this();
    if (!_started) {
        _delayElapsed += seconds;
        if (_delayElapsed < delay) return;
        // Time left over from the delay carries into the tween.
        seconds = _delayElapsed - delay;
        if (!StartIfDue()) return;
    }
    Run(seconds);
}

void TweenItem::CompleteNow() {
    if (_done || _finishing) return;
    if (TargetGone()) {
        KillNow();
        return;
    }
    auto self = shared_from_this();
    if (!StartIfDue()) return;
    JumpToEnd();
    if (!_done) Finish();
}

void TweenItem::KillNow() {
    if (_done) return;
    // Set before the callbacks, so a nested kill returns at once.
    _done = true;
    auto self = shared_from_this();
    OnKilled();
    Call(onKill);
}

void TweenItem::Finish() {
    if (_done || _finishing) return;
    // Blocks a nested completion from OnComplete but still lets it kill the item; that kill has
    // then already run OnKill.
    _finishing = true;
    auto self = shared_from_this();
    Call(onComplete);
    _finishing = false;
    if (_done) return;  // the completion action killed it
    _done = true;
    Call(onKill);
}

}  // namespace zv::detail
