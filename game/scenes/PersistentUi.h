#pragma once
// The persistent interface objects that the menu and game scenes share: the coin wallet with
// its counter ("GUIShop"), the coin animation with its pile, and the touch-effect timer.
// Each is made only when none exists yet (they survive scene changes).
namespace zorvane {

void AddPersistentUi();

}  // namespace zorvane
