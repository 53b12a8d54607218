/*
 * Computes a rectangle from its parent's size, two anchors, a pivot and a size delta, and writes
 * the resulting position to the Transform. Data flows both ways: Place pushes the anchored
 * position into the Transform, and Sync pulls back a move that other code made there directly.
 * _writtenLocal and _syncedVersion tell the two apart. Setters sync first, then change fields,
 * then place this rectangle and, where its shape may have changed, everything below it. Sizes are
 * not stored but worked out up the parent chain on demand.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ComponentLookup.h"

namespace zv {

ZV_REGISTER(RectTransform) {
    t.Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot)
        .Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta)
        .Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition);
}

void RectTransform::Awake() {
    // The fields win over whatever the Transform held when the tree was built.
    const Vector3 lp = GetTransform()->LocalPosition();
    // Recording the present position and version makes the Sync inside Place return at once;
    // otherwise the old Transform position would be read back over the anchored position.
    _writtenLocal = {lp.x, lp.y};
    _syncedVersion = GetTransform()->Version();
    Place();
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* p = GetTransform()->Parent();
    if (!p) return nullptr;
    // Asked for many times a frame: remembered while the parent stays the same.
    if (p != _parentSeen || !_parentRect) {
        _parentSeen = p;
        _parentRect = FindComponent<RectTransform>(p->GetGameObject());
    }
    return _parentRect.Get();
}

// The rectangle is in local space with the pivot at the origin. In a parent 800 wide, anchors at
// 0.25 and 0.75 and a delta of 20 give 400 + 20 = 420, and a pivot of 0.5 puts x at -210.
Rect RectTransform::GetRect() const {
    Vector2 parentSize{0, 0};
    if (const RectTransform* p = ParentRect()) parentSize = p->GetRect().Size();
    const float w = parentSize.x * (_anchorMax.x - _anchorMin.x) + _sizeDelta.x;
    const float h = parentSize.y * (_anchorMax.y - _anchorMin.y) + _sizeDelta.y;
    return {-_pivot.x * w, -_pivot.y * h, w, h};
}

// The point in the parent's space from which the anchored position is measured: the pivot's share
// of the way between the anchors. Without a parent rectangle it is the origin.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* p = ParentRect();
    if (!p) return {0, 0};
    const Rect pr = p->GetRect();
    const float ax = _anchorMin.x + (_anchorMax.x - _anchorMin.x) * _pivot.x;
    const float ay = _anchorMin.y + (_anchorMax.y - _anchorMin.y) * _pivot.y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

void RectTransform::Sync() const {
    const Transform* t = GetTransform();
    if (!t || t->Version() == _syncedVersion) return;
    const Vector3 lp = t->LocalPosition();
    // The version also moves on for other changes, so the position is compared before the anchored
    // position is worked out anew.
    if (lp.x != _writtenLocal.x || lp.y != _writtenLocal.y) {
        _anchoredPosition = Vector2{lp.x, lp.y} - AnchorReference();
    }
    _writtenLocal = {lp.x, lp.y};
    _syncedVersion = t->Version();
}

void RectTransform::Place() const {
    Transform* t = GetTransform();
    if (!t) return;
    // Takes in an outside move first, which the write below would otherwise undo.
    Sync();
    const Vector2 want = AnchorReference() + _anchoredPosition;
    const Vector3 lp = t->LocalPosition();
    if (lp.x != want.x || lp.y != want.y) t->SetLocalPosition({want.x, want.y, lp.z});
    _writtenLocal = want;
    // Read after the write, so that the next Sync doesn't mistake it for an outside move.
    _syncedVersion = t->Version();
}

void RectTransform::PlaceChildren() const {
    for (Transform* c : GetTransform()->Children()) {
        // A child without a RectTransform ends the walk, since nothing below it is anchored to
        // this rectangle.
        if (auto* r = FindComponent<RectTransform>(c->GetGameObject())) {
            r->Place();
            r->PlaceChildren();
        }
    }
}

void RectTransform::Changed() {
    Place();
    PlaceChildren();
}

Vector2 RectTransform::AnchoredPosition() const {
    Sync();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    Sync();
    _anchoredPosition = v;
    // Moving leaves the local rectangle as it was, so children keep their places relative to it.
    Place();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // Sync has to come before the field changes, because it measures an outside move against the
    // old anchors and pivot. The other setters follow the same order.
    Sync();
    _anchorMin = v;
    Changed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
    Sync();
    _anchorMax = v;
    Changed();
}
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    _anchorMin = min;
    _anchorMax = max;
    Changed();
}
void RectTransform::SetPivot(Vector2 v) {
    Sync();
    _pivot = v;
    Changed();
}
void RectTransform::SetSizeDelta(Vector2 v) {
    // Spares the walk over the whole subtree when a layout writes the same size again.
    if (v == _sizeDelta) return;
    Sync();
    _sizeDelta = v;
    Changed();
}

// Offsets are the distances of the lower-left and upper-right corners from their anchors: position
// 10, size delta 100 and pivot 0.5 give -40 and 60.
Vector2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - Vector2::Scale(_sizeDelta, _pivot);
}
Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Vector2::Scale(_sizeDelta, Vector2{1, 1} - _pivot);
}
void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 d = v - OffsetMin();
    Sync();
    _sizeDelta -= d;
    // Moves the pivot just enough to hold the opposite corner. Raising the minimum from -40 to -20
    // makes the delta 80 and the position 20, so the maximum stays at 60.
    _anchoredPosition += Vector2::Scale(d, Vector2{1, 1} - _pivot);
    Changed();
}
void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 d = v - OffsetMax();
    Sync();
    _sizeDelta += d;
    _anchoredPosition += Vector2::Scale(d, _pivot);
    Changed();
}

void RectTransform::Stretch(float inset) {
    Sync();
    _anchorMin = {0, 0};
    _anchorMax = {1, 1};
    // The delta is added to the parent's full size: a parent of 200 with an inset of 10 gives 180.
    _sizeDelta = {-2 * inset, -2 * inset};
    _anchoredPosition = {0, 0};
    Changed();
}

// Solves the size formula of GetRect for the delta: to be 420 wide in a parent of 800 with anchors
// half its width apart, the delta is 20.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    Vector2 parentSize{0, 0};
    if (const RectTransform* p = ParentRect()) parentSize = p->GetRect().Size();
    Vector2 sd = _sizeDelta;
    if (i == 0)
        sd.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    else
        sd.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool end = edge == Edge::Right || edge == Edge::Top;
    Sync();
    const float anchor = end ? 1.0f : 0.0f;
    Vector2 amin = _anchorMin, amax = _anchorMax, sd = _sizeDelta, ap = _anchoredPosition;
    if (horizontal) {
        amin.x = amax.x = anchor;
        sd.x = size;
        // For the right edge with inset 10, size 100 and pivot 0.5 the position is -60, which puts
        // the right side 10 inside the parent. The other axis is left alone.
        ap.x = end ? -inset - size * (1 - _pivot.x) : inset + size * _pivot.x;
    } else {
        amin.y = amax.y = anchor;
        sd.y = size;
        ap.y = end ? -inset - size * (1 - _pivot.y) : inset + size * _pivot.y;
    }
    _anchorMin = amin;
    _anchorMax = amax;
    _sizeDelta = sd;
    _anchoredPosition = ap;
    Changed();
}

// The corners run from the lower left to the lower right, upper right and upper left, in local
// terms.
std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    const Transform* t = GetTransform();
    return {t->TransformPoint({r.x, r.y, 0}), t->TransformPoint({r.XMax(), r.y, 0}),
            t->TransformPoint({r.XMax(), r.YMax(), 0}), t->TransformPoint({r.x, r.YMax(), 0})};
}

Rect RectTransform::WorldRect() const {
    const auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Under rotation or a negative scale any corner can be the extreme one, so all four are
    // compared.
    for (const Vector3& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vector2 RectTransform::ScreenToLocal(Vector2 screen) const {
    // The interface looks straight down the z axis, so the point is dropped onto the
    // rectangle's plane along z.
    const Transform* t = GetTransform();
    const Vector3 o = t->Position();
    const Vector3 ax = t->TransformVector({1, 0, 0});
    const Vector3 ay = t->TransformVector({0, 1, 0});
    const float det = ax.x * ay.y - ax.y * ay.x;
    // A rectangle seen edge-on or scaled to nothing has no inverse; the huge result falls outside
    // ordinary rectangles, so hit tests fail.
    if (std::fabs(det) < 1e-12f) return {1e30f, 1e30f};
    const float dx = screen.x - o.x, dy = screen.y - o.y;
    // Solves for the local x and y whose axes add up to the offset. At scale 2 without rotation
    // the determinant is 4, and an offset of 10 across gives 10 * 2 / 4 = 5.
    return {(dx * ay.y - dy * ay.x) / det, (ax.x * dy - ax.y * dx) / det};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    const Rect r = GetRect();
    const Vector2 p = ScreenToLocal(screen);
    // Borders are included, so a point on an edge shared by two rectangles lies in both.
    return p.x >= r.x && p.x <= r.XMax() && p.y >= r.y && p.y <= r.YMax();
}

}  // namespace zv
