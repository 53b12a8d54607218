#pragma once
// The clocks a frame sees. Set by the engine's frame loop; nothing here reads the wall clock.
namespace zv {

class Time {
public:
    // Scaled seconds of this frame (the physics step inside FixedUpdate).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    // The real length of one physics step: step / time scale.
    static float FixedUnscaledDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);
    // Scaled seconds since start (the physics clock inside FixedUpdate).
    static float Now();
    static double NowPrecise();
    static float UnscaledTime();
    static float RealtimeSinceStartup();
    static double RealtimePrecise();
    static long FrameCount();
    static bool InFixedTimeStep();
    // The most scaled time one frame may advance.
    static float MaximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
    // The frame rate a windowed run aims at (-1: the platform's default).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
};

}  // namespace zv
