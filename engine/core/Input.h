#pragma once
// Keys, mouse buttons, pointer position, wheel and typed text as this frame sees them.
// The window feeds events as they arrive; tests queue events that take effect at the start
// of the next frame. Pointer positions are in pixels with the origin at the bottom left.
#include <string>
#include <vector>

#include "engine/core/Vector2.h"

namespace zv {

enum class KeyCode {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab, Delete,
    LeftArrow, RightArrow, UpArrow, DownArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Minus, Equals, KeypadPlus, KeypadMinus, PageUp, PageDown, Home, End,
    Count
};

struct Touch {
    int fingerId = 0;
    Vector2 position;
    enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 MousePosition();
    static Vector2 MouseScrollDelta();
    static const std::vector<Touch>& Touches();
    static int TouchCount() { return static_cast<int>(Touches().size()); }
    // UTF-8 text typed this frame.
    static const std::string& InputString();
    static bool AnyKeyDown();

    // Feeding, as events arrive (the window).
    static void ApplyKey(KeyCode key, bool down);
    static void ApplyMouseButton(int button, bool down);
    static void ApplyMousePosition(Vector2 position);
    static void ApplyScroll(Vector2 delta);
    static void ApplyText(const std::string& utf8);
    static void SetTouches(std::vector<Touch> touches);

    // Queued for the start of the next frame (tests, scripted input).
    static void QueueKey(KeyCode key, bool down);
    static void QueueMouseButton(int button, bool down);
    static void QueueMousePosition(Vector2 position);
    static void QueueScroll(Vector2 delta);
    static void QueueText(const std::string& utf8);

    // Called by the engine at the start of every frame: clears this frame's transitions and
    // applies what was queued.
    static void NewFrame();
    // Forgets everything (a new engine).
    static void Reset();
};

}  // namespace zv
