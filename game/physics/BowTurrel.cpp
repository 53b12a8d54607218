/*
 * Loads all its arrows at start, carries the unshot ones along with the bow and releases them
 * through the Init sequence. Update and Init work together through two fields: Update sets
 * _inRadius, which Init waits for, and Init advances _index, from which Update knows the arrows it
 * still has to carry.
 */
#include "game/physics/BowTurrel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/data/GameData.h"
#include "game/physics/Arrow.h"
#include "game/physics/RunLink.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(BowTurrel) {
    t.Field("_arrowPrefab", &BowTurrel::_arrowPrefab)
        .Field("_arrowTransform", &BowTurrel::_arrowTransform)
        .Field("_shoots", &BowTurrel::_shoots)
        .Field("_shootFrequency", &BowTurrel::_shootFrequency)
        .Field("_radius", &BowTurrel::_radius)
        .Field("_autoAim", &BowTurrel::_autoAim);
}

void BowTurrel::Start() {
    _transform = GetTransform();
    _index = 0;
    // Once, for the turret's whole life.
    if (GameData::isCrazyTrap) {
        // The defaults of 5 arrows, 2 seconds and a radius of 10 become 15 arrows, about 0.67
        // seconds and 12. This has to precede the loading loop, which reads _shoots.
        _shoots *= 3;
        _shootFrequency /= 3.0f;
        _radius *= 1.2f;
    }
    Transform* load = _arrowTransform ? _arrowTransform.Get() : GetTransform();
    const bool inRun = RunLink::Current() != nullptr;
    for (int i = 0; i < _shoots; ++i) {
        // The arrows become siblings of the turret, not children, so a shot arrow does not swing
        // with the bow as it aims.
        GameObject* go = Resources::Instantiate(_arrowPrefab, GetTransform()->Parent());
        Arrow* arrow = go ? go->GetComponent<Arrow>() : nullptr;
        if (!arrow) {
            Log::Warning("Turret " + GetGameObject()->Name() + ": \"" + _arrowPrefab + "\" is no arrow");
            if (go) Object::Destroy(go);
            break;
        }
        go->SetName("arrow" + std::to_string(i + 1));
        go->GetTransform()->SetPositionAndRotation(load->Position(), load->Rotation());
        if (!inRun) {
            // Without a run the arrows are only for show: they touch nothing and do not fall.
            for (Collider* c : go->GetComponentsInChildren<Collider>(true)) c->SetEnabled(false);
            if (zv::Rigidbody* body = go->GetComponent<zv::Rigidbody>()) body->isKinematic = true;
        }
        _arrows.emplace_back(arrow);
    }
    if (!inRun) return;
    _push.Listen([this] { StartSequence(Init()); });
    // A turret the sandbox spawns during a run does not wait for the push.
    if (TrapRun::SpawnTrapToggle() && !_haveStartedDismount) StartSequence(Init());
}

void BowTurrel::OnDestroy() {
    // The listener's callback captures this, so it must not outlive the turret.
    _push.Remove();
}

void BowTurrel::Update() {
    if (!RunLink::Current()) return;
    if (Transform* load = _arrowTransform.Get()) {
        // Starts at the first unshot arrow; arrows before _index are in flight and must not be
        // pulled back to the bow.
        for (size_t i = static_cast<size_t>(std::max(_index, 0)); i < _arrows.size(); ++i) {
            if (Arrow* arrow = _arrows[i].Get()) {
                arrow->GetTransform()->SetPositionAndRotation(load->Position(), load->Rotation());
            }
        }
    }
    Transform* target = TrapRun::DollTarget();
    if (!target) {
        // With no doll to aim at, a volley under way holds its next arrow.
        _inRadius = false;
        return;
    }
    const Vector3 me = GetTransform()->Position();
    const Vector3 doll = target->Position();
    // Depth is ignored, and a doll exactly on the radius counts as in range.
    _inRadius = std::hypot(me.x - doll.x, me.y - doll.y) <= _radius;
    if (_autoAim) {
        // The angle runs from the doll to the turret. A doll straight above gives -90, so the bow
        // turns to 0; a doll to the right gives 180, so it turns to 270.
        const float b = std::atan2(me.y - doll.y, me.x - doll.x) * Mathf::Rad2Deg;
        GetTransform()->SetEulerAngles({0, 0, b + 90.0f});
    }
}

Sequence BowTurrel::Init() {
    _haveStartedDismount = true;
    for (size_t i = 0; i < _arrows.size(); ++i) {
        // The interval passes before the range is checked, so even the first arrow waits for it.
        // Time spent out of range is not made up: the next interval begins only after this shot.
        co_await WaitSeconds(_shootFrequency);
        while (!_inRadius) co_await EndOfFrame();
        if (Arrow* arrow = _arrows[i].Get()) arrow->Shoot();
        // Set right after the shot, with no wait between, so Update does not put the flying arrow
        // back on the bow. It advances past a destroyed arrow too.
        _index = static_cast<int>(i) + 1;
    }
    _haveStartedDismount = false;
}

}  // namespace zorvane
