#pragma once
// The menu's reward screens and panels, built in code: the lucky wheel (a screen of the
// stack) and the online-time bonus (a panel over the shared background, with its timer).
namespace zv {
class GameObject;
class Transform;
}  // namespace zv

namespace zorvane {

class SpinScreen;
class TimerScreen;

SpinScreen* BuildSpinScreen(zv::Transform* canvas);

struct OnlineBonus {
    zv::GameObject* panel = nullptr;
    TimerScreen* timer = nullptr;
};
// The bonus panel over the canvas; the timer's countdown goes under the bonus button.
OnlineBonus BuildOnlineBonus(zv::Transform* canvas, zv::Transform* bonusButton);

}  // namespace zorvane
