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
    : _painter(painter), _width(painter.Target().Width()), _height(painter.Target().Height()) {
    _sx = static_cast<float>(_width) / static_cast<float>(std::max(1, screenWidth));
    _sy = static_cast<float>(_height) / static_cast<float>(std::max(1, screenHeight));
}

void UiPainter::SetClip(std::optional<Rect> world) {
    if (!world) {
        _painter.SetClip(std::nullopt);
        return;
    }
    const float x0 = std::floor(world->x * _sx), x1 = std::ceil(world->XMax() * _sx);
    const float y0 = std::floor(_height - world->YMax() * _sy), y1 = std::ceil(_height - world->y * _sy);
    _painter.SetClip(Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
}

void UiPainter::Quad(const Texture* texture, const Rect& uv, const std::array<Vector3, 4>& corners, Color color,
                     const Material* material) {
    if (color.a <= 0.0f) return;
    std::array<Vector2, 4> px;
    for (int i = 0; i < 4; ++i) px[static_cast<size_t>(i)] = ToPixel(corners[static_cast<size_t>(i)]);
    if (texture && material &&
        (material->outlineWidth > 0.0f || material->silhouette || material->blend != BlendMode::Alpha ||
         !(material->mainTextureScale == Vector2{1, 1}) || !(material->mainTextureOffset == Vector2{0, 0}))) {
        QuadStyle style = QuadStyle::From(material, color);
        style.outlineWidth *= _sx;
        _painter.DrawQuad(*texture, uv, px, style);
        ++_calls;
        return;
    }
    if (material) color = color * material->color;
    const Color32 c = color.ToColor32();
    float u0 = 0, u1 = 1, v0 = 1, v1 = 0;  // v0: bottom, v1: top (SDL's v runs down)
    if (texture) {
        const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
        u0 = std::clamp(uv.x / tw, 0.0f, 1.0f);
        u1 = std::clamp(uv.XMax() / tw, 0.0f, 1.0f);
        v0 = std::clamp(1.0f - uv.y / th, 0.0f, 1.0f);
        v1 = std::clamp(1.0f - uv.YMax() / th, 0.0f, 1.0f);
    }
    const std::vector<UiVertex> v{{px[0], c, {u0, v0}}, {px[1], c, {u1, v0}}, {px[2], c, {u1, v1}},
                                  {px[3], c, {u0, v1}}};
    static const std::vector<int> idx{0, 1, 2, 0, 2, 3};
    Triangles(texture, v, idx);
}

void UiPainter::Triangles(const Texture* texture, const std::vector<UiVertex>& vertices,
                          const std::vector<int>& indices) {
    if (vertices.empty() || indices.empty()) return;
    SDL_Renderer* r = _painter.Target().Sdl();
    if (!r) return;
    SDL_Texture* tex = nullptr;
    if (texture) {
        tex = _painter.Target().Upload(*texture);
        if (!tex) return;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    }
    static_assert(sizeof(UiVertex) == sizeof(SDL_Vertex), "vertex layouts must match");
    SDL_RenderGeometry(r, tex, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
    ++_calls;
}

}  // namespace zv
