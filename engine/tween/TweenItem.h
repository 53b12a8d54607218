#pragma once
// What the tween system schedules: a single tween or a chain. Holds the parts both share
// (target, clock, delay, pause, callbacks) and the order of their lives:
//   waiting out the delay -> started (OnStart) -> running (OnUpdate ...) -> ended.
// A tween ends by completing (OnComplete, then OnKill) or by being killed (OnKill only),
// which also happens when its target is destroyed.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenTypes.h"

namespace zv::detail {

class TweenItem : public std::enable_shared_from_this<TweenItem> {
  public:
    virtual ~TweenItem() = default;

    // Time passing for this item, in seconds of its own clock.
    void Advance(float seconds);
    // Jumps to the end and completes (a tween still in its delay starts first).
    void CompleteNow();
    // Ends without completing.
    void KillNow();

    bool Done() const { return _done; }
    bool Started() const { return _started; }
    // The target, or nullptr when there is none or it is gone.
    Object* Target() const { return _target.Get(); }
    bool HasTarget() const { return _hasTarget; }
    bool TargetGone() const { return _hasTarget && !_target; }
    void SetTarget(Object* target) {
        _target = target;
        _hasTarget = target != nullptr;
    }
    // Whether `other` is this item's target or the game object of its target component.
    bool Targets(const Object* other) const;

    // Seconds from the start (after the delay) to the end; < 0 when it never ends.
    virtual float Length() const = 0;
    // The property this item drives on its target ("" for none).
    virtual const std::string& PropertyKey() const;

    // Settings.
    float delay = 0.0f;
    UpdateType updateType = UpdateType::Scaled;
    int updateInterval = 1;
    bool paused = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Scheduling state kept by the system.
    bool inChain = false;
    long createdFrame = -1;
    long createdStep = -1;
    bool createdInStep = false;
    int intervalCounter = 0;
    float pendingSeconds = 0.0f;

  protected:
    // Reads start values; false when the tween cannot run (it is then killed).
    virtual bool Begin() = 0;
    // Moves on by `seconds` after the start; calls Finish when it reaches its end.
    virtual void Run(float seconds) = 0;
    // Puts everything at its final value.
    virtual void JumpToEnd() = 0;
    // Called right after Begin succeeded, before OnStart (the system's replacement rule).
    virtual void AfterBegin() {}
    // Called when the item is killed (not when it completes).
    virtual void OnKilled() {}

    void Finish();
    static void Call(const std::function<void()>& fn) {
        if (fn) fn();
    }

  private:
    bool StartIfDue();
    Ref<Object> _target;
    bool _hasTarget = false;
    bool _started = false;
    bool _done = false;
    bool _finishing = false;
    float _delayElapsed = 0.0f;
};

}  // namespace zv::detail
