#pragma once
// A handle to one tween, made by the calls of Tweens, and its fluent settings:
//
//   Tweens::Move(transform, {0, 5, 0}, 0.5f).SetEase(Ease::BackOut).SetDelay(0.2f)
//       .SetUpdate(UpdateType::Unscaled).OnComplete([] { ... });
//
// Settings take effect when the tween starts (after its delay), so set them at once.
// The handle is weak: copying it is cheap, and it goes quiet once the tween has ended.
#include <functional>
#include <memory>
#include <optional>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace zv {

class Object;
class TweenChain;
namespace detail {
class TweenCore;
}

class Tween {
  public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(core) {}

    // Not yet ended (waiting, running or paused) and its target still there.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Started: its delay is over.
    bool IsStarted() const;
    explicit operator bool() const { return IsActive(); }

    // QuadOut unless set (shakes: Linear).
    Tween& SetEase(Ease ease);
    // Back: overshoot; Elastic: amplitude and period; Flash: number of legs.
    Tween& SetEase(Ease ease, float overshootOrAmplitude, std::optional<float> period = std::nullopt);
    Tween& SetDelay(float seconds);
    // `loops` runs in all (-1: endless).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(UpdateType type);
    // The given value is an offset from the value held when the tween starts.
    Tween& SetRelative(bool relative = true);
    // The given value becomes the start, set when the tween starts playing (after its delay);
    // the tween eases back to the value the property held then.
    Tween& From(bool from = true);
    // Updates only every `frames` frames (or physics steps); the time in between is not lost.
    Tween& SetUpdateInterval(int frames);
    // The object Kill(target) and IsTweening(target) know this tween by, and whose
    // destruction ends it (replaces the one given when the tween was made).
    Tween& SetTarget(Object* target);

    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    // After each loop, the last included.
    Tween& OnStepComplete(std::function<void()> fn);
    // Once, when the tween reaches its end (or Complete is called).
    Tween& OnComplete(std::function<void()> fn);
    // Once, when the tween ends for any reason (after OnComplete when it completed).
    Tween& OnKill(std::function<void()> fn);

    void Kill(bool complete = false);
    // Jumps to the end: final value, OnComplete.
    void Complete();
    void Pause();
    void Play();

    float Duration() const;
    // Seconds run since the start (after the delay).
    float Elapsed() const;
    int CompletedLoops() const;
    // The target the tween was made for, or nullptr.
    Object* Target() const;

  private:
    friend class TweenChain;
    std::shared_ptr<detail::TweenCore> Lock() const { return _core.lock(); }
    std::weak_ptr<detail::TweenCore> _core;
};

}  // namespace zv
