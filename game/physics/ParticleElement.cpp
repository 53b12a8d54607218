/*
 * Awake stores the particle system's start values, and Emit works out one burst from them, writes
 * the result back to the system and fires it. Since each burst begins again from the stored
 * values, the order and strength of earlier calls do not matter. Awake has to run before the first
 * Emit.
 */
#include "game/physics/ParticleElement.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(ParticleElement) {
    t.Field("_emissionCount", &ParticleElement::_emissionCount)
        .Field("_maxStrength", &ParticleElement::_maxStrength)
        .Field("_affectCount", &ParticleElement::_affectCount)
        .Field("_affectLifeTime", &ParticleElement::_affectLifeTime)
        .Field("_affectSpeed", &ParticleElement::_affectSpeed)
        .Field("_affectSize", &ParticleElement::_affectSize);
}

void ParticleElement::Awake() {
    _transform = GetTransform();
    _particle = GetComponent<ParticleSystem>();
    if (ParticleSystem* p = _particle.Get()) {
        p->playOnAwake = false;
        _origLifeTime = p->startLifetime;
        _origSpeed = p->startSpeed;
        _origSize = p->startSize;
    }
    // Gives the getters the template's values until the first Emit.
    _lifeTime = _origLifeTime;
    _speed = _origSpeed;
    _size = _origSize;
}

void ParticleElement::Emit(const Vector3& position, float angle, float strength) {
    if (Transform* t = _transform.Get()) {
        // Only the z angle is replaced; the effect keeps its x and y tilt.
        const Vector3 euler = t->EulerAngles();
        t->SetPositionAndRotation(position, Quaternion::Euler({euler.x, euler.y, angle}));
    }
    _lifeTime = _origLifeTime;
    _speed = _origSpeed;
    _size = _origSize;
    _count = _emissionCount;
    // Negative (and not-a-number) strengths count as none.
    strength = strength > 0.0f ? Mathf::Min(strength, _maxStrength) : 0.0f;
    if (_affectCount) {
        // With the defaults, strength 2 gives 20 particles, and strength 9 is cut to 5 and gives
        // 50. When the count is left unscaled, 10 are emitted even at strength 0.
        const float count = strength * static_cast<float>(_emissionCount);
        _count = Mathf::RoundToInt(count);
    }
    if (_affectLifeTime) _lifeTime = _lifeTime * strength;
    if (_affectSpeed) _speed = _speed * strength;
    if (_affectSize) _size = _size * strength;
    ParticleSystem* p = _particle.Get();
    // Leaving only here keeps the getters up to date even when there is no particle system.
    if (!p) return;
    p->startLifetime = _lifeTime;
    p->startSpeed = _speed;
    p->startSize = _size;
    p->Emit(_count);
}

}  // namespace zorvane
