#pragma once
// The marker of ground surfaces: what the ground detectors of dolls and vehicles look for
// (a doll is on the ground when one of its parts touches one). Kinds of ground, such as
// pistons, derive from it. A hard impact on it raises dust at up to three of its points.
#include <string>

#include "engine/core/Component.h"

namespace zorvane {

class Ground : public zv::Component {
    ZV_COMPONENT(Ground, zv::Component)
  public:
    const std::string& ParticleName() const { return _particleName; }
    float MinForceToParticle() const { return _minForceToParticle; }

    // The impact speed of a contact (the relative speed plus the other body's own speed,
    // truncated) and the strength of its dust for a body of that mass (a tenth for a bomb).
    static int ImpactSpeed(float relativeSpeed, float bodySpeed);
    static float DustStrength(int impactSpeed, float mass, bool isBomb);

    // Replay playback: the recorded dust.
    void ShowDust(const std::string& parameters);

    void Start() override;
    void OnCollisionEnter(const zv::Collision& collision) override;

  protected:
    std::string _path;  // the object path, the address of its replay events
    std::string _particleName = "dust";
    float _minForceToParticle = 26;
};

}  // namespace zorvane
