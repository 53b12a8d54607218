#pragma once
// The scene "Game": the run camera, the particle effects, the run controller with its
// recorder (the parent of the run's doll, level, vehicle and props), the persistent wallet
// objects, and the HUD canvas "GUI" with the item chooser, the end screen and the rate prompt.
// The controller builds the run itself when the scene starts.
namespace zorvane {

void BuildGameScene();

}  // namespace zorvane
