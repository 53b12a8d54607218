/*
 * Builds icons from lists of JSON shapes and hands them to MenuArt to be drawn. Icon takes the
 * shape list from Design, scales it in place from the 100-unit design to the requested size, and
 * passes it on under a name of its own. The coin bypasses this path and comes from MenuArt's own
 * icons. The small helpers before Design keep the JSON keys uniform, which Scale relies on to find
 * the numbers it must multiply. Nothing is kept here between calls.
 */
#include "game/ui/ImpactArt.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FieldTraits.h"
#include "game/ui/MenuArt.h"

namespace zorvane {

using namespace zv;

namespace {

// Shapes are drawn in a 100 x 100 design and scaled to the picture's size.
using Pts = std::vector<std::pair<float, float>>;

// The common dark edge: the default outline of polygons and the fixed one of capsules and boxes.
const char* kInk = "#1b2237";

Json Pt(float x, float y) {
    return Json::array({x, y});
}
Json Points(const Pts& pts) {
    Json out = Json::array();
    for (const auto& [x, y] : pts) out.push_back(Pt(x, y));
    return out;
}
// The outline keys are left out when there is no outline, so readers of a circle must test for
// them; Scale does.
Json Circle(float x, float y, float r, const char* fill, const char* outline = nullptr, float ow = 0) {
    Json c{
        {"type", "circle"}, {"center", Pt(x, y)}, {"radius", r}, {"fill", fill ? Json(fill) : Json(nullptr)}};
    if (outline) {
        c["outline"] = outline;
        c["outlineWidth"] = ow;
    }
    return c;
}
// A null pointer cannot become a JSON string, so no fill is written as JSON null.
Json Colour(const char* c) {
    return c ? Json(c) : Json(nullptr);
}
Json Poly(const Pts& pts, const char* fill, const char* outline = kInk, float ow = 4) {
    return {{"type", "polygon"},
            {"points", Points(pts)},
            {"fill", Colour(fill)},
            {"outline", outline},
            {"outlineWidth", ow}};
}
Json Line(const Pts& pts, float width, const char* color) {
    return {{"type", "line"}, {"points", Points(pts)}, {"width", width}, {"color", color}};
}
Json Capsule(float x0, float y0, float x1, float y1, float r, const char* fill) {
    return {{"type", "capsule"}, {"from", Pt(x0, y0)}, {"to", Pt(x1, y1)}, {"radius", r},
            {"fill", fill},      {"outline", kInk},    {"outlineWidth", 4}};
}
Json Box(float x, float y, float w, float h, float radius, const char* fill, float rotation = 0) {
    return {{"type", "rect"},       {"center", Pt(x, y)},   {"size", Pt(w, h)}, {"radius", radius},
            {"rotation", rotation}, {"fill", Colour(fill)}, {"outline", kInk},  {"outlineWidth", 4}};
}

// Angles are in degrees, counted from the positive x axis. The result has steps + 1 points with
// both ends included: 20 to 160 in 10 steps gives 11 points 14 degrees apart, starting near (27.3,
// 9.9) for radius 29. steps must be above zero, or the division yields no usable angle.
Pts Arc(float cx, float cy, float r, float from, float to, int steps) {
    Pts pts;
    for (int i = 0; i <= steps; ++i) {
        const float a =
            (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * 3.14159265f / 180;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return pts;
}

// Coordinates run from the centre, with y upward, and stay within about 50 units on either side.
// The order of the list matters, because later shapes are painted over earlier ones.
Json Design(ImpactIcon icon) {
    Json s = Json::array();
    switch (icon) {
        case ImpactIcon::Thunder:
            s.push_back(
                Poly({{-4, 47}, {-28, -2}, {-5, -2}, {-16, -47}, {28, 12}, {5, 12}, {18, 47}}, "#ffd23f"));
            break;
        case ImpactIcon::Coin:
            break;  // the menus' coin
        case ImpactIcon::BlackHole:
            s.push_back(Circle(0, 0, 46, "#8b5ce5"));
            s.push_back(Circle(0, 0, 35, "#4a2596"));
            // The arcs are 5 wide at radius 29, so they cover 26.5 to 31.5 and sit between the
            // core (20) and the inner disc (35), with gaps at left and right.
            s.push_back(Line(Arc(0, 0, 29, 20, 160, 10), 5, "#c9b2ff"));
            s.push_back(Line(Arc(0, 0, 29, 200, 340, 10), 5, "#c9b2ff"));
            s.push_back(Circle(0, 0, 20, "#0b0614", kInk, 3));
            break;
        case ImpactIcon::Missile:
            // The flame comes first so that the body hides its root. An outline in the fill colour
            // with zero width keeps the ink edge off it.
            s.push_back(Poly({{-22, -8}, {-46, -46}, {-8, -22}}, "#ff8c2e", "#ff8c2e", 0));
            s.push_back(Poly({{-16, 0}, {-40, 4}, {-28, -16}}, "#d0402e"));
            s.push_back(Poly({{0, -16}, {4, -40}, {-16, -28}}, "#d0402e"));
            s.push_back(Capsule(-22, -22, 12, 12, 16, "#d5d9df"));
            s.push_back(Poly({{0, 24}, {44, 44}, {24, 0}}, "#d0402e"));
            s.push_back(Circle(-4, -4, 6, "#5aa0ff", kInk, 3));
            break;
        case ImpactIcon::Bomb:
            s.push_back(Line({{10, 22}, {22, 36}, {34, 38}}, 6, "#8c6a3c"));
            s.push_back(Poly({{38, 48},
                              {41, 41},
                              {48, 40},
                              {42, 35},
                              {44, 28},
                              {37, 32},
                              {30, 28},
                              {32, 35},
                              {27, 40},
                              {34, 41}},
                             "#ffd23f", "#ff8c2e", 2));
            // The neck's centre lies about 29 units from the body's centre, inside its radius of
            // 34, so the body drawn next covers its lower part.
            s.push_back(Box(6, 18, 18, 12, 3, "#5b5b63", -40));
            s.push_back(Circle(-6, -8, 34, "#2b2b30", kInk, 4));
            s.push_back(Circle(-18, 4, 8, "#6a6a74"));
            break;
        case ImpactIcon::Doll:
            s.push_back(Circle(0, 30, 13, "#ffffff", kInk, 4));
            // The strokes share their joints: the torso starts at 17, where the head ends (30 -
            // 13), and stops at (0, -14), where the legs meet.
            s.push_back(Line({{0, 17}, {0, -14}}, 9, "#ffffff"));
            s.push_back(Line({{-24, 2}, {0, 10}, {24, 2}}, 8, "#ffffff"));
            s.push_back(Line({{-18, -42}, {0, -14}, {18, -42}}, 8, "#ffffff"));
            break;
        case ImpactIcon::Vehicle:
            s.push_back(
                Poly({{-44, -14}, {-44, 6}, {-22, 8}, {-10, 26}, {20, 26}, {32, 8}, {44, 4}, {44, -14}},
                     "#ff7b30"));
            s.push_back(Poly({{-6, 20}, {-16, 8}, {2, 8}, {2, 20}}, "#bfe3ff", kInk, 3));
            s.push_back(Poly({{8, 20}, {8, 8}, {26, 8}, {18, 20}}, "#bfe3ff", kInk, 3));
            s.push_back(Circle(-24, -16, 12, "#2b2b30", kInk, 3));
            s.push_back(Circle(24, -16, 12, "#2b2b30", kInk, 3));
            s.push_back(Circle(-24, -16, 5, "#c9ccd3"));
            s.push_back(Circle(24, -16, 5, "#c9ccd3"));
            break;
        case ImpactIcon::Prop:
            s.push_back(Box(0, 0, 76, 76, 6, "#c98a4b"));
            s.push_back(Line({{-30, -30}, {30, 30}}, 8, "#8c5a2b"));
            s.push_back(Line({{-30, 30}, {30, -30}}, 8, "#8c5a2b"));
            // The same box again without a fill, which puts the crate's outline back on top of the
            // planks.
            s.push_back(Box(0, 0, 76, 76, 6, nullptr));
            break;
        case ImpactIcon::Hand:
            // The pairs are a finger's x and the height of its tip. The fingers start at y = -2,
            // below the palm's upper edge at 2, so the palm drawn last hides their lower ends.
            for (const auto& [x, top] :
                 {std::pair{-20.0f, 30.0f}, {-7.0f, 40.0f}, {6.0f, 38.0f}, {19.0f, 28.0f}})
                s.push_back(Capsule(x, -2, x, top, 6.5f, "#ffffff"));
            s.push_back(Capsule(-30, -24, -42, 6, 6.5f, "#ffffff"));
            s.push_back(Box(-1, -18, 50, 40, 14, "#ffffff"));
            break;
    }
    return s;
}

// Scales a design shape to the picture's size.
void Scale(Json& shape, float k) {
    // A shape holds just some of these keys, so they are tested first; indexing a missing key
    // would add it. Rotation is an angle and stays as it is. At size 64, k is 0.64: the point (18,
    // 47) becomes (11.52, 30.08) and an outline of 4 becomes 2.56.
    for (const char* key : {"center", "from", "to", "size"}) {
        if (shape.contains(key))
            shape[key] = Pt(shape[key][0].get<float>() * k, shape[key][1].get<float>() * k);
    }
    if (shape.contains("points")) {
        for (Json& p : shape["points"]) p = Pt(p[0].get<float>() * k, p[1].get<float>() * k);
    }
    for (const char* key : {"radius", "width", "outlineWidth"}) {
        if (shape.contains(key)) shape[key] = shape[key].get<float>() * k;
    }
}

// Completes the picture's name, such as "impact-blackhole"; the names must stay distinct so that
// two icons do not share one.
const char* Name(ImpactIcon icon) {
    switch (icon) {
        case ImpactIcon::Thunder:
            return "thunder";
        case ImpactIcon::Coin:
            return "coin";
        case ImpactIcon::BlackHole:
            return "blackhole";
        case ImpactIcon::Missile:
            return "missile";
        case ImpactIcon::Bomb:
            return "bomb";
        case ImpactIcon::Doll:
            return "doll";
        case ImpactIcon::Vehicle:
            return "vehicle";
        case ImpactIcon::Prop:
            return "prop";
        case ImpactIcon::Hand:
            return "hand";
    }
    return "";
}

}  // namespace

std::shared_ptr<Sprite> ImpactArt::Icon(ImpactIcon icon, float size) {
    // Must come before Design, which returns an empty list for the coin.
    if (icon == ImpactIcon::Coin) return MenuArt::Icon(MenuIcon::Coin, size);
    Json shapes = Design(icon);
    const float k = size / 100.0f;
    for (Json& shape : shapes) Scale(shape, k);
    return MenuArt::Shapes(std::string("impact-") + Name(icon), shapes, size, size);
}

ImpactIcon ImpactArt::OutcomeIcon(int outcome) {
    switch (outcome) {
        case 0:
            return ImpactIcon::Thunder;
        case 1:
            return ImpactIcon::Coin;
        case 2:
            return ImpactIcon::BlackHole;
        case 3:
            return ImpactIcon::Missile;
        // Takes outcome 4 and also numbers outside 0 to 4, so a bomb stands in for an unknown
        // outcome.
        default:
            return ImpactIcon::Bomb;
    }
}

}  // namespace zorvane
