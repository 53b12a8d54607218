/*
 * Paints rectangles and textured quads onto one target by two routes: straight into its pixels
 * through the raster, or as SDL geometry. DrawQuad settles outline and silhouette and passes each
 * layer to Emit, which tries Raster, then RasterTiles, and builds SDL vertices if neither takes
 * it. DrawQuads is the batch route for many small quads of one texture. SDL queues its work, so
 * the queue is flushed before pixels are written directly, or later drawing could end up
 * underneath. Corners run bottom-left, bottom-right, top-right, top-left in pixels from the
 * top-left, while `uv` is in texture pixels from the bottom-left.
 */
#include "engine/render/Painter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace zv {

namespace {

// More repeats than this across one quad are drawn as fewer, larger ones.
constexpr int kMaxCells = 4096;

// `s` runs along the bottom and top edges, `t` from bottom to top. For a square with bottom-left
// (0, 10) and top-right (10, 0), s 0.5 and t 0.25 give (5, 7.5).
Vector2 Bilerp(const std::array<Vector2, 4>& c, float s, float t) {
    const Vector2 bottom = c[0] + (c[1] - c[0]) * s;
    const Vector2 top = c[3] + (c[2] - c[3]) * s;
    return bottom + (top - bottom) * t;
}

SDL_Color ToSdl(Color32 c) {
    return {c.r, c.g, c.b, c.a};
}

// The cut points of one axis: the quad's [0, 1] split where the repeated texture wraps.
struct Span {
    float from, to;        // along the quad, 0..1
    float texFrom, texTo;  // within one repeat, 0..1
};

// Walks the whole numbers that the texture coordinate crosses and makes one span per repeat. Scale
// 2 with offset 0.5 covers 0.5 to 2.5 and gives three spans: quad 0 to 0.25 with texture 0.5 to 1,
// quad 0.25 to 0.75 with 0 to 1, and quad 0.75 to 1 with 0 to 0.5.
std::vector<Span> Cuts(float scale, float offset, int maxCells) {
    std::vector<Span> out;
    // With almost no scale the texture does not advance, so one position is stretched over the
    // quad; the divisions below would otherwise be by nearly zero.
    if (std::fabs(scale) < 1e-6f) {
        const float f = offset - std::floor(offset);
        out.push_back({0, 1, f, f});
        return out;
    }
    float reps = std::fabs(scale);
    if (reps > static_cast<float>(maxCells)) reps = static_cast<float>(maxCells);
    const float sign = scale < 0 ? -1.0f : 1.0f;
    const float u0 = offset, u1 = offset + sign * reps;
    const float lo = std::min(u0, u1), hi = std::max(u0, u1);
    for (float k = std::floor(lo); k < hi; k += 1.0f) {
        const float a = std::max(lo, k), b = std::min(hi, k + 1.0f);
        // Rounding can leave a sliver at a wrap point, which is not worth a cell.
        if (b - a <= 1e-6f) continue;
        float s0 = (a - u0) / (u1 - u0), s1 = (b - u0) / (u1 - u0);
        float t0 = a - k, t1 = b - k;
        // A negative scale walks the quad backwards. Swapping both pairs keeps `from` below `to`
        // and leaves the texture reversed: scale -1 gives quad 0 to 1 with texture 1 to 0.
        if (s0 > s1) {
            std::swap(s0, s1);
            std::swap(t0, t1);
        }
        out.push_back({s0, s1, t0, t1});
    }
    return out;
}

}  // namespace

// Combines a renderer's own values with its material: tints and tilings multiply, offsets add, so
// tiling 2 with material scale 4 repeats 8 times. Without a material, blend, outline and
// silhouette keep their defaults.
QuadStyle QuadStyle::From(const Material* m, Color tint, Vector2 tiling, Vector2 offset) {
    QuadStyle s;
    s.tint = tint;
    s.tiling = tiling;
    s.offset = offset;
    if (m) {
        s.tint = tint * m->color;
        s.tiling = Vector2::Scale(tiling, m->mainTextureScale);
        s.offset = offset + m->mainTextureOffset;
        s.blend = m->blend;
        s.outlineWidth = m->outlineWidth;
        s.outlineColor = m->outlineColor;
        s.silhouette = m->silhouette;
    }
    return s;
}

