#pragma once
// The pieces of the game scene's interface, each built into the HUD canvas and handed to the
// run controller (the scene builder in GameSceneBuilder.cpp puts them together). Positions are
// canvas units of the 1920 x 1080 reference.
#include "engine/core/Vector2.h"

namespace zv {
class Transform;
}

namespace zorvane {

class Game;

namespace GameSceneParts {

// The middle of the item chooser's dial: the middle of the screen's bottom edge.
inline constexpr zv::Vector2 kDialAnchor{0.5f, 0.0f};
// The dial's main buttons stand on this circle, the tiles of the selection window on the outer one.
inline constexpr float kMainRadius = 250.0f;
inline constexpr float kItemRadius = 470.0f;
// The seven tiles of a page from the left (150 degrees) to the right (30 degrees), the
// next-page button after them.
inline constexpr float kFirstItemAngle = 150.0f;
inline constexpr float kItemStep = -20.0f;
inline constexpr float kNextPageAngle = 10.0f;

// The run's HUD: score, goal board, play button with its power bar, pedals, manual/auto
// toggle, eject, pause, tip, props title, the mystery-box marker.
void BuildHud(zv::Transform* canvas, Game& game);
// The dial with its five main buttons, the selection window with its tiles, and the buy pop-up.
void BuildItemChooser(zv::Transform* canvas, Game& game);
// What comes at the end, over the rest: the white backdrop, the countdown, the end screen
// (hidden until the run ends) and the rate prompt.
void BuildEndLayer(zv::Transform* canvas, Game& game);

}  // namespace GameSceneParts

}  // namespace zorvane
