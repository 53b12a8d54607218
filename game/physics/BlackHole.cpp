/*
 * Ends the hole with a burst of particles and a sound. PlayBlowParticle does both, while the sound
 * can also be played alone through its own registered method.
 */
#include "game/physics/BlackHole.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "game/physics/SoundHolder.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(BlackHole) {
    t.Field("blowParticle", &BlackHole::blowParticle)
        .Field("audioSource", &BlackHole::audioSource)
        .Method("PlayBlowParticle", &BlackHole::PlayBlowParticle)
        .Method("PlayAndDetachBlackHoleExplodeSFX", &BlackHole::PlayAndDetachBlackHoleExplodeSFX);
}

void BlackHole::PlayBlowParticle() {
    // An empty template name and a failed instantiation both end in the warning, and the sound
    // follows either way.
    if (GameObject* burst = blowParticle.empty() ? nullptr : Resources::Instantiate(blowParticle)) {
        // The burst is created without the hole as its parent, so it has to be moved to the hole's
        // world position; it keeps no rotation from the hole.
        burst->GetTransform()->SetPositionAndRotation(GetTransform()->Position(), Quaternion::Identity());
        if (ParticleSystem* particles = burst->GetComponent<ParticleSystem>()) particles->Play();
    } else {
        Log::Warning("Black hole " + GetGameObject()->Name() + " has no burst effect");
    }
    PlayAndDetachBlackHoleExplodeSFX();
}

void BlackHole::PlayAndDetachBlackHoleExplodeSFX() {
    SoundHolder::PlayDetached(audioSource.Get(), "BlackHoleSFXHolder");
}

}  // namespace zorvane
