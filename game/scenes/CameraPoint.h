#pragma once
// A point that keeps a fixed offset from a target: a camera that follows it shows the target
// off-centre (the menu keeps its rider clear of the buttons this way).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace zv {
class Transform;
}

namespace zorvane {

class CameraPoint : public zv::Component {
    ZV_COMPONENT(CameraPoint, zv::Component)
  public:
    zv::Ref<zv::Transform> target;
    zv::Vector3 offset;

    // Moves before the cameras that follow it (they move late in the frame).
    void Update() override;
};

}  // namespace zorvane
