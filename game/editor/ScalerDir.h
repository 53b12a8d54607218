#pragma once

namespace zorvane {

// The scale handle of the gizmo's scale gesture.
enum class ScalerDir { Right = 0, Left = 1, Up = 2, Down = 3 };

}  // namespace zorvane
