/*
 * Turns world-space quads and sprites into target pixels through one camera and passes them to the
 * painter. Every drawing route projects its corners with WorldToPixel, which also applies the near
 * and far planes. A quad with a corner beyond either plane is dropped whole, not cut at the plane.
 * The painter and camera are held by reference, so both must outlive the context.
 */
#include "engine/render/DrawContext.h"

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace zv {

DrawContext::DrawContext(Painter& painter, const Camera& camera) : _painter(painter), _camera(camera) {}

bool DrawContext::WorldToPixel(const Vector3& world, Vector2& pixel) const {
    const Vector3 s = _camera.WorldToScreenPoint(world);
    // Screen y runs up and target y runs down: on a target 600 high, 100 becomes 500. The pixel is
    // written even when the result is false.
    pixel = {s.x, static_cast<float>(_painter.Target().Height()) - s.y};
    return s.z >= _camera.nearClipPlane && s.z <= _camera.farClipPlane;
}

float DrawContext::PixelsPerUnitAt(const Vector3& world) const {
    const float h = _camera.PixelRect().height;
    // A view 600 pixels high with orthographic size 5 shows 10 units, so 60 pixels per unit.
    if (_camera.orthographic) return h / (2.0f * std::max(1e-6f, _camera.orthographicSize));
    const Vector3 s = _camera.WorldToScreenPoint(world);
    // Depth is held above zero, so a point at or behind the camera gives a huge but finite scale.
    const float halfHeight = std::max(1e-6f, s.z) * std::tan(_camera.fieldOfView * 0.5f * Mathf::Deg2Rad);
    return h / (2.0f * halfHeight);
}

void DrawContext::DrawQuad(const Texture& texture, const Rect& uv, const std::array<Vector3, 4>& world,
                           const QuadStyle& style) {
    std::array<Vector2, 4> px;
    for (int i = 0; i < 4; ++i) {
        if (!WorldToPixel(world[static_cast<size_t>(i)], px[static_cast<size_t>(i)])) return;
    }
    // Skip quads wholly off the target.
    const float w = static_cast<float>(_painter.Target().Width()),
                h = static_cast<float>(_painter.Target().Height());
    float x0 = px[0].x, x1 = px[0].x, y0 = px[0].y, y1 = px[0].y;
    for (const Vector2& p : px) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    // An outline reaches past the corners by its width, so a quad just off the target may still
    // show its edge.
    const float margin = style.outlineWidth + 1.0f;
    if (x1 < -margin || y1 < -margin || x0 > w + margin || y0 > h + margin) return;
    _painter.DrawQuad(texture, uv, px, style);
}

void DrawContext::DrawSprite(const Sprite& sprite, const Transform& transform, const Rect& local, bool flipX,
                             bool flipY, const QuadStyle& style) {
    if (!sprite.GetTexture()) return;
    const float fx = flipX ? -1.0f : 1.0f, fy = flipY ? -1.0f : 1.0f;
    // Flipping mirrors about the transform's origin, not the rectangle's centre: x from 1 to 3
    // becomes -1 to -3. The corner order stays, which is what turns the picture round.
    const float x0 = local.x * fx, x1 = local.XMax() * fx, y0 = local.y * fy, y1 = local.YMax() * fy;
    const std::array<Vector3, 4> world = {
        transform.TransformPoint({x0, y0, 0}), transform.TransformPoint({x1, y0, 0}),
        transform.TransformPoint({x1, y1, 0}), transform.TransformPoint({x0, y1, 0})};
    DrawQuad(*sprite.GetTexture(), sprite.TextureRect(), world, style);
}

void DrawContext::DrawQuads(const Texture& texture, const Rect& uv, std::span<const WorldQuad> quads,
                            BlendMode blend) {
    std::vector<TintedQuad> out;
    out.reserve(quads.size());
    for (const WorldQuad& q : quads) {
        TintedQuad t{{}, q.color};
        bool visible = true;
        // Stops at the first corner outside the planes; the corners left unset do not matter, as
        // the quad is then not kept.
        for (size_t i = 0; i < 4 && visible; ++i) visible = WorldToPixel(q.corners[i], t.corners[i]);
        if (visible) out.push_back(t);
    }
    _painter.DrawQuads(texture, uv, out, blend);
}

}  // namespace zv
