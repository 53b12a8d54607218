/*
 * Stateless helpers for clamping, interpolation, angles and rounding, largely built on one
 * another. Interpolation limits its factor through Clamp01 unless the name says otherwise, angles
 * are wrapped through Repeat, and the Round functions share RoundHalfEven.
 */
#pragma once
// Scalar helpers in single precision, as the game counts.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace zv::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest normal float, not the gap between 1 and the next float, so it is far too small to
// serve as a rounding tolerance by itself.
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = HUGE_VALF;

// NaN passes through unchanged, since both comparisons are false.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of a division by zero. Reversed ends work: (10, 0, 2.5) gives -7.5 /
// -10 = 0.75.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline float Abs(float v) { return std::fabs(v); }
inline float Min(float a, float b) { return a < b ? a : b; }
inline float Max(float a, float b) { return a > b ? a : b; }

inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger value: about 0.001 at 1000. Near zero the tiny fixed
    // term takes over.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}

inline float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target here prevents overshoot. A negative maxDelta fails this test and moves
    // away from the target.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

// Wraps t into [0, length).
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
inline float PingPong(float t, float length) {
    // With length 3, t = 4 gives 3 - |4 - 3| = 2, and t = 7 wraps to 1 and gives 1.
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20, the shorter way round.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}
// The result is not wrapped: from 350 to 10 at 0.5 it is 360.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// Round half to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> -0.
inline double RoundHalfEven(double v) {
    const double floor = std::floor(v);
    const double diff = v - floor;
    if (diff < 0.5) return floor;
    if (diff > 0.5) return floor + 1.0;
    // Only exact halves get here, and the even neighbour wins: -2.5 has floor -3, which is odd, so
    // it gives -2.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}
inline float Round(float v) { return static_cast<float>(RoundHalfEven(v)); }
// The rounded value has to fit an int, as the cast is undefined beyond that range.
inline int RoundToInt(float v) { return static_cast<int>(RoundHalfEven(v)); }
inline int RoundToInt(double v) { return static_cast<int>(RoundHalfEven(v)); }
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }

inline float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The curve 3t² - 2t³ is flat at both ends: 0.25 becomes 0.15625, while 0.5 stays 0.5.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Critically damped spring towards a target (camera follow and the like).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);

}  // namespace zv::Mathf
