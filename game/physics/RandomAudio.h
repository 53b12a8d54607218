#pragma once
// A sound of a set (hits, bone cracks, crashes, glass): each play picks one clip at random and
// plays it once on top of whatever its source plays. During a recorded run the play is noted
// as the replay event "Play", which playback sends back to this same operation.
#include <memory>
#include <string>
#include <vector>

#include "game/physics/TimeScaleDependedAudio.h"

namespace zv {
class AudioClip;
}

namespace zorvane {

class RandomAudio : public TimeScaleDependedAudio {
    ZV_COMPONENT(RandomAudio, TimeScaleDependedAudio)
  public:
    // The set to draw from (templates give at least one).
    std::vector<std::shared_ptr<zv::AudioClip>> Clips;

    void Start() override;
    void Play(float volumeScale);

    const std::string& Path() const { return _path; }

  protected:
    std::string _path;
};

}  // namespace zorvane
