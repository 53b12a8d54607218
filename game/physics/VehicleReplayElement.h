#pragma once
// Records what the vehicle hands its engine sounds: the value of the engine sound and of the
// thruster's sound (each only when the vehicle has that sound). Playback writes them back
// into the vehicle, which passes them on to its sounds as in the run.
#include "engine/core/Ref.h"
#include "game/replay/BaseReplayElement.h"

namespace zorvane {

class Vehicle;

class VehicleReplayElement : public BaseReplayElement {
    ZV_COMPONENT(VehicleReplayElement, BaseReplayElement)
  public:
    void Awake() override;
    void PrepareToRecord() override;

  private:
    zv::Ref<zorvane::Vehicle> _vehicle;
};

}  // namespace zorvane
