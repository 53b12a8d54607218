#pragma once
// A workspace zone of the editor camera in the world: the pointer counts as over the
// workspace while it hovers this object's collider.
#include "engine/core/Component.h"

namespace zorvane {

class CameraScrollZoneCollider : public zv::Component {
    ZV_COMPONENT(CameraScrollZoneCollider, zv::Component)
  public:
    bool InZone() const { return _enters > 0; }

    void OnMouseEnter() override { ++_enters; }
    void OnMouseExit() override { --_enters; }

  private:
    int _enters = 0;
};

}  // namespace zorvane
