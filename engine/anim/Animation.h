#pragma once
// Plays clips on the object it sits on and the objects below it. Clips are added under a
// name; playing one stops the others. While a clip plays, every frame (after the frame's
// sequences, on scaled time) its time moves on by the frame time times its speed, its curves
// are written to their properties, and the events passed are called by name, in time order,
// on the components of this object. A clip that plays once stops at its end and rewinds.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Component.h"

namespace zv {

class Animation final : public Component {
    ZV_COMPONENT(Animation, Component)
  public:
    // Play the default clip when the component starts.
    bool playAutomatically = true;

    // Adds (or replaces) the clip under `name`; its state starts stopped at time 0.
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
    void RemoveClip(const std::string& name);
    int GetClipCount() const;

    // The default clip (played by Play() and when the component starts).
    const std::shared_ptr<AnimationClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<AnimationClip> clip) { _clip = std::move(clip); }

    // Plays from the state's current time (0 unless it was moved); false when there is no
    // such clip. A clip that already plays goes on.
    bool Play();
    bool Play(const std::string& name);
    // Stops and rewinds to 0 (the objects keep the pose last written).
    void Stop();
    void Stop(const std::string& name);
    // Back to time 0, playing or not.
    void Rewind();
    void Rewind(const std::string& name);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Writes the curves of every playing clip at its current time now.
    void Sample();

    // nullptr when there is no clip of that name.
    AnimationState* GetState(const std::string& name);
    // Every state, in the order the clips were added.
    std::vector<AnimationState*> States() const;

    // One frame of playback (the animation system calls it).
    void Tick(float deltaTime);

    void Awake() override;
    void Start() override;

  private:
    AnimationState* Find(const std::string& name) const;
    void SampleState(AnimationState& state);
    void DropRemoved();

    std::vector<std::unique_ptr<AnimationState>> _states;
    std::shared_ptr<AnimationClip> _clip;
    int _ticking = 0;
};

}  // namespace zv
