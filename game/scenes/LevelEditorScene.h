#pragma once
// The scene "LevelEditor": the editor camera over a grid, the stickman zone, the canvas with
// the workspace zone, the gizmo, the palette, the properties panel, the options button and
// pop-up, and the editor's controller, which builds the level being edited.
namespace zorvane {

void BuildLevelEditorScene();

}  // namespace zorvane
