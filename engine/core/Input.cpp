#include "engine/core/Input.h"

#include <array>
#include <cstddef>
#include <functional>

namespace zv {

namespace {
constexpr int kKeys = static_cast<int>(KeyCode::Count);
struct State {
    std::array<bool, kKeys> held{}, down{}, up{};
    std::array<bool, 3> mouseHeld{}, mouseDown{}, mouseUp{};
    Vector2 mouse;
    Vector2 scroll;
    std::string text;
    std::vector<Touch> touches;
    // What the window reported since the last frame, in order. `release` names the key or
    // button a queued release lets go of, so that a press and its release that arrive within
    // one frame are seen one frame apart (a quick tap on a slow frame is never lost).
    struct Queued {
        std::function<void()> apply;
        int key = 0, button = -1;  // a release of this key (Index) or mouse button, else 0 / -1
    };
    std::vector<Queued> queued;
};
State& S() {
    static State s;
    return s;
}
int Index(KeyCode k) {
    const int i = static_cast<int>(k);
    return i > 0 && i < kKeys ? i : 0;
}
bool ValidButton(int b) { return b >= 0 && b < 3; }
}  // namespace

bool Input::GetKey(KeyCode key) { return S().held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return S().down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return S().up[Index(key)]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && S().mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && S().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && S().mouseUp[b]; }
Vector2 Input::MousePosition() { return S().mouse; }
Vector2 Input::MouseScrollDelta() { return S().scroll; }
const std::vector<Touch>& Input::Touches() { return S().touches; }
const std::string& Input::InputString() { return S().text; }
bool Input::AnyKeyDown() {
    for (bool d : S().down) {
        if (d) return true;
    }
    for (bool d : S().mouseDown) {
        if (d) return true;
    }
    return false;
}

void Input::ApplyKey(KeyCode key, bool down) {
    const int i = Index(key);
    if (i == 0) return;
    State& s = S();
    if (down && !s.held[i]) s.down[i] = true;
    if (!down && s.held[i]) s.up[i] = true;
    s.held[i] = down;
}

void Input::ApplyMouseButton(int b, bool down) {
    if (!ValidButton(b)) return;
    State& s = S();
    if (down && !s.mouseHeld[b]) s.mouseDown[b] = true;
    if (!down && s.mouseHeld[b]) s.mouseUp[b] = true;
    s.mouseHeld[b] = down;
}

void Input::ApplyMousePosition(Vector2 p) { S().mouse = p; }
void Input::ApplyScroll(Vector2 d) { S().scroll += d; }
void Input::ApplyText(const std::string& utf8) { S().text += utf8; }
void Input::SetTouches(std::vector<Touch> touches) { S().touches = std::move(touches); }

void Input::QueueKey(KeyCode key, bool down) {
    S().queued.push_back({[=] { ApplyKey(key, down); }, down ? 0 : Index(key), -1});
}
void Input::QueueMouseButton(int b, bool down) {
    S().queued.push_back({[=] { ApplyMouseButton(b, down); }, 0, down || !ValidButton(b) ? -1 : b});
}
void Input::QueueMousePosition(Vector2 p) { S().queued.push_back({[=] { ApplyMousePosition(p); }}); }
void Input::QueueScroll(Vector2 d) { S().queued.push_back({[=] { ApplyScroll(d); }}); }
void Input::QueueText(const std::string& utf8) { S().queued.push_back({[=] { ApplyText(utf8); }}); }

void Input::NewFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.mouseDown.fill(false);
    s.mouseUp.fill(false);
    s.scroll = {};
    s.text.clear();
    auto queued = std::move(s.queued);
    s.queued.clear();
    size_t i = 0;
    for (; i < queued.size(); ++i) {
        const State::Queued& q = queued[i];
        // The release of a key or button pressed in this very frame waits for the next one,
        // with everything reported after it.
        if ((q.key != 0 && s.down[q.key]) || (q.button >= 0 && s.mouseDown[q.button])) break;
        q.apply();
    }
    s.queued.insert(s.queued.begin(), std::make_move_iterator(queued.begin() + static_cast<std::ptrdiff_t>(i)),
                    std::make_move_iterator(queued.end()));
}

void Input::Reset() { S() = State{}; }

}  // namespace zv
