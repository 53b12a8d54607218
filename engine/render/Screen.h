#pragma once
// The size of the game's screen in pixels: the window's, or (headless) the size asked for.
namespace zv {

class Screen {
  public:
    static int Width();
    static int Height();
    // Set by the window (or the headless start-up); 1280 x 720 until then.
    static void SetSize(int width, int height);
};

}  // namespace zv
