#pragma once
// The turn of a prize wheel, shared by the lucky wheel and the older wheel kept beside it.
// The prize is drawn first; the wheel turns at a constant speed for six or seven whole turns,
// then slows down in proportion to the angle left, which is measured then from the drawn
// prize's marker to the pointer (plus a few degrees either way), so the marker comes to
// rest under the pointer. One Step per fixed physics step, in unscaled time.
#include <vector>

#include "engine/core/Sequence.h"
#include "engine/core/Vector3.h"

namespace zv {
class AudioSource;
class Transform;
}  // namespace zv

namespace zorvane {

class WheelSpin {
  public:
    enum Phase { Constant = 0, Decelerating = 1, Stopped = 2 };

    // The direction from the wheel's centre to the pointer.
    zv::Vector3 toPointerDirection{0, 1, 0};
    float spinSpeed = 0.0f;
    float baseSpeed = 500.0f;
    int phase = Stopped;

    // The highest index whose lower bound is not above the draw `a` (bounds ascending, the
    // first 0); 0 when none is.
    static int PrizeFor(const std::vector<int>& prizeSeed, int a);
    // The angle to turn (counter-clockwise, positive about z) that brings direction `v` onto
    // `toPointer`: in [180, 540), so the slowing down always takes more than half a turn.
    static float AngleToPointer(const zv::Vector3& v, const zv::Vector3& toPointer);

    // A new turn: a random speed of 700 to 1000 degrees a second and six or seven turns.
    void Begin();
    bool Running() const { return phase != Stopped; }
    // One step of `dt` unscaled seconds: turns the wheel and moves the phase on; at the end
    // of the constant turns the angle left is measured from `marker`.
    void Step(zv::Transform* wheel, const zv::Transform* marker, float dt);
    // The hum follows the speed: pitch 1.5 at full speed falling to 0.5, volume to 0.3.
    void UpdateSound(zv::AudioSource* source) const;
    // A whole turn, begun and stepped at every physics step until the wheel stops (run it
    // inside a sequence of the component that owns this spin).
    zv::Sequence Turn(zv::Transform* wheel, const zv::Transform* marker, zv::AudioSource* sound);

    float RemainingAngle() const { return _remaining; }
    float DeceleratingAngle() const { return _decelerateFrom; }

  private:
    float _remaining = 0.0f;
    float _decelerateFrom = 0.0f;
};

}  // namespace zorvane