Painter::Painter(RenderTarget& target) : _target(target), _raster(target.Surface()) {}

void Painter::SetClip(std::optional<Rect> clip) {
    SDL_Renderer* r = _target.Sdl();
    if (!r) return;
    if (!clip) {
        SDL_RenderSetClipRect(r, nullptr);
        _raster.SetClip(std::nullopt);
        return;
    }
    // Both clips are set from the same rounded numbers, because a later draw may take either
    // route. The raster takes edges where SDL takes a size: x 10 with width 20 becomes 10 to 30.
    const SDL_Rect rect{static_cast<int>(std::lround(clip->x)), static_cast<int>(std::lround(clip->y)),
                        static_cast<int>(std::lround(clip->width)),
                        static_cast<int>(std::lround(clip->height))};
    SDL_RenderSetClipRect(r, &rect);
    _raster.SetClip(std::array<int, 4>{rect.x, rect.y, rect.x + rect.w, rect.y + rect.h});
}

// True means the quad is dealt with, even if nothing was painted; false tells Emit to go on to
// another route. Only untiled, alpha-blended quads on a valid raster qualify.
bool Painter::Raster(const Texture& texture, Color32 color, BlendMode blend, const Rect& uv,
                     const std::array<Vector2, 4>& c, bool plain) {
    if (!plain || blend != BlendMode::Alpha || !_raster.Valid()) return false;
    constexpr float e = 1e-3f;
    const float th = static_cast<float>(texture.Height());
    // Upright means that each edge is level or vertical to within a thousandth of a pixel.
    if (std::fabs(c[0].y - c[1].y) > e || std::fabs(c[2].y - c[3].y) > e || std::fabs(c[0].x - c[3].x) > e ||
        std::fabs(c[1].x - c[2].x) > e) {
        // Turned: straight into the pixels too, when it is a parallelogram.
        if (SDL_Renderer* r = _target.Sdl()) SDL_RenderFlush(r);
        return _raster.BlitTurned(texture, c, uv.x, th - uv.YMax(), uv.XMax(), th - uv.y, color);
    }
    // Texture pixels from the top-left: the quad's left edge takes u0, its top edge v0.
    float x0 = c[0].x, x1 = c[1].x, y0 = c[3].y, y1 = c[0].y;
    // The raster counts texture rows from the top: in a texture 64 high, `uv` rows 0 to 16 become
    // 48 to 64.
    float u0 = uv.x, u1 = uv.XMax(), v0 = th - uv.YMax(), v1 = th - uv.y;
    if (x1 < x0) {  // mirrored
        // Screen and texture edges swap together, so the width turns positive and the picture
        // still comes out mirrored.
        std::swap(x0, x1);
        std::swap(u0, u1);
    }
    if (y1 < y0) {  // upside down
        std::swap(y0, y1);
        std::swap(v0, v1);
    }
    // Written as a negated comparison so that NaN sizes also end here.
    if (!(x1 - x0 > e) || !(y1 - y0 > e)) return true;  // nothing to cover
    // Whatever SDL has queued lands first.
    if (SDL_Renderer* r = _target.Sdl()) SDL_RenderFlush(r);
    _raster.Blit(texture, x0, y0, x1, y1, u0, v0, u1, v1, color);
    return true;
}

