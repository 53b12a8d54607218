#pragma once
// Drawing in world space through one camera onto one target.
#include <array>
#include <span>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/render/Painter.h"

namespace zv {

class Camera;
class Sprite;
class Transform;

// A quad in the world with its own colour (particles).
struct WorldQuad {
    std::array<Vector3, 4> corners;  // bottom-left, bottom-right, top-right, top-left
    Color32 color;
};

class DrawContext {
  public:
    DrawContext(Painter& painter, const Camera& camera);

    Painter& GetPainter() const { return _painter; }
    const Camera& GetCamera() const { return _camera; }

    // The target pixel (top-left origin) of a world point; false when it lies outside the
    // camera's near and far planes.
    bool WorldToPixel(const Vector3& world, Vector2& pixel) const;
    // Target pixels per world unit at a world point (orthographic: the same everywhere).
    float PixelsPerUnitAt(const Vector3& world) const;

    // `world` corners: bottom-left, bottom-right, top-right, top-left of the picture.
    void DrawQuad(const Texture& texture, const Rect& uv, const std::array<Vector3, 4>& world,
                  const QuadStyle& style);
    // A sprite placed by a transform; `local` is the rectangle it covers in the transform's space.
    void DrawSprite(const Sprite& sprite, const Transform& transform, const Rect& local, bool flipX,
                    bool flipY, const QuadStyle& style);

    // Many quads of one picture at once; quads with a corner outside the clip planes are skipped.
    void DrawQuads(const Texture& texture, const Rect& uv, std::span<const WorldQuad> quads, BlendMode blend);

  private:
    Painter& _painter;
    const Camera& _camera;
};

}  // namespace zv
