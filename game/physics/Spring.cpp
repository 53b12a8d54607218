/*
 * Runs one soft-then-stiff cycle per landing, with _isSpringing turning away landings until it
 * ends. At the default TimeLast of 0.3 that is 0.3 s soft plus 0.15 s stiff.
 */
#include "game/physics/Spring.h"

#include "engine/core/ObjectTree.h"
#include "engine/physics/SpringJoint.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Spring) {
    t.Field("MinSpring", &Spring::MinSpring).Field("MaxSpring", &Spring::MaxSpring).Field("TimeLast", &Spring::TimeLast);
}

void Spring::Start() {
    _springJoint = GetComponent<zv::SpringJoint>();
}

void Spring::OnCollisionEnter(const Collision&) {
    if (_isSpringing) return;
    StartSequence(Bounce());
}

Sequence Spring::Bounce() {
    _isSpringing = true;
    if (zv::SpringJoint* joint = _springJoint.Get()) joint->spring = MinSpring;
    co_await WaitSeconds(TimeLast);
    // Fetched again because the joint may have gone during the wait.
    if (zv::SpringJoint* joint = _springJoint.Get()) joint->spring = MaxSpring;
    co_await WaitSeconds(TimeLast * 0.5f);
    _isSpringing = false;
}

}  // namespace zorvane
