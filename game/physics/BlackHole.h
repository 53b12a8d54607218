#pragma once
// The black hole of the black-hole impact: the doll flies into it, and when the flight ends
// it bursts into particles with an explosion heard after it is gone.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class AudioSource;
}

namespace zorvane {

class BlackHole : public zv::Component {
    ZV_COMPONENT(BlackHole, zv::Component)
  public:
    // The template of the burst.
    std::string blowParticle;
    zv::Ref<zv::AudioSource> audioSource;

    void PlayBlowParticle();
    void PlayAndDetachBlackHoleExplodeSFX();
};

}  // namespace zorvane
