#pragma once
// Internal: which collider pairs touch after each step, and the begin/stay/end callbacks
// that follow from the previous step's pairs. Pairs are kept sorted by the colliders'
// creation numbers, so callbacks come in the same order in every run.
#include <btBulletDynamicsCommon.h>

#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"

namespace zv {
class Collider;
class GameObject;
}  // namespace zv

namespace zv::detail {

class ContactTracker {
  public:
    // Reads the touching points of every manifold after a step; `predictive` lists the
    // manifolds of swept (continuous) contacts, which count once the solver pushed on them.
    void Collect(btCollisionDispatcher& dispatcher,
                 const btAlignedObjectArray<btPersistentManifold*>& predictive);
    // Sends the callbacks of the last Collect.
    void Deliver();
    void Clear();

  private:
    struct Point {
        Vector3 position;
        Vector3 normal;  // towards the pair's first collider
        float separation;
        float impulse;
    };
    struct Raw {
        int a, b;  // creation numbers, a < b
        Collider* ca;
        Collider* cb;
        bool trigger;
        int order;
        Point point;
    };
    struct Pair {
        int a, b;
        Ref<Collider> ca, cb;
        bool trigger;
        int first, count;  // points in the step's point list
    };
    enum class Kind { Enter, Stay, Exit };
    void AddManifold(const btPersistentManifold& m, bool predictive);
    void Send(const Pair& pair, Kind kind, const std::vector<Point>& points);
    void SendSide(Collider* self, Collider* other, const Pair& pair, bool first, Kind kind,
                  const std::vector<Point>& points);
    void SendTo(GameObject* receiver, Collider* other, Kind kind, bool trigger);

    std::vector<Raw> _raw;
    std::vector<Pair> _current, _previous;
    std::vector<Point> _points, _previousPoints;
    Collision _collision;  // reused for every callback
};

}  // namespace zv::detail
