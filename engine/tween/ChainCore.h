#pragma once
// A chain of tweens, intervals and callbacks laid out on one timeline.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenItem.h"

namespace zv::detail {

class ChainCore final : public TweenItem {
  public:
    // Places a tween so that it (its own delay included) begins `at` seconds into the chain.
    void Insert(float at, std::shared_ptr<TweenItem> item);
    void InsertCallback(float at, std::function<void()> fn);
    // Where the next appended step begins, and where the last one began.
    float End() const { return _end; }
    float LastStart() const { return _lastStart; }
    void ExtendTo(float end) { _end = std::max(_end, end); }

    float Length() const override { return _end; }
    // The tweens placed in the chain (the system's replacement rule looks into them).
    std::vector<std::shared_ptr<TweenItem>> Children() const;

  protected:
    bool Begin() override;
    void Run(float seconds) override;
    void JumpToEnd() override;
    void OnKilled() override;

  private:
    struct Step {
        float at;
        std::shared_ptr<TweenItem> item;  // or
        std::function<void()> callback;
        bool reached = false;
    };
    std::vector<Step> _steps;
    float _end = 0.0f;
    float _lastStart = 0.0f;
    double _elapsed = 0.0;
};

}  // namespace zv::detail
