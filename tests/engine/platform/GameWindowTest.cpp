/*
 * Opens real SDL windows in software mode and checks how window size, input and window events
 * reach the engine, along with the parsing of sizes and the mapping of keys. The window tests
 * share one pattern: open the window, queue SDL events, then call Run, which handles the queue
 * while it draws frames. Events have to be pushed before Run, because it returns only when its
 * frames are used up or the window is closed.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/KeyMap.h"
#include "engine/platform/WindowTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "tests/support/TestEngine.h"

namespace zv {
namespace {

// Either case of the x will do. Refused are missing parts, zero or negative sides, stray
// characters, a third number and a width as large as 99999.
TEST(WindowSizeTest, ParsesWidthByHeight) {
    int w = 0, h = 0;
    EXPECT_TRUE(ParseWindowSize("1920x1080", w, h));
    EXPECT_EQ(w, 1920);
    EXPECT_EQ(h, 1080);
    EXPECT_TRUE(ParseWindowSize("800X600", w, h));
    for (const char* bad :
         {"", "x", "1280", "1280x", "x720", "0x720", "1280x-1", "12a0x720", "1280x720x3", "99999x10"}) {
        EXPECT_FALSE(ParseWindowSize(bad, w, h)) << bad;
    }
}

TEST(KeyMapTest, NamesTheKeysTheGameReads) {
    EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_A), KeyCode::A);
    EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_Z), KeyCode::Z);
    EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_0), KeyCode::Alpha0);
    EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_9), KeyCode::Alpha9);
    EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_F12), KeyCode::F12);
    // Both Enter keys give the same code, so the game cannot tell them apart. A key without a
    // mapping gives None, as Caps Lock does.
    EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_KP_ENTER), KeyCode::Return);
    EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_BACKSPACE), KeyCode::Backspace);
    EXPECT_EQ(KeyFromScancode(SDL_SCANCODE_CAPSLOCK), KeyCode::None);
}

// Notes the application events it receives.
class AppEvents : public Component {
    ZV_COMPONENT(AppEvents, Component)
  public:
    // Kept in order of arrival, since the sequence matters as much as the events.
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
};
ZV_REGISTER(AppEvents) {}

class WindowTest : public test::EngineTest {
  protected:
    // The frames value limits how many frames Run draws before it returns; -1 means no limit, so a
    // quit event must then be waiting.
    bool OpenWindow(int frames, int width = 960, int height = 540) {
        WindowOptions o;
        o.width = width;
        o.height = height;
        o.frames = frames;
        o.software = true;
        return window.Open(o);
    }
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // Fits button events only: it fills the button member of the SDL_Event union after zeroing the
    // rest.
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = 0;
        return e;
    }
    GameWindow window;
};

TEST_F(WindowTest, TheWindowIsTheDisplayAndSetsTheScreenSize) {
    ASSERT_TRUE(OpenWindow(3)) << "the offscreen video driver opens windows";
    EXPECT_EQ(Screen::Width(), 960);
    EXPECT_EQ(Screen::Height(), 540);
    ASSERT_NE(window.Target(), nullptr);
    EXPECT_TRUE(window.Target()->IsSoftware());
    const long before = RenderSystem::Current().FramesDrawn();
    window.Run(*engine);
    // Taken as a difference, so frames counted before Run do not matter.
    EXPECT_EQ(RenderSystem::Current().FramesDrawn() - before, 3);
}

// The button's centre is (-480, 270) canvas units from the middle, or (-240, 135) pixels. From the
// middle (480, 270) that leads to (240, 405) counted from the bottom, which SDL calls y = 540 -
// 405 = 135.
TEST_F(WindowTest, MouseEventsReachTheInterfaceWithTheOriginAtTheBottom) {
    ASSERT_TRUE(OpenWindow(4));
    Canvas* canvas = UiFactory::CreateCanvas("Canvas");
    // A button in the top-left quarter of the screen (canvas units at 960 x 540: half a pixel).
    Button* b = UiFactory::CreateButton("B", canvas->GetTransform(), "B", {-480, 270}, {300, 200});
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    // SDL counts y from the top: (240, 135) is the button's middle.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 240, 135));
    Push(Mouse(SDL_MOUSEBUTTONUP, 240, 135));
    window.Run(*engine);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Input::MousePosition(), (Vector2{240, 405}));
}

TEST_F(WindowTest, AWindowAskedSmallerThanTheInterfaceCanLayOutOpensAtTheLeast) {
    test::LogCapture log;
    ASSERT_TRUE(OpenWindow(1, 640, 360));
    EXPECT_EQ(Screen::Width(), kMinimumWidth);
    EXPECT_EQ(Screen::Height(), kMinimumHeight);
    EXPECT_TRUE(log.Contains("cannot be smaller than 800x450"));
}

TEST_F(WindowTest, MinimisingPausesAndFocusIsReportedOnce) {
    ASSERT_TRUE(OpenWindow(2));
    auto* events = GameObject::Create("Listener")->AddComponent<AppEvents>();
    auto windowEvent = [](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    };
    Push(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    // A second minimise in a row must not give a second "pause": five events go in and four come
    // out.
    Push(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Push(windowEvent(SDL_WINDOWEVENT_RESTORED));
    Push(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    window.Run(*engine);
    EXPECT_EQ(events->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(WindowTest, ClosingEndsTheLoopAndAScreenshotIsWritten) {
    ASSERT_TRUE(OpenWindow(-1));  // until closed
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    window.Run(*engine);  // returns at once
    const auto file = std::filesystem::temp_directory_path() / "zv-window-shot.png";
    // A file left from an earlier run would make the check for existence pass without a write.
    std::filesystem::remove(file);
    EXPECT_EQ(window.SaveScreenshot(file.string()), file.string());
    EXPECT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace zv
