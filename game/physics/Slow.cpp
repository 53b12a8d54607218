/*
 * Polls an overlap sphere every frame instead of waiting for collision callbacks, and starts the
 * slow-down at the first hit. isSlow is set before the sequence starts and not cleared here, which
 * makes the zone one-shot.
 */
#include "game/physics/Slow.h"

#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "game/physics/TrapRun.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Slow) {
    t.Field("isSlow", &Slow::isSlow).Field("_blowSlow", &Slow::_blowSlow);
}

void Slow::Start() {
    _inReplay = TrapRun::InReplayScene();
}

void Slow::Update() {
    if (isSlow || _inReplay) return;
    if (Physics::OverlapSphere(GetTransform()->Position(), _blowSlow).empty()) return;
    isSlow = true;
    StartSequence(SlowDown());
}

Sequence Slow::SlowDown() {
    Time::SetTimeScale(0.2f);
    co_await WaitSeconds(0.5);
    Time::SetTimeScale(1.0f);
}

}  // namespace zorvane
