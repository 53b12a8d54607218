/*
 * Turns a string and its style settings into textured glyph quads. Style translates the public
 * fields into a pixel-based TextStyle, Layout runs TextLayout on it and keeps the result, and Draw
 * maps that result from pixels, y down, into the label's rectangle, y up. PreferredSize measures
 * separately with its own cache, because it lays the text out under different limits. Both caches
 * compare their inputs on each call, so fields may be written directly with no invalidation step.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace zv {

ZV_REGISTER(Text) {
    t.Field("text", &Text::text)
        .Field("font", &Text::fontName)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("supportRichText", &Text::supportRichText)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
}

TextStyle Text::Style(float scale) const {
    TextStyle s;
    if (fontName.empty()) {
        s.font = Font::Default(fontStyle == FontStyle::Bold);
        s.boldFont = Font::Default(true);
    } else {
        // A named font that loads is also its own bold face, so neither bold tags nor
        // FontStyle::Bold change it. If it fails to load, FontStyle still picks the default face,
        // but bold tags have no effect.
        s.font = Font::Load(fontName);
        if (!s.font) s.font = Font::Default(fontStyle == FontStyle::Bold);
        s.boldFont = s.font;
    }
    // Canvas units become whole pixels, at least 1: size 14 at scale 1.5 gives 21.
    s.pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * scale)));
    s.lineSpacing = lineSpacing;
    s.richText = supportRichText;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.alignment = alignment;
    s.color = color;
    return s;
}

// The returned reference points into _cache, so a later call that rebuilds the layout overwrites
// what it refers to.
const TextLayoutResult& Text::Layout() const {
    const RectTransform* rt = GetRectTransform();
    const Vector2 size = rt ? rt->Size() : Vector2{0, 0};
    const float scale = CanvasScale();
    Cache& c = _cache;
    // An input of the layout must appear both in this test and in the assignments below, or a
    // change to it would leave a stale result. color belongs here because placed glyphs store
    // their resolved colour.
    if (c.text == text && c.fontSize == fontSize && c.style == static_cast<int>(fontStyle) &&
        c.lineSpacing == lineSpacing && c.rich == supportRichText &&
        c.alignment == static_cast<int>(alignment) && c.hWrap == static_cast<int>(horizontalOverflow) &&
        c.vWrap == static_cast<int>(verticalOverflow) && c.bestFit == resizeTextForBestFit &&
        c.minSize == resizeTextMinSize && c.maxSize == resizeTextMaxSize && c.size == size &&
        c.scale == scale && c.fontName == fontName && c.color == color) {
        return c.result;
    }
    TextStyle style = Style(scale);
    const Vector2 px = size * scale;
    if (resizeTextForBestFit) {
        // The limits are scaled too, so best fit searches whole pixel sizes; hi is raised to lo
        // when the maximum is below the minimum.
        const int lo =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(resizeTextMinSize) * scale)));
        const int hi =
            std::max(lo, static_cast<int>(std::lround(static_cast<float>(resizeTextMaxSize) * scale)));
        style.pixelSize = TextLayout::BestFit(text, style, px, lo, hi);
    }
    c.result = TextLayout::Lay(text, style, px);
    c.text = text;
    c.fontSize = fontSize;
    c.style = static_cast<int>(fontStyle);
    c.lineSpacing = lineSpacing;
    c.rich = supportRichText;
    c.alignment = static_cast<int>(alignment);
    c.hWrap = static_cast<int>(horizontalOverflow);
    c.vWrap = static_cast<int>(verticalOverflow);
    c.bestFit = resizeTextForBestFit;
    c.minSize = resizeTextMinSize;
    c.maxSize = resizeTextMaxSize;
    c.size = size;
    c.scale = scale;
    c.fontName = fontName;
    c.color = color;
    return c.result;
}

int Text::CurrentFontSize() const {
    const float scale = CanvasScale();
    return static_cast<int>(std::lround(static_cast<float>(Layout().pixelSize) / scale));
}

Vector2 Text::PreferredSize() const {
    const float scale = CanvasScale();
    const RectTransform* own = GetRectTransform();
    const float ownWidth = own ? own->Size().x : 0.0f;
    PreferredCache& p = _preferred;
    // Alignment, colour, best fit and vertical overflow are left out because they don't affect the
    // measured size, which is taken at fontSize.
    if (p.text == text && p.fontSize == fontSize && p.style == static_cast<int>(fontStyle) &&
        p.hWrap == static_cast<int>(horizontalOverflow) && p.lineSpacing == lineSpacing && p.scale == scale &&
        p.width == ownWidth && p.rich == supportRichText && p.fontName == fontName) {
        return p.size;
    }
    p = {text,
         fontSize,
         static_cast<int>(fontStyle),
         static_cast<int>(horizontalOverflow),
         lineSpacing,
         scale,
         ownWidth,
         supportRichText,
         fontName,
         {0, 0}};
    TextStyle style = Style(scale);
    style.wrap = false;
    style.truncate = false;
    // Without wrapping, lines end only at newlines, and the width is that of the widest one.
    const TextLayoutResult unwrapped = TextLayout::Lay(text, style, {1e6f, 1e6f});
    float height = unwrapped.height;
    if (horizontalOverflow == HorizontalWrapMode::Wrap) {
        const RectTransform* rt = GetRectTransform();
        const float w = rt ? rt->Size().x * scale : 0.0f;
        if (w > 0 && w < unwrapped.width) {
            style.wrap = true;
            height = TextLayout::Lay(text, style, {w, 1e6f}).height;
        }
    }
    // Rounded up in pixels before returning to canvas units, so 100.2 pixels at scale 2 become
    // 50.5.
    p.size = {std::ceil(unwrapped.width) / scale, std::ceil(height) / scale};
    return p.size;
}

Vector2 Text::EndOfTextLocal() const {
    const RectTransform* rt = GetRectTransform();
    if (!rt) return {0, 0};
    const Rect r = rt->GetRect();
    const float scale = CanvasScale();
    const TextLayoutResult& l = Layout();
    // Layout y grows downwards from the top edge, hence the subtraction. With YMax 50, end.y 20,
    // line height 20 and scale 2, the result is 50 - 30 / 2 = 35.
    return {r.x + l.end.x / scale, r.YMax() - (l.end.y + l.lineHeight * 0.5f) / scale};
}

void Text::Draw(UiPainter& painter, float alpha) {
    const RectTransform* rt = GetRectTransform();
    if (!rt || text.empty()) return;
    const TextLayoutResult& l = Layout();
    if (l.glyphs.empty()) return;
    const Rect r = rt->GetRect();
    const float inv = 1.0f / CanvasScale();
    const Transform* t = GetTransform();
    // Glyph colours already start from the label's own color through Style, so k holds just the
    // tint and the material's factor.
    const Color tint = CurrentTint();
    const Color k = material ? tint * material->color : tint;
    // The local frame's axes as screen vectors: one transform per label, not per corner.
    Vector3 o = t->TransformPoint({r.x, r.YMax(), 0});
    const Vector3 ax = t->TransformVector({inv, 0, 0});
    const Vector3 ay = t->TransformVector({0, -inv, 0});
    if (ax.y == 0.0f && ay.x == 0.0f) {
        // Upright labels start on a whole pixel, so glyphs drawn 1:1 stay sharp.
        o.x = std::round(o.x);
        o.y = std::round(o.y);
    }

    struct Batch {
        std::vector<UiVertex> v;
        std::vector<int> i;
    };
    // Glyphs are grouped by font page, since a triangle list is drawn with a single texture.
    std::unordered_map<const Texture*, Batch> batches;
    for (const PlacedGlyph& g : l.glyphs) {
        Color c = g.color * k;
        c.a *= alpha;
        if (c.a <= 0.0f) continue;
        const Color32 c32 = c.ToColor32();
        const Texture* tex = g.font->Page(g.page).get();
        Batch& b = batches[tex];
        // Indices are relative to the batch: its second glyph has base 4 and adds 4, 5, 6, 4, 6,
        // 7.
        const int base = static_cast<int>(b.v.size());
        const float u0 = g.uv.x / Font::kPageSize, u1 = g.uv.XMax() / Font::kPageSize;
        const float v0 = 1.0f - g.uv.YMax() / Font::kPageSize, v1 = 1.0f - g.uv.y / Font::kPageSize;
        auto at = [&](float x, float y) { return painter.ToPixel(o + ax * x + ay * y); };
        // Bottom-left, bottom-right, top-right, top-left, as every interface quad.
        b.v.push_back({at(g.quad.x, g.quad.YMax()), c32, {u0, v1}});
        b.v.push_back({at(g.quad.XMax(), g.quad.YMax()), c32, {u1, v1}});
        b.v.push_back({at(g.quad.XMax(), g.quad.y), c32, {u1, v0}});
        b.v.push_back({at(g.quad.x, g.quad.y), c32, {u0, v0}});
        for (int i : {0, 1, 2, 0, 2, 3}) b.i.push_back(base + i);
    }
    for (auto& [tex, b] : batches) painter.Triangles(tex, b.v, b.i);
}

}  // namespace zv
