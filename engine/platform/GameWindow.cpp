/*
 * Runs the game from an SDL window. RunWindow opens the window, loops and closes it; each turn of
 * the loop drains SDL's events into Input, hands over the touches, runs one engine frame and
 * sleeps off what is left of the frame's time. Open creates the State and the drawing target and
 * Close destroys them, so a null State means there is no window. The event, touch and size helpers
 * use them without a check and may be called only after Open has succeeded; Run makes that check
 * for the loop.
 */
#include "engine/platform/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/KeyMap.h"
#include "engine/platform/WindowManager.h"
#include "engine/platform/WindowTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/DataFolder.h"

namespace zv {

namespace {
using Clock = std::chrono::steady_clock;
// A frame longer than this (a breakpoint, a dragged window) counts as this long.
constexpr float kLongestFrame = 0.25f;
}  // namespace

struct GameWindow::State {
    SDL_Window* window = nullptr;
    bool videoStarted = false;
    // Stays set until Open makes a new State, so running the same window again after a quit ends
    // before its first frame.
    bool quit = false;
    bool minimised = false;
    // Like minimised, this is what the engine was last told; a repeated event of the same kind
    // then sends no second notice.
    bool focused = true;
    // Without a window manager the window goes full screen by itself: where it was before.
    bool managed = true;
    bool ownFullscreen = false;
    // Filled when the window starts covering the screen itself, and read when it goes back.
    SDL_Rect windowed{0, 0, 0, 0};
    // The position is in drawing pixels; the phase is what the next UpdateTouches will report.
    struct Finger {
        Vector2 position;
        Touch::Phase phase;
    };
    // Both maps are keyed by SDL's finger id. HandleEvents adds to them together and UpdateTouches
    // erases from them together.
    std::map<SDL_FingerID, Finger> fingers;
    std::map<SDL_FingerID, int> fingerIds;
    int nextFingerId = 0;
};

// Writes width and height only on success. For "1280x720" the separator is at index 4 and the
// first number must end exactly there; "12a0x720" stops at index 2 and is refused, as is "1280x"
// with nothing after the separator.
bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    char* end = nullptr;
    const long w = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + x) return false;
    const long h = std::strtol(text.c_str() + x + 1, &end, 10);
    if (*end != '\0') return false;
    // Checked while still long: strtol gives the largest or smallest long for a number too big to
    // hold, so an overflow fails here instead of wrapping in the cast.
    if (w < 1 || h < 1 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Constructor and destructor are defined here because the unique_ptr can delete a State only where
// the type is complete.
GameWindow::GameWindow() = default;

GameWindow::~GameWindow() {
    Close();
}

bool GameWindow::Open(const WindowOptions& options) {
    Close();
    _options = options;
    _state = std::make_unique<State>();
    // The variable can only turn the software renderer on: when it is empty or starts with 0, the
    // caller's option stands.
    if (const char* env = std::getenv("ZV_SOFTWARE_RENDERER"); env && *env && *env != '0')
        _options.software = true;
    // OpenGL first where the system has it; SDL falls back to what it has otherwise.
    if (!std::getenv("SDL_RENDER_DRIVER")) SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("No window can be opened (") + SDL_GetError() + ")");
        return false;
    }
    // Close quits the subsystems only when this is set, so a failed start is not matched with a
    // quit.
    _state->videoStarted = true;
    if (_options.width < kMinimumWidth || _options.height < kMinimumHeight) {
        Log::Warning("The window cannot be smaller than " + std::to_string(kMinimumWidth) + "x" +
                     std::to_string(kMinimumHeight) + ", the least the interface can lay out; it opens at that size");
        // Each side is raised by itself: 640x900 opens as 800x900.
        _options.width = std::max(_options.width, kMinimumWidth);
        _options.height = std::max(_options.height, kMinimumHeight);
    }
    // Full screen comes after the window is made: without a window manager it is the game's to do.
    _state->window = SDL_CreateWindow(_options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      _options.width, _options.height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!_state->window) {
        Log::Error(std::string("No window can be opened (") + SDL_GetError() + ")");
        Close();
        return false;
    }
    SDL_SetWindowMinimumSize(_state->window, kMinimumWidth, kMinimumHeight);
    // Must be known before ToggleFullscreen below, which picks its method by it.
    _state->managed = HasWindowManager(_state->window);
    if (!_state->managed) Log::Message("No window manager: the game keeps its window's size and full screen itself");
    if (_options.fullscreen) ToggleFullscreen();
    // Made after the full screen request, so the target does not take its first size from before
    // it.
    _target = std::make_shared<WindowTarget>(_state->window, _options.software, _options.vsync);
    if (!_target->Valid()) {
        Close();
        return false;
    }
    RenderSystem::Current().SetDisplay(_target);
    // SDL sends SDL_TEXTINPUT events only while text input is started.
    SDL_StartTextInput();
    Log::Message("Window " + std::to_string(_target->Width()) + "x" + std::to_string(_target->Height()) +
                 ", drawing with " + _target->RendererName() + (_target->HasVsync() ? " (vsync)" : ""));
    return true;
}

