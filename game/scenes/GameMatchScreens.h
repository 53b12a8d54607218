#pragma once
// The online match's part of the game scene's interface: the two sides' name and score panels
// at the top (each also the button that puts the camera on its doll, the player's marked
// "YOU"), and the match's result screen, built hidden.
namespace zv {
class Transform;
}

namespace zorvane {

class EndScreenFake;
class Game;

// The whole match for a game scene in the online mode: the panels and the result screen on
// `canvas`, and the controller's hooks that make and start the opponent.
void AddOnlineMatch(zv::Transform* canvas, Game& game);
// Builds the panels on `canvas` and hands them to the controller.
void BuildMatchHud(zv::Transform* canvas, Game& game);
// Builds the result screen on `canvas`, inactive, and hands it to the controller.
EndScreenFake* BuildEndScreenFake(zv::Transform* canvas, Game& game);

}  // namespace zorvane
