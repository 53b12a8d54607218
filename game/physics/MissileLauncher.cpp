/*
 * Each push starts a coroutine that gathers the missiles below this object, waits, and shoots the
 * ones still idle in turn.
 */
#include "game/physics/MissileLauncher.h"

#include <vector>

#include "engine/core/ObjectTree.h"
#include "game/physics/FollowPlayer.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(MissileLauncher) {
    t.Field("_delay", &MissileLauncher::_delay).Field("_interval", &MissileLauncher::_interval);
}

void MissileLauncher::Awake() {
    _push.Listen([this] { StartSequence(Launch()); });
}

void MissileLauncher::OnDestroy() {
    _push.Remove();
}

Sequence MissileLauncher::Launch() {
    // Held as Refs because the coroutine sleeps between shots and a missile may be gone by its
    // turn.
    std::vector<Ref<FollowPlayer>> missiles;
    for (FollowPlayer* m : GetComponentsInChildren<FollowPlayer>(true)) missiles.emplace_back(m);
    co_await WaitSeconds(_delay);
    for (size_t i = 0; i < missiles.size(); ++i) {
        // With the defaults, three missiles leave 1, 2.5 and 4 seconds after the push; a skipped
        // missile still uses up its interval.
        if (i > 0) co_await WaitSeconds(_interval);
        if (FollowPlayer* m = missiles[i].Get(); m && !m->IsFlying()) m->Shoot();
    }
}

}  // namespace zorvane
