#pragma once
// The boot scene "First": the persistent service objects (with the no-connection panel's
// look), a camera, the logo and the boot controller.
namespace zorvane {

void BuildFirstScene();

}  // namespace zorvane
