#pragma once
// A lightning bolt of the thunder impact: half a second after it appears its thunder rolls,
// on a holder of its own that outlives the bolt.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class AudioSource;
}

namespace zorvane {

class Thunder : public zv::Component {
    ZV_COMPONENT(Thunder, zv::Component)
  public:
    zv::Ref<zv::AudioSource> ThunderSFX;

    void PlayAndDetachThunderSFX();

    void Start() override;

  private:
    zv::Sequence Roll();
};

}  // namespace zorvane
