/*
 * Turns canvas geometry into target pixels and draws it in one of three ways: direct pixel writes,
 * SDL's geometry call or the render module's Painter. Quad first drops empty shapes and sends
 * special materials to the Painter, then tries RasterQuad and leaves the rest to Triangles. All
 * three write to one target, so drawing queued in SDL has to be flushed before pixels are written;
 * `_sdlPending` carries that need from one call to the next.
 */
#include "engine/ui/UiPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace zv {

UiPainter::UiPainter(Painter& painter, int screenWidth, int screenHeight)
    : _painter(painter),
      _raster(painter.Target().Surface()),
      _width(painter.Target().Width()),
      _height(painter.Target().Height()) {
    // Target pixels per screen pixel: a target 960 wide for a screen 1920 wide gives 0.5, so world
    // x 200 lands on pixel 100. The max avoids a division by zero.
    _sx = static_cast<float>(_width) / static_cast<float>(std::max(1, screenWidth));
    _sy = static_cast<float>(_height) / static_cast<float>(std::max(1, screenHeight));
}

void UiPainter::SetClip(std::optional<Rect> world) {
    if (!world) {
        _painter.SetClip(std::nullopt);
        _raster.SetClip(std::nullopt);
        return;
    }
    // World y runs up and pixel y runs down, so the rectangle's top edge gives the smaller y.
    // Rounding outwards keeps partly covered edge pixels: at scale 0.5, x from 5 to 13 becomes 2
    // to 7.
    const float x0 = std::floor(world->x * _sx), x1 = std::ceil(world->XMax() * _sx);
    const float y0 = std::floor(_height - world->YMax() * _sy), y1 = std::ceil(_height - world->y * _sy);
    _painter.SetClip(Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
    // The raster takes the four edges, while the painter above takes a corner and a size. Both
    // need the clip, since either may draw the next element.
    _raster.SetClip(std::array<int, 4>{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1),
                                       static_cast<int>(y1)});
}

void UiPainter::BeforeRaster() {
    // SDL queues its drawing; what it queued must land before pixels are written here.
    if (_sdlPending) {
        if (SDL_Renderer* r = _painter.Target().Sdl()) SDL_RenderFlush(r);
        _sdlPending = false;
    }
}

// The corners run bottom-left, bottom-right, top-right, top-left, so edges 0-1 and 2-3 must be
// level and 0-3 and 1-2 vertical, within a thousandth of a pixel. Pixel y grows downwards, which
// makes corner 3 the top. Mirrored or empty quads fail the last test.
bool UiPainter::Upright(const std::array<Vector2, 4>& p, float& x0, float& y0, float& x1, float& y1) {
    constexpr float e = 1e-3f;
    if (std::fabs(p[0].y - p[1].y) > e || std::fabs(p[2].y - p[3].y) > e || std::fabs(p[0].x - p[3].x) > e ||
        std::fabs(p[1].x - p[2].x) > e) {
        return false;
    }
    x0 = p[0].x;
    x1 = p[1].x;
    y0 = p[3].y;
    y1 = p[0].y;
    return x1 > x0 && y1 > y0;
}

bool UiPainter::RasterQuad(const Texture* texture, const std::array<Vector2, 4>& px, Vector2 uv0, Vector2 uv1,
                           Color32 color) {
    float x0, y0, x1, y1;
    // False means nothing was drawn and the caller has to take another way.
    if (!_raster.Valid() || !Upright(px, x0, y0, x1, y1)) return false;
    BeforeRaster();
    if (!texture) {
        _raster.Fill(x0, y0, x1, y1, color);
    } else {
        // uv0 is the top-left corner's coordinate (0..1, SDL's), uv1 the bottom-right's.
        const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
        _raster.Blit(*texture, x0, y0, x1, y1, uv0.x * tw, uv0.y * th, uv1.x * tw, uv1.y * th, color);
    }
    // Each quad counts as a call here, so a label of ten glyphs adds ten, where the SDL way adds
    // one for the whole batch.
    ++_calls;
    return true;
}

