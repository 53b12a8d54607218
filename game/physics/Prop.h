#pragma once
// A prop of the catalogue, the root of a "PropsNew1/<name>" template that the player puts on
// a level's prop slot: when it is made it plays its claim sound and, when it carries a ground
// surface (a ramp), takes the level's ground colour, a little brighter.
#include <memory>

#include "engine/core/Ref.h"
#include "game/data/BaseShopElement.h"

namespace zv {
class AudioClip;
class AudioSource;
}  // namespace zv

namespace zorvane {

class Prop : public BaseShopElement {
    ZV_COMPONENT(Prop, BaseShopElement)
  public:
    zv::Ref<zv::AudioSource> audioSource;
    std::shared_ptr<zv::AudioClip> selectPropClip;

    void PlayClaimSound();

    void Awake() override;
};

}  // namespace zorvane
