/*
 * Draws a grid as thin filled rectangles on the target, after projecting two opposite corners of
 * its area. Those corners give the pixel bounds, and EachLine then works out which vertical and
 * horizontal lines fall inside the target. Vertical lines are drawn first and horizontal ones over
 * them.
 */
#include "engine/render/GridRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"

namespace zv {

ZV_REGISTER(GridRenderer) {
    t.Field("size", &GridRenderer::size)
        .Field("color", &GridRenderer::color)
        .Field("lineColor", &GridRenderer::lineColor)
        .Field("majorLineColor", &GridRenderer::majorLineColor)
        .Field("majorEvery", &GridRenderer::majorEvery)
        .Field("lineWidth", &GridRenderer::lineWidth)
        .Field("majorLineWidth", &GridRenderer::majorLineWidth);
}

namespace {

// The lines of one axis: `from` and `to` are the grid's edges in pixels, `cells` its count.
template <class F>
void EachLine(float from, float to, float cells, float viewLo, float viewHi, F&& line) {
    if (cells <= 0 || to == from) return;
    const float step = (to - from) / cells;
    const float lo = std::min(from, to), hi = std::max(from, to);
    const float a = std::max(lo, viewLo), b = std::min(hi, viewHi);
    if (a > b) return;
    const float s = std::fabs(step);
    const long first = static_cast<long>(std::ceil((a - lo) / s - 1e-4f));
    const long last = static_cast<long>(std::floor((b - lo) / s + 1e-4f));
    // Numbers count from the smaller pixel, even if the edges were passed in reverse.
    for (long i = first; i <= last; ++i) line(lo + static_cast<float>(i) * s, i);
}

}  // namespace

void GridRenderer::Draw(DrawContext& context) {
    // Without a material there is a single cell, so only the border lines appear.
    const Vector2 cells = sharedMaterial ? sharedMaterial->mainTextureScale : Vector2{1, 1};
    const Transform* t = GetTransform();
    Vector2 bottomLeft, topRight;
    if (!context.WorldToPixel(t->TransformPoint({-size.x * 0.5f, -size.y * 0.5f, 0}), bottomLeft) ||
        !context.WorldToPixel(t->TransformPoint({size.x * 0.5f, size.y * 0.5f, 0}), topRight)) {
        return;
    }
    Painter& painter = context.GetPainter();
    const float w = static_cast<float>(painter.Target().Width());
    const float h = static_cast<float>(painter.Target().Height());
    // A turned-over or negatively scaled grid swaps its corners, so they are sorted before being
    // clamped to the target.
    const float top = std::max(0.0f, std::min(bottomLeft.y, topRight.y));
    const float bottom = std::min(h, std::max(bottomLeft.y, topRight.y));
    const float left = std::max(0.0f, std::min(bottomLeft.x, topRight.x));
    const float right = std::min(w, std::max(bottomLeft.x, topRight.x));
    if (left >= right || top >= bottom) return;
    // Zero or less turns major lines off, and the test also guards the remainder from a zero
    // divisor.
    auto major = [this](long i) { return majorEvery > 0 && i % majorEvery == 0; };
    auto fill = [&](const Rect& r, bool strong) {
        const Color c = (strong ? majorLineColor : lineColor) * color;
        // Opaque lines can overwrite the pixels; translucent ones must be blended, and fully clear
        // ones are skipped.
        if (c.a >= 1.0f)
            painter.Fill(r, c);
        else if (c.a > 0.0f)
            painter.FillBlended(r, c);
    };
    EachLine(bottomLeft.x, topRight.x, std::fabs(cells.x), 0.0f, w, [&](float x, long i) {
        const float lw = major(i) ? majorLineWidth : lineWidth;
        // The start is rounded to a whole pixel so that the line stays sharp: x 100.4 with width 1
        // starts at 100.
        fill({std::round(x - lw * 0.5f), top, lw, bottom - top}, major(i));
    });
    EachLine(topRight.y, bottomLeft.y, std::fabs(cells.y), 0.0f, h, [&](float y, long i) {
        const float lw = major(i) ? majorLineWidth : lineWidth;
        fill({left, std::round(y - lw * 0.5f), right - left, lw}, major(i));
    });
}

}  // namespace zv
