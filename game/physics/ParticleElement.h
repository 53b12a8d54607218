#pragma once
// One named particle effect, reused by every caller: each Emit moves it to a point, turns it to
// an angle and fires one burst whose particle count, lifetime, speed and size grow with the
// strength asked for (each of the four can be left unscaled). The template's start values
// are kept, so emissions never compound.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/particles/MinMax.h"

namespace zv {
class ParticleSystem;
}

namespace zorvane {

class ParticleElement : public zv::Component {
    ZV_COMPONENT(ParticleElement, zv::Component)
  public:
    // Takes its particle system, stops it playing by itself and keeps its start values.
    void Awake() override;

    // One burst at `position`, z angle `angle` (degrees), strength clamped to 0..the maximum.
    void Emit(const zv::Vector3& position, float angle, float strength);

    int EmissionCount() const { return _emissionCount; }
    zv::ParticleSystem* Particle() const { return _particle.Get(); }
    // What the last emission used.
    int Count() const { return _count; }
    const zv::MinMax& LifeTime() const { return _lifeTime; }
    const zv::MinMax& Speed() const { return _speed; }
    const zv::MinMax& Size() const { return _size; }

  private:
    zv::Ref<zv::ParticleSystem> _particle;
    zv::Ref<zv::Transform> _transform;
    zv::MinMax _origLifeTime, _origSpeed, _origSize;
    int _count = 0;
    zv::MinMax _lifeTime, _speed, _size;

    int _emissionCount = 10;
    float _maxStrength = 5.0f;
    bool _affectCount = true;
    bool _affectLifeTime = true;
    bool _affectSpeed = true;
    bool _affectSize = true;
};

}  // namespace zorvane
