#pragma once
// The fall of a bomb of the bomb rain (the template carries a Bomb too): a downward push at
// its start, its trail put out at the first touch, and a kick to the doll it lands on, a huge
// one from the big last bomb of a rain.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class GameObject;
}

namespace zorvane {

class RainBomb : public zv::Component {
    ZV_COMPONENT(RainBomb, zv::Component)
  public:
    // Set by the rain right after it makes the bomb, before the bomb starts.
    bool IsLastBomb = false;
    zv::Ref<zv::GameObject> BombFX;
    int FallSpeed = 0;

    void Start() override;
    void OnCollisionEnter(const zv::Collision& collision) override;
};

}  // namespace zorvane
