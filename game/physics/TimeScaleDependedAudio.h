#pragma once
// The sound base of the game: its pitch follows the global time scale (slow motion, the
// sandbox game speed, replay speeds) times its own `Pitch`, and it stays silent for its whole
// life when the player had switched sound off at the moment it was created.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class AudioSource;
}

namespace zorvane {

class TimeScaleDependedAudio : public zv::Component {
    ZV_COMPONENT(TimeScaleDependedAudio, zv::Component)
  public:
    // The pitch at time scale 1.
    float Pitch = 1.0f;

    // The source it plays on: the one set in the template, else the one on its own object
    // (looked up once, on first use). None when there is neither.
    zv::AudioSource* AudioSource();

    // The creation step: switches the source on or off by the stored sound switch.
    void Awake() override;
    // The frame step: pitch = time scale x Pitch.
    void Update() override;

  protected:
    zv::Ref<zv::AudioSource> _audio;

  private:
    bool _lookedUp = false;
};

}  // namespace zorvane
