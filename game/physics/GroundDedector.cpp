/*
 * Answers whether a body touches ground itself or through the bodies connected to it. Awake builds
 * the graph by sharing one link between the two detectors of a joint, the collision callbacks keep
 * each detector's own contact state, and Check walks both, depth first.
 */
#include "game/physics/GroundDedector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "game/physics/Ground.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(GroundDedector) {}

namespace {
bool Holds(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
}  // namespace

GroundDedector::GdLink::GdLink(zv::Joint* joint, GroundDedector* parent, GroundDedector* child)
    : _id(--_lastId), _joint(joint), _parent(parent), _child(child) {}

zv::Joint* GroundDedector::GdLink::Joint() const {
    return _joint.Get();
}

bool GroundDedector::GdLink::IsBroken() const {
    const zv::Joint* j = _joint.Get();
    // A joint already marked for destruction counts as broken even while the reference still
    // resolves.
    return !j || j->IsDestroying();
}

void GroundDedector::Awake() {
    _rigidbody = GetComponent<zv::Rigidbody>();
    zv::Joint* joint = GetComponent<zv::Joint>();
    if (!joint) return;
    zv::Rigidbody* connected = joint->connectedBody.Get();
    if (!connected) return;
    GroundDedector* parent = connected->GetComponent<GroundDedector>();
    if (!parent) return;
    auto link = std::make_shared<GdLink>(joint, parent, this);
    // Both ends hold the same link object, so the search can cross the joint from either side, and
    // one id marks it as visited for both.
    parent->_links.push_back(link);
    _links.push_back(std::move(link));
}

void GroundDedector::OnCollisionEnter(const Collision& collision) {
    if (_touchGround) return;
    GameObject* other = collision.gameObject;
    _touchGround = other && other->GetComponent<Ground>() != nullptr;
    _collided = other ? other->GetComponent<GroundDedector>() : nullptr;
}

void GroundDedector::OnCollisionExit(const Collision& collision) {
    _collided = nullptr;
    GameObject* other = collision.gameObject;
    if (_touchGround && other && other->GetComponent<Ground>()) _touchGround = false;
}

bool GroundDedector::CheckForGrounded() {
    _checkedIds.clear();
    return Check(this, _checkedIds);
}

bool GroundDedector::Check(GroundDedector* detector, std::vector<int>& checkedIds) {
    if (!detector) return false;
    const int id = detector->GetGameObject()->GetInstanceID();
    // An id already listed ends this branch, which stops the recursion when links or touching
    // bodies form a loop.
    if (Holds(checkedIds, id)) return false;
    checkedIds.push_back(id);
    if (detector->_touchGround) return true;
    if (GroundDedector* collided = detector->_collided.Get()) {
        if (collided->_touchGround || Check(collided, checkedIds)) return true;
    }
    for (const auto& link : detector->_links) {
        if (Holds(checkedIds, link->Id())) continue;
        checkedIds.push_back(link->Id());
        if (link->IsBroken()) continue;
        GroundDedector* parent = link->Parent();
        // The search may have come to the link from either end; the comparisons skip the end it
        // stands on and follow the other.
        if (parent != detector && Check(parent, checkedIds)) return true;
        GroundDedector* child = link->Child();
        if (child != detector && Check(child, checkedIds)) return true;
    }
    return false;
}

}  // namespace zorvane
