#pragma once
// Internal: exact contacts of spheres and capsules (the doll's heads and limbs, wheels)
// against boxes (level blocks, crates). Bullet's general method (GJK) loses precision against
// long boxes and costs more; these work in the box's own frame and are exact at any size.
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

namespace zv::detail {

class RoundBoxAlgorithm final : public btActivatingCollisionAlgorithm {
  public:
    RoundBoxAlgorithm(btPersistentManifold* manifold, const btCollisionAlgorithmConstructionInfo& ci,
                      const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1);
    ~RoundBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (_manifold && _ownManifold) manifolds.push_back(_manifold);
    }

    // Bullet makes algorithms in its own pool through this.
    struct CreateFunc final : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
    };
    // Registers the algorithm for sphere and capsule against box, both ways round.
    static void Register(btCollisionDispatcher& dispatcher, CreateFunc& create);

  private:
    btPersistentManifold* _manifold = nullptr;
    bool _ownManifold = false;
};

// The create function the world keeps for the algorithm.
class RoundBoxCreate final {
  public:
    RoundBoxAlgorithm::CreateFunc create;
};

}  // namespace zv::detail
