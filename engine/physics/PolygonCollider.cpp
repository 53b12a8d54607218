/*
 * Gives a convex outline in the xy plane, drawn out along z into a prism, its collision shape,
 * mass properties and exact query answers. The points are stored as given; the shape methods go
 * through Outline, which scales them, takes their convex hull and moves it so that its centroid is
 * the origin. ShapeOrigin returns that centroid, which is where the local frame of the other
 * methods sits. Outline keeps one result, for the last scale used, so a change to the points must
 * invalidate it. The outline runs counter-clockwise, and the inside tests, inward and outward
 * normals and signed areas depend on that.
 */
#include "engine/physics/PolygonCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace zv {

ZV_REGISTER(PolygonCollider) {
    t.Property("points", &PolygonCollider::Points, &PolygonCollider::SetPoints)
        .Property("depth", &PolygonCollider::Depth, &PolygonCollider::SetDepth);
}

namespace {

// Positive when b lies counter-clockwise of a: (1,0) and (0,1) give 1. Its size is twice the area
// of the triangle the two vectors span.
float Cross(const Vector2& a, const Vector2& b) {
    return a.x * b.y - a.y * b.x;
}
float Dot2(const Vector2& a, const Vector2& b) {
    return a.x * b.x + a.y * b.y;
}

// Counter-clockwise convex hull (monotone chain), collinear points dropped.
std::vector<Vector2> Hull(std::vector<Vector2> p) {
    std::sort(p.begin(), p.end(),
              [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end(),
                        [](const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }),
            p.end());
    // Too few points come back as they are, so callers must check the size before treating the
    // result as an area.
    if (p.size() < 3) return p;
    std::vector<Vector2> h(2 * p.size());
    size_t k = 0;
    // The lower chain, left to right. A point is dropped when the turn at it is not strictly to
    // the left, which also removes points on a straight edge.
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 1] - h[k - 2], p[i] - h[k - 2]) <= 0) --k;
        h[k++] = p[i];
    }
    // The upper chain, right to left. The limit t stops it from removing points of the finished
    // lower chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 1] - h[k - 2], p[i - 1] - h[k - 2]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    // The upper chain ends on the starting point again, so that last entry goes. Points that all
    // lie on one line leave two.
    h.resize(k - 1);
    return h;
}

// Signed area, positive for a counter-clockwise outline. The unit square around the origin has
// four cross products of 0.5, which add up to 2 and give an area of 1.
float Area(const std::vector<Vector2>& v) {
    float a = 0;
    for (size_t i = 0; i < v.size(); ++i) a += Cross(v[i], v[(i + 1) % v.size()]);
    return a * 0.5f;
}

// The clamp keeps the result between the ends: for a (0,0), b (4,0) and p (5,3), t is 20/16,
// clamped to 1, giving (4,0). If both ends coincide, t is 0, which avoids dividing by zero.
Vector2 ClosestOnSegment(const Vector2& p, const Vector2& a, const Vector2& b) {
    const Vector2 e = b - a;
    const float len2 = Dot2(e, e);
    const float t = len2 > 0 ? Mathf::Clamp01(Dot2(p - a, e) / len2) : 0.0f;
    return a + e * t;
}

}  // namespace

PolygonCollider::PolygonCollider() : _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}} {}