void UiPainter::Quad(const Texture* texture, const Rect& uv, const std::array<Vector3, 4>& corners,
                     Color color, const Material* material) {
    if (color.a <= 0.0f) return;
    std::array<Vector2, 4> px;
    for (int i = 0; i < 4; ++i) px[static_cast<size_t>(i)] = ToPixel(corners[static_cast<size_t>(i)]);
    // A quad shrunk to nothing (an element scaled to zero) covers no pixel.
    const Vector2 e1 = px[1] - px[0], e2 = px[3] - px[0];
    // The cross product is the area spanned by two edges, so this also catches a quad collapsed to
    // a line.
    if (std::fabs(e1.x * e2.y - e1.y * e2.x) < 1e-6f) return;
    // Outlines, silhouettes, other blend modes and texture tiling need the Painter. For other
    // materials only the colour is used, multiplied in further down.
    if (texture && material &&
        (material->outlineWidth > 0.0f || material->silhouette || material->blend != BlendMode::Alpha ||
         !(material->mainTextureScale == Vector2{1, 1}) || !(material->mainTextureOffset == Vector2{0, 0}))) {
        QuadStyle style = QuadStyle::From(material, color);
        // The width is given in screen pixels, so it scales with the target as the corners did.
        style.outlineWidth *= _sx;
        BeforeSdl();
        _painter.DrawQuad(*texture, uv, px, style);
        ++_calls;
        return;
    }
    if (material) color = color * material->color;
    const Color32 c = color.ToColor32();
    float u0 = 0, u1 = 1, v0 = 1, v1 = 0;  // v0: bottom, v1: top (SDL's v runs down)
    if (texture) {
        const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
        // Texture pixels from the bottom become 0..1 from the top: in a texture 100 high, a `uv`
        // with y 20 and height 30 gives v0 = 0.8 and v1 = 0.5.
        u0 = std::clamp(uv.x / tw, 0.0f, 1.0f);
        u1 = std::clamp(uv.XMax() / tw, 0.0f, 1.0f);
        v0 = std::clamp(1.0f - uv.y / th, 0.0f, 1.0f);
        v1 = std::clamp(1.0f - uv.YMax() / th, 0.0f, 1.0f);
    }
    if (RasterQuad(texture, px, {u0, v1}, {u1, v0}, c)) return;
    const std::vector<UiVertex> v{
        {px[0], c, {u0, v0}}, {px[1], c, {u1, v0}}, {px[2], c, {u1, v1}}, {px[3], c, {u0, v1}}};
    static const std::vector<int> idx{0, 1, 2, 0, 2, 3};
    Triangles(texture, v, idx);
}

void UiPainter::Triangles(const Texture* texture, const std::vector<UiVertex>& vertices,
                          const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return;
    SDL_Renderer* r = _painter.Target().Sdl();
    if (!r) return;
    // Batches of upright quads (labels) go to the pixels when every quad is upright and one colour.
    if (_raster.Valid() && vertices.size() % 4 == 0 && indices.size() == vertices.size() / 4 * 6) {
        // Every quad is checked before the first is drawn; a batch that failed halfway would
        // otherwise be drawn partly here and again by SDL.
        bool all = true;
        for (size_t q = 0; q < vertices.size() && all; q += 4) {
            const std::array<Vector2, 4> p{vertices[q].pixel, vertices[q + 1].pixel, vertices[q + 2].pixel,
                                           vertices[q + 3].pixel};
            float x0, y0, x1, y1;
            all = Upright(p, x0, y0, x1, y1) && vertices[q].color == vertices[q + 2].color;
            for (size_t k = 0; k < 6 && all; ++k) {
                static const int pattern[6] = {0, 1, 2, 0, 2, 3};
                // Two triangles per quad in a fixed order: the second quad starts at vertex 4 and
                // must have the indices 4, 5, 6, 4, 6, 7.
                all = indices[q / 4 * 6 + k] == static_cast<int>(q) + pattern[k];
            }
        }
        if (all) {
            for (size_t q = 0; q < vertices.size(); q += 4) {
                const std::array<Vector2, 4> p{vertices[q].pixel, vertices[q + 1].pixel,
                                               vertices[q + 2].pixel, vertices[q + 3].pixel};
                // Vertices 3 and 1 are the top-left and bottom-right corners, whose coordinates
                // RasterQuad expects.
                RasterQuad(texture, p, vertices[q + 3].uv, vertices[q + 1].uv, vertices[q].color);
            }
            return;
        }
    }
    BeforeSdl();
    SDL_Texture* tex = nullptr;
    if (texture) {
        tex = _painter.Target().Upload(*texture);
        if (!tex) return;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    // The cast below hands the vertices over as they are, so UiVertex must keep SDL_Vertex's order
    // of position, colour and texture coordinate; this checks only the size.
    static_assert(sizeof(UiVertex) == sizeof(SDL_Vertex), "vertex layouts must match");
    SDL_RenderGeometry(r, tex, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
    ++_calls;
}

}  // namespace zv
