#pragma once
// The game scene's interface for the impacts: the slot machine's board, and the sandbox's
// settings panel with the run's impact, drag and spawn controls. Built on the game canvas
// (1920 x 1080 reference), hidden or out of sight until they are asked for.
namespace zv {
class Button;
class Transform;
}  // namespace zv

namespace zorvane {

class CheatModeController;
class Game;
class SlotMachineController;

struct SlotMachineUi {
    SlotMachineController* machine = nullptr;
    zv::Transform* board = nullptr;
    // The board's two buttons, which the game-scene controller wires.
    zv::Button* watchAd = nullptr;
    zv::Button* close = nullptr;
};

// The slot machine over the whole canvas, hidden.
SlotMachineUi BuildSlotMachine(zv::Transform* canvas);

// The sandbox: its settings panel (shown) and the run's controls (hidden until the push), with
// the controller on a world object of its own at depth 0 (where taps drop things).
CheatModeController* BuildSandbox(zv::Transform* canvas);

// Both for the run controller of the game scene: the slot machine always (the end of a run may
// offer it), the sandbox in the sandbox mode; the controller's seams filled for them.
void BuildImpacts(zv::Transform* canvas, Game& game);

}  // namespace zorvane
