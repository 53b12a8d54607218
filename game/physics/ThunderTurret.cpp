/*
 * Each frame the turret settles its reach, measures the distance to the doll in the x-y plane,
 * turns about z and, within reach, asks the bow for a burst. The bow ignores requests while its
 * particles play.
 */
#include "game/physics/ThunderTurret.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "game/physics/RunLink.h"
#include "game/physics/ThunderBow.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(ThunderTurret) {
    t.Field("_thunderBow", &ThunderTurret::_thunderBow).Field("_radius", &ThunderTurret::_radius);
}

void ThunderTurret::Start() {
    _oldRadius = _radius;
    _crazy.Reset();
    _transform = GetTransform();
}

void ThunderTurret::Update() {
    _crazy.Follow([this] { _radius *= 2.0f; }, [this] { _radius = _oldRadius; });
    if (!RunLink::Current()) return;
    Transform* target = TrapRun::DollTarget();
    if (!target) return;
    const Vector3 me = GetTransform()->Position();
    const Vector3 d = target->Position();
    _inRadius = _radius >= std::hypot(me.x - d.x, me.y - d.y);
    // With the doll straight to the right, atan2 gives 180 and the sum is 270 degrees, which
    // points local up at it.
    GetTransform()->SetEulerAngles({0, 0, std::atan2(me.y - d.y, me.x - d.x) * Mathf::Rad2Deg + 90.0f});
    if (_inRadius) {
        Log::Debug("In Radius");
        if (ThunderBow* bow = _thunderBow.Get()) bow->StartThunderFX();
    }
}

}  // namespace zorvane
