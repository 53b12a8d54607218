/*
 * Adds one curve to the replay, the wheel's spin, read from the physics body at each key.
 */
#include "game/physics/VehicleWheelReplayElement.h"

#include "game/physics/VehicleWheel.h"
#include "game/replay/ReplayBindings.h"
#include "game/replay/ReplayManager.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(VehicleWheelReplayElement) {}

void VehicleWheelReplayElement::Awake() {
    // The base step finds the transform and sprite.
    ReplayElement2D::Awake();
    _vehicleWheel = GetComponent<VehicleWheel>();
}

void VehicleWheelReplayElement::PrepareToRecord() {
    ReplayElement2D::PrepareToRecord();
    ClearCurves();
    // The reader keeps its own reference and tests it at each key, giving 0 once the wheel is
    // gone.
    const Ref<VehicleWheel> wheel = _vehicleWheel;
    if (!wheel) return;
    AddCurve(ReplayCurve(ReplayManager::GetGameObjectPath(GetTransform()), ReplayBindings::GameType("VehicleWheel"),
                         "_angularSpeed", [wheel] { return wheel ? wheel->AngularSpeed() : 0.0f; }));
}

}  // namespace zorvane
