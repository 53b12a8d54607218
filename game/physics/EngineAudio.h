#pragma once
// A vehicle's engine (or thruster) sound: its pitch rises from `Pitch` to `MaxPitch` with the
// value the vehicle feeds it (0..1), times the time scale; muted, it keeps playing at volume 0.
// The vehicle drives `Value` and `IsMuted` every frame.
#include "game/physics/TimeScaleDependedAudio.h"

namespace zorvane {

class EngineAudio : public TimeScaleDependedAudio {
    ZV_COMPONENT(EngineAudio, TimeScaleDependedAudio)
  public:
    float MaxPitch = 5.0f;

    float Value() const { return _pitch; }
    void SetValue(float value);
    bool IsMuted() const { return _mute; }
    void SetIsMuted(bool muted);

    // The base creation step, then remembers the source's volume.
    void Awake() override;
    void Update() override;

  private:
    float _pitch = 1.0f;
    float _volume = 1.0f;
    bool _mute = false;
};

}  // namespace zorvane