void PolygonCollider::SetPoints(std::vector<Vector2> points) {
    // The hull here serves just the warnings; the points are stored unchanged even if they enclose
    // nothing, and Outline deals with that. Repeated points are removed before the counts are
    // compared, so they do not set off the second warning, but a point in the middle of a straight
    // edge does.
    const std::vector<Vector2> hull = Hull(points);
    std::vector<Vector2> distinct = points;
    std::sort(distinct.begin(), distinct.end(),
              [](const Vector2& a, const Vector2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    distinct.erase(std::unique(distinct.begin(), distinct.end(),
                               [](const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }),
                   distinct.end());
    if (hull.size() < 3) {
        Log::Warning("PolygonCollider on '" + Name() + "' needs at least three points that enclose an area");
    } else if (hull.size() != distinct.size()) {
        Log::Warning("PolygonCollider on '" + Name() +
                     "': the points are not a convex outline; their convex hull is used");
    }
    _points = std::move(points);
    // Outline compares only the scale, so without this it would go on returning the outline of the
    // old points.
    _outlineValid = false;
    MarkShapeDirty();
}

// The cached outline does not depend on the depth and stays valid; only the collision shape has to
// be made again.
void PolygonCollider::SetDepth(float depth) {
    if (_depth == depth) return;
    _depth = depth;
    MarkShapeDirty();
}

// Returns a reference to the single cached outline, so a later call with another scale, or
// SetPoints, changes it under whoever still holds it. The centroid is in scaled units, measured
// before the outline is moved.
const std::vector<Vector2>& PolygonCollider::Outline(const Vector3& scale, Vector2& centroid) const {
    // Asked for in every swept test and ray cast against the collider: made once per shape.
    if (_outlineValid && _outlineScale == scale) {
        centroid = _outlineCentroid;
        return _outline;
    }
    std::vector<Vector2>& outline = _outline;
    std::vector<Vector2> scaled;
    scaled.reserve(_points.size());
    // Scaling comes before the hull because a negative scale on one axis mirrors the points and
    // would reverse their direction; Hull then puts them counter-clockwise again.
    for (const Vector2& p : _points) scaled.push_back({p.x * scale.x, p.y * scale.y});
    outline = Hull(scaled);
    // Catches too few points, points on a line and a scale near zero. The centroid below and the
    // inertia divide by the area, so it must not vanish.
    if (outline.size() < 3 || Area(outline) < 1e-10f) {
        // Nothing to stand on: a tiny square keeps the body well defined.
        Vector2 c;
        for (const Vector2& p : scaled) c += p;
        if (!scaled.empty()) c = c / static_cast<float>(scaled.size());
        const float h = 0.005f;
        outline = {{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}};
    }
    const float area = Area(outline);
    Vector2 c;
    // Weights each edge by its cross product. For the square from (0,0) to (2,2) the sum is
    // (24,24) and the area 4, so dividing by 6 * 4 gives (1,1).
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2& a = outline[i];
        const Vector2& b = outline[(i + 1) % outline.size()];
        c += (a + b) * Cross(a, b);
    }
    centroid = c / (6.0f * area);
    for (Vector2& p : outline) p -= centroid;
    _outlineCentroid = centroid;
    _outlineScale = scale;
    _outlineValid = true;
    return _outline;
}

namespace {
// The absolute value lets depth or scale be negative: depth 2 at scale -3 gives 3. The floor keeps
// a depth of 0 from making a flat shape with no volume.
float HalfDepth(float depth, const Vector3& scale) {
    return std::max(std::fabs(depth * scale.z) * 0.5f, 1e-4f);
}
}  // namespace

std::unique_ptr<btCollisionShape> PolygonCollider::CreateShape(const Vector3& scale) const {
    Vector2 centroid;
    const std::vector<Vector2>& outline = Outline(scale, centroid);
    const float hd = HalfDepth(_depth, scale);
    // Bullet rounds a hull by its margin outside the points: draw the points in by as much.
    const float margin = std::min({0.04f, 0.25f * InnerRadius(scale), 0.25f * hd});
    auto shape = std::make_unique<btConvexHullShape>();
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2& prev = outline[(i + n - 1) % n];
        const Vector2& v = outline[i];
        const Vector2& next = outline[(i + 1) % n];
        // Hull leaves no repeated neighbours, so the edge lengths divided by here are not zero.
        const Vector2 e1 = (v - prev) / std::sqrt(Dot2(v - prev, v - prev));
        const Vector2 e2 = (next - v) / std::sqrt(Dot2(next - v, next - v));
        const Vector2 n1{-e1.y, e1.x}, n2{-e2.y, e2.x};
        // Dividing by 1 + n1·n2 moves the corner by exactly the margin from both of its edges. On
        // the unit square with margin 0.04, the corner (0.5,-0.5) has inward normals (0,1) and
        // (-1,0), so k is 1 and the point becomes (0.46,-0.46). The lower limit of 0.1 keeps a
        // needle-sharp corner from being thrown far across the shape.
        const float k = std::max(1.0f + Dot2(n1, n2), 0.1f);
        const Vector2 inner = v + (n1 + n2) * (margin / k);
        // The margin is at most a quarter of the half depth, so the two ends cannot cross. Passing
        // false puts off the box update until the points are in.
        shape->addPoint(btVector3(inner.x, inner.y, -(hd - margin)), false);
        shape->addPoint(btVector3(inner.x, inner.y, hd - margin), false);
    }
    shape->recalcLocalAabb();
    shape->setMargin(margin);
    return shape;
}

float PolygonCollider::Volume(const Vector3& scale) const {
    Vector2 centroid;
    const std::vector<Vector2>& outline = Outline(scale, centroid);
    return Area(outline) * 2.0f * HalfDepth(_depth, scale);
}

Vector3 PolygonCollider::ShapeOrigin(const Vector3& scale) const {
    Vector2 centroid;
    Outline(scale, centroid);
    return {centroid.x, centroid.y, 0};
}

// The cross-section is the same at every z, so the xy part and the z part are solved separately.
// For a unit cube, (2,0,3) gives (0.5,0,0.5), and a point inside comes back unchanged.
Vector3 PolygonCollider::LocalClosestPoint(const Vector3& p, const Vector3& scale) const {
    Vector2 centroid;
    const std::vector<Vector2>& outline = Outline(scale, centroid);
    const float hd = HalfDepth(_depth, scale);
    const Vector2 q{p.x, p.y};
    bool inside = true;
    for (size_t i = 0; i < outline.size(); ++i) {
        // The inside is to the left of each edge. A point exactly on an edge gives 0 and counts as
        // inside.
        if (Cross(outline[(i + 1) % outline.size()] - outline[i], q - outline[i]) < 0) {
            inside = false;
            break;
        }
    }
    Vector2 best = q;
    if (!inside) {
        float bestD = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < outline.size(); ++i) {
            const Vector2 c = ClosestOnSegment(q, outline[i], outline[(i + 1) % outline.size()]);
            const float d = Dot2(q - c, q - c);
            if (d < bestD) {
                bestD = d;
                best = c;
            }
        }
    }
    return {best.x, best.y, Mathf::Clamp(p.z, -hd, hd)};
}

