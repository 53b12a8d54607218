/*
 * Finds which items overlap and reports it to the items themselves. A pass turns each active
 * item's box into four world corners and their x and y spans, sorts these shells by left edge, and
 * runs the exact test only on pairs whose spans meet on both axes. The pairs found are then
 * compared with the colliders each item already lists, so ended overlaps go out before current
 * ones. No state is kept here between passes.
 */
#include "game/editor/ItemOverlaps.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/physics/LevelItem.h"

namespace zorvane {

using namespace zv;

namespace {

// The extent of the corners along an axis.
void Project(const ItemOverlaps::Corners& c, Vector2 axis, float& lo, float& hi) {
    lo = std::numeric_limits<float>::max();
    hi = std::numeric_limits<float>::lowest();
    for (const Vector2& p : c) {
        const float d = Vector2::Dot(p, axis);
        lo = std::min(lo, d);
        hi = std::max(hi, d);
    }
}

// Whether an edge normal of `a` separates the two.
bool Separated(const ItemOverlaps::Corners& a, const ItemOverlaps::Corners& b) {
    for (size_t i = 0; i < a.size(); ++i) {
        const Vector2 edge = a[(i + 1) % a.size()] - a[i];
        const Vector2 axis{-edge.y, edge.x};
        // Two equal neighbouring corners, as in a box of zero width, have no normal. On a zero
        // axis both spans are 0..0, and the test below would wrongly report a gap.
        if (axis.SqrMagnitude() == 0) continue;
        float aLo, aHi, bLo, bHi;
        Project(a, axis, aLo, aHi);
        Project(b, axis, bLo, bHi);
        if (aHi <= bLo || bHi <= aLo) return true;
    }
    return false;
}

struct Shell {
    LevelItem* item;
    ItemOverlaps::Corners corners;
    float xMin, xMax, yMin, yMax;
    std::vector<Collider*> overlapping;
};

}  // namespace

bool ItemOverlaps::ShellCorners(const LevelItem& item, Corners& corners) {
    const auto* box = dynamic_cast<const BoxCollider*>(item.Collider.Get());
    // An item without a usable box takes no part in the pass, so neighbours that still list its
    // collider are told the overlap ended.
    if (!box || !box->IsActiveAndEnabled()) return false;
    const Transform* t = box->GetTransform();
    const Vector3 c = box->Center();
    const Vector3 h = box->Size() * 0.5f;
    // The order goes round the rectangle because Separated takes consecutive corners as edges.
    const Vector3 local[4] = {{c.x - h.x, c.y - h.y, c.z}, {c.x + h.x, c.y - h.y, c.z},
                              {c.x + h.x, c.y + h.y, c.z}, {c.x - h.x, c.y + h.y, c.z}};
    for (size_t i = 0; i < 4; ++i) {
        const Vector3 w = t->TransformPoint(local[i]);
        corners[i] = {w.x, w.y};
    }
    return true;
}

bool ItemOverlaps::Overlap(const Corners& a, const Corners& b) {
    // Separated tries only the edge normals of its first argument, so it has to run both ways.
    return !Separated(a, b) && !Separated(b, a);
}

void ItemOverlaps::Update(const std::vector<LevelItem*>& items) {
    std::vector<Shell> shells;
    shells.reserve(items.size());
    for (LevelItem* item : items) {
        if (!item || !item->IsActiveAndEnabled()) continue;
        Shell s{item, {}, 0, 0, 0, 0, {}};
        if (!ShellCorners(*item, s.corners)) continue;
        s.xMin = s.yMin = std::numeric_limits<float>::max();
        s.xMax = s.yMax = std::numeric_limits<float>::lowest();
        for (const Vector2& p : s.corners) {
            s.xMin = std::min(s.xMin, p.x);
            s.xMax = std::max(s.xMax, p.x);
            s.yMin = std::min(s.yMin, p.y);
            s.yMax = std::max(s.yMax, p.y);
        }
        shells.push_back(std::move(s));
    }
    // Sweep along x: only shells whose spans meet are tested.
    std::vector<Shell*> order;
    order.reserve(shells.size());
    for (Shell& s : shells) order.push_back(&s);
    std::sort(order.begin(), order.end(), [](const Shell* a, const Shell* b) { return a->xMin < b->xMin; });
    for (size_t i = 0; i < order.size(); ++i) {
        Shell& a = *order[i];
        // Sorted by xMin, so the first shell that starts at or beyond a.xMax ends the search: all
        // later ones start there or further right.
        for (size_t j = i + 1; j < order.size() && order[j]->xMin < a.xMax; ++j) {
            Shell& b = *order[j];
            if (b.yMin >= a.yMax || a.yMin >= b.yMax) continue;
            if (!Overlap(a.corners, b.corners)) continue;
            a.overlapping.push_back(b.item->Collider.Get());
            b.overlapping.push_back(a.item->Collider.Get());
        }
    }
    for (Shell& s : shells) {
        // Gathered first, so that the item's list is not being walked while OnOverlapEnd runs.
        std::vector<Collider*> ended;
        for (const Ref<Collider>& listed : s.item->CollidersEnter()) {
            Collider* c = listed.Get();
            if (c && std::find(s.overlapping.begin(), s.overlapping.end(), c) == s.overlapping.end())
                ended.push_back(c);
        }
        for (Collider* c : ended) s.item->OnOverlapEnd(c);
        // Sent on every pass while the overlap lasts, not just when it begins.
        for (Collider* c : s.overlapping) s.item->OnOverlapStart(c);
    }
}

}  // namespace zorvane
