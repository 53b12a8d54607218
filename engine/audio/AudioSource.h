#pragma once
// Plays clips: one main clip (Play, Pause, Stop, looping, a position) and any number of
// one-shots on top. Every sound is 2D (no fall-off with distance).
//
// The play state is kept by the engine's clock, not read back from the device: a clip plays
// for its length divided by the pitch, in frame time unaffected by the time scale (the game
// ties pitch to the time scale where it wants slow motion). So sources behave the same with or
// without a sound device, and in headless runs that go faster than real time.
//
// As on the platform the game was designed for: sources with `playOnAwake` start their clip
// when they become enabled; setting the clip stops the main clip; Play on a paused source
// resumes it, on a playing one starts it again; `isPlaying` is true while the main clip or a
// one-shot plays (false while paused); disabling the source stops it; a disabled source
// does not play. Pitch 0 holds the sound where it is; a negative pitch counts as 0. The device
// gets the pitch capped at AudioDevice::kMaxDevicePitch (far above what the game asks).
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace zv {

class AudioClip;

class AudioSource : public Component {
    ZV_COMPONENT(AudioSource, Component)
  public:
    AudioSource();
    ~AudioSource() override;

    bool loop = false;
    float pitch = 1.0f;
    // 0..1 (values outside are clamped when used).
    float volume = 1.0f;
    bool mute = false;
    bool playOnAwake = true;
    // Kept for templates; every sound of this 2D game is played flat.
    float spatialBlend = 0.0f;

    std::shared_ptr<AudioClip> Clip() const { return _clip; }
    // Stops the main clip and selects another.
    void SetClip(std::shared_ptr<AudioClip> clip);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once on top of whatever plays, at `volumeScale` of the source's volume.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    bool IsPlaying() const;
    bool IsPaused() const { return _mainActive && _paused; }
    // Seconds into the main clip.
    float Time() const { return static_cast<float>(_main.position); }
    void SetTime(float seconds);
    int OneShotCount() const { return static_cast<int>(_oneShots.size()); }
    // The one-shots playing now, oldest first: each clip with its volume scale.
    struct OneShotInfo {
        std::shared_ptr<AudioClip> clip;
        float volumeScale;
    };
    std::vector<OneShotInfo> OneShots() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The engine's clock moves the sounds on (the audio system calls it once a frame).
    void Advance(double realSeconds);
    // Hands volume and pitch changes to the device.
    void SyncDevice();

    static const std::vector<AudioSource*>& All();

  private:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        double position = 0;
        float volumeScale = 1;
        unsigned device = 0;
        unsigned generation = 0;
        float sentGain = -1, sentPitch = -1;
        bool sentLoop = false;
    };
    bool CanPlay(const char* what) const;
    void StartVoice(Voice& v, bool looping, double from);
    void ReleaseVoice(Voice& v);
    void ApplyTo(Voice& v, bool looping);
    float Gain(const Voice& v) const;
    float EffectivePitch() const;

    std::shared_ptr<AudioClip> _clip;
    Voice _main;
    bool _mainActive = false;  // playing or paused
    bool _paused = false;
    std::vector<Voice> _oneShots;
};

}  // namespace zv
