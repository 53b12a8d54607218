#pragma once
// The game in a desktop window: SDL events feed Input (keys, mouse buttons, the pointer with
// its origin at the bottom left, the wheel, typed text, touches), the engine runs one frame
// per loop at the target frame rate (Time::TargetFrameRate, 60 when unset) with the display's
// vsync where it has one, and the frame is drawn into the window. F11 switches between a
// window and the full screen (on a desktop without a window manager, a bare X server, the
// window covers the screen itself); F12 writes a screenshot into the data folder. The window
// is never smaller than the interface can lay out (kMinimumWidth x kMinimumHeight). Minimising the
// window pauses the application (SendApplicationPause), losing focus reports it
// (SendApplicationFocus); restoring reports the reverse. Closing the window ends the loop at
// once, without asking, so the caller can save and quit.
#include <memory>
#include <string>

namespace zv {

class Engine;
class WindowTarget;

// The smallest window the interface can lay out.
inline constexpr int kMinimumWidth = 800;
inline constexpr int kMinimumHeight = 450;

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // The software renderer even where the graphics card could draw (also ZV_SOFTWARE_RENDERER=1).
    bool software = false;
    bool vsync = true;
    // Stop after this many frames; negative: until the window is closed.
    int frames = -1;
    // Written after the last frame when not empty (PNG).
    std::string screenshotFile;
    std::string title = "Zorvane";
};

// "1280x720" into a width and a height (each 1 to 16384); false when malformed.
bool ParseWindowSize(const std::string& text, int& width, int& height);

class GameWindow {
  public:
    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // Opens the window and makes it the engine's display; false (and a log line) when no
    // window can be opened (no display).
    bool Open(const WindowOptions& options);
    // Runs frames until the window is closed or the frame count is reached.
    void Run(Engine& engine);
    void Close();

    void ToggleFullscreen();
    // Writes a PNG of the current scene at the window's size; the file's path, or "" on failure.
    std::string SaveScreenshot(const std::string& file = "");
    const WindowTarget* Target() const { return _target.get(); }

  private:
    bool HandleEvents(Engine& engine);
    // Holds the window at its minimum size when something made it smaller.
    void KeepMinimumSize();
    void UpdateTouches();
    struct State;
    std::unique_ptr<State> _state;
    std::shared_ptr<WindowTarget> _target;
    WindowOptions _options;
};

// Opens a window, runs the engine in it and closes it. 0 when it ran, 1 when no window could
// be opened.
int RunWindow(Engine& engine, const WindowOptions& options);

}  // namespace zv