// Undoes Open in reverse: the display is detached, then the target, the window and SDL's
// subsystems go. The target draws through the window, so it must be let go first. It copes with a
// half-finished Open and with being called twice.
void GameWindow::Close() {
    if (!_state) return;
    // The engine may already be gone when the window closes. The comparison leaves the display
    // alone if something else has been set since.
    if (_target && Engine::Exists()) {
        if (auto* rs = Engine::Current().GetSystem<RenderSystem>(); rs && rs->Display() == _target)
            rs->SetDisplay(nullptr);
    }
    _target.reset();
    if (_state->window) SDL_DestroyWindow(_state->window);
    if (_state->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    _state.reset();
}

void GameWindow::ToggleFullscreen() {
    if (!_state || !_state->window) return;
    State& s = *_state;
    if (s.managed) {
        // SDL's desktop full screen flag contains the plain full screen bit, so this is true for
        // either kind.
        const bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    // Asked of a desktop with no window manager, SDL would take the window for full screen
    // while it stays as it was, and drawing and pointer would part. Cover the screen instead.
    if (!s.ownFullscreen) {
        // The place and size are saved before anything changes. If the display's bounds cannot be
        // read, the window is left as it was and the next call tries again.
        SDL_GetWindowPosition(s.window, &s.windowed.x, &s.windowed.y);
        SDL_GetWindowSize(s.window, &s.windowed.w, &s.windowed.h);
        SDL_Rect screen{0, 0, 0, 0};
        // SDL gives a negative index when it cannot tell the display; the first display is used
        // then.
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(s.window)), &screen) != 0) return;
        SDL_SetWindowBordered(s.window, SDL_FALSE);
        SDL_SetWindowPosition(s.window, screen.x, screen.y);
        SDL_SetWindowSize(s.window, screen.w, screen.h);
        // Set before the resulting size event is polled, so KeepMinimumSize leaves the window
        // alone even on a screen smaller than the minimum.
        s.ownFullscreen = true;
    } else {
        SDL_SetWindowSize(s.window, s.windowed.w, s.windowed.h);
        SDL_SetWindowPosition(s.window, s.windowed.x, s.windowed.y);
        SDL_SetWindowBordered(s.window, SDL_TRUE);
        s.ownFullscreen = false;
    }
}

// Raises only the side that is too small: 700x500 becomes 800x500. If that brings another size
// event, both sides pass the test and nothing more happens, so the two cannot chase each other.
void GameWindow::KeepMinimumSize() {
    State& s = *_state;
    if (s.ownFullscreen || (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN) != 0) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(s.window, &w, &h);
    if (w >= kMinimumWidth && h >= kMinimumHeight) return;
    SDL_SetWindowSize(s.window, std::max(w, kMinimumWidth), std::max(h, kMinimumHeight));
}

std::string GameWindow::SaveScreenshot(const std::string& file) {
    if (!_target) return {};
    std::string path = file;
    if (path.empty()) {
        // The stamp takes fifteen characters and its terminator for a four-digit year.
        char stamp[32];
        const std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
        path = DataFolder::File(std::string("screenshot-") + stamp + ".png");
    }
    if (!Screenshot::Save(path, _target->Width(), _target->Height())) return {};
    Log::Message("Screenshot " + path);
    return path;
}

