#pragma once
// A bomb of a level, a TNT charge, the warhead of a rocket or an arrow, or a bomb of the
// bomb rain. It blows when something hits it hard enough, a set time after the push, a
// second after the doll touches it (TNT), when a neighbour's blast reaches it, or at once
// when an arrow hits it. It hides, lets its blast grow over a fraction of a second and is
// gone when its blast effect has played. The crazy-traps switch doubles its strength and
// widens its reach by half while it is on.
#include "game/physics/Explosive.h"

namespace zorvane {

class Bomb : public Explosive {
    ZV_COMPONENT(Bomb, Explosive)
  public:
    // The bomb's creator may change its strength before its first frame (the last bomb of a
    // rain); the values at start are the ones the crazy-traps switch restores.
    void SetBlowForce(float force) { _blowForce = force; }
    void SetBlowRadius(float radius) { _blowRadius = radius; }
    float OldBlowForce() const { return _oldBlowForce; }
    float OldBlowRadius() const { return _oldBlowRadius; }

    void Awake() override;
    void Start() override;
    void Update() override;

  protected:
    void HideOnBlow() override;
    bool Chain(zv::GameObject* object, float force) override;
    void AfterBlast() override;
    bool SoftTrigger(const zv::Collision& collision) override;

  private:
    float _oldBlowForce = 100;
    float _oldBlowRadius = 15;
    TrapRun::CrazySwitch _crazy;
};

}  // namespace zorvane
