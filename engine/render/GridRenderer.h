#pragma once
// A grid of thin lines over a rectangle of the object's plane (`size` units of its own space
// around its origin, seen upright). The material's texture scale is the number of cells each
// way, as a tiled picture would repeat; every `majorEvery`-th line is drawn stronger. Only the
// lines in view are drawn, as thin fills, which costs a fraction of a full-screen picture.
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"

namespace zv {

class GridRenderer : public Renderer {
    ZV_COMPONENT(GridRenderer, Renderer)
  public:
    Vector2 size{1, 1};
    Color color = Color::White();  // tints both kinds of line
    Color lineColor{1, 1, 1, 0.25f};
    Color majorLineColor{1, 1, 1, 0.5f};
    int majorEvery = 10;
    // Target pixels.
    float lineWidth = 1.0f;
    float majorLineWidth = 2.0f;

    void Draw(DrawContext& context) override;
};

}  // namespace zv
