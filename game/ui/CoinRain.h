#pragma once
// A burst of coin clinks: many short plays of one clip, each a little higher or lower and a
// little softer or louder, at uneven real-time intervals. Starts one rain when it starts; a
// control or an animation of its scene may start more with playCoinRainSFX. It plays whatever
// the sound switch says (its source follows the switch only if the scene wires it so).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class AudioClip;
class AudioSource;
}  // namespace zv

namespace zorvane {

class CoinRain : public zv::Component {
    ZV_COMPONENT(CoinRain, zv::Component)
  public:
    void Start() override;
    // One more rain, side by side with any that runs.
    void playCoinRainSFX();

  private:
    zv::Sequence Rain();

    zv::Ref<zv::AudioSource> _coinRainAS;
    std::shared_ptr<zv::AudioClip> _coinRainAC;
    int _coinCount = 100;
    float _minInterval = 0.01f;
    float _maxInterval = 0.1f;
    float _minPitch = 0.95f;
    float _maxPitch = 1.05f;
    float _randomVolumeVariation = 0.1f;
};

}  // namespace zorvane
