/*
 * Turns a vehicle's input into engine pitch: SetValue only stores the pitch, Update applies it
 * scaled by game time, and unmuting restores the volume that Awake stored.
 */
#include "game/physics/EngineAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(EngineAudio) {
    t.Field("MaxPitch", &EngineAudio::MaxPitch);
}

void EngineAudio::SetValue(float value) {
    // With Pitch at 1 and MaxPitch at 5, an input of 0.5 gives 3.
    _pitch = Pitch + Mathf::Clamp01(value) * (MaxPitch - Pitch);
}

void EngineAudio::SetIsMuted(bool muted) {
    _mute = muted;
    if (zv::AudioSource* source = AudioSource()) source->volume = muted ? 0.0f : _volume;
}

void EngineAudio::Awake() {
    TimeScaleDependedAudio::Awake();
    if (zv::AudioSource* source = AudioSource()) _volume = source->volume;
}

void EngineAudio::Update() {
    zv::AudioSource* source = AudioSource();
    if (!source) return;
    const float pitch = Time::TimeScale() * _pitch;
    if (source->pitch != pitch) source->pitch = pitch;
}

}  // namespace zorvane
