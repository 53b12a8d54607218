#pragma once
// Replays: the recorder of the game scene, the player of the replay scene, and the stored
// files.
//
// Recording. The run's objects carry replay elements (components that describe value curves
// of their object); from StartRecord on, the recorder samples every curve at a fixed rate in
// scaled game time, and the run's objects note named events (a method name and one optional
// parameter) at the moments their effects happen. Objects name themselves by their path
// below the root, the object that carries the recorder.
//
// Playback. SetReplay builds an animation clip of the replay on the player's object (the
// root of the rebuilt run): every curve bound to the object at its path below the root, every
// event a call of PlayEvent at its time, which calls the event's method on the object at its
// path. The scene pauses playback with the time scale and scrubs it by writing ReplayTime.
// Writing ReplayTime jumps: the bodies are put where they were at that time at once, and the
// events up to that time stand as they stood then (lasting ones applied quietly, moments
// left out); no event plays twice in one pass over it.
//
// The files are ReplayFiles' (game/data), which the manager is, so ReplayManager::LoadReplay
// and the rest read as before.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/MethodArg.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/serial/Reader.h"
#include "game/data/DismountData.h"
#include "game/data/Replay.h"
#include "game/data/ReplayFiles.h"

namespace zv {
class Animation;
class AnimationState;
class GameObject;
class ParticleSystem;
class Text;
class Transform;
}  // namespace zv

namespace zorvane {

class BaseReplayElement;
class CustomLevel;

class ReplayManager : public zv::Component, public ReplayFiles {
    ZV_COMPONENT(ReplayManager, zv::Component)
  public:
    static constexpr int kDefaultFramerate = 15;
    // The longest replay that plays: keys and events beyond it are left out.
    static constexpr float kMaxLength = 3600.0f;

    ReplayManager();
    ~ReplayManager() override;

    // --- the recorder ---
    // Starts recording: a new replay (with a copy of the custom level, when there is one),
    // the elements below the root prepared and their curves sampled `framerate` times a
    // second of game time from now on, RecordTime counting from `startTime`. Every rigid body
    // below the root is recorded: one without an element of its own gets one (its place).
    void StartRecord(const CustomLevel* customLevel, int framerate = kDefaultFramerate, float startTime = 0);
    bool IsRecording() const { return _isRecording; }
    // Seconds of game time since the recording started.
    float RecordTime() const;
    // An element of an object that joined the run after the recording started (a spawned
    // body); nothing when no recording runs.
    void AddElement(BaseReplayElement* element);
    // While recording, notes the event; otherwise logs that it could not.
    void AddEvent(const std::string& path, const std::string& method, const zv::MethodArg& parameter = {});
    // Ends the recording and hands out its replay; none when no recording ran.
    std::shared_ptr<zorvane::Replay> StopRecord();
    // The names of the object's ancestors below the topmost one and of the object itself,
    // joined by "/"; an object without a parent gives its own name.
    static std::string GetGameObjectPath(const zv::Transform* transform);

    // --- the player ---
    const zorvane::Replay* Replay() const { return _replay.get(); }
    // Whether playback calls the events' methods (the scene turns it off while rewinding).
    bool IsEventsEnabled = true;
    // Makes `replay` the one to play and builds its clip; none forgets the one before.
    void SetReplay(std::shared_ptr<const zorvane::Replay> replay);
    // Starts or resumes playback; from 0 when asked, or when the end was reached.
    void Play(bool fromStart = false);
    // Stops playback and goes back to 0.
    void Stop();
    // Performs event number `index` of the replay (the clip calls it).
    void PlayEvent(int index);
    bool IsPlaying() const;
    // True while a jump applies lasting events quietly: their receivers make no sound then.
    static bool IsApplyingQuietly() { return s_quiet; }
    // Stops the systems that do not loop (with their children) and clears their particles.
    static void StopParticles(const std::vector<zv::Ref<zv::ParticleSystem>>& systems);
    float ReplayTime() const;
    void SetReplayTime(float time);
    float ReplayLength() const;
    float ReplaySpeed() const;
    void SetReplaySpeed(float speed);

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The debug overlay: two dark labels at the top left, whether the replay plays and its
    // time out of its length ("Playing time: 1.25/8.00"). Off unless the scene turns it on.
    bool _debug = false;
    static std::string DebugPlayingText(bool playing);
    static std::string DebugTimeText(float time, float length);

  private:
    // Recording.
    struct Sampled {
        zv::Ref<BaseReplayElement> element;
        size_t first = 0, count = 0;  // its curves in the recorded replay
    };
    void Prepare(BaseReplayElement* element);
    void Sample();
    zv::Sequence Record(int framerate);
    bool _isRecording = false;
    double _startTime = 0;
    float _lastRecordTime = 0;
    std::shared_ptr<zorvane::Replay> _recordingReplay;
    std::vector<Sampled> _replayElements;

    // Playback.
    bool CheckReady() const;
    zv::Animation* GetAnimation();
    std::shared_ptr<zv::AnimationClip> GetAnimationClip(const zorvane::Replay& replay);
    // Brings the events' effects to stand as at `time`: with `atTimeAhead` the events at that
    // very time are still to come (a start from 0), otherwise they count as passed.
    void MoveEventsTo(float time, bool atTimeAhead);
    void ApplyQuietly(size_t from, size_t to);
    void ResetEffects();
    void FindEffects();
    void Perform(const ReplayEvent& event);
    std::shared_ptr<const zorvane::Replay> _replay;
    zv::Ref<zv::Animation> _animation;
    zv::AnimationState* State() const;
    std::shared_ptr<zv::AnimationClip> _clip;
    zv::AnimationClip::BindingCache _sampled;
    bool _wasPlaying = false;
    void UpdateDebugOverlay();
    zv::Ref<zv::GameObject> _debugCanvas;
    zv::Ref<zv::Text> _debugPlaying, _debugTime;
    // The playable events in time order (indices into the replay's events), where each
    // replay event stands in that order (-1: left out), and how many have passed this pass.
    std::vector<int> _order;
    std::vector<float> _orderTimes;
    std::vector<int> _position;
    size_t _passed = 0;
    std::vector<zv::Ref<zv::Component>> _resettable;
    std::vector<zv::Ref<zv::ParticleSystem>> _particles;
    bool _effectsFound = false;
    static inline bool s_quiet = false;
};

}  // namespace zorvane
