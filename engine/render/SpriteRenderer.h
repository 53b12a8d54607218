#pragma once
// Draws a sprite at its object's transform (position, rotation and scale through the
// hierarchy), tinted, flipped, and optionally repeated across a size or by a texture scale.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"

namespace zv {

class Sprite;

enum class SpriteDrawMode { Simple = 0, Tiled = 1 };

class SpriteRenderer : public Renderer {
    ZV_COMPONENT(SpriteRenderer, Renderer)
  public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    // Tiled: the sprite repeats, at its own size, across `size` world units.
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vector2 size{1, 1};
    // How many times the texture repeats across the picture and where the repeats start
    // (multiplied with the material's own scale and added to its offset).
    Vector2 textureScale{1, 1};
    Vector2 textureOffset{0, 0};

    void Draw(DrawContext& context) override;
    bool HasSomethingToDraw() const override;

    // The rectangle drawn, in the object's own space (around its pivot).
    Rect LocalRect() const;
    // The axis-aligned world rectangle around what is drawn.
    Rect WorldRect() const;
};

}  // namespace zv
