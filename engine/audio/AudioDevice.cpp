/*
 * Opens the default OpenAL device and hands out sources and buffers as plain numbers, 0 meaning
 * none. Opening and closing both raise the generation; callers give it back with a handle, and one
 * from another opening is ignored. Without a context the calls do nothing or return 0, so the game
 * runs on silently.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <atomic>

#include "engine/core/Log.h"

namespace zv {

namespace {
// OpenAL Soft mixes 256 voices by default; keep a few for the device's own use.
constexpr size_t kMaxSources = 240;
// Readable without Get, so code running during shutdown can tell that the device is already
// destroyed.
std::atomic<bool> g_alive{false};
}  // namespace

AudioDevice& AudioDevice::Get() {
    static AudioDevice device;
    return device;
}

bool AudioDevice::Alive() {
    return g_alive;
}

AudioDevice::AudioDevice() {
    g_alive = true;
    Open();
}

AudioDevice::~AudioDevice() {
    Close();
    g_alive = false;
}

void AudioDevice::Open() {
    // After a failed opening `_context` stays null, so SetSilent(false) tries again; `_reported`
    // keeps that from warning twice.
    if (_context || _silent) return;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (!_reported) Log::Warning("No sound device could be opened; the game runs silently");
        _reported = true;
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        if (!_reported) Log::Warning("The sound device could not be started; the game runs silently");
        _reported = true;
        return;
    }
    _device = device;
    _context = context;
    ++_generation;
    alDistanceModel(AL_NONE);  // a 2D game: every sound at full loudness wherever it is
}

void AudioDevice::Close() {
    if (!_context) return;
    if (!_free.empty()) alDeleteSources(static_cast<ALsizei>(_free.size()), _free.data());
    _free.clear();
    _sourceCount = 0;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(_context));
    alcCloseDevice(static_cast<ALCdevice*>(_device));
    _context = nullptr;
    _device = nullptr;
    ++_generation;
}

void AudioDevice::SetSilent(bool silent) {
    // Set before Open, which returns at once while the flag is true.
    _silent = silent;
    if (silent)
        Close();
    else
        Open();
}

unsigned AudioDevice::AcquireSource() {
    if (!_context) return 0;
    if (!_free.empty()) {
        const unsigned s = _free.back();
        _free.pop_back();
        return s;
    }
    // The count covers free and lent sources alike and falls only in Close: with all 240 lent out,
    // the caller gets 0.
    if (_sourceCount >= kMaxSources) return 0;
    ALuint s = 0;
    // Clears an older error, so the check below sees only this call's.
    alGetError();
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    ++_sourceCount;
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    return s;
}

void AudioDevice::ReleaseSource(unsigned source, unsigned generation) {
    if (!source || !_context || generation != _generation) return;
    alSourceStop(source);
    // Detaches the buffer, since OpenAL refuses to delete one still attached to a source. Other
    // settings stay as they were for the next user.
    alSourcei(source, AL_BUFFER, 0);
    _free.push_back(source);
}

unsigned AudioDevice::CreateBuffer(int channels, int frequency, const int16_t* samples, size_t count) {
    if (!_context || count == 0) return 0;
    ALuint b = 0;
    alGetError();
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return 0;
    // `count` is samples, not frames: 2 stereo frames are 4 samples, or 8 bytes. OpenAL copies
    // them, so the caller may free its own.
    alBufferData(b, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples,
                 static_cast<ALsizei>(count * sizeof(int16_t)), frequency);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        return 0;
    }
    return b;
}

void AudioDevice::DeleteBuffer(unsigned buffer, unsigned generation) {
    if (!g_alive || !buffer || !_context || generation != _generation) return;
    alDeleteBuffers(1, &buffer);
}

void AudioDevice::SetListenerGain(float gain) {
    if (_context) alListenerf(AL_GAIN, gain < 0 ? 0 : gain);
}

}  // namespace zv
