/*
 * Overrides two steps of the inherited blast: what is hidden after the blow, and which kind of
 * explosive the blast may set off.
 */
#include "game/physics/PlanePart.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/particles/ParticleSystem.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(PlanePart) {
    // Invoke in HideOnBlow finds the method by this name, so the two strings must match.
    t.Method("TurnOffBlowEffect", &PlanePart::TurnOffBlowEffect);
}

void PlanePart::HideOnBlow() {
    HideSprites();
    Invoke("TurnOffBlowEffect", 1.2f);
}

void PlanePart::TurnOffBlowEffect() {
    if (ParticleSystem* effect = _blowParticles.Get()) effect->GetGameObject()->SetActive(false);
}

bool PlanePart::Chain(GameObject* object, float force) {
    return ChainKind<PlanePart>(object, force);
}

}  // namespace zorvane
