#pragma once
// The game's five scenes, assembled in code: "First" (boot), "Menu", "Game", "LevelEditor"
// and "Replay".
namespace zorvane {

void RegisterScenes();

}  // namespace zorvane
