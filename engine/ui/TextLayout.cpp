/*
 * Breaks rich text into positioned glyphs, in pixel coordinates with y growing downwards. Parse
 * first reduces the UTF-8 string to runs, one per remaining code point with its colour and weight,
 * so the later steps see no recognised tags. Lay places the runs on lines with a moving pen,
 * measures the lines, then aligns them and emits glyph quads. StripTags reuses Parse, and BestFit
 * calls Lay repeatedly at different pixel sizes.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/Utf8.h"

namespace zv {

namespace {

struct Run {
    char32_t cp;
    Color color;
    bool bold;
};

// Recognises a tag at `i` (which holds '<'); on success sets `len` (in code points).
bool ParseTag(const std::u32string& s, size_t i, std::vector<Color>& colors, int& boldDepth, size_t& len) {
    // An unknown tag or an unreadable colour returns false, and Parse then keeps the opening
    // bracket as ordinary text. colors and boldDepth change only for recognised tags.
    const size_t close = s.find(U'>', i);
    if (close == std::u32string::npos) return false;
    const std::string tag = Utf8::Encode(s.substr(i + 1, close - i - 1));
    len = close - i + 1;
    auto lower = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return t;
    };
    const std::string lt = lower(tag);
    if (lt.rfind("color=", 0) == 0) {
        // Taken from tag rather than lt, so the value keeps its case; 6 is the length of "color=".
        std::string value = tag.substr(6);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        const auto c = Color::Parse(value);
        if (!c) return false;
        colors.push_back(*c);
        return true;
    }
    if (lt == "/color") {
        // The first entry is the style's own colour and stays, so Parse can call back() even after
        // surplus closing tags.
        if (colors.size() > 1) colors.pop_back();
        return true;
    }
    if (lt == "b") {
        // Nested bold tags are counted, so text stays bold until the outermost one closes.
        ++boldDepth;
        return true;
    }
    if (lt == "/b") {
        boldDepth = std::max(0, boldDepth - 1);
        return true;
    }
    if (lt == "i" || lt == "/i" || lt == "/size" || lt.rfind("size=", 0) == 0) return true;
    return false;
}

std::vector<Run> Parse(const std::string& text, const TextStyle& style) {
    const std::u32string s = Utf8::Decode(text);
    std::vector<Run> runs;
    runs.reserve(s.size());
    std::vector<Color> colors{style.color};
    int bold = 0;
    for (size_t i = 0; i < s.size();) {
        size_t len = 0;
        if (style.richText && s[i] == U'<' && ParseTag(s, i, colors, bold, len)) {
            i += len;
            continue;
        }
        runs.push_back({s[i], colors.back(), bold > 0});
        ++i;
    }
    return runs;
}

struct LineGlyph {
    const Run* run;
    float x;  // pen position
    const Font::Glyph* glyph;
    Font* font;
};

}  // namespace

std::string TextLayout::StripTags(const std::string& text) {
    TextStyle style;
    const auto runs = Parse(text, style);
    std::u32string out;
    for (const Run& r : runs) out.push_back(r.cp);
    return Utf8::Encode(out);
}

TextLayoutResult TextLayout::Lay(const std::string& text, const TextStyle& style, Vector2 size) {
    TextLayoutResult out;
    out.pixelSize = style.pixelSize;
    Font* regular = style.font.get();
    if (!regular) return out;
    Font* bold = style.boldFont ? style.boldFont.get() : regular;
    const int px = std::clamp(style.pixelSize, 1, Font::kMaxPixelSize);
    const Font::Metrics m = regular->GetMetrics(px);
    const float lineHeight = m.lineHeight * style.lineSpacing;
    out.lineHeight = lineHeight;

    const std::vector<Run> runs = Parse(text, style);
    std::vector<std::vector<LineGlyph>> lines(1);
    std::vector<float> widths(1, 0.0f);
    float pen = 0;
    int lastSpace = -1;  // index in the current line of the last space
    char32_t prev = 0;
    Font* prevFont = nullptr;
    auto newLine = [&] {
        lines.emplace_back();
        widths.push_back(0);
        pen = 0;
        lastSpace = -1;
        prev = 0;
    };
    for (const Run& r : runs) {
        if (r.cp == U'\n') {
            newLine();
            continue;
        }
        if (r.cp == U'\r') continue;
        Font* f = r.bold ? bold : regular;
        const Font::Glyph& g = f->GetGlyph(px, r.cp);
        float kern = (prev && prevFont == f) ? f->Kerning(px, prev, r.cp) : 0.0f;
        const bool space = r.cp == U' ' || r.cp == U'\t';
        auto& line = lines.back();
        // Spaces don't trigger a break, and a line's first glyph stays even when too wide, so a
        // very narrow box still gets one glyph per line.
        if (style.wrap && !space && !line.empty() &&
            pen + kern + std::max(g.advance, g.left + g.width) > size.x + 0.5f) {
            // With advances of 10, no kerning and a width of 45, the d of "ab cd" would end at 50.
            // The c at x 30 moves to x 0 on a new line, the space is dropped, and d follows at 10.
            if (lastSpace >= 0) {
                // Move the word after the last space to a new line.
                std::vector<LineGlyph> carry(line.begin() + lastSpace + 1, line.end());
                line.resize(static_cast<size_t>(lastSpace));
                const float shift = carry.empty() ? 0.0f : carry.front().x;
                // line refers into lines and may dangle after this call, which is why the carried
                // glyphs were copied first.
                newLine();
                for (LineGlyph& lg : carry) {
                    lg.x -= shift;
                    lines.back().push_back(lg);
                }
                if (!carry.empty()) {
                    const LineGlyph& last = carry.back();
                    pen = last.x + last.glyph->advance;
                    prev = last.run->cp;
                    prevFont = last.font;
                }
            } else {
                newLine();
            }
            // The break changed what precedes this glyph: nothing on a fresh line, or the last
            // carried glyph.
            kern = (prev && prevFont == f) ? f->Kerning(px, prev, r.cp) : 0.0f;
        }
        pen += kern;
        if (space) lastSpace = static_cast<int>(lines.back().size());
        lines.back().push_back({&r, pen, &g, f});
        pen += g.advance;
        prev = r.cp;
        prevFont = f;
    }

    // Line widths, ignoring trailing spaces.
    out.width = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        float w = 0;
        for (const LineGlyph& lg : lines[i]) {
            const bool space = lg.run->cp == U' ' || lg.run->cp == U'\t';
            if (!space) w = std::max(w, lg.x + std::max(lg.glyph->advance, lg.glyph->left + lg.glyph->width));
        }
        widths[i] = w;
        out.width = std::max(out.width, w);
    }
    size_t shown = lines.size();
    if (style.truncate) {
        // A height of 50 with a line height of 20 shows 2 lines; one line is kept however small
        // the box is.
        shown = std::max<size_t>(
            1, std::min(lines.size(), static_cast<size_t>(std::floor((size.y + 0.5f) / lineHeight))));
        if (lineHeight <= 0) shown = lines.size();
    }
    out.lineCount = static_cast<int>(shown);
    // Counts lines cut by truncation too, so callers see the full height; blockHeight covers just
    // those shown.
    out.height = lineHeight * static_cast<float>(lines.size());
    const float blockHeight = lineHeight * static_cast<float>(shown);
    const int a = static_cast<int>(style.alignment);
    // The alignment value is read as a 3 by 3 grid: 5 gives hx 1 and vy 0.5, right-aligned and
    // vertically centred.
    const float hx = (a % 3) * 0.5f, vy = (a / 3) * 0.5f;
    const float top = std::round((size.y - blockHeight) * vy);
    // Half the gap between line height and the font's own height goes above the line.
    const float lead = std::round((lineHeight - m.lineHeight) * 0.5f);
    out.end = {0, top};
    for (size_t i = 0; i < shown; ++i) {
        const float left = std::round((size.x - widths[i]) * hx);
        const float y = top + lineHeight * static_cast<float>(i) + lead;
        for (const LineGlyph& lg : lines[i]) {
            const Font::Glyph& g = *lg.glyph;
            // A negative page adds no quad, though the glyph's advance has already moved the pen.
            if (g.page >= 0) {
                out.glyphs.push_back({lg.font,
                                      g.page,
                                      g.uv,
                                      {left + lg.x + g.left, y + g.top, g.width, g.height},
                                      lg.run->color});
            }
        }
        float endX = left;
        // Includes the advance of trailing spaces, unlike widths, so the end position moves on
        // when a space is appended.
        if (!lines[i].empty()) endX = left + lines[i].back().x + lines[i].back().glyph->advance;
        out.end = {endX, top + lineHeight * static_cast<float>(i)};
    }
    return out;
}

int TextLayout::BestFit(const std::string& text, TextStyle style, Vector2 size, int minSize, int maxSize) {
    minSize = std::max(1, minSize);
    maxSize = std::max(minSize, maxSize);
    int lo = minSize, hi = maxSize, best = minSize;
    style.truncate = false;
    // Binary search that assumes larger sizes won't fit once a smaller one has failed. From 10 to
    // 40 it tries 25 first, then 33 if that fits or 17 if not; when no tried size fits, minSize is
    // returned.
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        style.pixelSize = mid;
        const TextLayoutResult r = Lay(text, style, size);
        const bool fits = r.height <= size.y + 0.5f && r.width <= size.x + 0.5f;
        if (fits) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

}  // namespace zv
