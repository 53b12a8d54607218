/*
 * Runs a single tween: Run adds time, finds the current loop and the position in it, and ApplyAt
 * hands the eased share to the driver. Callbacks and setters may kill the tween midway, so Done is
 * checked again after each of them.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>

#include "engine/tween/TweenSystem.h"

namespace zv::detail {

TweenCore::TweenCore(std::unique_ptr<TweenDriver> driver, float duration, std::string propertyKey)
    : _driver(std::move(driver)),
      _duration(duration > 0.0f ? duration : 0.0f),
      _key(std::move(propertyKey)) {}

float TweenCore::Length() const {
    return loops < 0 ? -1.0f : _duration * static_cast<float>(std::max(loops, 1));
}

void TweenCore::AfterBegin() {
    if (TweenSystem* system = TweenSystem::Find()) system->ReplaceOthers(*this);
}

// With Linear, loop 1 of a Yoyo at u 0.25 gives 0.75, retracing the curve backwards, and loop 2 of
// an Incremental at u 0.5 gives 2.5.
float TweenCore::ShareAt(int loop, float u) const {
    switch (loopType) {
        case LoopType::Yoyo:
            return loop % 2 == 1 ? Eased(1.0f - u) : Eased(u);
        case LoopType::Incremental:
            return static_cast<float>(loop) + Eased(u);
        case LoopType::Restart:
            break;
    }
    return Eased(u);
}

void TweenCore::ApplyAt(int loop, float u, bool atEnd) {
    _driver->Apply({ShareAt(loop, u), u, atEnd});
    if (!Done()) Call(onUpdate);
}

void TweenCore::Run(float seconds) {
    _elapsed += seconds;
    const int total = loops < 0 ? -1 : std::max(loops, 1);
    // Handled apart because the loop number below divides by the duration.
    if (_duration <= 0.0f) {
        // No time to ease over: the end at once, and an endless one stays there.
        if (total < 0) {
            ApplyAt(0, 1.0f, false);
            return;
        }
        _completedLoops = total;
        ApplyAt(total - 1, 1.0f, true);
        if (!Done()) Finish();
        return;
    }
    const double d = _duration;
    // With a duration of 2, an elapsed time of 5 is loop 2 at u 0.5.
    int loop = static_cast<int>(std::floor(_elapsed / d));
    if (total > 0 && loop >= total) {
        ApplyAt(total - 1, 1.0f, true);
        // A long step can pass several loops; the end value is written once, but each loop not yet
        // reported gets its own call.
        while (!Done() && _completedLoops < total) {
            ++_completedLoops;
            Call(onStepComplete);
        }
        if (!Done()) Finish();
        return;
    }
    const float u = static_cast<float>((_elapsed - loop * d) / d);
    ApplyAt(loop, u, false);
    while (!Done() && _completedLoops < loop) {
        ++_completedLoops;
        Call(onStepComplete);
    }
}

// An endless tween ends as if it had one loop. A Yoyo with 2 loops ends on Eased(0), back at its
// start.
void TweenCore::JumpToEnd() {
    const int total = loops < 0 ? 1 : std::max(loops, 1);
    _completedLoops = total;
    _elapsed = static_cast<double>(_duration) * total;
    ApplyAt(total - 1, 1.0f, true);
}

}  // namespace zv::detail
