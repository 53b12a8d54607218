#pragma once
// A handle to a chain of tweens on one timeline, made by Tweens::Chain():
//
//   Tweens::Chain().AppendInterval(delay)
//       .Append(Tweens::Move(panel, shown, 0.5f).SetEase(Ease::BackOut))
//       .AppendInterval(2.0f)
//       .Append(Tweens::Move(panel, hidden, 0.5f).SetEase(Ease::BackIn))
//       .OnComplete([] { ... });
//
// The chain's clock drives its tweens (their own update settings are not used). A chain is
// laid out before it starts: steps added after its first update are ignored. Tweens inside
// a chain are not reached by Tweens::Kill(target); kill or complete the chain instead.
#include <functional>
#include <memory>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace zv {

class Object;
namespace detail {
class ChainCore;
}

class TweenChain {
  public:
    TweenChain() = default;
    explicit TweenChain(std::shared_ptr<detail::ChainCore> core) : _core(core) {}

    bool IsActive() const;
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

    // After everything added so far.
    TweenChain& Append(const Tween& tween);
    // At the same place as the step added last.
    TweenChain& Join(const Tween& tween);
    // At `seconds` from the chain's start.
    TweenChain& Insert(float seconds, const Tween& tween);
    TweenChain& AppendInterval(float seconds);
    TweenChain& AppendCallback(std::function<void()> fn);
    TweenChain& InsertCallback(float seconds, std::function<void()> fn);

    TweenChain& SetDelay(float seconds);
    TweenChain& SetUpdate(UpdateType type);
    TweenChain& SetTarget(Object* target);
    TweenChain& OnStart(std::function<void()> fn);
    TweenChain& OnUpdate(std::function<void()> fn);
    TweenChain& OnComplete(std::function<void()> fn);
    TweenChain& OnKill(std::function<void()> fn);

    void Kill(bool complete = false);
    void Complete();
    void Pause();
    void Play();
    // Seconds from the chain's start (after its delay) to its end.
    float Duration() const;

  private:
    std::shared_ptr<detail::ChainCore> Lock() const { return _core.lock(); }
    std::weak_ptr<detail::ChainCore> _core;
};

}  // namespace zv
