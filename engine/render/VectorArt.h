#pragma once
// Art described by simple shapes and turned into pixels when it loads: stick-figure bones,
// wheels, ramps and crates stay clean at any size a template asks for.
//
// A description (a sprite file "*.json" or an inline sprite in a template):
//   { "pixelsPerUnit": 100,            // texture pixels per world unit (default 100)
//     "pivot": [0.5, 0.5],             // optional, normalised; default: where (0, 0) of the shapes lies
//     "bounds": [xmin, ymin, xmax, ymax],  // optional, world units; default: the shapes' extent
//     "shapes": [
//       {"type": "circle",  "center": [0, 0], "radius": 0.5},
//       {"type": "rect",    "center": [0, 0], "size": [2, 1], "radius": 0.1, "rotation": 15},
//       {"type": "capsule", "from": [0, -0.5], "to": [0, 0.5], "radius": 0.1},
//       {"type": "line",    "points": [[0, 0], [1, 1]], "width": 0.05, "closed": false},
//       {"type": "polygon", "points": [[0, 0], [4, 0], [4, 1]]}
//     ] }
// Every shape takes "fill" (a colour or null; white when neither fill nor outline is given),
// "outline" (a colour) and "outlineWidth" (world units, drawn inside the shape's edge). A line's
// colour may also be given as "color". Shapes are painted in order, later ones on top.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"

namespace zv {

class Texture;

struct VectorShape {
    enum class Kind { Circle, Rect, Capsule, Line, Polygon };
    Kind kind = Kind::Circle;
    std::vector<Vector2> points;  // circle and rect: the centre; capsule: both ends
    Vector2 size{1, 1};           // rect
    float radius = 0.5f;          // circle, capsule, rect corners
    float width = 0.05f;          // line
    float rotation = 0.0f;        // rect, degrees
    bool closed = false;          // line
    std::optional<Color> fill;
    std::optional<Color> outline;
    float outlineWidth = 0.0f;

    // Negative inside, in world units.
    float SignedDistance(Vector2 p) const;
    Rect Bounds() const;
};

class VectorArt {
  public:
    // nullopt with `error` set when the description is malformed.
    static std::optional<VectorArt> Parse(const Json& description, std::string* error = nullptr);

    std::vector<VectorShape> shapes;
    float pixelsPerUnit = 100.0f;
    std::optional<Vector2> pivot;
    std::optional<Rect> bounds;

    // The world rectangle the picture covers (before the one-pixel margin).
    Rect Extent() const;
    // The pixels, with a transparent one-pixel margin; `pivot` receives the normalised pivot.
    std::shared_ptr<Texture> Rasterise(Vector2* pivotOut) const;
};

}  // namespace zv