// Half extents measured from the centroid, taking the larger side on each axis, so a lopsided
// outline gets a box with some spare room. The corners suffice because the shape is convex.
Vector3 PolygonCollider::RotatedExtents(const Quaternion& rotation, const Vector3& scale) const {
    Vector2 centroid;
    const std::vector<Vector2>& outline = Outline(scale, centroid);
    const float hd = HalfDepth(_depth, scale);
    Vector3 e;
    for (const Vector2& v : outline) {
        for (float z : {-hd, hd}) {
            const Vector3 r = rotation * Vector3{v.x, v.y, z};
            e = Vector3::Max(e, {std::fabs(r.x), std::fabs(r.y), std::fabs(r.z)});
        }
    }
    return e;
}

// Cuts the ray by one face plane after another, keeping the stretch from enter to exit that is
// inside them so far; an empty stretch is a miss. The direction must have length 1 for distance to
// be a length. For a unit cube, a ray from (-2,0,0) along +x with inflate 0.1 enters at 1.4 and
// would leave at 2.6, so the distance is 1.4.
bool PolygonCollider::LocalRaycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                   const Vector3& scale, float inflate, float& distance,
                                   Vector3& normal) const {
    Vector2 centroid;
    const std::vector<Vector2>& outline = Outline(scale, centroid);
    const float hd = HalfDepth(_depth, scale) + inflate;
    float enter = 0, exit = maxDistance;
    bool entered = false;
    Vector3 n;
    auto clip = [&](const Vector3& planeNormal, float offset) {
        // Inside where dot(planeNormal, x) <= offset.
        const float num = Vector3::Dot(planeNormal, origin) - offset;
        const float den = Vector3::Dot(planeNormal, direction);
        // A ray parallel to the plane never crosses it, so it is on the inner side all along or
        // misses the shape.
        if (std::fabs(den) < 1e-12f) return num <= 0;
        const float t = -num / den;
        if (den < 0) {
            // The latest entry counts, as the ray is inside the prism only once it has passed the
            // last plane facing it.
            if (t > enter) {
                enter = t;
                n = planeNormal;
                entered = true;
            }
        } else {
            exit = std::min(exit, t);
        }
        return enter <= exit;
    };
    if (!clip({0, 0, 1}, hd) || !clip({0, 0, -1}, hd)) return false;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2& a = outline[i];
        const Vector2 e = outline[(i + 1) % outline.size()] - a;
        // For a counter-clockwise outline, the edge turned to the right points outwards: a bottom
        // edge (1,0) gives (0,-1).
        const Vector3 out = Vector3{e.y, -e.x, 0}.Normalized();
        if (!clip(out, Vector3::Dot(out, {a.x, a.y, 0}) + inflate)) return false;
    }
    if (!entered) return false;  // the ray starts inside
    distance = enter;
    normal = n;
    return true;
}

// Inertia about the centroid, which works without an offset because Outline has already moved the
// origin there. A unit cube of mass 12 has ix and iy of 1/12, and each of the three results is 2.
Vector3 PolygonCollider::LocalInertia(float mass, const Vector3& scale) const {
    Vector2 centroid;
    const std::vector<Vector2>& outline = Outline(scale, centroid);
    const float hd = HalfDepth(_depth, scale);
    float ix = 0, iy = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2& a = outline[i];
        const Vector2& b = outline[(i + 1) % outline.size()];
        const float c = Cross(a, b);
        ix += c * (a.y * a.y + a.y * b.y + b.y * b.y);
        iy += c * (a.x * a.x + a.x * b.x + b.x * b.x);
    }
    ix /= 12.0f;
    iy /= 12.0f;
    const float area = Area(outline);
    const float perArea = mass / area;
    const float depth2 = 4.0f * hd * hd;
    // The moment about z is the sum of the two in-plane ones and does not depend on the depth.
    return {perArea * ix + mass * depth2 / 12.0f, perArea * iy + mass * depth2 / 12.0f, perArea * (ix + iy)};
}

// Radius of the largest ball centred on the centroid that stays inside the prism: the least of the
// half depth and the distances to the edge lines. CreateShape bounds its margin by a quarter of
// it, so the drawn-in points keep clear of the centre.
float PolygonCollider::InnerRadius(const Vector3& scale) const {
    Vector2 centroid;
    const std::vector<Vector2>& outline = Outline(scale, centroid);
    float r = HalfDepth(_depth, scale);
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vector2& a = outline[i];
        const Vector2 e = outline[(i + 1) % outline.size()] - a;
        r = std::min(r, std::fabs(Cross(e, Vector2{} - a)) / std::sqrt(Dot2(e, e)));
    }
    return r;
}

}  // namespace zv
