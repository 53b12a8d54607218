#pragma once

namespace zorvane {

// What the editor camera's zoom changes.
enum class CameraZoomType {
    Orthographic = 0,  // the camera's orthographic size
    PositionZ = 1,     // the z of the camera's position
    FieldOfView = 2,   // the camera's field of view
};

}  // namespace zorvane
