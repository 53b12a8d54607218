#pragma once
// Drawing interface elements into a target: world points of the canvas (screen pixels,
// bottom-left origin) become target pixels, scaled when the target's size differs from the
// screen's (a screenshot at another size). On a software target, upright quads are written
// straight into its pixels (PixelRaster); other quads and triangle lists go to SDL's
// geometry call; materials with an outline or a silhouette go through the render module's
// Painter.
#include <array>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/PixelRaster.h"

namespace zv {

class Material;
class Painter;
class Texture;

struct UiVertex {
    Vector2 pixel;  // target pixels, top-left origin
    Color32 color;
    Vector2 uv;  // 0..1 across the texture, top-left origin (SDL's convention)
};

class UiPainter {
  public:
    UiPainter(Painter& painter, int screenWidth, int screenHeight);

    Painter& GetPainter() const { return _painter; }
    Vector2 ToPixel(const Vector3& world) const {
        return {world.x * _sx, static_cast<float>(_height) - world.y * _sy};
    }
    // Limits drawing to a world rectangle; nullopt: the whole target.
    void SetClip(std::optional<Rect> world);

    // `uv` in texture pixels from the bottom-left; `corners` bottom-left, bottom-right,
    // top-right, top-left in world space. A null texture fills with the colour.
    void Quad(const Texture* texture, const Rect& uv, const std::array<Vector3, 4>& corners, Color color,
              const Material* material = nullptr);
    void Triangles(const Texture* texture, const std::vector<UiVertex>& vertices,
                   const std::vector<int>& indices);

    long DrawCalls() const { return _calls; }

  private:
    // Upright, unmirrored quad in pixels: its left, top, right and bottom.
    static bool Upright(const std::array<Vector2, 4>& px, float& x0, float& y0, float& x1, float& y1);
    bool RasterQuad(const Texture* texture, const std::array<Vector2, 4>& px, Vector2 uv0, Vector2 uv1,
                    Color32 color);
    void BeforeSdl() { _sdlPending = true; }
    void BeforeRaster();
    Painter& _painter;
    PixelRaster _raster;
    bool _sdlPending = true;
    int _width, _height;
    float _sx, _sy;
    long _calls = 0;
};

}  // namespace zv
