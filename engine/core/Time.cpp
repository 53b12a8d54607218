/*
 * Reads and sets the clock values kept in the current engine's time state, which each function
 * here reaches through T(), so the class itself stores nothing. The delta readers and Now branch
 * on inFixedStep: during a physics step they answer from the fixed clock, otherwise from the
 * frame's. The step and maximum setters ignore values that are not positive.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace zv {

namespace {
Engine::TimeState& T() { return Engine::Current().time; }
}  // namespace

float Time::DeltaTime() { return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime; }
float Time::UnscaledDeltaTime() { return T().inFixedStep ? FixedUnscaledDeltaTime() : T().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return T().fixedDeltaTime; }
float Time::FixedUnscaledDeltaTime() {
    // A step of 0.02 at scale 0.5 gives 0.04 real seconds; a scale of 0 would divide by zero, so
    // the plain step is returned.
    return T().timeScale > 0.0f ? T().fixedDeltaTime / T().timeScale : T().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    if (seconds > 0.0f) T().fixedDeltaTime = seconds;
}
float Time::TimeScale() { return T().timeScale; }
void Time::SetTimeScale(float scale) { T().timeScale = scale < 0.0f ? 0.0f : scale; }
float Time::Now() { return static_cast<float>(NowPrecise()); }
double Time::NowPrecise() { return T().inFixedStep ? T().fixedTime : T().time; }
float Time::UnscaledTime() { return static_cast<float>(T().unscaledTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(T().realTime); }
double Time::RealtimePrecise() { return T().realTime; }
long Time::FrameCount() { return T().frameCount; }
bool Time::InFixedTimeStep() { return T().inFixedStep; }
float Time::MaximumDeltaTime() { return T().maximumDeltaTime; }
void Time::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f) T().maximumDeltaTime = seconds;
}

int Time::TargetFrameRate() { return T().targetFrameRate; }
void Time::SetTargetFrameRate(int framesPerSecond) { T().targetFrameRate = framesPerSecond > 0 ? framesPerSecond : -1; }

}  // namespace zv
