/*
 * The audio source is resolved on first use, switched on or off once at creation, and then kept in
 * pitch with the time scale frame by frame.
 */
#include "game/physics/TimeScaleDependedAudio.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "game/data/App.h"
#include "game/data/UserData.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(TimeScaleDependedAudio) {
    t.Field("_audio", &TimeScaleDependedAudio::_audio).Field("Pitch", &TimeScaleDependedAudio::Pitch);
}

zv::AudioSource* TimeScaleDependedAudio::AudioSource() {
    // The flag stays set even when nothing is found, so Update does not repeat the search every
    // frame.
    if (!_audio && !_lookedUp) {
        _lookedUp = true;
        _audio = GetComponent<zv::AudioSource>();
    }
    return _audio.Get();
}

void TimeScaleDependedAudio::Awake() {
    if (zv::AudioSource* source = AudioSource()) source->SetEnabled(App::UserData().Sound().Value());
}

void TimeScaleDependedAudio::Update() {
    zv::AudioSource* source = AudioSource();
    if (!source) return;
    const float pitch = Time::TimeScale() * Pitch;
    if (source->pitch != pitch) source->pitch = pitch;
}

}  // namespace zorvane
