#pragma once
// Lays a text out in a rectangle: rich-text tags, line breaks, word wrapping, alignment,
// vertical truncation and the largest size that fits. Works in pixels of one font size.
//
// Tags (when rich text is on): <color=#rrggbb>, <color=#rrggbbaa> or <color=name> ... </color>
// (nested), <b> ... </b> (the bold face), <i> and <size=n> (accepted, drawn plainly).
// Anything else that looks like a tag is shown as it is.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace zv {

class Font;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

struct TextStyle {
    std::shared_ptr<Font> font;
    std::shared_ptr<Font> boldFont;
    int pixelSize = 14;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool wrap = true;      // wrap at the rectangle's width
    bool truncate = true;  // drop lines below the rectangle
    TextAnchor alignment = TextAnchor::UpperLeft;
    Color color = Color::White();
};

struct PlacedGlyph {
    Font* font;
    int page;
    Rect uv;      // page pixels, bottom-left origin
    Rect quad;    // pixels from the rectangle's top-left corner, y down
    Color color;  // before the graphic's tint and alpha
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    int pixelSize = 0;  // the size used (best fit may shrink it)
    int lineCount = 0;
    float width = 0;   // the widest line, pixels
    float height = 0;  // every line, pixels
    Vector2 end;       // the pen after the last character: x, and the top of its line (y down)
    float lineHeight = 0;
};

class TextLayout {
  public:
    // `size` is the rectangle in pixels.
    static TextLayoutResult Lay(const std::string& text, const TextStyle& style, Vector2 size);
    // The largest pixel size in [minSize, maxSize] whose layout fits the rectangle.
    static int BestFit(const std::string& text, TextStyle style, Vector2 size, int minSize, int maxSize);
    // The text without its tags (what is shown).
    static std::string StripTags(const std::string& text);
};

}  // namespace zv
