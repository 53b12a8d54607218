#pragma once
// A label: TrueType text in its rectangle, with rich-text colour tags, wrapping, alignment
// and an optional best fit. The font size is in canvas units; glyphs are drawn at the
// screen's pixel size and cached, and the layout is kept until something it depends on
// changes, so an unchanged label costs one batch of quads per frame.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace zv {

class Font;

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
enum class FontStyle { Normal = 0, Bold = 1 };

class Text : public Graphic {
    ZV_COMPONENT(Text, Graphic)
  public:
    std::string text;
    // A font file (resource or file path); empty: DejaVu Sans.
    std::string fontName;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    void Draw(UiPainter& painter, float alpha) override;
    // Unwrapped width and the height at the current width, canvas units.
    Vector2 PreferredSize() const override;
    // The layout at the current size (pixels of the screen's scale).
    const TextLayoutResult& Layout() const;
    // The pen after the last character: local x, and the local y of its line's middle.
    Vector2 EndOfTextLocal() const;
    // The font size used after best fit, canvas units.
    int CurrentFontSize() const;

  private:
    TextStyle Style(float scale) const;
    struct Cache {
        std::string text;
        int fontSize = -1;
        int style = -1;
        float lineSpacing = 0;
        bool rich = false;
        int alignment = -1, hWrap = -1, vWrap = -1;
        bool bestFit = false;
        int minSize = 0, maxSize = 0;
        Vector2 size{-1, -1};
        float scale = 0;
        std::string fontName;
        Color color;
        TextLayoutResult result;
    };
    mutable Cache _cache;
    struct PreferredCache {
        std::string text;
        int fontSize = -1, style = -1, hWrap = -1;
        float lineSpacing = 0, scale = 0, width = -1;
        bool rich = false;
        std::string fontName;
        Vector2 size;
    };
    mutable PreferredCache _preferred;
};

}  // namespace zv
