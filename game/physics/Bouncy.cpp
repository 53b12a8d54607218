#include "game/physics/Bouncy.h"

#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Bouncy) {
    t.Field("_bounceForce", &Bouncy::_bounceForce)
        .Field("_forceMode", &Bouncy::_forceMode)
        .Field("_bounceFrames", &Bouncy::_bounceFrames);
}

void Bouncy::Start() {
    _oldBounceForce = _bounceForce;
    _crazy.Reset();
}

void Bouncy::Update() {
    _crazy.Follow([this] { _bounceForce *= 5.0f; }, [this] { _bounceForce = _oldBounceForce; });
}

void Bouncy::OnCollisionEnter(const Collision& collision) {
    if (collision.contacts.empty() || !collision.rigidbody) return;
    // Not normalised: a touch twice as far from the centre pushes twice as hard.
    _force = (collision.contacts.front().point - GetTransform()->Position()) * _bounceForce;
    StartSequence(Push(Ref<zv::Rigidbody>(collision.rigidbody), _force));
}

// Pushes of 1, 0.8, 0.6, 0.4 and 0.2 x the force with five steps.
Sequence Bouncy::Push(Ref<zv::Rigidbody> body, Vector3 force) {
    const int n = _bounceFrames;
    for (int i = 0; i < n; ++i) {
        if (!body) co_return;
        body->AddForce(force * (1.0f - static_cast<float>(i) / static_cast<float>(n)), _forceMode);
        co_await NextPhysicsStep();
    }
}

}  // namespace zorvane