// Empties the whole queue even after a quit request, then returns false so that Run stops before
// the next frame.
bool GameWindow::HandleEvents(Engine& engine) {
    State& s = *_state;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(s.window, &ww, &wh);
    // Window points to drawing pixels (they differ on high-density screens), origin at the bottom.
    const float sx = static_cast<float>(_target->Width()) / static_cast<float>(std::max(1, ww));
    // The lower bound of 1 prevents a division by zero if the window reports no size.
    const float sy = static_cast<float>(_target->Height()) / static_cast<float>(std::max(1, wh));
    // With a window of 800x450 and a target of 1600x900 both scales are 2, so a pointer at (100,
    // 100) from the top left becomes (200, 700) from the bottom left.
    auto pointer = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * sx,
                       static_cast<float>(_target->Height()) - static_cast<float>(y) * sy};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                s.quit = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // Comes before Resize so that the target measures the window after the
                        // correction. Screen is told only when the drawing size really changed.
                        KeepMinimumSize();
                        if (_target->Resize()) Screen::SetSize(_target->Width(), _target->Height());
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        if (!s.minimised) engine.SendApplicationPause(true);
                        s.minimised = true;
                        break;
                    // A minimised window can come back either way; whichever event arrives first
                    // ends the pause and the other does nothing.
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        if (s.minimised) engine.SendApplicationPause(false);
                        s.minimised = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        if (s.focused) engine.SendApplicationFocus(false);
                        s.focused = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        if (!s.focused) engine.SendApplicationFocus(true);
                        s.focused = true;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                const bool down = e.type == SDL_KEYDOWN;
                // Repeats are left out, or holding F11 would flip the window back and forth.
                if (down && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11) ToggleFullscreen();
                if (down && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F12) SaveScreenshot();
                // A held key is queued as one press and one release. Repeated letters still reach
                // text fields through SDL_TEXTINPUT.
                if (e.key.repeat) break;
                const KeyCode k = KeyFromScancode(e.key.keysym.scancode);
                if (k != KeyCode::None) Input::QueueKey(k, down);
                break;
            }
            case SDL_TEXTINPUT:
                Input::QueueText(e.text.text);
                break;
            case SDL_MOUSEMOTION:
                Input::QueueMousePosition(pointer(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // The game counts left 0, right 1, middle 2, while SDL puts the middle before the
                // right. Other buttons give -1 and only move the pointer.
                const int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                              : e.button.button == SDL_BUTTON_RIGHT  ? 1
                              : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                     : -1;
                // Queued before the button, so the press or release comes after the place it
                // happened at.
                Input::QueueMousePosition(pointer(e.button.x, e.button.y));
                if (b >= 0) Input::QueueMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_MOUSEWHEEL: {
                // With natural scrolling SDL reports the wheel reversed; the sign turns it back.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::QueueScroll(
                    {static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // SDL gives fingers as fractions of the window from its top left, so no window
                // scale is needed: (0.25, 0.25) on 1600x900 is (400, 675).
                const Vector2 p{e.tfinger.x * static_cast<float>(_target->Width()),
                                (1.0f - e.tfinger.y) * static_cast<float>(_target->Height())};
                auto& f = s.fingers[e.tfinger.fingerId];
                const bool isNew = !s.fingerIds.count(e.tfinger.fingerId);
                // The number is given once and kept until the finger lifts.
                if (isNew) s.fingerIds[e.tfinger.fingerId] = s.nextFingerId++;
                f.position = p;
                // A motion in the same batch as the touch leaves the phase at Began, so the game
                // does not miss the start.
                if (e.type == SDL_FINGERDOWN)
                    f.phase = Touch::Phase::Began;
                else if (e.type == SDL_FINGERUP)
                    f.phase = Touch::Phase::Ended;
                else if (f.phase != Touch::Phase::Began)
                    f.phase = Touch::Phase::Moved;
                break;
            }
            default:
                break;
        }
    }
    return !s.quit;
}

// Runs once a frame, after the events and before the engine's frame. The list is sent even when
// empty, which clears the touches of the frame before.
void GameWindow::UpdateTouches() {
    State& s = *_state;
    std::vector<Touch> touches;
    for (auto& [id, f] : s.fingers) touches.push_back({s.fingerIds[id], f.position, f.phase});
    Input::SetTouches(std::move(touches));
    // Next frame: ended fingers are gone, the others stand still until they move.
    for (auto it = s.fingers.begin(); it != s.fingers.end();) {
        if (it->second.phase == Touch::Phase::Ended) {
            // The number goes first, because the key is read through the iterator that the next
            // line invalidates.
            s.fingerIds.erase(it->first);
            it = s.fingers.erase(it);
        } else {
            it->second.phase = Touch::Phase::Stationary;
            ++it;
        }
    }
    // Restarts only when no finger is left, so no two fingers down share a number: with 0 and 1
    // down, lifting 0 makes the next finger 2.
    if (s.fingers.empty()) s.nextFingerId = 0;
}

void GameWindow::Run(Engine& engine) {
    if (!_state || !_target) return;
    auto last = Clock::now();
    // A negative count never ends the loop by itself; zero runs no frame but still writes the
    // requested screenshot.
    for (int frame = 0; _options.frames < 0 || frame < _options.frames; ++frame) {
        const auto start = Clock::now();
        if (!HandleEvents(engine)) break;
        UpdateTouches();
        // Measured from start to start, so it includes the sleep. A stop of two seconds is passed
        // on as 0.25.
        const float dt = std::clamp(std::chrono::duration<float>(start - last).count(), 0.0f, kLongestFrame);
        last = start;
        // The first frame has no earlier one to measure from and would get almost zero, so it gets
        // a sixtieth of a second.
        engine.Frame(frame == 0 ? 1.0f / 60.0f : dt);
        // Minimised, or without vsync, or at a rate below the display's: wait out the frame.
        const int rate = Time::TargetFrameRate() > 0 ? Time::TargetFrameRate() : 60;
        // At 60 frames a second the budget is about 16.7 ms: a frame that took 10 ms sleeps 6.7,
        // and one that already waited that long for vsync does not sleep.
        const auto budget = std::chrono::duration<double>(1.0 / rate);
        const auto spent = Clock::now() - start;
        if (spent < budget) std::this_thread::sleep_for(budget - spent);
    }
    // Taken while the target still exists, also when a quit ended the loop.
    if (!_options.screenshotFile.empty()) SaveScreenshot(_options.screenshotFile);
}

int RunWindow(Engine& engine, const WindowOptions& options) {
    GameWindow window;
    if (!window.Open(options)) return 1;
    window.Run(engine);
    window.Close();
    return 0;
}

}  // namespace zv
