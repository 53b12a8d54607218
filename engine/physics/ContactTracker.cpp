/*
 * Turns Bullet's contact points into enter, stay and exit callbacks on components. Collect gathers
 * the touching points of a step, sorts them by collider pair and groups them into the current
 * lists, after moving the last step's lists to the previous ones. Deliver then walks both sorted
 * pair lists side by side, and a pair's presence in one or both decides its event. Events pass
 * through Send, SendSide and SendTo, which check the Refs again as they go, because a callback may
 * destroy what comes next. Each Collect should be followed by one Deliver; a second Deliver would
 * repeat the same events.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace zv::detail {

namespace {

// Points this close count as touching even before the solver pushes on them.
constexpr float kTouchDistance = 0.01f;

// Null, which stands for a static collider, counts as not dynamic, and so does a body outside the
// world.
bool IsDynamic(const Rigidbody* rb) {
    return rb && rb->State().inWorld && !rb->State().appliedKinematic;
}
// False for null, so a static collider never keeps a pair awake.
bool IsAwake(const Rigidbody* rb) {
    return rb && rb->State().inWorld && rb->State().body->isActive();
}
Vector3 VelocityOf(const Collider* c) {
    const Rigidbody* rb = c->State().attached;
    return rb && rb->State().inWorld ? rb->State().preVelocity : Vector3{};
}

}  // namespace

// Forgets the pairs without sending exits. Pairs that still touch at the next Collect are reported
// as entering again.
void ContactTracker::Clear() {
    _raw.clear();
    _current.clear();
    _previous.clear();
    _points.clear();
    _previousPoints.clear();
}

void ContactTracker::AddManifold(const btPersistentManifold& m, bool predictive) {
    const btCollisionObject* o0 = m.getBody0();
    const btCollisionObject* o1 = m.getBody1();
    for (int j = 0; j < m.getNumContacts(); ++j) {
        const btManifoldPoint& p = m.getContactPoint(j);
        // The collider is looked up per point, since one manifold can hold points of several
        // collider pairs when a body carries more than one shape.
        Collider* c0 = PhysicsWorld::ColliderOf(o0, p.m_index0);
        Collider* c1 = PhysicsWorld::ColliderOf(o1, p.m_index1);
        if (!c0 || !c1 || c0 == c1) continue;
        const bool trigger = c0->IsTrigger() || c1->IsTrigger();
        bool touching;
        // Triggers need real overlap, while solid pairs also count across a small gap: at a
        // distance of 0.005 a solid pair touches and a trigger pair does not. A swept contact
        // counts only if the solver pushed on it, so a near miss by a fast body reports nothing.
        if (trigger)
            touching = !predictive && p.getDistance() <= 0;
        else if (predictive)
            touching = p.getAppliedImpulse() > 0;
        else
            touching = p.getDistance() <= kTouchDistance || p.getAppliedImpulse() > 0;
        if (!touching) continue;
        const Rigidbody* b0 = c0->State().attached;
        const Rigidbody* b1 = c1->State().attached;
        // Triggers need a body on one side, contacts a dynamic body.
        if (trigger ? (!b0 && !b1) : (!IsDynamic(b0) && !IsDynamic(b1))) continue;
        Point point;
        // The two world points of a swept contact can lie far apart, so their midpoint would be
        // off the surface; the point on the second object is used instead.
        point.position = predictive ? FromBt(p.getPositionWorldOnB())
                                    : FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
        point.normal = FromBt(p.m_normalWorldOnB);  // from the second object towards the first
        point.separation = p.getDistance();
        point.impulse = p.getAppliedImpulse();
        // Stores each pair with the lower serial first, whichever order Bullet gave. For serials 7
        // and 3 the record becomes (3, 7), and the normal, which pointed towards 7, is negated to
        // point towards 3.
        const int s0 = c0->State().serial, s1 = c1->State().serial;
        if (s0 < s1) {
            _raw.push_back({s0, s1, c0, c1, trigger, static_cast<int>(_raw.size()), point});
        } else {
            point.normal = -point.normal;
            _raw.push_back({s1, s0, c1, c0, trigger, static_cast<int>(_raw.size()), point});
        }
    }
}

void ContactTracker::Collect(btCollisionDispatcher& dispatcher,
                             const btAlignedObjectArray<btPersistentManifold*>& predictive) {
    _raw.clear();
    const int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        bool isPredictive = false;
        for (int k = 0; k < predictive.size(); ++k) {
            if (predictive[k] == m) {
                isPredictive = true;
                break;
            }
        }
        AddManifold(*m, isPredictive);
    }
    // std::sort is not stable, so the insertion order breaks ties and keeps a pair's points in the
    // order they were read.
    std::sort(_raw.begin(), _raw.end(), [](const Raw& x, const Raw& y) {
        if (x.a != y.a) return x.a < y.a;
        if (x.b != y.b) return x.b < y.b;
        return x.order < y.order;
    });
    // The swap has to come before the clearing: it saves the last step's pairs and points for
    // Deliver and reuses the older buffers.
    _previous.swap(_current);
    _previousPoints.swap(_points);
    _current.clear();
    _points.clear();
    // Sorting put equal pairs next to each other, so comparing with the last group is enough.
    // Records (3,7), (3,7), (3,9) give two pairs: first 0 with count 2, and first 2 with count 1.
    for (const Raw& r : _raw) {
        if (_current.empty() || _current.back().a != r.a || _current.back().b != r.b) {
            _current.push_back({r.a, r.b, Ref<Collider>(r.ca), Ref<Collider>(r.cb), r.trigger,
                                static_cast<int>(_points.size()), 0});
        }
        _points.push_back(r.point);
        ++_current.back().count;
    }
}

void ContactTracker::Deliver() {
    // Only Collect changes these lists, and no callback can reach it.
    const std::vector<Pair>& current = _current;
    const std::vector<Pair>& previous = _previous;
    const std::vector<Point>& points = _points;
    const std::vector<Point>& previousPoints = _previousPoints;
    // Merges the two lists in key order. With current (1,4), (2,5) and previous (1,4), (2,3), the
    // calls are Stay (1,4), Exit (2,3), Enter (2,5).
    size_t i = 0, k = 0;
    while (i < current.size() || k < previous.size()) {
        const bool takeCurrent =
            k >= previous.size() ||
            (i < current.size() && (current[i].a < previous[k].a ||
                                    (current[i].a == previous[k].a && current[i].b <= previous[k].b)));
        if (takeCurrent) {
            const bool same =
                k < previous.size() && current[i].a == previous[k].a && current[i].b == previous[k].b;
            Send(current[i], same ? Kind::Stay : Kind::Enter, points);
            ++i;
            if (same) ++k;
        } else {
            // An exit pair's indices refer to the previous step's points, so that list goes with
            // it.
            Send(previous[k], Kind::Exit, previousPoints);
            ++k;
        }
    }
}

void ContactTracker::Send(const Pair& pair, Kind kind, const std::vector<Point>& points) {
    Collider* ca = pair.ca.Get();
    Collider* cb = pair.cb.Get();
    if (!ca || !cb) return;  // one side is gone: there is nobody to tell about it
    // A resting pair sends no Stay while neither body is awake; Enter and Exit still go out.
    if (kind == Kind::Stay && !IsAwake(ca->State().attached) && !IsAwake(cb->State().attached)) return;
    SendSide(ca, cb, pair, true, kind, points);
    // The first side's callbacks may have destroyed either collider, so both are fetched again
    // before the second side is told.
    ca = pair.ca.Get();
    cb = pair.cb.Get();
    if (!ca || !cb) return;
    SendSide(cb, ca, pair, false, kind, points);
}

void ContactTracker::SendSide(Collider* self, Collider* other, const Pair& pair, bool first, Kind kind,
                              const std::vector<Point>& points) {
    // Trigger callbacks receive just the other collider, so the shared _collision is filled for
    // solid pairs only.
    if (!pair.trigger) {
        Collision& c = _collision;
        c.collider = other;
        c.rigidbody = other->State().attached;
        c.gameObject = other->GetGameObject();
        c.transform = c.rigidbody ? c.rigidbody->GetTransform() : other->GetTransform();
        c.contacts.clear();
        c.impulse = Vector3{};
        c.relativeVelocity = Vector3{};
        if (kind != Kind::Exit) {
            c.relativeVelocity = VelocityOf(other) - VelocityOf(self);
            for (int n = pair.first; n < pair.first + pair.count; ++n) {
                const Point& p = points[static_cast<size_t>(n)];
                // Stored normals point towards the pair's first collider and are flipped for the
                // second. Two points with normal (0,1,0) and impulses 2 and 3 add up to (0,5,0)
                // for the first side and (0,-5,0) for the other.
                const Vector3 normal = first ? p.normal : -p.normal;
                c.contacts.push_back({p.position, normal, p.separation, self, other});
                c.impulse += normal * p.impulse;
            }
        }
    }
    // Everything needed for the second SendTo is read before the first, whose callbacks may
    // destroy self. The body's object is told too when the collider sits on a different object,
    // but not twice when they are the same.
    GameObject* own = self->GetGameObject();
    Rigidbody* rb = self->State().attached;
    GameObject* bodyObject = rb ? rb->GetGameObject() : nullptr;
    Ref<Rigidbody> rbAlive(rb);
    SendTo(own, other, kind, pair.trigger);
    if (bodyObject && bodyObject != own && rbAlive) SendTo(bodyObject, other, kind, pair.trigger);
}

void ContactTracker::SendTo(GameObject* receiver, Collider* other, Kind kind, bool trigger) {
    const Ref<GameObject> alive(receiver);
    const Ref<Collider> otherAlive(other);
    // A callback can add or remove components, deactivate the receiver or destroy either side, so
    // each turn checks all of this again and fetches the list anew instead of holding an iterator.
    for (size_t i = 0;; ++i) {
        GameObject* g = alive.Get();
        if (!g || !otherAlive || !g->ActiveInHierarchy()) return;
        const auto& components = g->Components();
        if (i >= components.size()) return;
        Component* c = components[i].get();
        if (c->IsDestroying()) continue;
        if (trigger) {
            switch (kind) {
                case Kind::Enter:
                    c->OnTriggerEnter(other);
                    break;
                case Kind::Stay:
                    c->OnTriggerStay(other);
                    break;
                case Kind::Exit:
                    c->OnTriggerExit(other);
                    break;
            }
        } else {
            switch (kind) {
                case Kind::Enter:
                    c->OnCollisionEnter(_collision);
                    break;
                case Kind::Stay:
                    c->OnCollisionStay(_collision);
                    break;
                case Kind::Exit:
                    c->OnCollisionExit(_collision);
                    break;
            }
        }
    }
}

}  // namespace zv::detail
