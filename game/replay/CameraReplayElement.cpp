/*
 * Finds the camera in Awake and gives it a single zoom curve in PrepareToRecord, which reads the
 * live value at each key.
 */
#include "game/replay/CameraReplayElement.h"

#include "engine/render/Camera.h"
#include "game/replay/ReplayBindings.h"
#include "game/replay/ReplayManager.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(CameraReplayElement) {}

void CameraReplayElement::Awake() {
    _camera = GetComponent<Camera>();
}

void CameraReplayElement::PrepareToRecord() {
    ClearCurves();
    const Ref<Camera> camera = _camera;
    if (!camera) return;
    const std::string path = ReplayManager::GetGameObjectPath(GetTransform());
    const serial::TypeReference type = ReplayBindings::EngineType("Camera");
    // Tested once per preparation, so a later change of projection does not switch the curve. Both
    // property names must match the ReplayBindings table to be drivable.
    if (camera->orthographic) {
        AddCurve(ReplayCurve(path, type, "orthographic size",
                             [camera] { return camera ? camera->orthographicSize : 0.0f; }));
    } else {
        AddCurve(ReplayCurve(path, type, "field of view", [camera] { return camera ? camera->fieldOfView : 0.0f; }));
    }
}

}  // namespace zorvane
