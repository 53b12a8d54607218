#pragma once
// The menu's pop-up that sells the sandbox for coins, and the lock over the sandbox button
// that opens it.
namespace zv {
class Button;
class GameObject;
class Transform;
}  // namespace zv

namespace zorvane {

// The lock over the menu's sandbox button: it covers the whole button while the sandbox is
// not the player's, so a press there opens the pop-up instead.
zv::Button* BuildSandboxLock(zv::Transform* sandboxGroup);
// The pop-up (hidden), over the whole menu canvas.
zv::GameObject* BuildSandboxUnlockPopUp(zv::Transform* canvas, zv::Button* lock);

}  // namespace zorvane
