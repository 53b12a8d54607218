#pragma once
// A trigger zone holding a set of arrows: when a doll part enters it, it shuts and the
// arrows leave one after another, a delay apart. It fires once.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace zorvane {

class Arrow;

class ArrowsLauncher : public zv::Component {
    ZV_COMPONENT(ArrowsLauncher, zv::Component)
  public:
    const std::vector<zv::Ref<Arrow>>& Arrows() const { return _arrows; }

    void Start() override;
    void OnTriggerEnter(zv::Collider* other) override;

  private:
    zv::Sequence Volley();

    std::vector<zv::Ref<Arrow>> _arrows;
    std::string _arrowPrefab;
    int _arrowsCount = 0;
    float _arrowsAngle = 0;
    zv::Vector2 _spawnZone{10, 10};
    bool _widthSpawn = true;
    bool _heightSpawn = true;
    float _arrowsDelay = 0;
    bool _fired = false;
};

}  // namespace zorvane
