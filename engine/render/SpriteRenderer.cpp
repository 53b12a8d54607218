/*
 * Works out the rectangle and texture repeats of a sprite and passes them to the draw context.
 * LocalRect is the common base: Draw paints it and WorldRect measures it in the world.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace zv {

ZV_REGISTER(SpriteRenderer) {
    t.Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("drawMode", &SpriteRenderer::drawMode)
        .Field("size", &SpriteRenderer::size)
        .Field("textureScale", &SpriteRenderer::textureScale)
        .Field("textureOffset", &SpriteRenderer::textureOffset);
}

// Draw relies on this too, since it uses the sprite without another null test.
bool SpriteRenderer::HasSomethingToDraw() const {
    return sprite && sprite->GetTexture() && color.a > 0.0f;
}

Rect SpriteRenderer::LocalRect() const {
    if (!sprite) return {};
    if (drawMode == SpriteDrawMode::Tiled) {
        const Vector2 p = sprite->Pivot();
        // With size (4, 2) and pivot (0.5, 0) the rectangle starts at (-2, 0); the sprite's own
        // size plays no part.
        return {-p.x * size.x, -p.y * size.y, size.x, size.y};
    }
    return sprite->LocalBounds();
}

Rect SpriteRenderer::WorldRect() const {
    const Rect l = LocalRect();
    const Transform* t = GetTransform();
    // The bounds start inside out, so the first corner sets all four. All corners are needed
    // because of rotation: a unit square turned 45 degrees measures about 1.41 each way.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3 c : {Vector3{l.x, l.y, 0}, Vector3{l.XMax(), l.y, 0}, Vector3{l.XMax(), l.YMax(), 0},
                            Vector3{l.x, l.YMax(), 0}}) {
        const Vector3 w = t->TransformPoint(c);
        x0 = std::min(x0, w.x), y0 = std::min(y0, w.y), x1 = std::max(x1, w.x), y1 = std::max(y1, w.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

void SpriteRenderer::Draw(DrawContext& context) {
    if (!HasSomethingToDraw()) return;
    Vector2 tiling = textureScale;
    if (drawMode == SpriteDrawMode::Tiled) {
        const Vector2 s = sprite->Size();
        // A size of 4 x 2 over a 2 x 1 sprite repeats it twice each way, times textureScale. A
        // sprite side of zero counts as one repeat, avoiding a division by zero.
        tiling = Vector2::Scale(tiling, {s.x > 0 ? size.x / s.x : 1.0f, s.y > 0 ? size.y / s.y : 1.0f});
    }
    // Reads the shared material directly, as GetMaterial would make a private copy just by
    // drawing.
    const QuadStyle style = QuadStyle::From(sharedMaterial.get(), color, tiling, textureOffset);
    context.DrawSprite(*sprite, *GetTransform(), LocalRect(), flipX, flipY, style);
}

}  // namespace zv
