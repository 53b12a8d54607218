#pragma once
// The playback of one clip in an Animation: its time, speed and whether it plays.
// Owned by the Animation; valid until its clip is removed from it.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Ref.h"

namespace zv {

class Animation;
class Component;

class AnimationState {
  public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip);

    const std::string& Name() const { return _name; }
    const std::shared_ptr<AnimationClip>& Clip() const { return _clip; }

    // Seconds into the clip (may run past the length on a looping clip).
    float Time() const { return _time; }
    // Moves the playhead: the next sample shows that time; events between are not called.
    void SetTime(float seconds);
    float NormalizedTime() const;
    void SetNormalizedTime(float t);
    float Length() const { return _clip ? _clip->Length() : 0.0f; }
    // Playback rate (negative runs backwards).
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    // Playing.
    bool Enabled() const { return _enabled; }

    // Taken from the clip when added; Default plays once.
    WrapMode wrapMode = WrapMode::Default;

  private:
    friend class Animation;
    struct Step {
        std::vector<const AnimationEvent*> events;
        bool ended = false;
    };
    // Moves on by `delta` seconds of clip time and lists the events passed on the way.
    Step Advance(float delta);
    // The clip time shown at the playhead.
    float SampleTime() const;
    void Stop();
    void Begin(long frame);

    std::string _name;
    std::shared_ptr<AnimationClip> _clip;
    float _time = 0.0f;
    float _speed = 1.0f;
    bool _enabled = false;
    // Events at the playhead itself count on the next step (a fresh start from 0).
    bool _includeStart = false;
    long _playFrame = -1;
    // Bumped by every outside change of the playback, so that events of an older step stop.
    unsigned _serial = 0;
    bool _removed = false;
    AnimationClip::BindingCache _bindings;
};

}  // namespace zv
