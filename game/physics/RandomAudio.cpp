/*
 * Draws a random clip for each play and notes the event under the scene path taken in Start, so a
 * later rename or move of the object leaves that path unchanged.
 */
#include "game/physics/RandomAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/physics/ReplayEventLink.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(RandomAudio) {
    t.Field("Clips", &RandomAudio::Clips).Method("Play", &RandomAudio::Play);
}

void RandomAudio::Start() {
    _path = ReplayEventLink::GetGameObjectPath(GetTransform());
}

void RandomAudio::Play(float volumeScale) {
    zv::AudioSource* source = AudioSource();
    // A source switched off by the sound setting stays quiet without a warning per hit.
    if (source && source->IsActiveAndEnabled() && !Clips.empty()) {
        const auto& clip = Clips[static_cast<size_t>(Random::Range(0, static_cast<int>(Clips.size())))];
        if (clip) source->PlayOneShot(clip, volumeScale);
    }
    // Outside the check above, so the play is noted even when the source is off, absent or has no
    // clips.
    ReplayEventLink::AddEvent(_path, "Play", volumeScale);
}

}  // namespace zorvane
