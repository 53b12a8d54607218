/*
 * Loads its arrows as children at start and shoots them in order once a doll part enters its
 * collider. Start fills _arrows, OnTriggerEnter latches _fired and starts Volley, and Volley walks
 * the same list.
 */
#include "game/physics/ArrowsLauncher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/resources/Resources.h"
#include "game/physics/Arrow.h"
#include "game/physics/DollPart.h"
#include "game/physics/RunLink.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(ArrowsLauncher) {
    t.Field("_arrowPrefab", &ArrowsLauncher::_arrowPrefab)
        .Field("_arrowsCount", &ArrowsLauncher::_arrowsCount)
        .Field("_arrowsAngle", &ArrowsLauncher::_arrowsAngle)
        .Field("_spawnZone", &ArrowsLauncher::_spawnZone)
        .Field("_widthSpawn", &ArrowsLauncher::_widthSpawn)
        .Field("_heightSpawn", &ArrowsLauncher::_heightSpawn)
        .Field("_arrowsDelay", &ArrowsLauncher::_arrowsDelay);
}

void ArrowsLauncher::Start() {
    // As a trigger the zone notices the doll without standing in its way.
    if (Collider* own = GetComponent<Collider>()) own->SetIsTrigger(true);
    const bool inRun = RunLink::Current() != nullptr;
    for (int i = 0; i < _arrowsCount; ++i) {
        GameObject* go = Resources::Instantiate(_arrowPrefab, GetTransform());
        Arrow* arrow = go ? go->GetComponent<Arrow>() : nullptr;
        if (!arrow) {
            Log::Warning("Launcher " + GetGameObject()->Name() + ": \"" + _arrowPrefab + "\" is no arrow");
            if (go) Object::Destroy(go);
            // The same template would fail again on the next turn, so one warning ends the loop;
            // arrows already loaded stay in use.
            break;
        }
        go->SetName("arrow" + std::to_string(i + 1));
        if (inRun) {
            // The zone is centred on the launcher: a width of 10 spreads x from -5 to 5. An axis
            // that is switched off stays at 0.
            const float x = _widthSpawn ? Random::Range(-_spawnZone.x / 2, _spawnZone.x / 2) : 0.0f;
            const float y = _heightSpawn ? Random::Range(-_spawnZone.y / 2, _spawnZone.y / 2) : 0.0f;
            go->GetTransform()->SetLocalPosition({x, y, 0});
            go->GetTransform()->SetLocalRotation(Quaternion::Euler(0, 0, _arrowsAngle));
        }
        _arrows.emplace_back(arrow);
    }
}

void ArrowsLauncher::OnTriggerEnter(Collider* other) {
    if (!other || !other->GetGameObject()->GetComponent<DollPart>()) return;
    // Once: the parts that enter in the same step as the first find it fired.
    if (_fired) return;
    _fired = true;
    if (Collider* own = GetComponent<Collider>()) own->SetEnabled(false);
    StartSequence(Volley());
}

Sequence ArrowsLauncher::Volley() {
    for (size_t i = 0; i < _arrows.size(); ++i) {
        // The wait comes before the shot, so with a delay of 0.5 the arrows leave 0.5, 1 and 1.5
        // seconds after the entry. An arrow that no longer exists still uses up its delay.
        co_await WaitSeconds(_arrowsDelay);
        if (Arrow* arrow = _arrows[i].Get()) arrow->Shoot();
    }
}

}  // namespace zorvane
