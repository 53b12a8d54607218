#pragma once
// A pane of glass: it hangs still until something touches it, then falls with the sound of
// breaking glass.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class Rigidbody;
}

namespace zorvane {

class RandomAudio;

class GlassPart : public zv::Component {
    ZV_COMPONENT(GlassPart, zv::Component)
  public:
    zv::Ref<zv::Rigidbody> m_rb;
    zv::Ref<RandomAudio> BrokenGlassSounds;

    void Start() override;
    void OnCollisionEnter(const zv::Collision& collision) override;
};

}  // namespace zorvane