// Replaces what is there, alpha included, with no blending; translucent colours that should mix
// belong in FillBlended.
void Painter::Fill(const Rect& px, Color color) {
    SDL_Renderer* r = _target.Sdl();
    if (!r) return;
    const Color32 c = color.ToColor32();
    // Opaque colours go straight to the pixels, after the flush that keeps earlier SDL drawing
    // beneath.
    if (_raster.Valid() && c.a == 255) {
        SDL_RenderFlush(r);
        _raster.Fill(px.x, px.y, px.x + px.width, px.y + px.height, c);
        return;
    }
    const SDL_FRect rect{px.x, px.y, px.width, px.height};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(r, &rect);
    // Puts the blend mode back so that plain overwriting does not leak into later SDL drawing.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

void Painter::FillBlended(const Rect& px, Color color) {
    SDL_Renderer* r = _target.Sdl();
    if (!r) return;
    const Color32 c = color.ToColor32();
    const SDL_FRect rect{px.x, px.y, px.width, px.height};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(r, &rect);
}

void Painter::DrawQuad(const Texture& texture, const Rect& uv, const std::array<Vector2, 4>& corners,
                       const QuadStyle& style) {
    // Empty textures are refused here because Emit divides by the texture's size.
    if (!_target.Valid() || texture.Width() == 0 || texture.Height() == 0) return;
    if (style.outlineWidth > 0.0f && style.outlineColor.a > 0.0f) {
        // The shape in the outline colour, shifted around the picture, then the picture on top.
        const auto silhouette = texture.Silhouette();
        const float w = style.outlineWidth;
        // Eight copies surround the shape. The factor 0.7071 is about one over the square root of
        // two, so diagonal copies move as far as straight ones: width 2 shifts 1.414 each way.
        const Vector2 shifts[] = {{w, 0},
                                  {-w, 0},
                                  {0, w},
                                  {0, -w},
                                  {w * 0.7071f, w * 0.7071f},
                                  {-w * 0.7071f, w * 0.7071f},
                                  {w * 0.7071f, -w * 0.7071f},
                                  {-w * 0.7071f, -w * 0.7071f}};
        Color outline = style.outlineColor;
        // The outline fades along with the picture.
        outline.a *= style.tint.a;
        for (const Vector2& s : shifts) {
            std::array<Vector2, 4> moved = corners;
            for (Vector2& c : moved) c += s;
            Emit(*silhouette, outline.ToColor32(), style.blend, uv, moved, style);
        }
    }
    if (style.silhouette) {
        Emit(*texture.Silhouette(), style.tint.ToColor32(), style.blend, uv, corners, style);
    } else {
        Emit(texture, style.tint.ToColor32(), style.blend, uv, corners, style);
    }
}

bool Painter::RasterTiles(const Texture& texture, Color32 color, BlendMode blend, const Rect& uv,
                          const std::array<Vector2, 4>& c, const QuadStyle& style) {
    // An upright tiled quad: each repeat is an upright picture of its own, written straight
    // into the pixels; the repeats outside the target are skipped.
    constexpr float e = 1e-3f;
    // Zero or negative tiling and other blends are left to the SDL route in Emit.
    if (blend != BlendMode::Alpha || !_raster.Valid() || style.tiling.x <= 0 || style.tiling.y <= 0) return false;
    if (std::fabs(c[0].y - c[1].y) > e || std::fabs(c[2].y - c[3].y) > e || std::fabs(c[0].x - c[3].x) > e ||
        std::fabs(c[1].x - c[2].x) > e) {
        return false;
    }
    const std::vector<Span> xs = Cuts(style.tiling.x, style.offset.x, kMaxCells);
    // Rows are limited by the columns already made, which holds the total near kMaxCells: 64
    // columns allow 64 repeats upward.
    const int maxY = std::max(1, kMaxCells / std::max<int>(1, static_cast<int>(xs.size())));
    const std::vector<Span> ys = Cuts(style.tiling.y, style.offset.y, maxY);
    const float w = static_cast<float>(_target.Width()), h = static_cast<float>(_target.Height());
    for (const Span& sy : ys) {
        // Spans run from the bottom edge up, so 0 is at c[0] and 1 at c[3].
        const float ya = c[0].y + (c[3].y - c[0].y) * sy.from, yb = c[0].y + (c[3].y - c[0].y) * sy.to;
        if (std::max(ya, yb) <= 0 || std::min(ya, yb) >= h) continue;
        for (const Span& sx : xs) {
            const float xa = c[0].x + (c[1].x - c[0].x) * sx.from, xb = c[0].x + (c[1].x - c[0].x) * sx.to;
            if (std::max(xa, xb) <= 0 || std::min(xa, xb) >= w) continue;
            // Picks the part of `uv` this repeat shows: with x 0 and width 32, texture 0.5 to 1
            // becomes x 16, width 16.
            const Rect cell{uv.x + sx.texFrom * uv.width, uv.y + sy.texFrom * uv.height,
                            (sx.texTo - sx.texFrom) * uv.width, (sy.texTo - sy.texFrom) * uv.height};
            // Each cell is a single upright repeat, so it counts as plain, whatever the style
            // says.
            Raster(texture, color, blend, cell, {Vector2{xa, ya}, Vector2{xb, ya}, Vector2{xb, yb}, Vector2{xa, yb}},
                   true);
        }
    }
    return true;
}

void Painter::Emit(const Texture& texture, Color32 color, BlendMode blend, const Rect& uv,
                   const std::array<Vector2, 4>& corners, const QuadStyle& style) {
    if (color.a == 0) return;
    // Nothing of a quad wholly outside the target is drawn.
    float left = corners[0].x, right = corners[0].x, low = corners[0].y, high = corners[0].y;
    for (const Vector2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        low = std::min(low, c.y);
        high = std::max(high, c.y);
    }
    // Compares the bounding box, so a turned quad near a corner may pass although none of it
    // shows; that costs time, not correctness.
    if (right <= 0 || high <= 0 || left >= static_cast<float>(_target.Width()) ||
        low >= static_cast<float>(_target.Height())) {
        return;
    }
    const bool plain = style.tiling == Vector2{1, 1} && style.offset == Vector2{0, 0};
    // The order matters: Raster takes plain quads only, RasterTiles handles the tiled ones, and
    // what is left goes to SDL.
    if (Raster(texture, color, blend, uv, corners, plain)) return;
    if (!plain && RasterTiles(texture, color, blend, uv, corners, style)) return;
    SDL_Renderer* r = _target.Sdl();
    SDL_Texture* tex = _target.Upload(texture);
    // If the texture cannot be uploaded, the quad is left out silently.
    if (!tex) return;
    SDL_SetTextureBlendMode(tex, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);

    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    // Texture coordinates of SDL run from the top-left; clamp to the texture so the renderer accepts them.
    auto U = [&](float f) { return std::clamp((uv.x + f * uv.width) / tw, 0.0f, 1.0f); };
    // The subtraction turns bottom-up `uv` rows into SDL's top-down ones: row 16 of 64 becomes
    // 0.75.
    auto V = [&](float f) { return std::clamp(1.0f - (uv.y + f * uv.height) / th, 0.0f, 1.0f); };

    // A plain quad is one span each way, so tiled and untiled quads share the loop below.
    std::vector<Span> xs =
        plain ? std::vector<Span>{{0, 1, 0, 1}} : Cuts(style.tiling.x, style.offset.x, kMaxCells);
    const int maxY = std::max(1, kMaxCells / std::max<int>(1, static_cast<int>(xs.size())));
    std::vector<Span> ys =
        plain ? std::vector<Span>{{0, 1, 0, 1}} : Cuts(style.tiling.y, style.offset.y, maxY);

    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    verts.reserve(xs.size() * ys.size() * 4);
    indices.reserve(xs.size() * ys.size() * 6);
    const SDL_Color c = ToSdl(color);
    for (const Span& sy : ys) {
        for (const Span& sx : xs) {
            // Indices count from the cell's first vertex. Each cell adds four vertices and two
            // triangles, 0-1-2 and 0-2-3, which share the diagonal.
            const int base = static_cast<int>(verts.size());
            const Vector2 p[4] = {Bilerp(corners, sx.from, sy.from), Bilerp(corners, sx.to, sy.from),
                                  Bilerp(corners, sx.to, sy.to), Bilerp(corners, sx.from, sy.to)};
            const float u[4] = {U(sx.texFrom), U(sx.texTo), U(sx.texTo), U(sx.texFrom)};
            const float v[4] = {V(sy.texFrom), V(sy.texFrom), V(sy.texTo), V(sy.texTo)};
            for (int i = 0; i < 4; ++i) verts.push_back({{p[i].x, p[i].y}, c, {u[i], v[i]}});
            for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
        }
    }
    SDL_RenderGeometry(r, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

// Draws quads of one texture region in the order given, with no tiling, outline or silhouette.
// Each is written straight into the pixels if the raster accepts it, otherwise gathered into a
// batch that goes to SDL in one call.
void Painter::DrawQuads(const Texture& texture, const Rect& uv, std::span<const TintedQuad> quads,
                        BlendMode blend) {
    SDL_Renderer* r = _target.Sdl();
    if (!r || quads.empty() || texture.Width() == 0 || texture.Height() == 0) return;
    const float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    const float u0 = std::clamp(uv.x / tw, 0.0f, 1.0f), u1 = std::clamp(uv.XMax() / tw, 0.0f, 1.0f);
    // `v0` belongs to the bottom edge and `v1` to the top, so `v0` is the larger of the two.
    const float v0 = std::clamp(1.0f - uv.y / th, 0.0f, 1.0f),
                v1 = std::clamp(1.0f - uv.YMax() / th, 0.0f, 1.0f);
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    // Quads gathered for SDL, drawn before anything after them so that the order holds.
    auto submit = [&] {
        if (verts.empty()) return;
        if (SDL_Texture* tex = _target.Upload(texture)) {
            SDL_SetTextureBlendMode(tex, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(r, tex, verts.data(), static_cast<int>(verts.size()), indices.data(),
                               static_cast<int>(indices.size()));
        }
        // Cleared even when the upload failed, so the same quads are not tried again and indices
        // restart from 0.
        verts.clear();
        indices.clear();
        // Without this flush, a quad written directly afterwards could be covered by the batch
        // before it.
        SDL_RenderFlush(r);
    };
    // On a software target, normally blended quads (smoke, blood, sparks: every face-on
    // particle is a parallelogram) go straight into the pixels.
    const bool raster = blend == BlendMode::Alpha && _raster.Valid();
    // Earlier SDL drawing has to land before the first direct write.
    if (raster) SDL_RenderFlush(r);
    const float w = static_cast<float>(_target.Width()), h = static_cast<float>(_target.Height());
    for (const TintedQuad& q : quads) {
        if (q.color.a == 0) continue;
        if (raster) {
            float left = q.corners[0].x, right = left, low = q.corners[0].y, high = low;
            for (const Vector2& c : q.corners) {
                left = std::min(left, c.x), right = std::max(right, c.x);
                low = std::min(low, c.y), high = std::max(high, c.y);
            }
            if (right <= 0 || high <= 0 || left >= w || low >= h) continue;  // off the target
            // A parallelogram is about to be written directly, so the gathered quads must land
            // first. Other shapes join the batch and need no submit, which keeps the number of SDL
            // calls low.
            if (!verts.empty() && PixelRaster::IsParallelogram(q.corners)) submit();
            // When this returns false, the quad falls through to the SDL batch below.
            if (_raster.BlitTurned(texture, q.corners, uv.x, th - uv.YMax(), uv.XMax(), th - uv.y, q.color)) continue;
        }
        const int base = static_cast<int>(verts.size());
        const SDL_Color c = ToSdl(q.color);
        // Both lists follow the corner order, starting at the bottom-left.
        const float us[4] = {u0, u1, u1, u0}, vs[4] = {v0, v0, v1, v1};
        for (int i = 0; i < 4; ++i) {
            verts.push_back({{q.corners[static_cast<size_t>(i)].x, q.corners[static_cast<size_t>(i)].y},
                             c,
                             {us[i], vs[i]}});
        }
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    // Sends the quads still waiting; with an empty batch it does nothing.
    submit();
}

}  // namespace zv
