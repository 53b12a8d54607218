/*
 * Turns JSON descriptions of simple shapes into antialiased textures. The reading helpers throw on
 * malformed input and Parse catches that in one place, so a parsed picture has shapes with enough
 * points, sizes that are not negative and an extent with area; the geometry code relies on this
 * without checking again. Rasterise settles the picture's size and pivot at once but leaves the
 * painting to a deferred texture. The painter asks each shape for its signed distance at texel
 * centres and turns that distance into coverage, using the shape's bounds to limit the texels
 * visited.
 */
#include "engine/render/VectorArt.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Mathf.h"
#include "engine/render/Texture.h"

namespace zv {

namespace {

// Longest side in pixels before the margin; Rasterise adds two, so a texture side can reach 4098.
constexpr int kMaxSide = 4096;

// Projects p onto the line and clamps the position to the segment's ends. From (0, 0) to (4, 0)
// with p at (6, 0), t is 24 / 16, clamped to 1, and the distance is 2. When both ends coincide, t
// is 0 and the distance to that point results.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    const float t = len2 > 0 ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.0f;
    return (p - (a + ab * t)).Magnitude();
}

Vector2 ReadPoint(const Json& j, const char* what) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) {
        throw FieldError(std::string("expected a point [x, y] for ") + what);
    }
    return {j[0].get<float>(), j[1].get<float>()};
}

// Only a missing key gives the fallback; a key that is present with null or text is an error.
float ReadNumber(const Json& shape, const char* key, float fallback) {
    auto it = shape.find(key);
    if (it == shape.end()) return fallback;
    if (!it->is_number()) throw FieldError(std::string("expected a number for ") + key);
    return it->get<float>();
}

// Missing and null both give nullopt, so a caller that must tell them apart has to test for the
// key itself.
std::optional<Color> ReadColor(const Json& shape, const char* key) {
    auto it = shape.find(key);
    if (it == shape.end() || it->is_null()) return std::nullopt;
    if (it->is_string()) {
        auto c = Color::Parse(it->get<std::string>());
        if (!c) throw FieldError("not a colour: " + it->get<std::string>());
        return c;
    }
    if (it->is_array() && it->size() >= 3) {
        for (const Json& e : *it) {
            if (!e.is_number()) throw FieldError(std::string("not a colour for ") + key);
        }
        return Color{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                     it->size() > 3 ? (*it)[3].get<float>() : 1.0f};
    }
    throw FieldError(std::string("not a colour for ") + key);
}

VectorShape ParseShape(const Json& j) {
    if (!j.is_object()) throw FieldError("a shape must be an object");
    VectorShape s;
    const std::string type = j.value("type", std::string());
    auto points = [&](size_t minimum) {
        auto it = j.find("points");
        if (it == j.end() || !it->is_array() || it->size() < minimum) {
            throw FieldError(type + " needs at least " + std::to_string(minimum) + " points");
        }
        for (const Json& p : *it) s.points.push_back(ReadPoint(p, "points"));
    };
    auto centre = [&] { s.points = {j.contains("center") ? ReadPoint(j["center"], "center") : Vector2{}}; };
    if (type == "circle") {
        s.kind = VectorShape::Kind::Circle;
        centre();
        s.radius = ReadNumber(j, "radius", 0.5f);
    } else if (type == "rect") {
        s.kind = VectorShape::Kind::Rect;
        centre();
        s.size = j.contains("size") ? ReadPoint(j["size"], "size") : Vector2{1, 1};
        s.radius = ReadNumber(j, "radius", 0.0f);
        s.rotation = ReadNumber(j, "rotation", 0.0f);
    } else if (type == "capsule") {
        s.kind = VectorShape::Kind::Capsule;
        if (!j.contains("from") || !j.contains("to")) throw FieldError("capsule needs from and to");
        s.points = {ReadPoint(j["from"], "from"), ReadPoint(j["to"], "to")};
        s.radius = ReadNumber(j, "radius", 0.1f);
    } else if (type == "line") {
        s.kind = VectorShape::Kind::Line;
        points(2);
        s.width = ReadNumber(j, "width", 0.05f);
        s.closed = j.value("closed", false);
    } else if (type == "polygon") {
        s.kind = VectorShape::Kind::Polygon;
        points(3);
    } else {
        throw FieldError("unknown shape type '" + type + "'");
    }
    // One test serves all the kinds, because fields a kind does not read keep their defaults,
    // which are not negative.
    if (s.radius < 0 || s.width < 0 || s.size.x < 0 || s.size.y < 0)
        throw FieldError(type + " with a negative size");
    s.fill = ReadColor(j, "fill");
    if (!s.fill) s.fill = ReadColor(j, "color");
    s.outline = ReadColor(j, "outline");
    s.outlineWidth = std::max(0.0f, ReadNumber(j, "outlineWidth", s.outline ? 0.05f : 0.0f));
    // White applies when the fill key is absent. An explicit "fill": null keeps the inside
    // transparent, even without an outline.
    if (!s.fill && !s.outline && !j.contains("fill")) s.fill = Color::White();
    return s;
}

}  // namespace

