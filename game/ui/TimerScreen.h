#pragma once
// The online-time bonus's countdown in the menu: the bonus is ready `rewardDuration` seconds
// of real time after the last claim ("LastTimeGetReward", which the boot sets to 0 at every
// launch, so the first bonus of a launch is ready 300 s after the start). Shows the time left
// as minutes and seconds, then the ready message, which pulses from white to grey and back
// once a second.
//
// The clock is real time since the start; a test can make it run faster (SetClockRate, the
// --test-clock-rate option), which moves the bonus and nothing else.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class Text;
}

namespace zorvane {

class TimerScreen : public zv::Component {
    ZV_COMPONENT(TimerScreen, zv::Component)
  public:
    static constexpr const char* kStoreKey = "LastTimeGetReward";
    static constexpr const char* kReadyText = "YOUR REWARD ALREADY!";

    // Set on the scene object.
    zv::Ref<zv::Text> _timeText;
    zv::Ref<zv::Text> _rewardText;
    float rewardDuration = 300.0f;
    zv::Color lerpedColor = zv::Color::White();

    float lastTimeGetReward = 0.0f;
    bool readyReward = false;

    // The full time has passed since the last claim.
    bool canGetReward() const;
    // Starts the countdown again from now (stored).
    void CreateNewReward();
    float GetTimeLeft() const;
    void ResetlastTimeGetReward();
    bool IsCounting() const { return _isCounting; }

    // "mm:ss" for a number of whole seconds.
    static std::string Countdown(int seconds);
    // The bonus's clock: seconds of real time since the start, times the clock rate.
    static float Now();
    static void SetClockRate(float rate);
    static float ClockRate();

    void Start() override;
    void Update() override;

  private:
    zv::Sequence Refresh();
    void ShowTimeLeft();

    bool _isCounting = false;
};

}  // namespace zorvane
