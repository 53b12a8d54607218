#pragma once
// A wind zone (a fan, a steam vent): every body inside is pushed every physics step, less
// toward the zone's far edge and with a random spread, and a doll part is hurt once as it
// enters. The crazy-traps switch triples the wind while it is on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/physics/TrapRun.h"

namespace zv {
class Collider;
}

namespace zorvane {

class Wind : public zv::Component {
    ZV_COMPONENT(Wind, zv::Component)
  public:
    zv::Vector2 WindForce() const { return _force; }
    int WindDamage() const { return _damage; }

    // The push on a body at distance `d` (in x and y) from the zone, for the transformed
    // force point `p`, the force's length `length`, the zone's height `h` and two random
    // numbers from -1 to 1. A zone without height pushes at full strength at its centre and
    // at half strength everywhere else.
    static zv::Vector3 Push(const zv::Vector3& p, float length, float random, float d, float h, float r1,
                            float r2);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(zv::Collider* other) override;
    void OnTriggerStay(zv::Collider* other) override;

  private:
    zv::Ref<zv::Collider> _collider;
    zv::Vector2 _force{0, 10};
    int _damage = 50;
    float _random = 0.1f;
    zv::Vector2 _oldForce{0, 10};
    TrapRun::CrazySwitch _crazy;
};

}  // namespace zorvane
