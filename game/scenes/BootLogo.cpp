/*
 * Describes the boot logo as a list of Json shapes and turns the finished list into a sprite in
 * one call. Letter adds the strokes of one character, with Stroke and Arc supplying the polylines,
 * and MakeBootLogo then appends the ramp, the rider and the speed lines in the accent colour. All
 * coordinates share one space with y pointing up: letters have their foot at y = 0 and their top
 * at y = 1. A shape that is moved or added must stay inside the bounds given at the end.
 */
#include "game/scenes/BootLogo.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/FieldTraits.h"
#include "engine/core/Mathf.h"
#include "engine/render/Sprite.h"

namespace zorvane {

using namespace zv;

namespace {

using Points = std::vector<std::pair<float, float>>;

constexpr const char* kLetters = "#f8f5ed";
constexpr const char* kAccent = "#ff7b30";
constexpr float kStroke = 0.2f;

Json Stroke(const Points& pts, float width = kStroke, const char* color = kLetters) {
    Json p = Json::array();
    for (auto [x, y] : pts) p.push_back(Json::array({x, y}));
    return {{"type", "line"}, {"points", p}, {"width", width}, {"color", color}};
}

// Angles are in degrees, counter-clockwise from the x axis, and from may be larger than to, which
// runs the arc clockwise. Both ends are included, so 12 steps give 13 points; steps must not be 0,
// as it is the divisor.
Points Arc(float cx, float cy, float r, float from, float to, int steps) {
    Points pts;
    for (int i = 0; i <= steps; ++i) {
        const float a =
            (from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)) * Mathf::Deg2Rad;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return pts;
}

void Letter(Json& shapes, char c, float x) {
    const float w = 0.72f;
    switch (c) {
        case 'Z':
            shapes.push_back(Stroke({{x, 1}, {x + w, 1}, {x, 0}, {x + w, 0}}));
            break;
        case 'O':
            // The rect is one stroke larger than the letter box, 0.92 by 1.2, because the line
            // letters also reach half a stroke beyond their points on each side. A radius of half
            // the width, 0.46, makes the top and bottom full half circles.
            shapes.push_back({{"type", "rect"},
                              {"center", Json::array({x + w / 2, 0.5f})},
                              {"size", Json::array({w + kStroke, 1 + kStroke})},
                              {"radius", (w + kStroke) / 2},
                              {"fill", nullptr},
                              {"outline", kLetters},
                              {"outlineWidth", kStroke}});
            break;
        case 'R': {
            // The bowl is one continuous line: up the stem, along the top, round a half circle
            // from (x + 0.42, 1) to (x + 0.42, 0.5), and back to the stem. The leg is a separate
            // stroke because a polyline cannot branch.
            Points bowl{{x, 0}, {x, 1}, {x + 0.42f, 1}};
            for (auto p : Arc(x + 0.42f, 0.75f, 0.25f, 90, -90, 12)) bowl.push_back(p);
            bowl.emplace_back(x, 0.5f);
            shapes.push_back(Stroke(bowl));
            shapes.push_back(Stroke({{x + 0.32f, 0.5f}, {x + w, 0}}));
            break;
        }
        case 'V':
            shapes.push_back(Stroke({{x, 1}, {x + w / 2, 0}, {x + w, 1}}));
            break;
        case 'A':
            shapes.push_back(Stroke({{x, 0}, {x + w / 2, 1}, {x + w, 0}}));
            shapes.push_back(Stroke({{x + 0.17f, 0.36f}, {x + w - 0.17f, 0.36f}}));
            break;
        case 'N':
            shapes.push_back(Stroke({{x, 0}, {x, 1}, {x + w, 0}, {x + w, 1}}));
            break;
        case 'E':
            shapes.push_back(Stroke({{x + w - 0.04f, 1}, {x, 1}, {x, 0}, {x + w - 0.04f, 0}}));
            shapes.push_back(Stroke({{x, 0.5f}, {x + w - 0.2f, 0.5f}}));
            break;
        // A character without a case adds no shape, but still takes up its place, since the caller
        // spaces letters by index.
        default:
            break;
    }
}

}  // namespace

std::shared_ptr<Sprite> MakeBootLogo(float pixelsPerUnit) {
    Json shapes = Json::array();
    const char* word = "ZORVANE";
    // Letters are 0.72 wide and start 1 apart, so the seven of them run from -3.4 to -3.4 + 6 +
    // 0.72 = 3.32.
    const float advance = 1.0f;
    const float left = -3.4f;
    for (int i = 0; word[i]; ++i) Letter(shapes, word[i], left + advance * static_cast<float>(i));
    // The ramp under the name, rising at its end, and the rider flying off it.
    shapes.push_back(Stroke({{-3.6f, -0.42f}, {2.7f, -0.42f}, {3.35f, -0.1f}}, 0.12f, kAccent));
    // The rider's hip is near this point and each part is given relative to it, so changing the
    // pair moves the whole figure with its speed lines.
    const float fx = 4.05f, fy = 0.72f;
    shapes.push_back({{"type", "circle"},
                      {"center", Json::array({fx + 0.18f, fy + 0.42f})},
                      {"radius", 0.15f},
                      {"fill", kAccent}});
    shapes.push_back(Stroke({{fx + 0.1f, fy + 0.22f}, {fx - 0.12f, fy - 0.18f}}, 0.12f, kAccent));
    shapes.push_back(
        Stroke({{fx - 0.3f, fy + 0.36f}, {fx + 0.02f, fy + 0.08f}, {fx + 0.44f, fy + 0.2f}}, 0.1f, kAccent));
    shapes.push_back(
        Stroke({{fx - 0.12f, fy - 0.18f}, {fx - 0.5f, fy - 0.12f}, {fx - 0.62f, fy - 0.42f}}, 0.1f, kAccent));
    shapes.push_back(
        Stroke({{fx - 0.12f, fy - 0.18f}, {fx + 0.12f, fy - 0.5f}, {fx + 0.4f, fy - 0.52f}}, 0.1f, kAccent));
    // Speed lines behind the rider.
    shapes.push_back(Stroke({{fx - 1.05f, fy + 0.18f}, {fx - 0.7f, fy + 0.18f}}, 0.05f, kAccent));
    shapes.push_back(Stroke({{fx - 1.2f, fy - 0.02f}, {fx - 0.8f, fy - 0.02f}}, 0.05f, kAccent));

    Json d;
    d["shapes"] = shapes;
    d["pixelsPerUnit"] = pixelsPerUnit;
    d["pivot"] = Json::array({0.5f, 0.5f});
    // Left, bottom, right, top. The head reaches 0.72 + 0.42 + 0.15 = 1.29 and the ramp's lower
    // edge -0.48, so both fit with a small margin.
    d["bounds"] = Json::array({-3.75f, -0.6f, 4.75f, 1.4f});
    return Sprite::FromDescription(d, "boot logo");
}

}  // namespace zorvane