float VectorShape::SignedDistance(Vector2 p) const {
    switch (kind) {
        case Kind::Circle:
            return (p - points[0]).Magnitude() - radius;
        case Kind::Capsule:
            return SegmentDistance(p, points[0], points[1]) - radius;
        case Kind::Rect: {
            // The point is turned back by the rectangle's rotation, so the rest can treat the
            // sides as parallel to the axes.
            const float a = -rotation * Mathf::Deg2Rad;
            const Vector2 d = p - points[0];
            const Vector2 local{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
            // A corner radius cannot exceed half the shorter side: size 2 by 1 with radius 0.8
            // uses 0.5.
            const float r = std::min(radius, std::min(size.x, size.y) * 0.5f);
            // Measures against a box shrunk by r, which is subtracted again at the end to round
            // the corners. For size 2 by 1 and r = 0.1, local (1.2, 0) gives qx = 0.3 and qy =
            // -0.4, so the distance is 0.3 - 0.1 = 0.2. The centre gives -0.4 - 0.1 = -0.5.
            const float qx = std::fabs(local.x) - size.x * 0.5f + r;
            const float qy = std::fabs(local.y) - size.y * 0.5f + r;
            const float outside = Vector2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Magnitude();
            return outside + std::min(std::max(qx, qy), 0.0f) - r;
        }
        case Kind::Line: {
            float best = std::numeric_limits<float>::max();
            const size_t n = points.size();
            for (size_t i = 0; i + 1 < n; ++i)
                best = std::min(best, SegmentDistance(p, points[i], points[i + 1]));
            if (closed && n > 2) best = std::min(best, SegmentDistance(p, points[n - 1], points[0]));
            return best - width * 0.5f;
        }
        case Kind::Polygon: {
            float best = std::numeric_limits<float>::max();
            bool inside = false;
            const size_t n = points.size();
            // j trails i and starts at the last point, so the closing edge is included.
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                const Vector2 a = points[i], b = points[j];
                best = std::min(best, SegmentDistance(p, a, b));
                // Even-odd test with a ray towards larger x. Comparing both ends with the same
                // strict test counts a shared corner once and skips horizontal edges, so the
                // division cannot be by zero. In a square from (0, 0) to (2, 2), point (1, 1)
                // crosses just the edge at x = 2 and is inside.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
                    inside = !inside;
            }
            return inside ? -best : best;
        }
    }
    return 0.0f;
}

