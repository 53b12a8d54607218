#include "game/physics/Arrow.h"

#include "engine/core/ObjectTree.h"

namespace zorvane {

ZV_REGISTER(Arrow) {}

void Arrow::Start() {
    Projectile::Start();
    _oldSpeed = _speed;
    _crazy.Reset();
}

// Also before the shot and after sticking.
void Arrow::FollowCrazySwitch() {
    _crazy.Follow([this] { _speed *= 5.0f; }, [this] { _speed = _oldSpeed; });
}

}  // namespace zorvane
