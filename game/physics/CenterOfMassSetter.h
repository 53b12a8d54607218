#pragma once
// Moves the centre of mass of its object's body to a marker when created.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class Transform;
}

namespace zorvane {

class CenterOfMassSetter : public zv::Component {
    ZV_COMPONENT(CenterOfMassSetter, zv::Component)
  public:
    void Awake() override;

  private:
    zv::Ref<zv::Transform> _center;
};

}  // namespace zorvane
