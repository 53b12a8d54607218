#pragma once
// An off-screen target: SDL's software renderer on a picture in memory. Works with no
// display at all (headless runs, tests, thumbnails, screenshots).
#include "engine/render/RenderTarget.h"

struct SDL_Surface;

namespace zv {

class RenderTexture final : public RenderTarget {
  public:
    // `depthBits` is accepted for callers that ask for a depth buffer; drawing is ordered by
    // sorting order and depth instead, so none is kept.
    RenderTexture(int width, int height, int depthBits = 0);
    ~RenderTexture() override;

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    SDL_Renderer* Sdl() const override { return _renderer; }
    SDL_Surface* Surface() const override { return _surface; }

  private:
    int _width, _height;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
};

}  // namespace zv
