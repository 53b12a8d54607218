/*
 * Starts a clip on a given source unless the source is missing, busy or sound is off.
 */
#include "game/ui/ScreenSound.h"

#include "engine/audio/AudioSource.h"
#include "game/data/App.h"
#include "game/data/UserData.h"

namespace zorvane {

bool ScreenSound::Play(zv::AudioSource* source, std::shared_ptr<zv::AudioClip> clip, float volume) {
    if (!source || source->IsPlaying() || !App::UserData().Sound().Value()) return false;
    source->SetClip(std::move(clip));
    // Set on every play, so settings left on the source do not carry over.
    source->loop = false;
    source->pitch = 1.0f;
    source->volume = volume;
    source->Play();
    return true;
}

}  // namespace zorvane
