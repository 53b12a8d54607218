/*
 * Keeps the master volume and the pause flag in two process-wide variables; the volume is also
 * handed to the device, while sources read the flag themselves.
 */
#include "engine/audio/AudioListener.h"

#include <atomic>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Mathf.h"

namespace zv {

namespace {
float g_volume = 1.0f;
bool g_paused = false;
}  // namespace

ZV_REGISTER(AudioListener) {}

float AudioListener::Volume() {
    return g_volume;
}

void AudioListener::SetVolume(float volume) {
    g_volume = Mathf::Clamp01(volume);
    AudioDevice::Get().SetListenerGain(g_volume);
}

bool AudioListener::Paused() {
    return g_paused;
}

void AudioListener::SetPaused(bool paused) {
    g_paused = paused;
}

}  // namespace zv
