#include "game/physics/AttractObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(AttractObjects) {
    t.Field("source", &AttractObjects::source).Field("attractTime", &AttractObjects::attractTime);
}

void AttractObjects::Start() {
    GameObject* doll = GameObject::Find("Doll");
    target = doll ? doll->GetTransform() : nullptr;
    playerSpine2 = GameObject::Find("spine2");
    if (target && source) {
        StartSequence(Attract());
    } else {
        Log::Error("Target or Source is not assigned.");
    }
}

Sequence AttractObjects::Attract() {
    for (;;) {
        Transform* t = target.Get();
        Transform* s = source.Get();
        if (!t || !s) co_return;
        if ((t->Position() - s->Position()).SqrMagnitude() < 1e-10f) break;
        // A share of the way left from where the doll is now, so the pull ends at the point;
        // the last thousandth of a unit is closed at once (single precision would stall short
        // of the point and hold the doll for ever).
        const Vector3 next = Vector3::Lerp(t->Position(), s->Position(), Mathf::Clamp01(Time::DeltaTime() * 5.0f));
        t->SetPosition((next - s->Position()).Magnitude() <= 0.001f ? s->Position() : next);
        co_await NextFrame();
    }
    GameObject* spine = playerSpine2.Get();
    zv::Rigidbody* body = spine ? spine->GetComponent<zv::Rigidbody>() : nullptr;
    if (body) body->isKinematic = true;
    co_await WaitSeconds(attractTime);
    if (body && (spine = playerSpine2.Get())) {
        if ((body = spine->GetComponent<zv::Rigidbody>())) body->isKinematic = false;
    }
}

}  // namespace zorvane
