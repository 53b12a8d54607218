#pragma once
// Rectangles drawn straight into a software target's pixels: plain fills and
// nearest-neighbour textured blits with a tint, blended as SDL blends, upright or turned
// (any parallelogram). SDL's own software renderer takes several nanoseconds a pixel for
// blended geometry, too slow for a full-screen interface or a level full of turned pieces at
// 60 frames a second; everything else (fans, outlines) stays with SDL.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

struct SDL_Surface;

namespace zv {

class Texture;

class PixelRaster {
  public:
    explicit PixelRaster(SDL_Surface* surface);
    bool Valid() const { return _pixels != nullptr; }

    // Pixels (top-left origin) outside [x0, x1) x [y0, y1) are left alone; nullopt: none.
    void SetClip(std::optional<std::array<int, 4>> clip);
    // Pixel centres inside the rectangle are covered (pixels, top-left origin).
    void Fill(float x0, float y0, float x1, float y1, Color32 color);
    // `u0, v0, u1, v1` in texture pixels from the top-left (u1 < u0 mirrors).
    void Blit(const Texture& texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
              float v1, Color32 tint);

    // A turned picture: `corners` in pixels (top-left origin) are its bottom-left,
    // bottom-right, top-right and top-left; `u0, v0` is the texel at its top-left corner and
    // `u1, v1` the one at its bottom-right, from the texture's top-left. False (nothing drawn)
    // when the corners are not a parallelogram.
    bool BlitTurned(const Texture& texture, const std::array<Vector2, 4>& corners, float u0, float v0, float u1,
                    float v1, Color32 tint);
    // Whether BlitTurned takes these corners (bottom-left, bottom-right, top-right, top-left).
    static bool IsParallelogram(const std::array<Vector2, 4>& corners);

  private:
    bool Span(float x0, float y0, float x1, float y1, int& ix0, int& iy0, int& ix1, int& iy1) const;
    uint8_t* _pixels = nullptr;
    int _width = 0, _height = 0, _pitch = 0;
    int _cx0 = 0, _cy0 = 0, _cx1 = 0, _cy1 = 0;
};

}  // namespace zv
