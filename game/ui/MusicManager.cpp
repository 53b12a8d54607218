/*
 * Keeps one music player alive across scenes and plays either the menu track or a playlist in
 * random order through a single audio source. Init makes the player from its template and Awake
 * claims the shared instance; the static calls then act on that instance's source and do nothing
 * to it when there is none. Two flags record which kind of music should be sounding, and Update
 * uses them to start the next track once the source falls silent. The volume heard is the
 * requested volume times the one set on the template.
 */
#include "game/ui/MusicManager.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"

namespace zorvane {

using namespace zv;

Ref<MusicManager> MusicManager::s_instance;
int MusicManager::s_trackIndex = 0;
float MusicManager::s_baseMusicVolume = 1.0f;
float MusicManager::s_musicVolume = 1.0f;
std::vector<int> MusicManager::s_trackIndexies;
bool MusicManager::s_isMenuMusicPlaying = false;
bool MusicManager::s_isMusicPlaying = false;

namespace {
const char* const kVolumeKey = "volume";
}

ZV_REGISTER(MusicManager) {
    t.Field("_music", &MusicManager::_music)
        .Field("_menuTrack", &MusicManager::_menuTrack)
        .Field("_tracks", &MusicManager::_tracks)
        .Field("_timeScaleDepended", &MusicManager::_timeScaleDepended);
}

void MusicManager::Init() {
    if (s_instance) return;
    GameObject* made = Resources::Instantiate(kTemplate);
    if (!made) {
        Log::Error(std::string("The music player template \"") + kTemplate +
                   "\" could not be made; no music");
        return;
    }
    // Awake sets s_instance while the template is being made, so an empty one here means the
    // object carries no manager, and it is thrown away.
    if (!s_instance) {
        Log::Error(std::string("The template \"") + kTemplate + "\" has no MusicManager; no music");
        Object::Destroy(made);
    }
}

bool MusicManager::IsInited() {
    return static_cast<bool>(s_instance);
}

MusicManager* MusicManager::Instance() {
    return s_instance.Get();
}

AudioSource* MusicManager::Source() {
    MusicManager* m = s_instance.Get();
    return m ? m->_music.Get() : nullptr;
}

void MusicManager::Awake() {
    // A second player removes itself before touching the shared state, so the first one's music
    // and base volume stand.
    if (s_instance && s_instance.Get() != this) {
        Object::Destroy(GetGameObject());
        return;
    }
    s_instance = this;
    // Read once, before any volume change has scaled the source; read later, it would count the
    // player's setting twice.
    if (AudioSource* source = _music.Get()) s_baseMusicVolume = source->volume;
    Object::DontDestroyOnLoad(GetTransform()->Root()->GetGameObject());
}

void MusicManager::PlayMenuMusic() {
    MusicManager* m = s_instance.Get();
    AudioSource* source = Source();
    if (!m || !source) return;
    source->SetClip(m->_menuTrack);
    source->Play();
    // Swapping the flags makes Update repeat the menu track when it ends. s_trackIndex is left
    // alone, so the next random pick still avoids the last playlist track.
    s_isMusicPlaying = false;
    s_isMenuMusicPlaying = true;
}

// A negative index asks for a random track other than the last one; any other index names a track
// directly.
void MusicManager::PlayMusic(int index) {
    MusicManager* m = s_instance.Get();
    AudioSource* source = Source();
    if (!m || !source) return;
    const int count = static_cast<int>(m->_tracks.size());
    if (index < 0) {
        s_trackIndexies.clear();
        for (int i = 0; i < count; ++i) {
            // With three tracks and track 1 played last, the candidates are 0 and 2. s_trackIndex
            // starts at 0, so the first random pick from a longer playlist is never track 0.
            if (i != s_trackIndex) s_trackIndexies.push_back(i);
        }
        // A playlist of one track plays that track again; an empty one has nothing to play.
        if (s_trackIndexies.empty() && count > 0) s_trackIndexies.push_back(0);
        if (s_trackIndexies.empty()) {
            Log::Warning("The music playlist is empty");
            // Without this, Update would ask again and log the warning on every frame.
            s_isMusicPlaying = false;
            return;
        }
        index =
            s_trackIndexies[static_cast<size_t>(Random::Range(0, static_cast<int>(s_trackIndexies.size())))];
    }
    // An index past the end changes nothing: the current music and both flags stay as they were.
    if (index >= count) {
        Log::Warning("No music track " + std::to_string(index));
        return;
    }
    s_trackIndex = index;
    source->SetClip(m->_tracks[static_cast<size_t>(index)]);
    source->Play();
    s_isMusicPlaying = true;
    s_isMenuMusicPlaying = false;
}

void MusicManager::StopMusic(bool pause) {
    AudioSource* source = Source();
    if (!source) return;
    if (pause) {
        source->Pause();
    } else {
        source->Stop();
    }
    // With a flag still up, Update would take the silence for the end of a track and start
    // another.
    s_isMusicPlaying = false;
    s_isMenuMusicPlaying = false;
}

void MusicManager::PauseMusic() {
    if (AudioSource* source = Source()) source->Pause();
}

// The requested volume from 0 to 1, without the template's factor; during a fade it is already the
// target.
float MusicManager::MusicVolume() {
    return s_musicVolume;
}

void MusicManager::SetMusicVolume(float volume) {
    s_musicVolume = Mathf::Clamp01(volume);
    if (AudioSource* source = Source()) {
        // A fade still running would overwrite the volume set on the next line.
        Tweens::Kill(source);
        source->volume = s_musicVolume * s_baseMusicVolume;
    }
}

void MusicManager::SetMusicVolume(float volume, float time) {
    // A negative time means at once. Otherwise the source moves evenly to the same product: 0.5
    // requested on a base of 0.8 ends at 0.4, in unscaled time, so a fade goes on while the game
    // is paused.
    if (time < 0.0f) {
        SetMusicVolume(volume);
        return;
    }
    s_musicVolume = Mathf::Clamp01(volume);
    AudioSource* source = Source();
    if (!source) return;
    Tweens::ToFloat(
        source, kVolumeKey, [source] { return source->volume; }, [source](float v) { source->volume = v; },
        s_musicVolume * s_baseMusicVolume, time)
        .SetEase(Ease::Linear)
        .SetUpdate(UpdateType::Unscaled);
}

bool MusicManager::IsTimeScaleDepended() {
    MusicManager* m = s_instance.Get();
    return m && m->_timeScaleDepended;
}

void MusicManager::SetIsTimeScaleDepended(bool depended) {
    if (MusicManager* m = s_instance.Get()) m->_timeScaleDepended = depended;
}

void MusicManager::ResetForTests() {
    s_instance.Reset();
    s_trackIndex = 0;
    s_baseMusicVolume = 1.0f;
    s_musicVolume = 1.0f;
    s_trackIndexies.clear();
    s_isMenuMusicPlaying = false;
    s_isMusicPlaying = false;
}

void MusicManager::Update() {
    // A duplicate waiting to be destroyed must not drive the playback.
    if (s_instance.Get() != this) return;
    AudioSource* source = _music.Get();
    if (!source) return;
    // The source stops by itself at the end of a clip, while the flag still says music is wanted;
    // that difference starts the next track.
    if (s_isMusicPlaying && !source->IsPlaying()) {
        PlayMusic(-1);
    } else if (s_isMenuMusicPlaying && !source->IsPlaying()) {
        PlayMenuMusic();
    }
    const float scale = Time::TimeScale();
    if (_timeScaleDepended) {
        // The pitch doubles as the record of the last scale applied, so the volume is written only
        // when the scale changes and not on every frame. At scale 0.5, with base 0.8 and requested
        // 0.5, pitch becomes 0.5 and volume 0.2.
        if (source->pitch != scale) {
            source->pitch = scale;
            source->volume = s_baseMusicVolume * s_musicVolume * scale;
        }
    } else if (source->pitch != 1.0f) {
        source->pitch = 1.0f;
    }
}

}  // namespace zorvane
