#pragma once
// The marker of ground surfaces: what the ground detectors of dolls and vehicles look for
// (a doll is on the ground when one of its parts touches one). Kinds of ground, such as
// pistons, derive from it. Hard impacts raise dust on it; that effect lives with the traps.
#include <string>

#include "engine/core/Component.h"

namespace zorvane {

class Ground : public zv::Component {
    ZV_COMPONENT(Ground, zv::Component)
  public:
    const std::string& ParticleName() const { return _particleName; }
    float MinForceToParticle() const { return _minForceToParticle; }

  protected:
    std::string _path;  // the object path, the address of its replay events
    std::string _particleName = "dust";
    float _minForceToParticle = 26;
};

}  // namespace zorvane
