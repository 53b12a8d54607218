#pragma once
// TrueType fonts through SDL_ttf, with every glyph drawn once into shared atlas pages at each
// pixel size the interface uses, so drawing a text is a batch of textured quads.
// The default faces are DejaVu Sans (regular and bold), which cover Latin and Cyrillic;
// ZV_FONT_DIR may point at another folder holding the same files. A face that cannot be
// opened gives way to the system's DejaVu, so a text is never left blank while one is there.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Rect.h"

typedef struct _TTF_Font TTF_Font;

namespace zv {

class Texture;

class Font {
  public:
    struct Glyph {
        int page = -1;   // atlas page; -1 when the glyph has no pixels (a space)
        Rect uv;         // in page pixels, bottom-left origin
        float left = 0;  // from the pen to the picture's left edge, pixels
        float top = 0;   // from the line's top to the picture's top edge, pixels (down)
        float width = 0, height = 0;
        float advance = 0;
    };
    struct Metrics {
        float ascent = 0, descent = 0, lineHeight = 0;
    };

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // DejaVu Sans; nullptr (and one error line) when the font file cannot be found.
    static std::shared_ptr<Font> Default(bool bold = false);
    // A font file by resource path or file path, cached; nullptr (reported once) when it
    // cannot be opened. Texts then use Default().
    static std::shared_ptr<Font> Load(const std::string& path);

    const std::string& Path() const { return _path; }
    Metrics GetMetrics(int pixelSize);
    // The glyph of a code point (a replacement mark when the font lacks it).
    const Glyph& GetGlyph(int pixelSize, char32_t codePoint);
    float Kerning(int pixelSize, char32_t left, char32_t right);
    const std::shared_ptr<Texture>& Page(int index) const { return _pages[static_cast<size_t>(index)]; }
    int PageCount() const { return static_cast<int>(_pages.size()); }

    static constexpr int kPageSize = 1024;
    static constexpr int kMaxPixelSize = 512;

  private:
    explicit Font(std::string path);
    struct Size {
        TTF_Font* font = nullptr;
        Metrics metrics;
        std::unordered_map<char32_t, Glyph> glyphs;
    };
    Size* GetSize(int pixelSize);
    Glyph Rasterise(Size& size, char32_t codePoint);
    bool Place(int w, int h, int& page, int& x, int& y);

    std::string _path;
    std::unordered_map<int, std::unique_ptr<Size>> _sizes;
    std::vector<std::shared_ptr<Texture>> _pages;
    int _shelfX = 0, _shelfY = 0, _shelfH = 0;
};

}  // namespace zv
