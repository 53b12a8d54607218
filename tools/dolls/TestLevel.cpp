#include "tools/dolls/TestLevel.h"

#include <cmath>
#include <string>
#include <vector>

#include "tools/dolls/Skeleton.h"

namespace dolls {

namespace {

using Json = nlohmann::ordered_json;

const char* kFill = "#d2d2d2";
const char* kTop = "#ffffff";
constexpr float kPixelsPerUnit = 24;
constexpr float kDepth = 4;

Json P(float x, float y) {
    return Json::array({x, y});
}

// A solid piece of ground: a convex outline in its own space, drawn and collided the same.
Json Piece(const std::string& name, Vec2 at, const std::vector<Vec2>& outline) {
    Json points = Json::array();
    for (Vec2 p : outline) points.push_back(P(p.x, p.y));
    Json shapes = Json::array();
    shapes.push_back({{"type", "polygon"}, {"points", points}, {"fill", kFill}});
    // The walkable edge is drawn as a white line (the first edge of each outline).
    shapes.push_back(
        {{"type", "line"}, {"points", Json::array({points[0], points[1]})}, {"width", 0.25}, {"color", kTop}});
    return {
        {"name", name},
        {"position", Json::array({at.x, at.y, 0})},
        {"components", Json::array({{{"type", "Ground"}},
                                    {{"type", "SpriteRenderer"},
                                     {"sprite", {{"pixelsPerUnit", kPixelsPerUnit}, {"shapes", shapes}}},
                                     {"sortingOrder", 0}},
                                    {{"type", "PolygonCollider"}, {"points", points}, {"depth", kDepth}}})}};
}

// An outline from the top-left corner of a box, clockwise (its top edge first).
std::vector<Vec2> Box(float width, float height) {
    return {{0, 0}, {width, 0}, {width, -height}, {0, -height}};
}

}  // namespace

Json MakeSlopeLevel() {
    Json children = Json::array();
    // The start: the doll stands at x = 0 on y = 0.
    children.push_back(Piece("start", {-14, 0}, Box(16, 6)));
    // A 30 degree slope 80 long, from (2, 0) down to (71.3, -40): a full push lands on it.
    const float angle = 30 * 3.14159265f / 180;
    const Vec2 end{2 + 80 * std::cos(angle), -80 * std::sin(angle)};
    children.push_back(Piece("slope", {2, 0}, {{0, 0}, {end.x - 2, end.y}, {end.x - 2, end.y - 4}, {0, -6}}));
    // Five stairs of 2 by 1.2 below it.
    for (int i = 0; i < 5; ++i) {
        const float x = end.x + 2.0f * static_cast<float>(i);
        const float top = end.y - 1.2f * static_cast<float>(i + 1);
        children.push_back(
            Piece("stair" + std::to_string(i), {x, top}, Box(2, 4 + 1.2f * static_cast<float>(i))));
    }
    // The floor and the walls.
    const float floorX = end.x + 10;
    const float floorTop = end.y - 7.2f;
    children.push_back(Piece("floor", {floorX, floorTop}, Box(60, 6)));
    children.push_back(Piece("wallRight", {floorX + 60, floorTop + 40}, Box(3, 46)));
    children.push_back(Piece("wallLeft", {-17, 30}, Box(3, 36)));
    return {{"children", children}};
}

}  // namespace dolls
