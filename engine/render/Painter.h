#pragma once
// Drawing in a target's pixels (x to the right, y down from the top-left corner): textured
// quads with tint, tiling, blend and outline, and plain rectangles. Cameras and the
// interface draw through it. On a software target, upright quads (most sprites of a level)
// are written straight into the pixels, since SDL's software geometry is too slow for a
// screen full of them.
#include <array>
#include <optional>
#include <span>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/PixelRaster.h"

namespace zv {

class RenderTarget;
class Texture;

// How a picture is laid on a quad.
struct QuadStyle {
    Color tint = Color::White();
    // Texture repeats across the quad and the start of the repeats (1 and 0: the picture once).
    Vector2 tiling{1, 1};
    Vector2 offset{0, 0};
    BlendMode blend = BlendMode::Alpha;
    float outlineWidth = 0.0f;  // pixels
    Color outlineColor = Color::Black();
    bool silhouette = false;

    // The style a material gives, on top of a renderer's tint and tiling.
    static QuadStyle From(const Material* material, Color tint, Vector2 tiling = {1, 1},
                          Vector2 offset = {0, 0});
};

// One of many small quads of the same picture, each with its own colour (particles).
struct TintedQuad {
    std::array<Vector2, 4> corners;  // pixels: bottom-left, bottom-right, top-right, top-left
    Color32 color;
};

class Painter {
  public:
    explicit Painter(RenderTarget& target);

    RenderTarget& Target() const { return _target; }
    // Limits drawing to a rectangle of pixels (top-left origin); nullopt: the whole target.
    void SetClip(std::optional<Rect> clip);
    // Replaces the pixels of a rectangle (no blending).
    void Fill(const Rect& pixels, Color color);
    // A rectangle blended over what is there.
    void FillBlended(const Rect& pixels, Color color);

    // `corners` in pixels: bottom-left, bottom-right, top-right, top-left of the picture.
    // `uv`: the part of the texture in texture pixels from its bottom-left corner.
    void DrawQuad(const Texture& texture, const Rect& uv, const std::array<Vector2, 4>& corners,
                  const QuadStyle& style);

    // Many quads of one picture in one call (no tiling or outline).
    void DrawQuads(const Texture& texture, const Rect& uv, std::span<const TintedQuad> quads,
                   BlendMode blend);

  private:
    void Emit(const Texture& texture, Color32 color, BlendMode blend, const Rect& uv,
              const std::array<Vector2, 4>& corners, const QuadStyle& style);
    // An upright quad of the whole picture once, blended normally, written straight into a
    // software target's pixels; false when the quad needs SDL.
    bool RasterTiles(const Texture& texture, Color32 color, BlendMode blend, const Rect& uv,
                     const std::array<Vector2, 4>& corners, const QuadStyle& style);
    bool Raster(const Texture& texture, Color32 color, BlendMode blend, const Rect& uv,
                const std::array<Vector2, 4>& corners, bool plain);
    RenderTarget& _target;
    PixelRaster _raster;
};

}  // namespace zv
