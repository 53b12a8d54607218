#pragma once
// An attractor: it pulls the doll (its root object) to a point and, once there, pins the
// doll's spine for a while before letting it go.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class GameObject;
class Transform;
}  // namespace zv

namespace zorvane {

class AttractObjects : public zv::Component {
    ZV_COMPONENT(AttractObjects, zv::Component)
  public:
    zv::Ref<zv::Transform> target;
    zv::Ref<zv::Transform> source;
    float attractTime = 2;
    zv::Ref<zv::GameObject> playerSpine2;

    void Start() override;

  private:
    zv::Sequence Attract();
};

}  // namespace zorvane
