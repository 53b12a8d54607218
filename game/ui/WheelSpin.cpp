/*
 * Finds a prize index from ascending bounds and turns a wheel until the drawn marker rests near
 * the pointer. Turn calls Begin once, then Step and UpdateSound at each physics step, while the
 * phase goes from Constant through Decelerating to Stopped. Both moving phases count down the same
 * angle left.
 */
#include "game/ui/WheelSpin.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace zorvane {

using namespace zv;

int WheelSpin::PrizeFor(const std::vector<int>& prizeSeed, int a) {
    // Searched from the top, so the first bound not above the draw is the highest one: bounds 0,
    // 50, 80 and a draw of 60 give index 1.
    for (int i = static_cast<int>(prizeSeed.size()) - 1; i >= 0; --i) {
        if (prizeSeed[static_cast<size_t>(i)] <= a) return i;
    }
    return 0;
}

float WheelSpin::AngleToPointer(const Vector3& v, const Vector3& toPointer) {
    const float lengths = v.SqrMagnitude() * toPointer.SqrMagnitude();
    float g = 0.0f;
    if (lengths >= 1e-15f) {
        const float cosine = Mathf::Clamp(Vector3::Dot(v, toPointer) / std::sqrt(lengths), -1.0f, 1.0f);
        g = std::acos(cosine) * Mathf::Rad2Deg;
    }
    // The cross product's sign tells the side: from (1, 0) to a pointer at (0, 1) is 90, raised to
    // 450 below; from (-1, 0) it is 270, kept as it is.
    if (v.x * toPointer.y - v.y * toPointer.x < 0.0f) g = 360.0f - g;
    if (g < 180.0f) g += 360.0f;
    return g;
}

void WheelSpin::Begin() {
    spinSpeed = Random::Range(700.0f, 1000.0f);
    baseSpeed = spinSpeed;
    _remaining = static_cast<float>(Random::Range(6, 8)) * 360.0f;
    _decelerateFrom = 0.0f;
    phase = Constant;
}

void WheelSpin::Step(Transform* wheel, const Transform* marker, float dt) {
    if (!Running()) return;
    const float d = spinSpeed * dt;
    if (wheel) wheel->Rotate({0, 0, d});
    _remaining -= d;
    if (phase == Decelerating) {
        // The speed shrinks with the angle left and would creep toward zero, so the 2 degree limit
        // ends the turn: slowing from 720 over 360 degrees, it stops about 1 degree short.
        spinSpeed = _remaining * baseSpeed / _decelerateFrom;
        if (_remaining <= 0.0f || spinSpeed < 2.0f) phase = Stopped;
    } else if (_remaining <= 0.0f) {
        const Vector3 v = marker && wheel ? marker->Position() - wheel->Position() : toPointerDirection;
        _remaining = AngleToPointer(v, toPointerDirection) + static_cast<float>(Random::Range(-5, 5));
        _decelerateFrom = _remaining;
        phase = Decelerating;
    }
}

void WheelSpin::UpdateSound(AudioSource* source) const {
    if (!source) return;
    if (phase == Constant) {
        source->pitch = 1.0f + 0.5f * std::clamp(spinSpeed / baseSpeed, 0.0f, 1.0f);
    } else if (phase == Decelerating) {
        const float r = std::clamp(1.0f - spinSpeed / baseSpeed, 0.0f, 1.0f);
        source->pitch = 1.5f - r;
        source->volume = 1.0f - 0.7f * r;
    }
}

}  // namespace zorvane

namespace zorvane {

zv::Sequence WheelSpin::Turn(zv::Transform* wheel, const zv::Transform* marker, zv::AudioSource* sound) {
    Begin();
    while (Running()) {
        Step(wheel, marker, zv::Time::FixedUnscaledDeltaTime());
        UpdateSound(sound);
        co_await zv::NextPhysicsStep();
    }
}

}  // namespace zorvane
