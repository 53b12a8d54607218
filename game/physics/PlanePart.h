#pragma once
// A blast carried by a jointed part of a vehicle or a prop: it blows like a bomb, but the
// part stays in the scene with its body, colliders and pictures; it only hides its glowing
// paint and breaks loose from what it was jointed to. Its blast sets off other such parts
// only, never bombs.
#include "game/physics/Explosive.h"

namespace zorvane {

class PlanePart : public Explosive {
    ZV_COMPONENT(PlanePart, Explosive)
  public:
    // Switches the blast effect off (1.2 s after the blow).
    void TurnOffBlowEffect();

  protected:
    void HideOnBlow() override;
    bool Chain(zv::GameObject* object, float force) override;
};

}  // namespace zorvane
