/*
 * Loads font faces through SDL_ttf and draws their glyphs, on first use, into texture pages that
 * serve every pixel size of a font. Load finds and tests a file and shares the resulting Font by
 * path; Default searches for the fallback face. GetSize opens the face per pixel size, and
 * GetGlyph goes through it to Rasterise, which crops the glyph and has Place find room on a page.
 * Failures are remembered at each stage, so text drawn every frame does not retry or log them
 * again.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Utf8.h"

namespace zv {

namespace {

// The static result makes this run once; a failed start is not tried again.
bool InitTtf() {
    static const bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error(std::string("The font library could not start: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

// Weak pointers, so the cache does not keep a font alive. An expired entry is replaced when Load
// is next asked for that path.
std::unordered_map<std::string, std::weak_ptr<Font>>& Cache() {
    static std::unordered_map<std::string, std::weak_ptr<Font>> cache;
    return cache;
}

// Every copy of a default face there is, the one ZV_FONT_DIR names first, then the system's
// in its usual places, then anywhere under the system's font folder.
std::vector<std::string> DefaultFontFiles(const char* file) {
    std::vector<std::string> found;
    const auto add = [&](const std::filesystem::path& p) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec) &&
            std::find(found.begin(), found.end(), p.string()) == found.end())
            found.push_back(p.string());
    };
    if (const char* env = std::getenv("ZV_FONT_DIR")) add(std::filesystem::path(env) / file);
    for (const char* dir : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF"})
        add(std::filesystem::path(dir) / file);
    // The error_code forms do not throw; a missing or unreadable folder just ends the search with
    // what was found so far.
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it("/usr/share/fonts", ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().filename() == file) add(it->path());
    }
    return found;
}

// Paths that could not be opened, so that each is tried and reported once.
std::unordered_map<std::string, bool>& Failed() {
    static std::unordered_map<std::string, bool> failed;
    return failed;
}

}  // namespace

Font::Font(std::string path) : _path(std::move(path)) {}

Font::~Font() {
    for (auto& [px, s] : _sizes) {
        // Fonts held in statics can outlive the library, and a face must not be closed after
        // TTF_Quit.
        if (s->font && TTF_WasInit()) TTF_CloseFont(s->font);
    }
}

std::shared_ptr<Font> Font::Default(bool bold) {
    static std::shared_ptr<Font> regular, boldFont;
    static bool searched[2] = {false, false};
    std::shared_ptr<Font>& slot = bold ? boldFont : regular;
    if (slot || searched[bold ? 1 : 0]) return slot;
    // Set before the search, so a failed one is not repeated and later calls return null straight
    // away. A missing bold face takes the regular one instead, and the static slot then holds it
    // for the rest of the run.
    searched[bold ? 1 : 0] = true;
    static bool reported[2] = {false, false};
    // A copy that cannot be opened gives way to the next one.
    for (const std::string& file : DefaultFontFiles(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf")) {
        if ((slot = Load(file))) break;
    }
    if (!slot && bold) slot = Default(false);
    if (!slot && !reported[bold ? 1 : 0]) {
        reported[bold ? 1 : 0] = true;
        Log::Error(
            "The interface font (DejaVu Sans, package fonts-dejavu-core) was not found; texts stay blank");
    }
    return slot;
}

std::shared_ptr<Font> Font::Load(const std::string& path) {
    if (path.empty() || !InitTtf()) return nullptr;
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) {
        if (auto f = it->second.lock()) return f;
    }
    if (Failed().count(path)) return nullptr;
    std::string file = path;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        const auto found = Resources::FindFile(path, {".ttf", ".otf"});
        if (!found) {
            Failed()[path] = true;
            Log::Error("Font not found: " + path + "; its texts use DejaVu Sans");
            return nullptr;
        }
        file = *found;
    }
    // Opened only to learn whether the file is a usable font; the real sizes are opened later by
    // GetSize.
    TTF_Font* probe = TTF_OpenFont(file.c_str(), 16);
    if (!probe) {
        Failed()[path] = true;
        Log::Error("Font cannot be opened: " + path + " (" + TTF_GetError() + "); its texts use DejaVu Sans");
        return nullptr;
    }
    TTF_CloseFont(probe);
    std::shared_ptr<Font> f(new Font(file));
    // The key is the path as asked for, not the file it resolved to, so the lookup above hits
    // without searching again.
    cache[path] = f;
    return f;
}

Font::Size* Font::GetSize(int px) {
    px = std::clamp(px, 1, kMaxPixelSize);
    auto it = _sizes.find(px);
    if (it != _sizes.end()) return it->second.get();
    // A size that fails to open is stored as well, with a null font, so callers must test `font`
    // and not just the pointer. Each Size sits in its own allocation, so the raw pointer survives
    // the move into the map.
    auto s = std::make_unique<Size>();
    s->font = TTF_OpenFont(_path.c_str(), px);
    if (s->font) {
        TTF_SetFontHinting(s->font, TTF_HINTING_LIGHT);
        s->metrics.ascent = static_cast<float>(TTF_FontAscent(s->font));
        // SDL_ttf gives the descent as a negative offset from the baseline; here it becomes a
        // positive distance.
        s->metrics.descent = static_cast<float>(-TTF_FontDescent(s->font));
        s->metrics.lineHeight = static_cast<float>(TTF_FontLineSkip(s->font));
    } else {
        Log::Error("Font size cannot be made: " + _path + " (" + TTF_GetError() + ")");
    }
    Size* raw = s.get();
    _sizes[px] = std::move(s);
    return raw;
}

Font::Metrics Font::GetMetrics(int px) {
    Size* s = GetSize(px);
    return s ? s->metrics : Metrics{};
}

float Font::Kerning(int px, char32_t a, char32_t b) {
    Size* s = GetSize(px);
    if (!s || !s->font) return 0;
    return static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(s->font, static_cast<Uint32>(a), static_cast<Uint32>(b)));
}

const Font::Glyph& Font::GetGlyph(int px, char32_t cp) {
    static const Glyph none{};
    Size* s = GetSize(px);
    if (!s || !s->font) return none;
    auto it = s->glyphs.find(cp);
    if (it != s->glyphs.end()) return it->second;
    // The result is kept even when it is blank, so a glyph that cannot be drawn is tried only once
    // per size.
    Glyph g = Rasterise(*s, cp);
    return s->glyphs.emplace(cp, g).first->second;
}

// Packs glyphs left to right on shelves, each as high as its tallest glyph, with one pixel between
// neighbours. A 10x12 glyph lands at (0, 0), an 8x9 one next at (11, 0), and the following shelf
// starts at y 13. Only the last page is filled; space left on earlier ones is not revisited.
// Returns false just for a glyph larger than a page.
bool Font::Place(int w, int h, int& page, int& x, int& y) {
    if (w > kPageSize || h > kPageSize) return false;
    if (_pages.empty()) {
        _pages.push_back(Texture::Create(kPageSize, kPageSize, {255, 255, 255, 0}));
        _shelfX = _shelfY = _shelfH = 0;
    }
    if (_shelfX + w > kPageSize) {
        _shelfY += _shelfH + 1;
        _shelfX = 0;
        _shelfH = 0;
    }
    if (_shelfY + h > kPageSize) {
        _pages.push_back(Texture::Create(kPageSize, kPageSize, {255, 255, 255, 0}));
        _shelfX = _shelfY = _shelfH = 0;
    }
    page = static_cast<int>(_pages.size()) - 1;
    x = _shelfX;
    y = _shelfY;
    _shelfX += w + 1;
    _shelfH = std::max(_shelfH, h);
    return true;
}

// Once the metrics are known, each early return keeps the advance, so a glyph with no picture
// still moves the pen.
Font::Glyph Font::Rasterise(Size& s, char32_t cp) {
    Glyph g;
    Uint32 c = static_cast<Uint32>(cp);
    // A character the face lacks is drawn as U+FFFD, or as a question mark if that is missing too.
    if (!TTF_GlyphIsProvided32(s.font, c)) c = TTF_GlyphIsProvided32(s.font, 0xFFFD) ? 0xFFFD : '?';
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(s.font, c, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
    g.advance = static_cast<float>(advance);
    if (cp == ' ' || cp == '\t' || cp == 0x00A0) return g;
    SDL_Surface* surf = TTF_RenderGlyph32_Blended(s.font, c, SDL_Color{255, 255, 255, 255});
    if (!surf) return g;
    // RGBA32 fixes the byte order on every platform, which lets alphaAt read alpha as the fourth
    // byte.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surf);
    if (!rgba) return g;
    // Crop to the inked pixels.
    const int w = rgba->w, h = rgba->h;
    auto alphaAt = [&](int x, int y) {
        return static_cast<const uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
    };
    // The box starts inside out; if no pixel has ink, x1 stays -1 and the glyph is left without a
    // picture.
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
        }
    }
    if (x1 < 0) {
        SDL_FreeSurface(rgba);
        return g;
    }
    const int cw = x1 - x0 + 1, ch = y1 - y0 + 1;
    int page = 0, px = 0, py = 0;
    if (!Place(cw, ch, page, px, py)) {
        SDL_FreeSurface(rgba);
        return g;
    }
    Texture& tex = *_pages[static_cast<size_t>(page)];
    // Glyph and empty pixels are both white and differ only in alpha, so blending across an edge
    // does not darken it.
    auto& pixels = tex.MutablePixels();
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            pixels[static_cast<size_t>((py + y) * kPageSize + px + x)] = {255, 255, 255,
                                                                          alphaAt(x0 + x, y0 + y)};
        }
    }
    tex.Apply();
    SDL_FreeSurface(rgba);
    g.page = page;
    // Page rows are stored top first; uv counts from the bottom.
    g.uv = {static_cast<float>(px), static_cast<float>(kPageSize - py - ch), static_cast<float>(cw),
            static_cast<float>(ch)};
    // The rendered cell's top is the line's top (the ascent above the baseline); its left
    // edge is the pen, moved left by a negative left bearing.
    g.left = static_cast<float>(x0 + std::min(0, minx));
    // Counts down from the top of the line: the empty rows cropped off above the ink.
    g.top = static_cast<float>(y0);
    g.width = static_cast<float>(cw);
    g.height = static_cast<float>(ch);
    return g;
}

}  // namespace zv