Rect VectorShape::Bounds() const {
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    // Starts inverted, so the first point added sets both corners.
    Vector2 hi{-lo.x, -lo.y};
    auto add = [&](Vector2 p, float grow) {
        lo = {std::min(lo.x, p.x - grow), std::min(lo.y, p.y - grow)};
        hi = {std::max(hi.x, p.x + grow), std::max(hi.y, p.y + grow)};
    };
    switch (kind) {
        case Kind::Circle:
            add(points[0], radius);
            break;
        case Kind::Capsule:
            for (auto p : points) add(p, radius);
            break;
        case Kind::Line:
            for (auto p : points) add(p, width * 0.5f);
            break;
        case Kind::Polygon:
            for (auto p : points) add(p, 0);
            break;
        case Kind::Rect: {
            // Positive here and negative in SignedDistance: this turns corners out into the world,
            // that turns a point back. Rounded corners are ignored, so the box may be slightly too
            // large but never cuts the shape.
            const float a = rotation * Mathf::Deg2Rad;
            const float hx = size.x * 0.5f, hy = size.y * 0.5f;
            for (auto [sx, sy] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
                const Vector2 c{sx * hx, sy * hy};
                add(points[0] +
                        Vector2{c.x * std::cos(a) - c.y * std::sin(a), c.x * std::sin(a) + c.y * std::cos(a)},
                    0);
            }
            break;
        }
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Errors from the JSON library are caught along with FieldError, so a value of the wrong type also
// ends as nullopt with a message.
std::optional<VectorArt> VectorArt::Parse(const Json& d, std::string* error) {
    try {
        if (!d.is_object()) throw FieldError("a vector sprite must be an object");
        VectorArt art;
        if (d.contains("pixelsPerUnit")) {
            art.pixelsPerUnit = ReadNumber(d, "pixelsPerUnit", 100.0f);
            if (!(art.pixelsPerUnit > 0.0f) || art.pixelsPerUnit > 10000.0f)
                throw FieldError("pixelsPerUnit out of range");
        }
        if (d.contains("pivot")) art.pivot = ReadPoint(d["pivot"], "pivot");
        if (d.contains("bounds")) {
            const Json& b = d["bounds"];
            if (!b.is_array() || b.size() != 4) throw FieldError("bounds must be [xmin, ymin, xmax, ymax]");
            for (const Json& e : b) {
                if (!e.is_number()) throw FieldError("bounds must be numbers");
            }
            const float x0 = b[0].get<float>(), y0 = b[1].get<float>(), x1 = b[2].get<float>(),
                        y1 = b[3].get<float>();
            // Comparisons written this way round also reject NaN. Corners become origin and size:
            // [-1, -1, 3, 1] is stored as {-1, -1, 4, 2}.
            if (!(x1 > x0) || !(y1 > y0)) throw FieldError("bounds have no area");
            art.bounds = Rect{x0, y0, x1 - x0, y1 - y0};
        }
        auto shapes = d.find("shapes");
        if (shapes == d.end() || !shapes->is_array() || shapes->empty()) throw FieldError("no shapes");
        for (const Json& s : *shapes) art.shapes.push_back(ParseShape(s));
        // Catches shapes that are valid alone but flat together, such as a single horizontal line
        // of width 0.
        const Rect e = art.Extent();
        if (!(e.width > 0) || !(e.height > 0)) throw FieldError("the shapes have no area");
        if (e.width * art.pixelsPerUnit > kMaxSide || e.height * art.pixelsPerUnit > kMaxSide) {
            throw FieldError("the picture would be larger than " + std::to_string(kMaxSide) + " pixels");
        }
        return art;
    } catch (const std::exception& ex) {
        if (error) *error = ex.what();
        return std::nullopt;
    }
}

// Explicit bounds win even when shapes reach past them; Rasterise then cuts off what lies outside.
// Without bounds there must be at least one shape, which Parse ensures.
Rect VectorArt::Extent() const {
    if (bounds) return *bounds;
    Rect r = shapes.front().Bounds();
    for (const VectorShape& s : shapes) {
        const Rect b = s.Bounds();
        const float x0 = std::min(r.x, b.x), y0 = std::min(r.y, b.y);
        const float x1 = std::max(r.XMax(), b.XMax()), y1 = std::max(r.YMax(), b.YMax());
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    return r;
}

// The painter keeps its own copy of the shapes and measurements, so the texture can still be
// painted after this object is gone.
std::shared_ptr<Texture> VectorArt::Rasterise(Vector2* pivotOut) const {
    const Rect e = Extent();
    const float ppu = pixelsPerUnit;
    const int w = std::max(1, static_cast<int>(std::ceil(e.width * ppu))) + 2;
    const int h = std::max(1, static_cast<int>(std::ceil(e.height * ppu))) + 2;
    const float left = e.x - 1.0f / ppu;
    // Measured up from the lower edge, so the bottom margin is exactly one pixel and any rounding
    // up of the height lands at the top. A 1 by 1 extent from (-0.5, -0.5) at 100 pixels per unit
    // gives 102 by 102 pixels, with left -0.51 and top 0.51.
    const float top = e.y + (h - 1) / ppu;  // world y of the top edge of the picture
    const float bottom = top - h / ppu;
    // The default pivot counts the margin and runs from the bottom left; in that example it is
    // 0.51 * 100 / 102 = 0.5.
    if (pivotOut) *pivotOut = pivot.value_or(Vector2{(0 - left) * ppu / w, (0 - bottom) * ppu / h});

    // The shapes are painted the first time the pixels are needed: many pictures of a template
    // are never drawn (a run without a window draws none).
    return Texture::Deferred(w, h, [shapes = shapes, ppu, w, h, left, top](std::vector<Color32>& out) {
        // Premultiplied colour, painted shape by shape.
        struct Premul {
            float r = 0, g = 0, b = 0, a = 0;
        };
        std::vector<Premul> buf(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (const VectorShape& s : shapes) {
            const Rect b = s.Bounds();
            // One spare texel on both sides leaves room for the soft edge; the clamp cuts shapes
            // at the picture's border. Rows count downwards, so the first row comes from the upper
            // bound.
            const int x0 = std::clamp(static_cast<int>(std::floor((b.x - left) * ppu)) - 1, 0, w - 1);
            const int x1 = std::clamp(static_cast<int>(std::ceil((b.XMax() - left) * ppu)) + 1, 0, w - 1);
            const int y0 = std::clamp(static_cast<int>(std::floor((top - b.YMax()) * ppu)) - 1, 0, h - 1);
            const int y1 = std::clamp(static_cast<int>(std::ceil((top - b.y) * ppu)) + 1, 0, h - 1);
            const Color fill = s.fill.value_or(Color::Clear());
            const Color edge = s.outline.value_or(fill);
            const float ow = s.outline ? s.outlineWidth : 0.0f;
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    const Vector2 p{left + (x + 0.5f) / ppu, top - (y + 0.5f) / ppu};
                    const float d = s.SignedDistance(p) * ppu;  // in pixels
                    // The edge fades over one pixel: d = -0.5 gives 1, d = 0 gives 0.5 and d = 0.5
                    // gives 0.
                    const float cover = Mathf::Clamp01(0.5f - d);
                    if (cover <= 0) continue;
                    // Share of fill against outline. With an outline of 5 pixels, d = -3 gives 0
                    // and is pure outline, while d = -8 gives 1 and is pure fill.
                    const float inner = ow > 0 ? Mathf::Clamp01(0.5f - (d + ow * ppu)) : 1.0f;
                    // Straight colours mixed in premultiplied form so a transparent fill inside an outline
                    // stays clean.
                    const float fa = fill.a * inner, ea = edge.a * (1 - inner);
                    const Premul src{(fill.r * fa + edge.r * ea) * cover, (fill.g * fa + edge.g * ea) * cover,
                                     (fill.b * fa + edge.b * ea) * cover, (fa + ea) * cover};
                    Premul& dst =
                        buf[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
                    // Later shapes go over earlier ones: alpha 0.5 over alpha 0.5 leaves 0.75.
                    const float k = 1 - src.a;
                    dst = {src.r + dst.r * k, src.g + dst.g * k, src.b + dst.b * k, src.a + dst.a * k};
                }
            }
        }
        for (size_t i = 0; i < buf.size(); ++i) {
            const Premul& p = buf[i];
            // Skipping avoids dividing by zero, and the texture handed in a buffer that is already
            // transparent. The others are divided by alpha, back to straight colour.
            if (p.a <= 0) continue;
            out[i] = Color{p.r / p.a, p.g / p.a, p.b / p.a, p.a}.ToColor32();
        }
    });
}

}  // namespace zv
