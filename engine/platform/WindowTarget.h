#pragma once
// The game window as a drawing target. With the graphics card (OpenGL where SDL has it) SDL
// draws straight to the window and waits for the display's refresh; with the software
// renderer the frame is drawn into an RGBA picture in memory (so the interface can write its
// pixels directly) and copied to the window when presented.
#include <memory>
#include <string>

#include "engine/render/RenderTarget.h"

struct SDL_Window;

namespace zv {

class WindowTarget final : public RenderTarget {
  public:
    // Opens a drawing target for the window; `software` forces the software renderer.
    WindowTarget(SDL_Window* window, bool software, bool vsync);
    ~WindowTarget() override;

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    SDL_Renderer* Sdl() const override { return _renderer; }
    SDL_Surface* Surface() const override { return _frame; }
    void Present() override;

    // Follows a change of the window's size; true when the size changed.
    bool Resize();
    bool IsSoftware() const { return _software; }
    bool HasVsync() const { return _vsync; }
    const std::string& RendererName() const { return _name; }

  private:
    void MakeSoftwareFrame();
    SDL_Window* _window;
    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _frame = nullptr;  // software only
    bool _software = false;
    bool _vsync = false;
    int _width = 0, _height = 0;
    std::string _name;
};

}  // namespace zv
