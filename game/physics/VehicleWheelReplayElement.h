#pragma once
// Records how fast its wheel spins; played back, the wheel blurs its picture by it.
#include "engine/core/Ref.h"
#include "game/replay/ReplayElement2D.h"

namespace zorvane {

class VehicleWheel;

class VehicleWheelReplayElement : public ReplayElement2D {
    ZV_COMPONENT(VehicleWheelReplayElement, ReplayElement2D)
  public:
    void Awake() override;
    void PrepareToRecord() override;

  private:
    zv::Ref<VehicleWheel> _vehicleWheel;
};

}  // namespace zorvane
