#pragma once
// Settings shared by tweens and tween chains.

namespace zv {

// How a tween with more than one loop repeats.
enum class LoopType {
    Restart,      // each loop runs from the start again
    Yoyo,         // every second loop runs backwards along the same curve (ping-pong)
    Incremental,  // each loop continues from where the last one ended
};

// Which clock drives a tween.
enum class UpdateType {
    Scaled,    // frame time scaled by the time scale (stops at time scale 0)
    Unscaled,  // real frame time, whatever the time scale
    Physics,   // one physics step at a time, in the fixed step
};

// How a rotation tween reaches its Euler angles.
enum class RotateMode {
    Fast,           // the shortest way round on each axis
    FastBeyond360,  // straight from the current angles to the given numbers (-360 turns once)
};

// What the tween system writes to the log.
enum class TweenLogLevel {
    Errors,    // only misuse (a field that does not exist ...)
    Warnings,  // also tweens that could not start
    Info,      // also replacements and tweens ended by a destroyed target
};

}  // namespace zv
