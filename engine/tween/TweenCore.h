#pragma once
// One tween: a driver eased over a duration, with loops.
#include <memory>
#include <optional>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenDriver.h"
#include "engine/tween/TweenItem.h"

namespace zv::detail {

class TweenCore final : public TweenItem {
  public:
    TweenCore(std::unique_ptr<TweenDriver> driver, float duration, std::string propertyKey);

    float Length() const override;
    const std::string& PropertyKey() const override { return _key; }
    TweenDriver& Driver() { return *_driver; }
    // Seconds run since the start (after the delay).
    float Elapsed() const { return static_cast<float>(_elapsed); }
    float Duration() const { return _duration; }
    int CompletedLoops() const { return _completedLoops; }

    Ease ease = Ease::QuadOut;
    std::optional<float> overshoot;
    std::optional<float> period;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;

  protected:
    bool Begin() override { return _driver->Begin(); }
    void AfterBegin() override;
    void Run(float seconds) override;
    void JumpToEnd() override;

  private:
    float Eased(float t) const { return Easing::Evaluate(ease, t, overshoot, period); }
    // The share of the change reached at time `u` (0..1) of loop `loop`.
    float ShareAt(int loop, float u) const;
    void ApplyAt(int loop, float u, bool atEnd);

    std::unique_ptr<TweenDriver> _driver;
    float _duration;
    std::string _key;
    double _elapsed = 0.0;
    int _completedLoops = 0;
};

}  // namespace zv::detail
