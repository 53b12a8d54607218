/*
 * Keeps two views of each sound: a position that Advance moves on by frame time, and a device
 * voice that may be missing or lost. Play and PlayOneShot fill a Voice and hand it to StartVoice;
 * Advance, not the device, decides when a sound has run out. SyncDevice then brings the device
 * voice into line, or starts one for a sound that began without a device. A device id counts only
 * while its generation matches the device's, so the two are compared before a voice is paused,
 * resumed or moved.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace zv {

namespace {
// Holds plain pointers, not ownership: the constructor adds a source and the destructor takes it
// out.
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> all;
    return all;
}
// A sound this close to its end has ended (frame times add up in floating point).
constexpr double kEndSlack = 1e-6;
}  // namespace

ZV_REGISTER(AudioSource) {
    t.Property("clip", &AudioSource::Clip, &AudioSource::SetClip)
        .Field("loop", &AudioSource::loop)
        .Field("pitch", &AudioSource::pitch)
        .Field("volume", &AudioSource::volume)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

// The first source made while an engine exists brings in the audio system, which moves the sounds
// on.
AudioSource::AudioSource() {
    Registry().push_back(this);
    if (Engine::Exists()) Engine::Current().GetOrAddSystem<AudioSystem>();
}

AudioSource::~AudioSource() {
    ReleaseVoice(_main);
    for (Voice& v : _oneShots) ReleaseVoice(v);
    auto& all = Registry();
    if (auto it = std::find(all.begin(), all.end(), this); it != all.end()) all.erase(it);
}

const std::vector<AudioSource*>& AudioSource::All() {
    return Registry();
}

// Resetting the voice puts the position back to 0. One-shots play on, since each holds its own
// clip.
void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    ReleaseVoice(_main);
    _main = Voice{};
    _mainActive = false;
    _paused = false;
    _clip = std::move(clip);
}

bool AudioSource::CanPlay(const char* what) const {
    // The object is tested first because IsActiveAndEnabled reads through it.
    if (GetGameObject() && !IsDestroying() && IsActiveAndEnabled()) return true;
    Log::Warning(std::string("Can not ") + what + " a disabled audio source" +
                 (GetGameObject() ? " on " + GetGameObject()->Name() : std::string()));
    return false;
}

void AudioSource::Play() {
    if (!CanPlay("play")) return;
    if (!_clip) return;
    if (_mainActive && _paused) {
        UnPause();
        return;
    }
    // The old voice goes back to the device before _main is overwritten, or its id would be lost.
    ReleaseVoice(_main);
    _main = Voice{_clip};
    _mainActive = true;
    _paused = false;
    StartVoice(_main, loop, 0.0);
}

void AudioSource::Stop() {
    ReleaseVoice(_main);
    _main = Voice{};
    _mainActive = false;
    _paused = false;
    for (Voice& v : _oneShots) ReleaseVoice(v);
    _oneShots.clear();
}

void AudioSource::Pause() {
    if (!_mainActive || _paused) return;
    _paused = true;
    if (_main.device && _main.generation == AudioDevice::Get().Generation()) alSourcePause(_main.device);
}

void AudioSource::UnPause() {
    if (!_mainActive || !_paused) return;
    _paused = false;
    // While the listener is paused only the flag changes; SyncDevice resumes the voice later.
    if (_main.device && _main.generation == AudioDevice::Get().Generation() && !AudioListener::Paused()) {
        alSourcePlay(_main.device);
    }
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot was called with no clip" +
                     (GetGameObject() ? " on " + GetGameObject()->Name() : std::string()));
        return;
    }
    if (!CanPlay("play")) return;
    Voice v{std::move(clip)};
    v.volumeScale = volumeScale;
    StartVoice(v, false, 0.0);
    _oneShots.push_back(std::move(v));
}

std::vector<AudioSource::OneShotInfo> AudioSource::OneShots() const {
    std::vector<OneShotInfo> out;
    out.reserve(_oneShots.size());
    for (const Voice& v : _oneShots) out.push_back({v.clip, v.volumeScale});
    return out;
}

bool AudioSource::IsPlaying() const {
    return (_mainActive && !_paused) || !_oneShots.empty();
}

void AudioSource::SetTime(float seconds) {
    if (!_clip) return;
    const double length = _clip->Length();
    // Stops 0.0001 s short of the end: with a 2 s clip, 5 becomes 1.9999.
    _main.position = length > 0 ? std::clamp<double>(seconds, 0.0, std::max(0.0, length - 1e-4)) : 0.0;
    if (_main.device && _main.generation == AudioDevice::Get().Generation()) {
        alSourcef(_main.device, AL_SEC_OFFSET, static_cast<float>(_main.position));
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

float AudioSource::EffectivePitch() const {
    // NaN and infinity count as 0 too, so they cannot spoil the position.
    return std::isfinite(pitch) && pitch > 0.0f ? pitch : 0.0f;
}

float AudioSource::Gain(const Voice& v) const {
    if (mute) return 0.0f;
    return Mathf::Clamp01(volume) * Mathf::Clamp01(v.volumeScale);
}

void AudioSource::StartVoice(Voice& v, bool looping, double from) {
    AudioDevice& d = AudioDevice::Get();
    if (!d.IsOpen() || !v.clip) return;
    // Noted before the steps that can fail: SyncDevice retries only when the generation differs,
    // so a voice that found no buffer or free source is not tried again each frame.
    v.generation = d.Generation();
    const unsigned buffer = v.clip->DeviceBuffer();
    if (!buffer) return;
    v.device = d.AcquireSource();
    if (!v.device) return;
    alSourcei(v.device, AL_BUFFER, static_cast<ALint>(buffer));
    // Gain and pitch are not negative, so -1 makes ApplyTo send them, and the looping flag with
    // them.
    v.sentGain = v.sentPitch = -1;
    ApplyTo(v, looping);
    if (from > 0) alSourcef(v.device, AL_SEC_OFFSET, static_cast<float>(from));
    alSourcePlay(v.device);
    // Played first and then paused, because OpenAL ignores a pause on a source that has not
    // played, and SyncDevice resumes from the paused state.
    if (AudioListener::Paused() || (&v == &_main && _paused)) alSourcePause(v.device);
}

void AudioSource::ReleaseVoice(Voice& v) {
    // At process exit a source can outlive the device, which must then be left alone.
    if (v.device && AudioDevice::Alive()) AudioDevice::Get().ReleaseSource(v.device, v.generation);
    v.device = 0;
}

void AudioSource::ApplyTo(Voice& v, bool looping) {
    const float gain = Gain(v);
    const float devicePitch = std::min(EffectivePitch(), AudioDevice::kMaxDevicePitch);
    if (gain != v.sentGain) alSourcef(v.device, AL_GAIN, gain);
    if (devicePitch != v.sentPitch) alSourcef(v.device, AL_PITCH, devicePitch);
    // Must be tested before sentGain is overwritten below, since a negative value marks a fresh
    // voice.
    if (looping != v.sentLoop || v.sentGain < 0)
        alSourcei(v.device, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    v.sentGain = gain;
    v.sentPitch = devicePitch;
    v.sentLoop = looping;
}

void AudioSource::Advance(double realSeconds) {
    if (AudioListener::Paused() || realSeconds <= 0) return;
    // At pitch 2 a frame of 0.016 s moves the sound on by 0.032 s.
    const double step = realSeconds * EffectivePitch();
    if (_mainActive && !_paused) {
        _main.position += step;
        const double length = _clip ? _clip->Length() : 0.0;
        if (_main.position >= length - kEndSlack) {
            if (loop && length > 0) {
                // Keeps the overshoot so the loop stays in time: 2.03 in a 2 s clip becomes 0.03.
                // A position just short of the end, within the slack, is unchanged by fmod and is
                // set to 0 next.
                _main.position = std::fmod(_main.position, length);
                if (_main.position >= length - kEndSlack) _main.position = 0;
            } else {
                ReleaseVoice(_main);
                _main = Voice{};
                _mainActive = false;
            }
        }
    }
    for (Voice& v : _oneShots) v.position += step;
    std::erase_if(_oneShots, [this](Voice& v) {
        if (v.position < v.clip->Length() - kEndSlack) return false;
        ReleaseVoice(v);
        return true;
    });
}

void AudioSource::SyncDevice() {
    AudioDevice& d = AudioDevice::Get();
    auto sync = [&](Voice& v, bool looping, bool held) {
        if (v.device && v.generation != d.Generation()) v.device = 0;  // the device was closed meanwhile
        if (!v.device) {
            // A sound that started while there was no device joins in where it has got to.
            if (d.IsOpen() && v.generation != d.Generation()) StartVoice(v, looping, v.position);
            return;
        }
        ApplyTo(v, looping);
        ALint state = 0;
        alGetSourcei(v.device, AL_SOURCE_STATE, &state);
        const bool hold = held || AudioListener::Paused();
        // A stopped voice is left alone: Advance will end the sound.
        if (state == AL_PLAYING && hold)
            alSourcePause(v.device);
        else if (state == AL_PAUSED && !hold)
            alSourcePlay(v.device);
    };
    if (_mainActive) sync(_main, loop, _paused);
    for (Voice& v : _oneShots) sync(v, false, false);
}

}  // namespace zv
