/*
 * Draws the menu's pictures from code and keeps them for reuse. A request turns its kind, sizes
 * and the current pixel scale into a text key. On a miss, small helpers describe the shapes as
 * Json, VectorArt parses and rasterises them, and the resulting sprite is stored under that key.
 * The map of finished sprites is the one piece of shared state, and it grows with each new size or
 * screen scale until it is cleared. Icons are laid out in a 100 x 100 box with y pointing up, then
 * scaled to the size asked for.
 */
#include "game/ui/MenuArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/VectorArt.h"

namespace zorvane {

using namespace zv;

namespace {

// The map is built on first use and holds shared pointers, so a sprite stays alive here even while
// no image uses it.
std::map<std::string, std::shared_ptr<Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<Sprite>> cache;
    return cache;
}

// Clamps each channel to 0..1 and rounds it to a byte: MenuColors::Red (0.898, 0.282, 0.302, 1)
// becomes #e5484dff. The text needs 10 characters with its terminator, within the 16 of the
// buffer.
std::string Hex(const Color& c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// Shape helpers, in the design units of one picture.
Json Pt(float x, float y) {
    return Json::array({x, y});
}

Json Circle(float x, float y, float r, Color fill = Color::White()) {
    return {{"type", "circle"}, {"center", Pt(x, y)}, {"radius", r}, {"fill", Hex(fill)}};
}
Json RingShape(float x, float y, float r, float width, Color color = Color::White()) {
    return {{"type", "circle"}, {"center", Pt(x, y)},    {"radius", r},
            {"fill", nullptr},  {"outline", Hex(color)}, {"outlineWidth", width}};
}
// x and y are the centre of the box, not a corner, so making a box taller moves both its top and
// its bottom edge. The rotation is in degrees.
Json Box(float x, float y, float w, float h, float radius = 0, float rotation = 0,
         Color fill = Color::White()) {
    return {{"type", "rect"},   {"center", Pt(x, y)},   {"size", Pt(w, h)},
            {"radius", radius}, {"rotation", rotation}, {"fill", Hex(fill)}};
}
Json BoxOutline(float x, float y, float w, float h, float radius, float width, Color color = Color::White()) {
    return {{"type", "rect"},  {"center", Pt(x, y)},    {"size", Pt(w, h)},     {"radius", radius},
            {"fill", nullptr}, {"outline", Hex(color)}, {"outlineWidth", width}};
}
Json Line(std::vector<std::pair<float, float>> pts, float width, bool closed = false,
          Color color = Color::White()) {
    Json p = Json::array();
    for (auto [x, y] : pts) p.push_back(Pt(x, y));
    return {{"type", "line"}, {"points", p}, {"width", width}, {"closed", closed}, {"color", Hex(color)}};
}
Json Poly(std::vector<std::pair<float, float>> pts, Color fill = Color::White()) {
    Json p = Json::array();
    for (auto [x, y] : pts) p.push_back(Pt(x, y));
    return {{"type", "polygon"}, {"points", p}, {"fill", Hex(fill)}};
}
// Points along an arc (degrees, counter-clockwise from +x).
std::vector<std::pair<float, float>> Arc(float cx, float cy, float rx, float ry, float from, float to,
                                         int steps) {
    std::vector<std::pair<float, float>> pts;
    // Both ends are included, so there are steps + 1 points, and steps must not be 0. Arc(2, 0,
    // 18, 18, -50, 50, 12) gives 13 points 8.33 degrees apart, from (13.6, -13.8) to (13.6, 13.8).
    for (int i = 0; i <= steps; ++i) {
        const float a =
            (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * Mathf::Deg2Rad;
        pts.emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    return pts;
}
std::vector<std::pair<float, float>> StarPoints(float r, float inner) {
    std::vector<std::pair<float, float>> pts;
    // Ten points, 36 degrees apart from the top, alternate between the outer and the inner radius.
    // The shift of 2 down evens out the height: with r = 46 the star reaches from 44 to about
    // -39.2, where it would otherwise reach from 46 to -37.2.
    for (int i = 0; i < 10; ++i) {
        const float a = (90.0f + 36.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
        const float rr = i % 2 == 0 ? r : inner;
        pts.emplace_back(rr * std::cos(a), rr * std::sin(a) - 2.0f);
    }
    return pts;
}

// The icons, in a 100 x 100 box around (0, 0).
Json IconShapes(MenuIcon icon) {
    // Order in the list matters: Palette and Coin put their large discs first and the details on
    // top of them after. A new MenuIcon needs a case here and a row in the table of IconByName;
    // without a case the list stays empty.
    Json s = Json::array();
    switch (icon) {
        case MenuIcon::Play:
            s.push_back(Poly({{-18, -28}, {-18, 28}, {30, 0}}));
            s.push_back(Line({{-18, -28}, {-18, 28}, {30, 0}}, 10, true));
            break;
        case MenuIcon::Gear:
            // Each tooth is centred 31 from the middle and turned by its own angle, so its 16-unit
            // side points outward: for i = 2 the centre is (0, 31) and the rotation 90. Teeth span
            // 23 to 39, overlapping the ring at 29, which joins them into one piece.
            for (int i = 0; i < 8; ++i) {
                const float a = 45.0f * static_cast<float>(i) * Mathf::Deg2Rad;
                s.push_back(
                    Box(31 * std::cos(a), 31 * std::sin(a), 16, 15, 3, 45.0f * static_cast<float>(i)));
            }
            s.push_back(RingShape(0, 0, 29, 15));
            break;
        case MenuIcon::Back:
            s.push_back(Line({{4, -26}, {-24, 0}, {4, 26}}, 13));
            s.push_back(Line({{-22, 0}, {28, 0}}, 13));
            break;
        case MenuIcon::SoundOn:
        case MenuIcon::SoundOff:
            s.push_back(Poly({{-36, -12}, {-20, -12}, {0, -30}, {0, 30}, {-20, 12}, {-36, 12}}));
            s.push_back(Line({{-36, -12}, {-20, -12}, {0, -30}, {0, 30}, {-20, 12}, {-36, 12}}, 6, true));
            // Both sound icons share the speaker above; just the waves or the cross to its right
            // differ.
            if (icon == MenuIcon::SoundOn) {
                s.push_back(Line(Arc(2, 0, 18, 18, -50, 50, 12), 8));
                s.push_back(Line(Arc(2, 0, 34, 34, -50, 50, 16), 8));
            } else {
                s.push_back(Line({{14, -15}, {40, 15}}, 9));
                s.push_back(Line({{14, 15}, {40, -15}}, 9));
            }
            break;
        case MenuIcon::SlowMo:  // an hourglass
            s.push_back(Line({{-26, 36}, {26, 36}}, 9));
            s.push_back(Line({{-26, -36}, {26, -36}}, 9));
            s.push_back(Line({{-20, 34}, {-20, 24}, {0, 2}, {20, 24}, {20, 34}}, 7));
            s.push_back(Line({{-20, -34}, {-20, -24}, {0, -2}, {20, -24}, {20, -34}}, 7));
            s.push_back(Poly({{-14, -30}, {14, -30}, {0, -14}}));
            break;
        case MenuIcon::Backup:  // a floppy disk
            s.push_back(BoxOutline(0, 0, 72, 72, 10, 9));
            s.push_back(Box(-2, 24, 34, 20, 3));
            s.push_back(Box(0, -16, 44, 26, 4));
            break;
        case MenuIcon::Film:  // a play mark in a screen with a curling arrow
            s.push_back(BoxOutline(0, 4, 78, 58, 10, 9));
            s.push_back(Poly({{-10, -10}, {-10, 18}, {14, 4}}));
            s.push_back(Line({{-22, -36}, {22, -36}}, 9));
            break;
        case MenuIcon::Chart:
            // The bars are given by their centres, chosen so that all three stand at y = -30: -12
            // - 18, -2 - 28 and 8 - 38. Change a height and the centre must move by half as much.
            s.push_back(Box(-24, -12, 16, 36, 3));
            s.push_back(Box(0, -2, 16, 56, 3));
            s.push_back(Box(24, 8, 16, 76, 3));
            s.push_back(Line({{-38, -34}, {38, -34}}, 7));
            break;
        case MenuIcon::Trophy:
            s.push_back(Poly({{-24, 34}, {24, 34}, {20, 4}, {10, -8}, {-10, -8}, {-20, 4}}));
            s.push_back(Line(Arc(-24, 18, 12, 14, 90, 270, 10), 7));
            s.push_back(Line(Arc(24, 18, 12, 14, -90, 90, 10), 7));
            s.push_back(Box(0, -16, 10, 16));
            s.push_back(Box(0, -30, 36, 10, 3));
            break;
        case MenuIcon::Palette:
            s.push_back(Circle(0, 0, 40));
            s.push_back(Circle(-16, 16, 8, MenuColors::Red));
            s.push_back(Circle(8, 22, 8, MenuColors::Gold));
            s.push_back(Circle(22, 2, 8, MenuColors::Teal));
            s.push_back(Circle(-20, -10, 8, MenuColors::Blue));
            s.push_back(Circle(10, -20, 9, MenuColors::Ink));
            break;
        case MenuIcon::Wheel:
            s.push_back(RingShape(0, 0, 40, 9));
            // Four lines through the centre make eight spokes. The 22.5 degree start leaves the
            // top free between the spokes at 67.5 and 112.5, where the pointer's tip comes down to
            // y = 32.
            for (int i = 0; i < 4; ++i) {
                const float a = (22.5f + 45.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
                s.push_back(
                    Line({{-34 * std::cos(a), -34 * std::sin(a)}, {34 * std::cos(a), 34 * std::sin(a)}}, 6));
            }
            s.push_back(Circle(0, 0, 10));
            s.push_back(Poly({{-9, 46}, {9, 46}, {0, 32}}));
            break;
        case MenuIcon::Rotate:
        case MenuIcon::RotateSteps:
            // Round from 40 degrees, the head at that end pointing clockwise.
            s.push_back(Line(Arc(0, 0, 30, 30, 40, 330, 24), 10));
            s.push_back(Poly({{34, 6}, {33, 29}, {12, 11}}));
            if (icon == MenuIcon::RotateSteps) {
                // Four marks at 200, 230, 260 and 290 degrees, running from 40 to 48 units out,
                // clear of the arc at radius 30.
                for (int i = 0; i < 4; ++i) {
                    const float a = (200.0f + 30.0f * static_cast<float>(i)) * Mathf::Deg2Rad;
                    s.push_back(Line({{40 * std::cos(a), 40 * std::sin(a)}, {48 * std::cos(a), 48 * std::sin(a)}}, 6));
                }
            }
            break;
        case MenuIcon::Clock:
            s.push_back(RingShape(0, 0, 40, 10));
            s.push_back(Line({{0, 22}, {0, 0}, {16, -10}}, 9));
            break;
        case MenuIcon::Headphones:
            s.push_back(Line(Arc(0, -4, 32, 34, 10, 170, 20), 9));
            s.push_back(Box(-30, -18, 18, 32, 7));
            s.push_back(Box(30, -18, 18, 32, 7));
            break;
        case MenuIcon::Shield:
            s.push_back(Line({{0, 40}, {32, 28}, {30, -6}, {0, -40}, {-30, -6}, {-32, 28}}, 8, true));
            s.push_back(Line({{-14, 0}, {-3, -12}, {16, 12}}, 9));
            break;
        case MenuIcon::Lock:
            s.push_back(Line(Arc(0, 8, 19, 22, 0, 180, 14), 10));
            // The shackle's arc ends at y = 8 and the body's top edge is at -16 + 23 = 7, so these
            // short legs reach down to 2 to overlap the body and leave no gap.
            s.push_back(Line({{-19, 8}, {-19, 2}}, 10));
            s.push_back(Line({{19, 8}, {19, 2}}, 10));
            s.push_back(Box(0, -16, 62, 46, 9));
            break;
        case MenuIcon::Star:
            s.push_back(Poly(StarPoints(46, 20)));
            s.push_back(Line(StarPoints(44, 19), 4, true));
            break;
        case MenuIcon::ArrowLeft:
            s.push_back(Line({{12, -30}, {-16, 0}, {12, 30}}, 14));
            break;
        case MenuIcon::ArrowRight:
            s.push_back(Line({{-12, -30}, {16, 0}, {-12, 30}}, 14));
            break;
        case MenuIcon::Close:
            s.push_back(Line({{-24, -24}, {24, 24}}, 13));
            s.push_back(Line({{-24, 24}, {24, -24}}, 13));
            break;
        case MenuIcon::Wrench:  // a pencil
            s.push_back(Line({{-18, -18}, {26, 26}}, 22));
            // The tip's base runs from (-26, -10) to (-10, -26), about 22.6 long and centred on
            // (-18, -18), the shaft's lower end, so it matches the shaft's width of 22.
            s.push_back(Poly({{-26, -10}, {-10, -26}, {-36, -36}}));
            break;
        case MenuIcon::Globe: {
            s.push_back(RingShape(0, 0, 40, 8));
            s.push_back(Line(Arc(0, 0, 16, 37, 0, 360, 28), 7, true));
            s.push_back(Line({{-37, 0}, {37, 0}}, 7));
            s.push_back(Line({{-30, 20}, {30, 20}}, 6));
            s.push_back(Line({{-30, -20}, {30, -20}}, 6));
            break;
        }
        case MenuIcon::Cube:
            s.push_back(Line({{0, 38}, {34, 20}, {34, -20}, {0, -38}, {-34, -20}, {-34, 20}}, 8, true));
            s.push_back(Line({{-34, 20}, {0, 2}, {34, 20}}, 8));
            s.push_back(Line({{0, 2}, {0, -38}}, 8));
            break;
        case MenuIcon::Check:
            s.push_back(Line({{-28, 0}, {-8, -20}, {30, 22}}, 14));
            break;
        case MenuIcon::NoSignal:
            // The three waves share the centre (0, -26) and the same angles, so they nest evenly;
            // the smaller ones get by with fewer steps.
            s.push_back(Line(Arc(0, -26, 58, 58, 55, 125, 14), 9));
            s.push_back(Line(Arc(0, -26, 38, 38, 55, 125, 10), 9));
            s.push_back(Line(Arc(0, -26, 18, 18, 55, 125, 8), 9));
            s.push_back(Circle(0, -28, 7));
            s.push_back(Line({{-34, 34}, {34, -34}}, 9, false, MenuColors::Red));
            break;
        case MenuIcon::Coin:
            s.push_back(Circle(0, 0, 46, MenuColors::GoldDark));
            // The lighter disc is smaller by 4 and raised by 3, so the dark one shows as a rim 1
            // unit thick at the top and 7 at the bottom, which gives the coin its thickness.
            s.push_back(Circle(0, 3, 42, MenuColors::Gold));
            s.push_back(RingShape(0, 3, 31, 5, MenuColors::GoldDark));
            s.push_back(Line({{-10, 18}, {10, 18}, {-10, -12}, {10, -12}}, 7, false, MenuColors::GoldDark));
            s.push_back(Line(Arc(0, 3, 37, 37, 110, 160, 8), 4, false, Color{1, 1, 1, 0.7f}));
            break;
        case MenuIcon::Person:
            s.push_back(Circle(0, 28, 15));
            s.push_back(Line({{0, 12}, {0, -14}}, 10));
            s.push_back(Line({{-26, 4}, {0, 6}, {26, 4}}, 9));
            s.push_back(Line({{-18, -42}, {0, -14}, {18, -42}}, 10));
            break;
        case MenuIcon::Restart:
            s.push_back(Line(Arc(0, 0, 32, 32, 60, 340, 20), 11));
            s.push_back(Poly({{10, 44}, {34, 14}, {40, 48}}));
            break;
        case MenuIcon::Pause:
            s.push_back(Box(-15, 0, 18, 64, 5));
            s.push_back(Box(15, 0, 18, 64, 5));
            break;
        case MenuIcon::Eject:
            s.push_back(Poly({{0, 36}, {-36, -4}, {36, -4}}));
            s.push_back(Box(0, -28, 72, 14, 4));
            break;
    }
    return s;
}

// Draws shapes given in design units: the picture spans `canvasW` x `canvasH` canvas units for
// `designW` x `designH` design units, centred on the design's (0, 0).
std::shared_ptr<Sprite> Make(const Json& shapes, float designW, float designH, float canvasW, float canvasH) {
    const float scale = MenuArt::PixelScale();
    // The smaller ratio makes the whole design fit without stretching. An icon of size 86 gets
    // min(0.86, 0.86) canvas units per design unit, and at pixel scale 1 its 100 units become 86
    // pixels.
    const float canvasPerDesign = std::min(canvasW / designW, canvasH / designH);
    Json d;
    d["shapes"] = shapes;
    d["pixelsPerUnit"] = canvasPerDesign * scale;
    d["bounds"] = Json::array({-designW * 0.5f, -designH * 0.5f, designW * 0.5f, designH * 0.5f});
    d["pivot"] = Pt(0.5f, 0.5f);
    std::string error;
    auto art = VectorArt::Parse(d, &error);
    // A description that does not parse is logged and gives a null sprite, which the callers hand
    // on, so users of these pictures must expect null.
    if (!art) {
        Log::Error("Menu picture cannot be drawn: " + error);
        return nullptr;
    }
    Vector2 pivot;
    auto texture = art->Rasterise(&pivot);
    // 100 sprite pixels per canvas unit at scale 1, so the picture's own size is its canvas size.
    return Sprite::Create(texture, {0.5f, 0.5f}, 100.0f * scale);
}

// The pixel scale is part of the key, so a new screen size leads to fresh pictures rather than
// blurred old ones. A coin of size 86 at scale 1 gives "Icon25|86.00|0.00|1.0000". Sizes that
// agree to two decimals share a picture, and the name must be short enough for the numbers to fit
// in the buffer.
std::string Key(const std::string& what, float a, float b = 0) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s|%.2f|%.2f|%.4f", what.c_str(), a, b, MenuArt::PixelScale());
    return buf;
}

// Runs `make` on a miss and before returning, so the callable may refer to the caller's locals.
// The result is stored even when it is null: a picture that failed is not tried again under that
// key until Forget. The sprite is named after the part of the key before the first bar.
std::shared_ptr<Sprite> Cached(const std::string& key, const std::function<std::shared_ptr<Sprite>()>& make) {
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto sprite = make();
    if (sprite) sprite->SetName(key.substr(0, key.find('|')));
    cache[key] = sprite;
    return sprite;
}

}  // namespace

// This is the geometric mean of the two ratios: 1280 x 720 gives 0.667, and 2560 x 1080 gives the
// square root of 1.333, about 1.155. The floor of 1 pixel keeps the logarithm finite when the
// screen reports no size.
float MenuArt::PixelScale() {
    const float w = static_cast<float>(std::max(1, Screen::Width()));
    const float h = static_cast<float>(std::max(1, Screen::Height()));
    return std::pow(2.0f, 0.5f * std::log2(w / 1920.0f) + 0.5f * std::log2(h / 1080.0f));
}

// Rounding up and adding 2 pixels keeps the whole curved corner inside the border, so slicing
// stretches just straight edges. Radius 28 gives 30 at scale 1 and ceil(18.67) + 2 = 21 at 1280 x
// 720.
float MenuArt::SliceBorder(float radius) {
    return std::ceil(radius * PixelScale()) + 2.0f;
}

// The picture is as small as the corners allow, since slicing stretches the rest. Radius 28 gives
// a side of 62; at scale 1 the two borders of 30 leave 2 pixels to stretch.
std::shared_ptr<Sprite> MenuArt::Rounded(float radius) {
    return Cached(Key("Rounded", radius), [radius] {
        const float side = 2.0f * radius + 6.0f;
        Json shapes = Json::array({Box(0, 0, side, side, radius)});
        return Make(shapes, side, side, side, side);
    });
}

std::shared_ptr<Sprite> MenuArt::Disc(float size) {
    return Cached(Key("Disc", size),
                  [size] { return Make(Json::array({Circle(0, 0, size * 0.5f)}), size, size, size, size); });
}

std::shared_ptr<Sprite> MenuArt::Ring(float size, float width) {
    return Cached(Key("Ring", size, width), [size, width] {
        return Make(Json::array({RingShape(0, 0, size * 0.5f, width)}), size, size, size, size);
    });
}

std::shared_ptr<Sprite> MenuArt::Icon(MenuIcon icon, float size) {
    return Cached(Key("Icon" + std::to_string(static_cast<int>(icon)), size),
                  [icon, size] { return Make(IconShapes(icon), 100, 100, size, size); });
}

// The key must identify the shapes: their content is not compared, so a second call with the same
// key and size gets the first picture whatever it passes. Keys share one map with the built-in
// pictures, so avoid names such as "Ring". Width and height serve as both design and canvas size,
// so one shape unit is one canvas unit.
std::shared_ptr<Sprite> MenuArt::Shapes(const std::string& key, const Json& shapes, float width,
                                        float height) {
    return Cached(Key(key, width, height), [&] { return Make(shapes, width, height, width, height); });
}

Json MenuArt::IconDesign(MenuIcon icon) {
    return IconShapes(icon);
}

std::optional<MenuIcon> MenuArt::IconByName(std::string_view name) {
    static const std::pair<const char*, MenuIcon> kNames[] = {
        {"Play", MenuIcon::Play},
        {"Gear", MenuIcon::Gear},
        {"Back", MenuIcon::Back},
        {"SoundOn", MenuIcon::SoundOn},
        {"SoundOff", MenuIcon::SoundOff},
        {"SlowMo", MenuIcon::SlowMo},
        {"Backup", MenuIcon::Backup},
        {"Film", MenuIcon::Film},
        {"Chart", MenuIcon::Chart},
        {"Trophy", MenuIcon::Trophy},
        {"Palette", MenuIcon::Palette},
        {"Wheel", MenuIcon::Wheel},
        {"Clock", MenuIcon::Clock},
        {"Headphones", MenuIcon::Headphones},
        {"Shield", MenuIcon::Shield},
        {"Lock", MenuIcon::Lock},
        {"Star", MenuIcon::Star},
        {"ArrowLeft", MenuIcon::ArrowLeft},
        {"ArrowRight", MenuIcon::ArrowRight},
        {"Close", MenuIcon::Close},
        {"Wrench", MenuIcon::Wrench},
        {"Globe", MenuIcon::Globe},
        {"Cube", MenuIcon::Cube},
        {"Check", MenuIcon::Check},
        {"Rotate", MenuIcon::Rotate},
        {"RotateSteps", MenuIcon::RotateSteps},
        {"NoSignal", MenuIcon::NoSignal},
        {"Coin", MenuIcon::Coin},
        {"Person", MenuIcon::Person},
        {"Restart", MenuIcon::Restart},
        {"Pause", MenuIcon::Pause},
        {"Eject", MenuIcon::Eject},
    };
    // The match is exact, case included, since templates pass these names as plain text.
    for (const auto& [n, icon] : kNames) {
        if (name == n) return icon;
    }
    return std::nullopt;
}

// Drops just the cache's own references, so sprites that something else still holds live on; the
// next request for one draws a new copy.
void MenuArt::Forget() {
    Cache().clear();
}

}  // namespace zorvane
