#pragma once
// The persistent music player, made from the template "MusicManager" on first Init and kept
// across scene changes: one menu track that repeats, a playlist of game tracks that moves on
// to another random track when one ends, volume fades, and a pitch that may follow the time
// scale. Everything is static and acts on the one player; with no player nothing happens.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class AudioClip;
class AudioSource;
}  // namespace zv

namespace zorvane {

class MusicManager : public zv::Component {
    ZV_COMPONENT(MusicManager, zv::Component)
  public:
    static constexpr const char* kTemplate = "MusicManager";

    // Creates the player from its template when there is none.
    static void Init();
    static bool IsInited();
    // The player, or none.
    static MusicManager* Instance();

    // The menu track from its start; it repeats until stopped.
    static void PlayMenuMusic();
    // Playlist track `index`; below 0 a random track other than the one played last.
    static void PlayMusic(int index);
    // Pauses (true) or stops (false) the music and forgets which kind was playing, so that
    // nothing starts it again by itself.
    static void StopMusic(bool pause);
    // Pauses the source only; the frame step will start the music that was playing again.
    static void PauseMusic();

    // The volume factor in [0, 1]; the source plays at this times the template's volume.
    static float MusicVolume();
    // Sets the factor and the source's volume at once (ending a fade that runs).
    static void SetMusicVolume(float volume);
    // Sets the factor at once and fades the source to it linearly over `time` seconds of real
    // time; a negative time is the same as SetMusicVolume(volume).
    static void SetMusicVolume(float volume, float time);

    static bool IsTimeScaleDepended();
    static void SetIsTimeScaleDepended(bool depended);
    static bool IsMenuMusicPlaying() { return s_isMenuMusicPlaying; }
    static bool IsMusicPlaying() { return s_isMusicPlaying; }

    // Back to the state of a new process (tests).
    static void ResetForTests();

    zv::AudioSource* Music() const { return _music.Get(); }

    void Awake() override;
    void Update() override;

  private:
    static zv::AudioSource* Source();

    // Set on the template.
    zv::Ref<zv::AudioSource> _music;
    std::shared_ptr<zv::AudioClip> _menuTrack;
    std::vector<std::shared_ptr<zv::AudioClip>> _tracks;
    bool _timeScaleDepended = false;

    // Process-wide.
    static zv::Ref<MusicManager> s_instance;
    static int s_trackIndex;
    static float s_baseMusicVolume;
    static float s_musicVolume;
    static std::vector<int> s_trackIndexies;
    static bool s_isMenuMusicPlaying;
    static bool s_isMusicPlaying;
};

}  // namespace zorvane
