/*
 * Drives the registered sources twice a frame: OnFrameBegin moves their positions on by unscaled
 * time, and OnRender later brings the device into line.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace zv {

AudioSystem& AudioSystem::Current() {
    return Engine::Current().GetOrAddSystem<AudioSystem>();
}

void AudioSystem::OnFrameBegin() {
    // A copy, so a change to the registry cannot disturb this walk.
    const std::vector<AudioSource*> sources = AudioSource::All();
    const double dt = Time::UnscaledDeltaTime();
    for (AudioSource* s : sources) {
        if (s->GetGameObject() && !s->IsDestroying()) s->Advance(dt);
    }
}

void AudioSystem::OnRender() {
    for (AudioSource* s : AudioSource::All()) {
        if (s->GetGameObject() && !s->IsDestroying()) s->SyncDevice();
    }
}

}  // namespace zv
