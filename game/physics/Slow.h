#pragma once
// A one-shot slow-motion zone: the first collider to touch its small sphere slows the game to
// a fifth for half a second of game time (two and a half real seconds); then the game runs
// at full speed again. The replay scene keeps its own time scale (pause and speeds): there
// the zone does nothing.
#include "engine/core/Component.h"

namespace zorvane {

class Slow : public zv::Component {
    ZV_COMPONENT(Slow, zv::Component)
  public:
    bool isSlow = false;

    float Radius() const { return _blowSlow; }

    void Start() override;
    void Update() override;

  private:
    zv::Sequence SlowDown();

    float _blowSlow = 0.25f;
    bool _inReplay = false;
};

}  // namespace zorvane
