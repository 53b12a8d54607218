#pragma once
// A bow turret: it aims at the doll and, from the run's push, shoots its arrows one by one at
// a fixed interval whenever the doll is within its range, holding the next one while the doll
// is out of reach. Loaded arrows ride on the bow. Started with the crazy-traps switch on, it
// holds three times the arrows, shoots three times as often and reaches a fifth farther.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/physics/TrapRun.h"

namespace zv {
class Transform;
}

namespace zorvane {

class Arrow;

class BowTurrel : public zv::Component {
    ZV_COMPONENT(BowTurrel, zv::Component)
  public:
    const std::vector<zv::Ref<Arrow>>& Arrows() const { return _arrows; }
    int Index() const { return _index; }
    bool InRadius() const { return _inRadius; }
    int Shoots() const { return _shoots; }
    float ShootFrequency() const { return _shootFrequency; }
    float Radius() const { return _radius; }
    bool HaveStartedDismount() const { return _haveStartedDismount; }

    // The volley: every arrow in turn, an interval apart, each when the doll is in range.
    zv::Sequence Init();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    zv::Ref<zv::Transform> _transform;
    std::vector<zv::Ref<Arrow>> _arrows;
    int _index = 0;
    bool _inRadius = false;
    std::string _arrowPrefab;
    zv::Ref<zv::Transform> _arrowTransform;
    int _shoots = 5;
    float _shootFrequency = 2;
    float _radius = 10;
    bool _autoAim = true;
    bool _haveStartedDismount = false;
    TrapRun::DismountListener _push;
};

}  // namespace zorvane
