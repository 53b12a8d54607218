#pragma once
// The scene "Replay": the camera that follows the rebuilt doll, the particle effects, the
// controls (time slider, exit, score, save, the panel of play, speeds, rewind and fast
// forward, and its show/hide toggle), and the root of the rebuilt run with the player and
// the scene's controller, which rebuilds the current replay's run when it is made.
namespace zorvane {

void BuildReplayScene();

}  // namespace zorvane
