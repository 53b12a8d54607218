#include "engine/physics/PrimitiveContacts.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <new>

namespace zv::detail {

namespace {

struct Touch {
    btVector3 normal;  // out of the box, box frame
    btVector3 point;   // on the box surface, box frame
    btScalar separation;
};

// A sphere at `c` (box frame) against a box of half size `h`.
Touch SphereAgainstBox(const btVector3& c, btScalar r, const btVector3& h) {
    Touch t;
    btVector3 q(btClamped(c.x(), -h.x(), h.x()), btClamped(c.y(), -h.y(), h.y()),
                btClamped(c.z(), -h.z(), h.z()));
    const btVector3 d = c - q;
    const btScalar d2 = d.length2();
    if (d2 > btScalar(1e-12)) {
        const btScalar dist = btSqrt(d2);
        t.normal = d / dist;
        t.point = q;
        t.separation = dist - r;
        return t;
    }
    // The centre is inside: out through the nearest face.
    int axis = 0;
    btScalar least = BT_LARGE_FLOAT;
    for (int i = 0; i < 3; ++i) {
        const btScalar s = h[i] - btFabs(c[i]);
        if (s < least) {
            least = s;
            axis = i;
        }
    }
    const btScalar sign = c[axis] >= 0 ? 1 : -1;
    t.normal.setZero();
    t.normal[axis] = sign;
    t.point = c;
    t.point[axis] = sign * h[axis];
    t.separation = -least - r;
    return t;
}

// Distance of a point to the box, negative inside (a convex function along any line).
btScalar SignedDistance(const btVector3& p, const btVector3& h) {
    const btVector3 q(btFabs(p.x()) - h.x(), btFabs(p.y()) - h.y(), btFabs(p.z()) - h.z());
    const btVector3 outside(btMax(q.x(), btScalar(0)), btMax(q.y(), btScalar(0)), btMax(q.z(), btScalar(0)));
    return outside.length() + btMin(btMax(q.x(), btMax(q.y(), q.z())), btScalar(0));
}

bool IsRound(int type) {
    return type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

}  // namespace

RoundBoxAlgorithm::RoundBoxAlgorithm(btPersistentManifold* manifold,
                                     const btCollisionAlgorithmConstructionInfo& ci,
                                     const btCollisionObjectWrapper* body0,
                                     const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(ci, body0, body1), _manifold(manifold) {
    if (!_manifold &&
        m_dispatcher->needsCollision(body0->getCollisionObject(), body1->getCollisionObject())) {
        _manifold = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
        _ownManifold = true;
    }
}

RoundBoxAlgorithm::~RoundBoxAlgorithm() {
    if (_ownManifold && _manifold) m_dispatcher->releaseManifold(_manifold);
}

void RoundBoxAlgorithm::processCollision(const btCollisionObjectWrapper* body0,
                                         const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                                         btManifoldResult* result) {
    if (!_manifold) return;
    result->setPersistentManifold(_manifold);
    // A: the round shape, B: the box, whichever way round Bullet hands them over.
    const bool roundFirst = IsRound(body0->getCollisionShape()->getShapeType());
    const btCollisionObjectWrapper* roundWrap = roundFirst ? body0 : body1;
    const btCollisionObjectWrapper* boxWrap = roundFirst ? body1 : body0;
    const auto* box = static_cast<const btBoxShape*>(boxWrap->getCollisionShape());
    const btVector3 h = box->getHalfExtentsWithMargin();
    const btTransform& boxPose = boxWrap->getWorldTransform();
    const btTransform& roundPose = roundWrap->getWorldTransform();
    const btScalar threshold =
        _manifold->getContactBreakingThreshold() + result->m_closestPointDistanceThreshold;

    btScalar radius;
    btVector3 a, b;  // the round shape's core segment, box frame (a point for a sphere)
    const btVector3 centre = boxPose.invXform(roundPose.getOrigin());
    if (roundWrap->getCollisionShape()->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        radius = static_cast<const btSphereShape*>(roundWrap->getCollisionShape())->getRadius();
        a = b = centre;
    } else {
        const auto* capsule = static_cast<const btCapsuleShape*>(roundWrap->getCollisionShape());
        radius = capsule->getRadius();
        btVector3 axisLocal(0, 0, 0);
        axisLocal[capsule->getUpAxis()] = capsule->getHalfHeight();
        const btVector3 axis = boxPose.getBasis().transpose() * (roundPose.getBasis() * axisLocal);
        a = centre - axis;
        b = centre + axis;
    }

    auto report = [&](const btVector3& c) {
        const Touch t = SphereAgainstBox(c, radius, h);
        if (t.separation > threshold) return;
        const btVector3 normal = boxPose.getBasis() * t.normal;
        if (roundFirst) {
            result->addContactPoint(normal, boxPose * t.point, t.separation);
        } else {
            result->addContactPoint(-normal, boxPose * (c - t.normal * radius), t.separation);
        }
    };

    if (b == a) {
        report(a);
    } else {
        // Along the segment the distance changes by at most the segment's length, so the ends
        // bound it: often the pair is clearly apart, or the nearest point is an end.
        const btScalar dA = SignedDistance(a, h), dB = SignedDistance(b, h);
        const btScalar length = (b - a).length();
        const btScalar floor = (dA + dB - length) * btScalar(0.5);
        if (floor - radius <= threshold) {
            if (dA - radius <= threshold) report(a);
            if (dB - radius <= threshold) report(b);
            if (floor < btMin(dA, dB) - btScalar(1e-4)) {
                // The deepest point of the segment, when it is not an end (a convex function).
                btScalar lo = 0, hi = 1;
                for (int i = 0; i < 24; ++i) {
                    const btScalar m1 = lo + (hi - lo) / 3, m2 = hi - (hi - lo) / 3;
                    if (SignedDistance(a.lerp(b, m1), h) < SignedDistance(a.lerp(b, m2), h))
                        hi = m2;
                    else
                        lo = m1;
                }
                const btScalar t = (lo + hi) / 2;
                const btVector3 p = a.lerp(b, t);
                if (t > btScalar(0.02) && t < btScalar(0.98) &&
                    SignedDistance(p, h) < btMin(dA, dB) - btScalar(1e-4)) {
                    report(p);
                }
            }
        }
    }
    if (_ownManifold) result->refreshContactPoints();
}

btCollisionAlgorithm* RoundBoxAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // Bullet owns the memory of its algorithms and releases them through its dispatcher.
    void* memory = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(RoundBoxAlgorithm));
    return ::new (memory) RoundBoxAlgorithm(ci.m_manifold, ci, body0, body1);
}

void RoundBoxAlgorithm::Register(btCollisionDispatcher& dispatcher, CreateFunc& create) {
    for (int round : {SPHERE_SHAPE_PROXYTYPE, CAPSULE_SHAPE_PROXYTYPE}) {
        dispatcher.registerCollisionCreateFunc(round, BOX_SHAPE_PROXYTYPE, &create);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, round, &create);
    }
}

}  // namespace zv::detail
