#include "game/physics/VehicleReplayElement.h"

#include "game/physics/Vehicle.h"
#include "game/replay/ReplayBindings.h"
#include "game/replay/ReplayManager.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(VehicleReplayElement) {}

void VehicleReplayElement::Awake() {
    BaseReplayElement::Awake();
    _vehicle = GetComponent<zorvane::Vehicle>();
}

void VehicleReplayElement::PrepareToRecord() {
    BaseReplayElement::PrepareToRecord();
    ClearCurves();
    const Ref<zorvane::Vehicle> vehicle = _vehicle;
    if (!vehicle) return;
    const std::string path = ReplayManager::GetGameObjectPath(GetTransform());
    const serial::TypeReference type = ReplayBindings::GameType("Vehicle");
    // The value the vehicle gives the sound (0 to 1), not the pitch the sound makes of it:
    // played back, the value is what the vehicle hands its sound again.
    if (vehicle->EngineAudio()) {
        AddCurve(ReplayCurve(path, type, "_engineAudioValue",
                             [vehicle] { return vehicle ? vehicle->EngineAudioValue() : 0.0f; }));
    }
    if (vehicle->MoveBodyAudio()) {
        AddCurve(ReplayCurve(path, type, "_moveBodyAudioValue",
                             [vehicle] { return vehicle ? vehicle->MoveBodyAudioValue() : 0.0f; }));
    }
}

}  // namespace zorvane
