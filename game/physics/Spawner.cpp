/*
 * Drops randomly chosen bodies over time, or rebuilds them at once for a replay. Spawn draws all
 * the indexes before the first body exists, so the caller has the full list while SpawnRoutine is
 * still dropping. Both paths go through MakeBody with the same index and number, which gives a
 * replayed body the same template and name as the dropped one.
 */
#include "game/physics/Spawner.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/physics/RunLink.h"
#include "game/replay/ReplayElement.h"
#include "game/replay/ReplayManager.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Spawner) {
    t.Field("_zone", &Spawner::_zone)
        .Field("_prefabs", &Spawner::_prefabs)
        .Field("_minStartSpeed", &Spawner::_minStartSpeed)
        .Field("_maxStartSpeed", &Spawner::_maxStartSpeed)
        .Field("_amount", &Spawner::_amount)
        .Field("_minDelay", &Spawner::_minDelay)
        .Field("_maxDelay", &Spawner::_maxDelay);
}

std::vector<int> Spawner::Spawn() {
    if (_prefabs.empty()) {
        // A template list is part of every spawner; without one nothing can be drawn.
        Log::Warning("Spawner " + GetGameObject()->Name() + " has no body templates");
        _ids.clear();
        return _ids;
    }
    // A negative amount counts as zero and gives an empty list.
    _ids.assign(static_cast<size_t>(std::max(_amount, 0)), 0);
    const int count = static_cast<int>(_prefabs.size());
    for (int& id : _ids) id = Random::Range(0, count);
    // The routine takes its own copy of the indexes, because it outlives this call and another
    // Spawn would overwrite _ids.
    StartSequence(SpawnRoutine(_ids));
    return _ids;
}

GameObject* Spawner::MakeBody(int templateIndex, int number, const Vector3& position) {
    // The indexes may come from a replay, so they are checked against the current template list.
    if (templateIndex < 0 || templateIndex >= static_cast<int>(_prefabs.size())) {
        Log::Warning("Spawner " + GetGameObject()->Name() + " has no body template " + std::to_string(templateIndex));
        return nullptr;
    }
    GameObject* body = Resources::Instantiate(_prefabs[static_cast<size_t>(templateIndex)], GetTransform());
    if (!body) return nullptr;
    const float angle = static_cast<float>(Random::Range(0, 360));
    body->GetTransform()->SetPositionAndRotation(position, Quaternion::Euler(0, 0, angle));
    body->SetName("spawned" + std::to_string(number));
    return body;
}

Sequence Spawner::SpawnRoutine(std::vector<int> ids) {
    for (size_t i = 0; i < ids.size(); ++i) {
        // The zone is centred on the spawner: a width of 4 gives offsets from -2 to 2.
        const float x = Random::Range(-_zone.x / 2, _zone.x / 2);
        const float y = Random::Range(-_zone.y / 2, _zone.y / 2);
        const Vector3 at = GetTransform()->Position() + Vector3{x, y, 0};
        // The number is the place in the list, so a body that could not be made leaves a gap in
        // the names instead of shifting later ones.
        GameObject* body = MakeBody(ids[i], static_cast<int>(i), at);
        // A body that joins a recorded run is recorded from now on.
        if (ReplayManager* recorder = body ? RunLink::Recorder() : nullptr)
            recorder->AddElement(ReplayElement::AddForBody(body));
        const float speed = Random::Range(_minStartSpeed, _maxStartSpeed);
        if (Rigidbody* rb = body ? body->GetComponent<Rigidbody>() : nullptr) {
            // VelocityChange ignores mass, so light and heavy bodies start at the drawn speed
            // alike.
            rb->AddForce(Vector3{0, -1, 0} * speed, ForceMode::VelocityChange);
        }
        co_await WaitSeconds(Random::Range(_minDelay, _maxDelay));
    }
}

void Spawner::SpawnForReplay(const std::vector<int>& ids) {
    // Stops at the shorter of the amount and the list.
    for (int i = 0; i < _amount && i < static_cast<int>(ids.size()); ++i) {
        if (GameObject* body = MakeBody(ids[static_cast<size_t>(i)], i, GetTransform()->Position())) {
            if (Rigidbody* rb = body->GetComponent<Rigidbody>()) rb->isKinematic = true;
        }
    }
}

}  // namespace zorvane
