/*
 * Drives a Bullet world from the engine's components: transforms, settings and queued forces go in
 * before a step, and poses, contacts and joint breaks come out after it. Changes to components
 * mainly raise dirty flags, which Flush turns into Bullet objects: bodies, then separate collider
 * objects, then joints, since each group needs the one before it. Stamps and the last written pose
 * tell the world's own transform writes from the game's. The lists and Bullet's user pointers are
 * raw, so components must be removed before they die.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Joint.h"
#include "engine/physics/JointConstraint.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PrimitiveContacts.h"
#include "engine/physics/Rigidbody.h"

namespace zv {

namespace detail {

// Mixes the address and version of each transform from t upwards, in order, so a new version or a
// new parent gives another value. The checks below compare this one number before they work out
// any pose. With t null or equal to stop, the result is the bare starting value.
uint64_t ChainStamp(const Transform* t, const Transform* stop) {
    uint64_t h = 1469598103934665603ull;
    for (; t && t != stop; t = t->Parent()) {
        h ^= static_cast<uint64_t>(reinterpret_cast<uintptr_t>(t));
        h *= 1099511628211ull;
        h ^= t->Version();
        h *= 1099511628211ull;
    }
    return h;
}

namespace {
// One partner of a pair as the filter sees it. A known side without a body is a static collider,
// and an unknown side is an object that carries neither of our kinds.
struct Side {
    const Rigidbody* body = nullptr;
    int layer = 0;
    bool known = false;
};
// Takes the applied layer, not the game object's present one, so the answer stays the same for as
// long as the object is in the broadphase. A changed layer counts once the object has been put in
// again.
Side Describe(const btCollisionObject* o) {
    Side s;
    if (o->getUserIndex() == kBodyObject) {
        auto* rb = static_cast<const Rigidbody*>(o->getUserPointer());
        s = {rb, rb->State().appliedLayer, true};
    } else if (o->getUserIndex() == kColliderObject) {
        auto* c = static_cast<const Collider*>(o->getUserPointer());
        s = {c->State().attached, c->State().appliedLayer, true};
    }
    return s;
}
}  // namespace

// A trigger reports the body it is attached to, so the same-body test also keeps it from pairing
// with its own body's shapes. Two sides without a body are both static and are dropped before the
// layers are asked.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const Side a = Describe(static_cast<const btCollisionObject*>(p0->m_clientObject));
    const Side b = Describe(static_cast<const btCollisionObject*>(p1->m_clientObject));
    if (!a.known || !b.known) return true;
    if (a.body && a.body == b.body) return false;
    if (!a.body && !b.body) return false;
    return world->LayersCollide(a.layer, b.layer);
}

bool ZvDynamicsWorld::NeedsSweep(btRigidBody& body, btScalar timeStep, btTransform& predicted) const {
    // Comes before the early return because integrateTransforms uses the predicted pose even when
    // no sweep is needed.
    body.predictIntegratedTransform(timeStep, predicted);
    if (!getDispatchInfo().m_useContinuous || body.getCcdSquareMotionThreshold() <= 0) return false;
    return (predicted.getOrigin() - body.getWorldTransform().getOrigin()).length2() >
           body.getCcdSquareMotionThreshold();
}

// Runs before the solver and gives it a contact for a surface the body has not reached yet, so the
// solver can slow the body in time. integrateTransforms sweeps again afterwards, with the solved
// velocities.
void ZvDynamicsWorld::createPredictiveContacts(btScalar timeStep) {
    // Last step's manifolds go back to the dispatcher first, or they would pile up and act again.
    releasePredictiveContacts();
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1);
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        btTransform predicted;
        if (!NeedsSweep(*body, timeStep, predicted)) continue;
        const btVector3 from = body->getWorldTransform().getOrigin();
        SweepHit hit;
        if (!_owner.Sweep(*body, FromBt(from), FromBt(predicted.getOrigin()), body->getCcdSweptSphereRadius(),
                          hit)) {
            continue;
        }
        // The centre may come this far towards the surface in this step, no further.
        const btVector3 travel = (predicted.getOrigin() - from) * hit.fraction;
        const btVector3 centreAtHit = from + travel;
        btPersistentManifold* manifold = m_dispatcher1->getNewManifold(body, hit.object);
        m_predictiveManifolds.push_back(manifold);
        // The last argument is the gap still open along the normal. A body due to fall 1 that
        // meets a floor at fraction 0.6 has the travel (0, -0.6, 0), which gives 0.6 with the
        // normal (0, 1, 0). A positive distance leaves the solver room for that much approach in
        // the step.
        btManifoldPoint point(btVector3(0, 0, 0), hit.object->getWorldTransform().invXform(centreAtHit),
                              hit.normal, travel.dot(-hit.normal));
        const int index = manifold->addManifoldPoint(point, true);
        btManifoldPoint& p = manifold->getContactPoint(index);
        // No bounce here, as it would turn the body back before it touches the surface.
        p.m_combinedRestitution = 0;
        p.m_combinedFriction = gCalculateCombinedFrictionCallback(body, hit.object);
        p.m_positionWorldOnA = from;
        p.m_positionWorldOnB = centreAtHit - hit.normal * body->getCcdSweptSphereRadius();
        // The swept ball stands for the whole body, so there is no child shape to name on this
        // side. ColliderOf answers such an index with the body's first collider.
        p.m_index0 = -1;
        p.m_index1 = hit.childIndex;
    }
}

// Moves the bodies with the velocities the solver left. It sweeps again because the solver may
// have sent a body along another path than the one createPredictiveContacts looked at.
void ZvDynamicsWorld::integrateTransforms(btScalar timeStep) {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
        btRigidBody* body = m_nonStaticRigidBodies[i];
        body->setHitFraction(1);
        if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
        btTransform predicted;
        if (NeedsSweep(*body, timeStep, predicted)) {
            SweepHit hit;
            if (_owner.Sweep(*body, FromBt(body->getWorldTransform().getOrigin()),
                             FromBt(predicted.getOrigin()), body->getCcdSweptSphereRadius(), hit)) {
                // Still on course to pass the surface: stop where the swept ball meets it.
                body->predictIntegratedTransform(timeStep * hit.fraction, predicted);
                body->setHitFraction(0);
            }
        }
        body->proceedToTransform(predicted);
    }
}

namespace {
// Friction 0.2 against 0.6 gives 0.4, whichever object comes first.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * 0.5f;
}
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getRestitution() + b->getRestitution()) * 0.5f;
}
}  // namespace

}  // namespace detail

using detail::BodyState;
using detail::ColliderState;
using detail::JointState;
using detail::Pose;

namespace {

Pose TransformPose(const Transform* t) {
    return {t->Position(), t->Rotation()};
}

// The Bullet body sits at object pose times offset, so the inverse offset on the right brings back
// the object's pose.
Pose ObjectPose(const BodyState& st) {
    return Pose::From(st.body->getWorldTransform() * st.offsetInverse);
}

// Pose of a collider's shape space, from its transform.
Pose ShapePoseFromTransform(const Collider& c, const Vector3& scale) {
    const Transform* t = c.GetTransform();
    const Quaternion r = t->Rotation();
    return {t->TransformPoint(c.Center()) + r * c.ShapeOrigin(scale), r};
}

// Expresses p in the frame of base. With base at (1, 0, 0) and its own x axis along world y, a p
// at (1, 2, 0) comes out at (2, 0, 0). The rotation is normalized so that rounding errors do not
// build up.
Pose Relative(const Pose& base, const Pose& p) {
    const Quaternion inv = Quaternion::Inverse(base.rotation);
    return {inv * (p.position - base.position), (inv * p.rotation).Normalized()};
}

// The scale is built into the shape, so a new scale needs a new shape. This destroys the old one,
// so callers first take the body or object that uses it out of the world and then give it the new
// pointer.
void EnsureShape(Collider& c, const Vector3& scale) {
    ColliderState& cs = c.State();
    if (cs.shape && !cs.shapeDirty && cs.shapeScale == scale) return;
    cs.shape = c.CreateShape(scale);
    cs.shapeScale = scale;
    cs.shapeDirty = false;
}

// With interpolation on, the transform may hold a drawn pose between two steps. Joints must be
// measured from the physics pose, or their rest pose would depend on the moment of the frame.
Pose PoseForSetup(Rigidbody& rb) {
    const BodyState& st = rb.State();
    if (st.inWorld && rb.interpolation != RigidbodyInterpolation::None) return st.current;
    return TransformPose(rb.GetTransform());
}

int Depth(const Transform* t) {
    int d = 0;
    for (const Transform* p = t->Parent(); p; p = p->Parent()) ++d;
    return d;
}

}  // namespace

// ---------------------------------------------------------------- set-up

PhysicsWorld::PhysicsWorld() {
    _config = std::make_unique<btDefaultCollisionConfiguration>();
    _dispatcher = std::make_unique<btCollisionDispatcher>(_config.get());
    _roundBox = std::make_unique<detail::RoundBoxCreate>();
    detail::RoundBoxAlgorithm::Register(*_dispatcher, _roundBox->create);
    _broadphase = std::make_unique<btDbvtBroadphase>();
    _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    _filter = std::make_unique<detail::PairFilter>();
    _filter->world = this;
    _world = std::make_unique<detail::ZvDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                       _config.get(), *this);
    _world->setGravity(detail::ToBt(_gravity));
    // Bullet then refreshes the bounding boxes of active objects alone. Code here that moves an
    // object by hand therefore calls updateSingleAabb itself.
    _world->setForceUpdateAllAabbs(false);
    _world->getSolverInfo().m_numIterations = _solverIterations;
    // The last argument asks for the call before the solver runs instead of after it.
    _world->setInternalTickCallback(&PhysicsWorld::PreTick, this, true);
    _broadphase->getOverlappingPairCache()->setOverlapFilterCallback(_filter.get());
    _contacts = std::make_unique<detail::ContactTracker>();
    for (unsigned& row : _layerMatrix) row = 0xffffffffu;
    // Surfaces combine by their average, as the game's materials expect.
    gCalculateCombinedFrictionCallback = &detail::AverageFriction;
    gCalculateCombinedRestitutionCallback = &detail::AverageRestitution;
}

// Constraints go first because they refer to the Bullet bodies, then objects and bodies leave the
// world. The world itself is destroyed before the dispatcher, broadphase and solver it points to.
PhysicsWorld::~PhysicsWorld() {
    // Components normally leave before the world; take out whatever is left.
    for (Joint* j : _joints) {
        RemoveConstraint(*j);
        j->State().constraint.reset();
    }
    for (Collider* c : _colliders) RemoveColliderObject(*c);
    for (Rigidbody* rb : _bodies) {
        if (rb->State().inWorld) _world->removeRigidBody(rb->State().body.get());
        rb->State().inWorld = false;
    }
    _contacts.reset();
    _world.reset();
}

PhysicsWorld& PhysicsWorld::Get() {
    return Engine::Current().GetOrAddSystem<PhysicsWorld>();
}

// The new value reaches the bodies in ApplySettings at the next step. They are woken here because
// a sleeping body would otherwise hang where it is.
void PhysicsWorld::SetGravity(const Vector3& gravity) {
    _gravity = gravity;
    for (Rigidbody* rb : _bodies) {
        if (rb->State().inWorld) rb->State().body->activate(true);
    }
}

void PhysicsWorld::SetSolverIterations(int iterations) {
    _solverIterations = std::max(1, iterations);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("IgnoreLayerCollision: layers must be 0 to 31");
        return;
    }
    if (ignore) {
        // Both rows change so that the order of the layers does not matter. For layers 3 and 5
        // this clears bit 5 of row 3 and bit 3 of row 5.
        _layerMatrix[a] &= ~(1u << b);
        _layerMatrix[b] &= ~(1u << a);
    } else {
        _layerMatrix[a] |= 1u << b;
        _layerMatrix[b] |= 1u << a;
    }
    // Pairs are filtered when they are made: put the affected objects in again.
    for (Rigidbody* rb : _bodies) {
        const int l = rb->State().appliedLayer;
        if (l == a || l == b) MarkBodyDirty(rb);
    }
    for (Collider* c : _colliders) {
        const int l = c->State().appliedLayer;
        if (c->State().objectInWorld && (l == a || l == b)) {
            c->State().objectDirty = true;
            _dirty = true;
        }
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    return !LayersCollide(a, b);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    // Layers outside the matrix collide with everything, which also keeps the shift below within 0
    // to 31.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return (_layerMatrix[a] >> b) & 1u;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Add(Rigidbody* rb) {
    // The body starts with an empty compound and placeholder mass, and stays out of the Bullet
    // world. Flush has RebuildBody give it its real shape, mass and pose. The serial also marks it
    // as registered, as FindBody passes over bodies whose serial is 0.
    BodyState& st = rb->State();
    st.serial = NextSerial();
    st.compound = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, st.compound.get(), btVector3(1, 1, 1));
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    st.body = std::make_unique<btRigidBody>(info);
    st.body->setUserIndex(detail::kBodyObject);
    st.body->setUserPointer(rb);
    // Gravity, drag and gyroscopic effects are ours to apply.
    st.body->setFlags(BT_DISABLE_WORLD_GRAVITY);
    st.needsRebuild = true;
    _bodies.push_back(rb);
    _dirty = true;
}

// Everything that points at the body is undone before its owner goes away: constraints, the Bullet
// world's entry, attached colliders and the lists. The colliders stay registered, and the next
// Flush gives them another body or makes them static.
void PhysicsWorld::Remove(Rigidbody* rb) {
    BodyState& st = rb->State();
    RemoveConstraintsOf(rb);
    // RemoveConstraintsOf takes constraints out of the world but keeps the objects, and it passes
    // over those already out. Any that still refer to this body are destroyed here.
    for (Joint* j : _joints) {
        JointState& js = j->State();
        if (!js.constraint) continue;
        const btRigidBody* body = st.body.get();
        if (&js.constraint->getRigidBodyA() == body || &js.constraint->getRigidBodyB() == body) {
            js.constraint.reset();
        }
    }
    if (st.inWorld) _world->removeRigidBody(st.body.get());
    st.inWorld = false;
    for (Collider* c : _colliders) {
        ColliderState& cs = c->State();
        if (cs.attached != rb) continue;
        RemoveColliderObject(*c);
        cs.attached = nullptr;
        cs.childIndex = -1;
        cs.objectDirty = true;
    }
    st.shapeColliders.clear();
    st.attachedColliders.clear();
    std::erase(_bodies, rb);
    std::erase(_writeOrder, rb);
    _dirty = true;
}

void PhysicsWorld::Add(Collider* c) {
    c->State().serial = NextSerial();
    c->State().shapeDirty = true;
    _colliders.push_back(c);
    _dirty = true;
}

void PhysicsWorld::Remove(Collider* c) {
    ColliderState& cs = c->State();
    // Leaves the list before the rebuild below, because RebuildBody collects its parts from that
    // list. The rebuild cannot wait for Flush: the Bullet body may be using this collider's shape
    // directly, and the shape can go away with the collider.
    std::erase(_colliders, c);
    std::erase(_bodyTriggers, c);
    RemoveColliderObject(*c);
    if (Rigidbody* rb = cs.attached) {
        cs.attached = nullptr;
        // The body's shape may hold this collider's: rebuild it without.
        RebuildBody(*rb);
    }
    _dirty = true;
}

void PhysicsWorld::Add(Joint* j) {
    _joints.push_back(j);
    _dirty = true;
}

void PhysicsWorld::Remove(Joint* j) {
    RemoveConstraint(*j);
    j->State().constraint.reset();
    std::erase(_joints, j);
}

void PhysicsWorld::MarkBodyDirty(Rigidbody* rb) {
    if (!rb) return;
    rb->State().needsRebuild = true;
    _dirty = true;
}

// The nearest enabled and registered body wins, starting at the collider's own object. A disabled
// body is passed over, so its colliders go to a body further up or become static.
Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
    for (const GameObject* g = c.GetGameObject(); g; g = g->ParentObject()) {
        Rigidbody* rb = g->GetComponent<Rigidbody>();
        if (rb && rb->Enabled() && rb->State().serial != 0) return rb;
    }
    return nullptr;
}

// ---------------------------------------------------------------- structure

void PhysicsWorld::Flush() {
    if (!_dirty) return;
    // Which body each collider moves with.
    for (Collider* c : _colliders) {
        ColliderState& cs = c->State();
        Rigidbody* want = c->IsActiveAndEnabled() ? FindBody(*c) : nullptr;
        if (want != cs.attached) {
            // Both the body that loses the collider and the one that gains it need a new shape,
            // mass centre and inertia.
            if (cs.attached) MarkBodyDirty(cs.attached);
            RemoveColliderObject(*c);
            cs.attached = want;
            cs.childIndex = -1;
            cs.objectDirty = true;
            if (want) MarkBodyDirty(want);
        }
        // A solid collider is part of its body's shape, so its change means a new body. A trigger
        // has an object of its own and is dealt with further down.
        if (cs.attached && (cs.shapeDirty || cs.objectDirty) && !c->IsTrigger()) MarkBodyDirty(cs.attached);
    }
    for (Rigidbody* rb : _bodies) {
        if (rb->State().needsRebuild) RebuildBody(*rb);
    }
    _bodyTriggers.clear();
    for (Collider* c : _colliders) {
        ColliderState& cs = c->State();
        // An object of its own goes to a static collider, or to a trigger whose body is in the
        // world. A solid collider on a body has none, since it takes part through the body's
        // shape.
        const bool wantObject = c->IsActiveAndEnabled() && (!cs.attached || c->IsTrigger()) &&
                                (!cs.attached || cs.attached->State().inWorld);
        if (!wantObject) {
            RemoveColliderObject(*c);
            cs.objectDirty = false;
            continue;
        }
        if (!cs.objectInWorld || cs.objectDirty || cs.shapeDirty) RebuildColliderObject(*c);
        if (cs.attached) _bodyTriggers.push_back(c);
    }
    for (Joint* j : _joints) {
        JointState& js = j->State();
        if (!j->IsActiveAndEnabled() || js.broken) {
            RemoveConstraint(*j);
            continue;
        }
        if (js.needsSetup) {
            // The constraint leaves the world before its rest pose is measured anew, and goes back
            // in below with the new values.
            RemoveConstraint(*j);
            SetupJoint(*j);
        }
        if (!js.inWorld) AddConstraint(*j);
    }
    // Cleared last, because RebuildBody and SetupJoint raise the flag again on the way and their
    // follow-up work has been done by now.
    _dirty = false;
}

// Takes the body out of the world, builds its shape, centre of mass and inertia from the attached
// colliders, and puts it back with its velocity kept. Its constraints come out too and return in
// the joint pass of Flush. An inactive or dying body stays out.
void PhysicsWorld::RebuildBody(Rigidbody& rb) {
    BodyState& st = rb.State();
    btRigidBody* body = st.body.get();
    const bool had = st.inWorld;
    // Read before anything changes, because the velocity correction further down needs the old
    // centre.
    const btVector3 oldCom = body->getCenterOfMassPosition();
    btVector3 v = body->getLinearVelocity();
    const btVector3 w = body->getAngularVelocity();

    RemoveConstraintsOf(&rb);
    if (st.inWorld) _world->removeRigidBody(body);
    st.inWorld = false;
    // Points the body at its own compound first, so that it does not keep a collider's shape that
    // EnsureShape is about to replace. The compound is then emptied from the end.
    body->setCollisionShape(st.compound.get());
    while (st.compound->getNumChildShapes() > 0)
        st.compound->removeChildShapeByIndex(st.compound->getNumChildShapes() - 1);
    st.shapeColliders.clear();
    st.attachedColliders.clear();
    st.needsRebuild = false;
    _dirty = true;  // joints and trigger objects catch up
    if (rb.IsDestroying() || !rb.IsActiveAndEnabled()) return;

    Transform* t = rb.GetTransform();
    const Pose objectPose = TransformPose(t);
    struct Part {
        Collider* c;
        Pose rel;
        float volume;
        Vector3 scale;
    };
    std::vector<Part> parts;
    for (Collider* c : _colliders) {
        ColliderState& cs = c->State();
        if (cs.attached != &rb) continue;
        cs.childIndex = -1;
        // Triggers are listed as moving with the body but add no shape, volume or mass.
        st.attachedColliders.push_back(c);
        if (c->IsTrigger() || !c->IsActiveAndEnabled()) continue;
        const Vector3 scale = c->GetTransform()->LossyScale();
        EnsureShape(*c, scale);
        const Pose rel = Relative(objectPose, ShapePoseFromTransform(*c, scale));
        cs.relativeToBody = rel;
        cs.stamp = detail::ChainStamp(c->GetTransform(), t);
        cs.objectDirty = false;
        // The floor keeps flat or zero-scaled shapes from giving a total volume of 0, by which the
        // mass shares are divided.
        parts.push_back({c, rel, std::max(c->Volume(scale), 1e-9f), scale});
    }

    float totalVolume = 0;
    Vector3 com;
    for (const Part& p : parts) {
        totalVolume += p.volume;
        // The centre is weighted by volume, as if all parts had the same density. Volume 1 at x =
        // 0 and volume 3 at x = 4 put it at x = 3. A centre set by the game replaces the result.
        com += p.rel.position * p.volume;
    }
    com = totalVolume > 0 ? com / totalVolume : Vector3{};
    if (st.customCenterOfMass) com = st.customCenterOfMassLocal;
    st.centerOfMassLocal = com;

    // A custom centre needs the compound even for one shape, since a shape used directly puts the
    // centre of mass at its own origin.
    if (parts.size() == 1 && !st.customCenterOfMass) {
        // One plain shape: the body frame is the shape's own, no compound needed.
        const Part& p = parts[0];
        st.offset = p.rel.ToBt();
        body->setCollisionShape(p.c->State().shape.get());
        st.shapeColliders = {p.c};
        p.c->State().childIndex = 0;
        p.c->State().localInBody = btTransform::getIdentity();
        // Taken for a mass of 1. ApplySettings multiplies it by the real mass, so a new mass needs
        // no rebuild.
        st.inertiaPerMass = detail::ToBt(p.c->LocalInertia(1.0f, p.scale));
    } else {
        // The frame lies at the centre of mass and keeps the object's axes. Each child is moved by
        // the inverse, so the shapes stay where they were in the world.
        st.offset = btTransform(btQuaternion::getIdentity(), detail::ToBt(com));
        const btTransform inv = st.offset.inverse();
        btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
        for (size_t i = 0; i < parts.size(); ++i) {
            const Part& p = parts[i];
            const btTransform child = inv * p.rel.ToBt();
            st.compound->addChildShape(child, p.c->State().shape.get());
            st.shapeColliders.push_back(p.c);
            p.c->State().childIndex = static_cast<int>(i);
            p.c->State().localInBody = child;
            const float m = p.volume / totalVolume;
            const Vector3 principal = p.c->LocalInertia(m, p.scale);
            const btMatrix3x3& r = child.getBasis();
            const btMatrix3x3 local(principal.x, 0, 0, 0, principal.y, 0, 0, 0, principal.z);
            // Turns the part's principal moments into the body's axes. The shift then adds the
            // parallel axis term for the distance from the centre: an offset of (2, 0, 0) adds 4
            // times the part's mass share about y and z, and nothing about x.
            const btMatrix3x3 rotated = r * local * r.transpose();
            const btVector3 d = child.getOrigin();
            const btMatrix3x3 shift(d.dot(d) - d.x() * d.x(), -d.x() * d.y(), -d.x() * d.z(), -d.y() * d.x(),
                                    d.dot(d) - d.y() * d.y(), -d.y() * d.z(), -d.z() * d.x(), -d.z() * d.y(),
                                    d.dot(d) - d.z() * d.z());
            for (int row = 0; row < 3; ++row) inertia[row] += rotated[row] + shift[row] * m;
        }
        if (parts.empty()) {
            // A body without shapes still needs moments above zero for torques to turn it.
            st.inertiaPerMass = btVector3(1, 1, 1) / 6.0f;
        } else {
            // Bullet takes three moments along the body's axes, so the diagonal is what gets
            // passed on.
            st.inertiaPerMass = btVector3(inertia[0][0], inertia[1][1], inertia[2][2]);
        }
        if (st.compound->getNumChildShapes() > 0) st.compound->recalculateLocalAabb();
    }
    st.offsetInverse = st.offset.inverse();
    st.offsetTurns = st.offset.getRotation().angleShortestPath(btQuaternion::getIdentity()) > 1e-6f;
    st.hasShapes = !parts.empty();
    st.innerRadius = 0.5f;
    if (!parts.empty()) {
        st.innerRadius = parts[0].c->InnerRadius(parts[0].scale);
        // The thinnest part decides, because the radius sets when a fast body is swept and how
        // large the swept ball is.
        for (const Part& p : parts) st.innerRadius = std::min(st.innerRadius, p.c->InnerRadius(p.scale));
    }
    if (!parts.empty()) {
        // A Bullet body has one friction and one restitution for all its shapes, so the first part
        // speaks for the whole body.
        body->setFriction(parts[0].c->Friction());
        body->setRestitution(parts[0].c->Bounciness());
    }

    const btTransform pose = objectPose.ToBt() * st.offset;
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    // Turning at (0, 0, 2) with the centre moved by (1, 0, 0) adds (0, 2, 0).
    if (had) v += w.cross(pose.getOrigin() - oldCom);  // the same motion about the new centre
    body->setLinearVelocity(v);
    // Forced, since the inertia, inner radius and shapes it depends on have just changed. It comes
    // before the body is added because Bullet sorts bodies by their flags at that point.
    ApplySettings(rb, true);
    body->updateInertiaTensor();
    // The layer first: the broadphase filters the pairs of a new object as it is added.
    st.appliedLayer = rb.GetGameObject()->Layer();
    // The groups let everything through, and PairFilter makes the choice.
    _world->addRigidBody(body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    st.inWorld = true;
    if (!st.outOfBounds) body->activate(true);
    // With equal poses nothing is blended from before the rebuild, and the new stamp keeps
    // CheckBodyTransform from taking the present transform for a move by the game.
    st.previous = st.current = st.written = objectPose;
    st.stamp = detail::ChainStamp(t, nullptr);
    // The body's frame may have moved, which makes the triggers' stored places in it stale.
    for (Collider* c : st.attachedColliders) {
        if (c->IsTrigger()) c->State().objectDirty = true;
    }
}

// Makes the object of a static collider or a body's trigger, reusing the Bullet object if there is
// one. It is out of the world while shape, flags and layer change, so the broadphase pairs it
// afresh when it is added.
void PhysicsWorld::RebuildColliderObject(Collider& c) {
    ColliderState& cs = c.State();
    RemoveColliderObject(c);
    const Vector3 scale = c.GetTransform()->LossyScale();
    EnsureShape(c, scale);
    if (!cs.object) cs.object = std::make_unique<btCollisionObject>();
    btCollisionObject* o = cs.object.get();
    o->setCollisionShape(cs.shape.get());
    o->setUserIndex(detail::kColliderObject);
    o->setUserPointer(&c);
    o->setFriction(c.Friction());
    o->setRestitution(c.Bounciness());
    // Without contact response Bullet still finds the touch but does not push anything apart.
    int flags = c.IsTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    if (Rigidbody* rb = cs.attached) {
        // A trigger moving with its body.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        const Pose objectPose = ObjectPose(rb->State());
        const Pose rel = Relative(objectPose, ShapePoseFromTransform(c, scale));
        cs.relativeToBody = rel;
        // Stored relative to the Bullet frame, so FollowBodies can place the trigger with a single
        // multiplication.
        cs.localInBody = rb->State().offsetInverse * rel.ToBt();
        cs.stamp = detail::ChainStamp(c.GetTransform(), rb->GetTransform());
        o->setWorldTransform(rb->State().body->getWorldTransform() * cs.localInBody);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        o->setWorldTransform(ShapePoseFromTransform(c, scale).ToBt());
        cs.stamp = detail::ChainStamp(c.GetTransform(), nullptr);
    }
    o->setCollisionFlags(flags);
    cs.appliedLayer = c.GetGameObject()->Layer();
    _world->addCollisionObject(o, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    // Asleep, so Bullet's box refresh passes it by. CheckColliderTransform updates the box when
    // the collider is moved.
    if (!cs.attached) o->forceActivationState(ISLAND_SLEEPING);
    cs.objectInWorld = true;
    cs.objectDirty = false;
}

void PhysicsWorld::RemoveColliderObject(Collider& c) {
    ColliderState& cs = c.State();
    // The object itself is kept for the next rebuild. Calling this for a collider that is already
    // out does nothing.
    if (cs.objectInWorld) _world->removeCollisionObject(cs.object.get());
    cs.objectInWorld = false;
}

// ---------------------------------------------------------------- joints

void PhysicsWorld::RemoveConstraint(Joint& j) {
    JointState& js = j.State();
    // The constraint stays allocated so that AddConstraint can use it again, while those who
    // remove bodies or joints destroy it.
    if (js.inWorld && js.constraint) _world->removeConstraint(js.constraint.get());
    js.inWorld = false;
}

// Must run before a body leaves the world, because a constraint left inside would still act on it.
void PhysicsWorld::RemoveConstraintsOf(const Rigidbody* rb) {
    const btRigidBody* body = rb->State().body.get();
    for (Joint* j : _joints) {
        JointState& js = j->State();
        if (!js.inWorld || !js.constraint) continue;
        if (&js.constraint->getRigidBodyA() == body || &js.constraint->getRigidBodyB() == body)
            RemoveConstraint(*j);
    }
}

// Records the rest pose from where the bodies are now: both anchors, the axis and the relative
// rotation. AddConstraint then links the bodies. Calling it again later takes the pose of that
// moment as the new rest.
void PhysicsWorld::SetupJoint(Joint& j) {
    JointState& js = j.State();
    js.needsSetup = false;
    Rigidbody* own = j.Body();
    if (!own) return;
    Rigidbody* other = j.connectedBody.Get();
    if (other == own) {
        Log::Warning("Joint on '" + j.Name() + "' cannot connect its body to itself; it holds to the world");
        other = nullptr;
    }
    const Pose a = PoseForSetup(*own);
    const Transform* ta = own->GetTransform();
    js.axisA = j.axis.Normalized();
    // A zero axis has no direction, so a fixed one stands in for it.
    if (js.axisA.SqrMagnitude() == 0) js.axisA = Vector3::Forward();
    // Scaled but not turned: anchor (1, 0, 0) on an object of scale 2 becomes (2, 0, 0), and the
    // body's unscaled pose then carries it into the world.
    js.anchorA = Vector3::Scale(j.anchor, ta->LossyScale());
    const Vector3 anchorWorld = a.position + a.rotation * js.anchorA;
    if (other) {
        const Pose b = PoseForSetup(*other);
        const Vector3 scaleB = other->GetTransform()->LossyScale();
        js.restRelative = (Quaternion::Inverse(b.rotation) * a.rotation).Normalized();
        if (j.autoConfigureConnectedAnchor) {
            const Vector3 local = Quaternion::Inverse(b.rotation) * (anchorWorld - b.position);
            // A scale of 0 cannot be undone, so that component of the anchor becomes 0 instead of
            // infinite.
            auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
            // The world anchor (5, 0, 0) on an unrotated body at (3, 0, 0) with scale (2, 1, 1) is
            // (2, 0, 0) locally and is stored as (1, 0, 0). Scaling it again below gives anchorB
            // (2, 0, 0).
            j.connectedAnchor = Vector3::Scale(local, {inv(scaleB.x), inv(scaleB.y), inv(scaleB.z)});
        }
        js.anchorB = Vector3::Scale(j.connectedAnchor, scaleB);
    } else {
        // Without a connected body the world takes its place, so rotation and anchor are kept in
        // world terms.
        js.restRelative = a.rotation;
        if (j.autoConfigureConnectedAnchor) j.connectedAnchor = anchorWorld;
        js.anchorB = j.connectedAnchor;
    }
    // Copied after connectedAnchor has been filled in. Copied earlier, CheckChanges would take
    // that write for a change by the game and set the joint up again.
    js.appliedConnected = j.connectedBody;
    js.hadConnected = other != nullptr;
    js.appliedAnchor = j.anchor;
    js.appliedConnectedAnchor = j.connectedAnchor;
    js.appliedAxis = j.axis;
    js.appliedAuto = j.autoConfigureConnectedAnchor;
    js.appliedCollision = j.enableCollision;
    _dirty = true;
}

void PhysicsWorld::AddConstraint(Joint& j) {
    JointState& js = j.State();
    if (js.inWorld || js.broken) return;
    Rigidbody* own = j.Body();
    // A joint whose body is out of the world waits. The rebuild that brings the body in raises the
    // dirty flag, and the joint pass tries again.
    if (!own || !own->State().inWorld) return;
    btRigidBody* other = nullptr;
    if (js.hadConnected) {
        Rigidbody* rb = js.appliedConnected.Get();
        if (!rb || !rb->State().inWorld) return;  // the connected body is gone: the joint holds nothing
        other = rb->State().body.get();
    }
    // A constraint is tied to its two Bullet bodies for life, so it is used again just when both
    // are the same. Bullet's shared fixed body stands for the world.
    if (js.constraint) {
        const bool sameBodies =
            &js.constraint->getRigidBodyA() == own->State().body.get() &&
            (other ? &js.constraint->getRigidBodyB() == other
                   : &js.constraint->getRigidBodyB() == &btTypedConstraint::getFixedBody());
        if (!sameBodies) js.constraint.reset();
    }
    if (!js.constraint)
        js.constraint = std::make_unique<detail::JointConstraint>(j, *own->State().body, other);
    // The second argument turns off collisions between the two linked bodies. It has no use for a
    // joint that holds to the world.
    _world->addConstraint(js.constraint.get(), other != nullptr && !j.enableCollision);
    js.inWorld = true;
}

// ---------------------------------------------------------------- each step

void PhysicsWorld::CheckChanges() {
    _anyInterpolated = false;
    for (Rigidbody* rb : _bodies) {
        BodyState& st = rb->State();
        if (rb->interpolation != RigidbodyInterpolation::None) _anyInterpolated = true;
        // Catches bodies switched on or off in either direction. Those that are out have no pose
        // to compare, so the loop moves on.
        if (rb->IsActiveAndEnabled() != st.inWorld) MarkBodyDirty(rb);
        if (!st.inWorld) continue;
        if (rb->GetGameObject()->Layer() != st.appliedLayer) MarkBodyDirty(rb);
        CheckBodyTransform(*rb);
    }
    for (Collider* c : _colliders) {
        if (c->IsActiveAndEnabled()) CheckColliderTransform(*c);
    }
    for (Joint* j : _joints) {
        JointState& js = j->State();
        if (js.broken) continue;
        // Broken joints are left out above, so a changed field does not bring one back.
        if (!j->connectedBody.SameAs(js.appliedConnected) || !(j->anchor == js.appliedAnchor) ||
            !(j->axis == js.appliedAxis) || j->autoConfigureConnectedAnchor != js.appliedAuto ||
            !(j->connectedAnchor == js.appliedConnectedAnchor) || j->enableCollision != js.appliedCollision) {
            js.needsSetup = true;
            _dirty = true;
        }
    }
    Flush();
}

// Equal stamps mean that nothing in the chain changed. Otherwise a new scale asks for a rebuild,
// and a pose other than the one last written is a move by the game and teleports the body.
void PhysicsWorld::CheckBodyTransform(Rigidbody& rb) {
    BodyState& st = rb.State();
    Transform* t = rb.GetTransform();
    const uint64_t stamp = detail::ChainStamp(t, nullptr);
    if (stamp == st.stamp) return;
    st.stamp = stamp;
    for (Collider* c : st.attachedColliders) {
        // Colliders on child objects are left to CheckColliderTransform, which looks at their own
        // scale.
        if (c->GetGameObject() == rb.GetGameObject() &&
            !(c->GetTransform()->LossyScale() == c->State().shapeScale)) {
            MarkBodyDirty(&rb);  // a new scale: new shapes (the rebuild takes the new pose too)
            return;
        }
    }
    const Pose p = TransformPose(t);
    // The chain can change and leave the pose as it was, for example when just the scale was set.
    if (p == st.written) return;
    Teleport(rb, p.position, p.rotation, false);
    st.written = p;
}

void PhysicsWorld::CheckColliderTransform(Collider& c) {
    ColliderState& cs = c.State();
    if (Rigidbody* rb = cs.attached) {
        if (c.GetGameObject() == rb->GetGameObject())
            return;  // moves with the body; its scale is checked there
        // Stops at the body's transform, so the body's own motion does not count as a move of the
        // collider within it.
        const uint64_t stamp = detail::ChainStamp(c.GetTransform(), rb->GetTransform());
        if (stamp == cs.stamp) return;
        cs.stamp = stamp;
        // Moved below another body, or its body no longer counts. Flush works out the new owner.
        if (FindBody(c) != rb) {
            _dirty = true;
            return;
        }
        if (c.IsTrigger() && c.GetGameObject()->Layer() != cs.appliedLayer) cs.objectDirty = true;
        const Vector3 scale = c.GetTransform()->LossyScale();
        const Pose rel = Relative(TransformPose(rb->GetTransform()), ShapePoseFromTransform(c, scale));
        // The child moved or was scaled within the body, which changes the body's mass centre and
        // inertia, so the whole body is rebuilt.
        if (!(scale == cs.shapeScale) || !(rel == cs.relativeToBody)) {
            cs.objectDirty = true;
            MarkBodyDirty(rb);
        }
        return;
    }
    if (!cs.objectInWorld) return;
    if (c.GetGameObject()->Layer() != cs.appliedLayer) {
        cs.objectDirty = true;
        _dirty = true;
    }
    const uint64_t stamp = detail::ChainStamp(c.GetTransform(), nullptr);
    if (stamp == cs.stamp) return;
    cs.stamp = stamp;
    if (FindBody(c)) {
        _dirty = true;  // now below a body
        return;
    }
    const Vector3 scale = c.GetTransform()->LossyScale();
    if (!(scale == cs.shapeScale)) {
        cs.shapeDirty = true;
        _dirty = true;
        return;
    }
    // A static collider that merely moved keeps its object and shape. Its box is updated by hand
    // because sleeping objects are not refreshed.
    cs.object->setWorldTransform(ShapePoseFromTransform(c, scale).ToBt());
    _world->updateSingleAabb(cs.object.get());
}

// Takes the pose of the object, not of the mass centre, and changes no velocity. Without
// keepHistory the previous pose is overwritten too, so the body is not drawn gliding from its old
// place.
void PhysicsWorld::Teleport(Rigidbody& rb, const Vector3& position, const Quaternion& rotation,
                            bool keepHistory) {
    BodyState& st = rb.State();
    btRigidBody* body = st.body.get();
    const btTransform pose = detail::MakeTransform(position, rotation.Normalized()) * st.offset;
    body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the difference between these two transforms.
    // Setting both makes this a jump without speed.
    body->setInterpolationWorldTransform(pose);
    body->updateInertiaTensor();
    if (st.outOfBounds) {
        st.outOfBounds = false;
        // A body stopped at the world bounds has its simulation disabled, and activate alone does
        // not lift that. Moving it therefore brings it back, and AfterStep checks the bounds anew.
        body->forceActivationState(rb.sleepThreshold <= 0 ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    }
    body->activate(true);
    if (st.inWorld) _world->updateSingleAabb(body);
    const Pose p{position, rotation.Normalized()};
    if (!keepHistory) st.previous = p;
    st.current = p;
}

// Hands on the settings that differ from those last applied, or all of them with force. It reads
// the inertia per mass, inner radius and shape flag, so RebuildBody sets these first.
void PhysicsWorld::ApplySettings(Rigidbody& rb, bool force) {
    BodyState& st = rb.State();
    btRigidBody* body = st.body.get();
    const float mass = std::max(rb.mass, 1e-7f);
    bool massChanged = false;
    if (force || rb.isKinematic != st.appliedKinematic || mass != st.appliedMass) {
        // Read before setMassProps and written back after it, because a mass of 0 makes Bullet
        // mark the body static. This way it counts as kinematic alone.
        int flags = body->getCollisionFlags();
        if (rb.isKinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            body->setMassProps(0, btVector3(0, 0, 0));
        } else {
            flags &= ~btCollisionObject::CF_KINEMATIC_OBJECT;
            body->setMassProps(mass, st.inertiaPerMass * mass);
        }
        body->setCollisionFlags(flags);
        body->updateInertiaTensor();
        if (rb.isKinematic != st.appliedKinematic) body->activate(true);
        st.appliedKinematic = rb.isKinematic;
        st.appliedMass = mass;
        massChanged = true;
    }
    const btVector3 gravity = rb.useGravity && !rb.isKinematic ? detail::ToBt(_gravity) : btVector3(0, 0, 0);
    // Bullet keeps gravity as a force, acceleration times mass, so it is set again when the mass
    // changes.
    if (force || massChanged || gravity != st.appliedGravity) {
        body->setGravity(gravity);
        st.appliedGravity = gravity;
    }
    if (force || rb.constraints != st.appliedConstraints) {
        const RigidbodyConstraints c = rb.constraints;
        // A factor of 0 stops the solver from changing that component, and 1 leaves it free.
        auto free = [c](RigidbodyConstraints f) { return HasFlag(c, f) ? 0.0f : 1.0f; };
        body->setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                        free(RigidbodyConstraints::FreezePositionY),
                                        free(RigidbodyConstraints::FreezePositionZ)));
        body->setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                         free(RigidbodyConstraints::FreezeRotationY),
                                         free(RigidbodyConstraints::FreezeRotationZ)));
        st.appliedConstraints = c;
    }
    if (force || rb.collisionDetectionMode != st.appliedDetection) {
        if (rb.collisionDetectionMode == CollisionDetectionMode::Discrete || !st.hasShapes) {
            body->setCcdMotionThreshold(0);
            body->setCcdSweptSphereRadius(0);
        } else {
            // With an inner radius of 0.5 a body is swept once it moves more than 0.5 in a step,
            // which at steps of 0.02 means faster than 25 per second. The swept ball then has a
            // radius of 0.4.
            body->setCcdMotionThreshold(st.innerRadius);
            body->setCcdSweptSphereRadius(st.innerRadius * 0.8f);
        }
        st.appliedDetection = rb.collisionDetectionMode;
    }
    if (force || rb.sleepThreshold != st.appliedSleep) {
        if (rb.sleepThreshold <= 0) {
            if (!st.outOfBounds) body->forceActivationState(DISABLE_DEACTIVATION);
        } else {
            // The threshold is kinetic energy per unit of mass, v * v / 2, so 0.005 becomes a
            // speed of 0.1. Bullet takes the same number for turning.
            const float v = std::sqrt(2.0f * rb.sleepThreshold);
            body->setSleepingThresholds(v, v);
            if (body->getActivationState() == DISABLE_DEACTIVATION) body->forceActivationState(ACTIVE_TAG);
        }
        st.appliedSleep = rb.sleepThreshold;
    }
}

// Turns everything queued since the last step into one change of velocity, then caps the spin and
// applies drag. Moves come first, so forces and explosions act on the body where it has been moved
// to.
void PhysicsWorld::ApplyPending(Rigidbody& rb, float dt) {
    BodyState& st = rb.State();
    btRigidBody* body = st.body.get();
    if (st.hasMovePosition || st.hasMoveRotation) {
        const Pose now = ObjectPose(st);
        const Vector3 p = st.hasMovePosition ? st.movePosition : now.position;
        const Quaternion r = st.hasMoveRotation ? st.moveRotation.Normalized() : now.rotation;
        if (rb.isKinematic) {
            // Bullet turns the move from the last pose into the body's velocity for this step.
            body->setWorldTransform(detail::MakeTransform(p, r) * st.offset);
            body->activate(true);
            _world->updateSingleAabb(body);
        } else {
            Teleport(rb, p, r, true);
        }
        st.hasMovePosition = st.hasMoveRotation = false;
    }
    if (rb.isKinematic) {
        // A kinematic body takes no forces, and dropping them keeps them from acting when it turns
        // dynamic later.
        st.ClearPending();
        return;
    }
    if (st.hasPending) {
        const float invMass = 1.0f / std::max(rb.mass, 1e-7f);
        // For mass 2 and a step of 0.02, a force of 100 and an impulse of 4 give (2 + 4) / 2 = 3.
        // Velocity changes and accelerations leave the mass out.
        Vector3 dv = (st.force * dt + st.impulse) * invMass + st.velocityChange + st.acceleration * dt;
        const btMatrix3x3& invInertia = body->getInvInertiaTensorWorld();
        Vector3 dw = detail::FromBt(invInertia * detail::ToBt(st.torque * dt + st.angularImpulse)) +
                     st.angularVelocityChange + st.angularAcceleration * dt;
        const Vector3 com = detail::FromBt(body->getCenterOfMassPosition());
        for (const BodyState::Explosion& e : st.explosions) {
            float distance = 0;
            if (e.radius > 0) {
                distance = std::numeric_limits<float>::infinity();
                for (Collider* c : st.shapeColliders) {
                    // Measured to the nearest point of any shape, so a large body is reached even
                    // if its centre is far away. Without shapes the centre of mass counts.
                    distance = std::min(distance, Vector3::Distance(c->ClosestPoint(e.position), e.position));
                }
                if (st.shapeColliders.empty()) distance = Vector3::Distance(com, e.position);
                if (distance > e.radius) continue;
            }
            // With radius 10, a body 2.5 away gets 0.75 of the force. A radius of 0 or less
            // reaches any distance at full strength.
            const float falloff = e.radius > 0 ? 1.0f - distance / e.radius : 1.0f;
            // Lowering the source turns the push upwards. The fall-off above still uses the true
            // position.
            const Vector3 from = e.position - Vector3{0, e.upwardsModifier, 0};
            const Vector3 dir = (com - from).Normalized();
            const Vector3 f = dir * (e.force * falloff);
            switch (e.mode) {
                case ForceMode::Force:
                    dv += f * (dt * invMass);
                    break;
                case ForceMode::Impulse:
                    dv += f * invMass;
                    break;
                case ForceMode::VelocityChange:
                    dv += f;
                    break;
                case ForceMode::Acceleration:
                    dv += f * dt;
                    break;
            }
        }
        // Setting a velocity bypasses Bullet's factors, so the frozen axes are taken out by hand.
        dv = detail::FromBt(detail::ToBt(dv) * body->getLinearFactor());
        dw = detail::FromBt(detail::ToBt(dw) * body->getAngularFactor());
        body->setLinearVelocity(body->getLinearVelocity() + detail::ToBt(dv));
        body->setAngularVelocity(body->getAngularVelocity() + detail::ToBt(dw));
        if (!st.outOfBounds) body->activate(true);
        st.ClearPending();
    }
    if (body->isActive()) {
        // Capped before the solver, so that joints see the speed the body really has.
        const btVector3 w = body->getAngularVelocity();
        const float limit = std::max(rb.maxAngularVelocity, 0.0f);
        // A spin of 14 with a limit of 7 is halved and keeps its axis. The length is above zero
        // here because it exceeds a limit of at least 0.
        if (w.length2() > limit * limit) body->setAngularVelocity(w * (limit / w.length()));
        // Drag 0.5 at a step of 0.02 keeps 0.99 of the speed. The floor at 0 stops strong drag
        // from reversing the motion.
        const float lin = std::max(0.0f, 1.0f - rb.drag * dt);
        const float ang = std::max(0.0f, 1.0f - rb.angularDrag * dt);
        if (lin != 1.0f) body->setLinearVelocity(body->getLinearVelocity() * lin);
        if (ang != 1.0f) body->setAngularVelocity(body->getAngularVelocity() * ang);
    }
}

// Triggers are separate objects that Bullet does not move along, so they are placed at their
// bodies before the step. They also wake and sleep with the body, which spares box updates for
// bodies at rest.
void PhysicsWorld::FollowBodies() {
    for (Collider* c : _bodyTriggers) {
        ColliderState& cs = c->State();
        if (!cs.objectInWorld || !cs.attached) continue;
        const btRigidBody* body = cs.attached->State().body.get();
        cs.object->setWorldTransform(body->getWorldTransform() * cs.localInBody);
        cs.object->forceActivationState(body->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING);
        _world->updateSingleAabb(cs.object.get());
    }
}

void PhysicsWorld::PreTick(btDynamicsWorld* world, float) {
    // Bullet takes a plain function, so the world comes back through the user pointer given at
    // set-up.
    static_cast<PhysicsWorld*>(world->getWorldUserInfo())->RecordPreSolve();
}

void PhysicsWorld::RecordPreSolve() {
    for (Rigidbody* rb : _bodies) {
        BodyState& st = rb->State();
        if (!st.inWorld) continue;
        // These already contain this step's queued forces and drag, but not yet what contacts and
        // joints do.
        st.preVelocity = detail::FromBt(st.body->getLinearVelocity());
        st.preAngularVelocity = detail::FromBt(st.body->getAngularVelocity());
    }
}

void PhysicsWorld::SyncTransforms() {
    CheckChanges();
    FollowBodies();
}

// One physics step. Settings and forces go in after CheckChanges, as they need rebuilt bodies, and
// triggers follow once the moves are applied. Game callbacks run at the end, when poses are
// written and contacts are collected, so they may change the world.
void PhysicsWorld::OnFixedStep(float stepSeconds) {
    _stepping = true;
    CheckChanges();
    for (Rigidbody* rb : _bodies) {
        if (!rb->State().inWorld) continue;
        ApplySettings(*rb, false);
        ApplyPending(*rb, stepSeconds);
    }
    FollowBodies();
    for (Joint* j : _joints) {
        JointState& js = j->State();
        if (js.inWorld) js.constraint->SetStep(stepSeconds, _jointErp);
    }
    _world->getSolverInfo().m_numIterations = _solverIterations;
    // With 0 substeps Bullet takes one step of exactly this length and carries no time over to the
    // next call.
    _world->stepSimulation(stepSeconds, 0, stepSeconds);
    ++_steps;
    _aabbsStale = true;
    AfterStep(stepSeconds);
    // Read the contacts before any game code can change the world.
    _contacts->Collect(*_dispatcher, _world->PredictiveManifolds());
    _stepping = false;
    CheckJointBreaks();
    _contacts->Deliver();

    if (_anyInterpolated && Engine::Exists()) {
        const Engine::TimeState& time = Engine::Current().time;
        // True when no further step fits into this frame, so blending is done once, after the last
        // step. At fixedTime 1.00, time 1.015 and steps of 0.02, alpha is 0.75.
        if (time.fixedTime + time.fixedDeltaTime > time.time + 1e-7) {
            WriteTransforms(true, static_cast<float>((time.time - time.fixedTime) / time.fixedDeltaTime));
        }
    }
}

// Draws blended poses in frames that have no physics step. When a step is due, the end of
// OnFixedStep does it.
void PhysicsWorld::OnFrameBegin() {
    if (!_anyInterpolated || !Engine::Exists()) return;
    const Engine::TimeState& time = Engine::Current().time;
    if (time.fixedTime + time.fixedDeltaTime <= time.time + 1e-7) return;  // a step comes and draws after it
    WriteTransforms(true, static_cast<float>((time.time - time.fixedTime) / time.fixedDeltaTime));
}

void PhysicsWorld::OnSceneUnloaded() {
    _contacts->Clear();
}

void PhysicsWorld::AfterStep(float dt) {
    (void)dt;
    for (Rigidbody* rb : _bodies) {
        BodyState& st = rb->State();
        if (!st.inWorld) continue;
        btRigidBody* body = st.body.get();
        st.previous = st.current;
        // Reads the new pose after the old one has moved to previous, so the pair spans exactly
        // one step for interpolation.
        st.current = ObjectPose(st);
        // The flag makes the warning appear once per departure. The body stays frozen until
        // Teleport moves it.
        if (!st.outOfBounds && !_worldBounds.Contains(st.current.position)) {
            st.outOfBounds = true;
            Log::Warning("Rigidbody '" + rb->Name() + "' left the world bounds and was stopped");
            body->setLinearVelocity(btVector3(0, 0, 0));
            body->setAngularVelocity(btVector3(0, 0, 0));
            body->forceActivationState(DISABLE_SIMULATION);
        }
    }
    // Writes the true physics poses, so callbacks in this step do not see blended ones.
    WriteTransforms(false, 0);
}

// Gives the bodies' poses to their transforms, either exactly or blended by alpha for drawing. It
// also records what was written, which is how CheckBodyTransform later tells these writes from the
// game's.
void PhysicsWorld::WriteTransforms(bool interpolated, float alpha) {
    alpha = Mathf::Clamp01(alpha);
    _writeOrder.clear();
    for (Rigidbody* rb : _bodies) {
        if (rb->State().inWorld) _writeOrder.push_back(rb);
    }
    // Parents first, so that a body below another body ends where it should.
    std::stable_sort(_writeOrder.begin(), _writeOrder.end(), [](const Rigidbody* a, const Rigidbody* b) {
        return Depth(a->GetTransform()) < Depth(b->GetTransform());
    });
    const float dt = Engine::Exists() ? Engine::Current().time.fixedDeltaTime : 0.02f;
    for (Rigidbody* rb : _writeOrder) {
        BodyState& st = rb->State();
        Pose p = st.current;
        if (interpolated) {
            if (rb->interpolation == RigidbodyInterpolation::Interpolate) {
                // From x = 1 to x = 2 an alpha of 0.25 draws the body at 1.25.
                p.position = Vector3::LerpUnclamped(st.previous.position, st.current.position, alpha);
                p.rotation = Quaternion::Slerp(st.previous.rotation, st.current.rotation, alpha);
            } else if (rb->interpolation == RigidbodyInterpolation::Extrapolate && !rb->isKinematic) {
                // At speed 10, alpha 0.5 and steps of 0.02 the body is drawn 0.1 ahead. Kinematic
                // bodies stay at their last pose.
                const float ahead = alpha * dt;
                p.position = st.current.position + detail::FromBt(st.body->getLinearVelocity()) * ahead;
                const Vector3 w = detail::FromBt(st.body->getAngularVelocity());
                const float angle = w.Magnitude() * ahead * Mathf::Rad2Deg;
                // Without a spin there is no axis to turn about, so the rotation stays as it is.
                if (angle > 0)
                    p.rotation = (Quaternion::AngleAxis(angle, w) * st.current.rotation).Normalized();
            }
        }
        Transform* t = rb->GetTransform();
        // An unchanged pose is not written, which keeps versions and stamps from changing for
        // bodies at rest. The stamp is compared as well, because a moved parent shifts the body
        // although its own pose has not changed.
        if (p == st.written && detail::ChainStamp(t, nullptr) == st.stamp) continue;
        t->SetPositionAndRotation(p.position, p.rotation);
        st.written = p;
    }
    // Taken after all writes, because writing a parent changes the chain of each body below it.
    for (Rigidbody* rb : _writeOrder) rb->State().stamp = detail::ChainStamp(rb->GetTransform(), nullptr);
}

// Works in three passes: measure all joints, take the broken ones out, then tell the game.
// Callbacks may destroy joints and change the list, so none runs while it is being walked.
void PhysicsWorld::CheckJointBreaks() {
    struct Broken {
        Ref<Joint> joint;
        float force;
    };
    std::vector<Broken> broken;
    for (Joint* j : _joints) {
        JointState& js = j->State();
        if (!js.inWorld || !js.constraint || !js.constraint->solved) continue;
        const btJointFeedback& fb = js.constraint->feedback;
        detail::JointFrame frame;
        if (!detail::JointFrame::From(*j, frame)) continue;
        const btVector3 r = detail::ToBt(frame.anchorA) - frame.a->getCenterOfMassPosition();
        const btVector3 force = fb.m_appliedForceBodyA;
        // Bullet reports the torque about the body's centre. Taking away the lever part of the
        // force leaves the torque at the anchor: a force of (0, 10, 0) at r = (2, 0, 0) accounts
        // for (0, 0, 20). Frozen axes do not count.
        const btVector3 torque = (fb.m_appliedTorqueBodyA - r.cross(force)) * frame.a->getAngularFactor();
        js.force = detail::FromBt(force);
        js.torque = detail::FromBt(torque);
        const float f = force.length();
        if (f > j->breakForce || torque.length() > j->breakTorque) broken.push_back({Ref<Joint>(j), f});
    }
    for (Broken& b : broken) {
        Joint* j = b.joint.Get();
        if (!j) continue;
        RemoveConstraint(*j);
        // Marks the joint so that Flush does not put it back while it waits to be destroyed.
        j->State().broken = true;
    }
    for (Broken& b : broken) {
        Joint* j = b.joint.Get();
        if (!j) continue;
        Ref<GameObject> owner(j->GetGameObject());
        // Goes by index and looks the owner up again each time, because a callback may add or
        // remove components or destroy the object.
        for (size_t i = 0;; ++i) {
            GameObject* g = owner.Get();
            if (!g || i >= g->Components().size()) break;
            Component* c = g->Components()[i].get();
            if (!c->IsDestroying()) c->OnJointBreak(b.force);
        }
        // Asked again through the reference, as a callback may have destroyed the joint already.
        if (Joint* still = b.joint.Get()) Object::Destroy(still);
    }
}

// Maps a Bullet object and child index back to a collider. A body with a single plain shape may
// come with an index of -1, so an index out of range gives the first collider. A body without
// shapes or an object of no known kind gives null.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == detail::kBodyObject) {
        const auto* rb = static_cast<const Rigidbody*>(object->getUserPointer());
        const std::vector<Collider*>& cols = rb->State().shapeColliders;
        if (cols.empty()) return nullptr;
        if (childIndex < 0 || childIndex >= static_cast<int>(cols.size())) return cols[0];
        return cols[static_cast<size_t>(childIndex)];
    }
    if (object->getUserIndex() == detail::kColliderObject) {
        return static_cast<Collider*>(object->getUserPointer());
    }
    return nullptr;
}

}  // namespace zv
