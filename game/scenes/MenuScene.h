#pragma once
// The scene "Menu": the background demo (a rider on a vehicle on a level) with the menu
// camera following it, the persistent wallet objects, the menu canvas with its screens (main
// screen, level list, statistics, customization, replay list), the dim and back buttons of the screen
// stack, and the menu controller.
namespace zorvane {

void BuildMenuScene();

}  // namespace zorvane
