/*
 * Gives layout groups their shared work: collecting the children that take part, totalling up what
 * the group asks of its own parent, and placing a child by its top-left distance. The horizontal
 * input pass fills _rectChildren, and later passes of a derived layout read it, so that pass has
 * to run first. LayoutSignature folds all inputs of the layout into one hash, which the rebuilder
 * compares to decide whether to run the passes again.
 */
#include "engine/ui/LayoutGroup.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace zv {

ZV_REGISTER(LayoutGroup) {
    t.Field("paddingLeft", &LayoutGroup::paddingLeft)
        .Field("paddingRight", &LayoutGroup::paddingRight)
        .Field("paddingTop", &LayoutGroup::paddingTop)
        .Field("paddingBottom", &LayoutGroup::paddingBottom)
        .Field("childAlignment", &LayoutGroup::childAlignment);
}

namespace {
// The result depends on the order of the calls, so two children that swap places change the
// signature.
void Mix(size_t& h, size_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}
void MixF(size_t& h, float f) {
    Mix(h, std::hash<float>{}(f));
}
}  // namespace

void LayoutGroup::Awake() {
    if (!GetComponent<RectTransform>()) GetGameObject()->AddComponent<RectTransform>();
}

void LayoutGroup::OnDisable() {
    // The parent's layout may depend on this one's sizes.
    if (GameObject* p = GetGameObject()->ParentObject()) {
        for (auto* g : p->GetComponents<LayoutGroup>()) g->MarkLayoutDirty();
    }
}

RectTransform* LayoutGroup::GetRectTransform() const {
    return FindComponent<RectTransform>(GetGameObject());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The list holds plain pointers and is refilled at each horizontal pass; between passes it may
    // lag behind the real children.
    _rectChildren.clear();
    for (Transform* c : GetTransform()->Children()) {
        GameObject* g = c->GetGameObject();
        if (!g->ActiveSelf() || g->IsDestroying()) continue;
        auto* r = FindComponent<RectTransform>(g);
        if (!r || LayoutUtility::IgnoresLayout(r)) continue;
        _rectChildren.push_back(r);
    }
}

size_t LayoutGroup::LayoutSignature() const {
    size_t h = SettingsHash();
    Mix(h, static_cast<size_t>(paddingLeft));
    Mix(h, static_cast<size_t>(paddingRight));
    Mix(h, static_cast<size_t>(paddingTop));
    Mix(h, static_cast<size_t>(paddingBottom));
    Mix(h, static_cast<size_t>(childAlignment));
    if (const RectTransform* rt = GetRectTransform()) {
        const Vector2 s = rt->Size();
        MixF(h, s.x);
        MixF(h, s.y);
    }
    const bool sizes = UsesChildSizes();
    for (Transform* c : GetTransform()->Children()) {
        GameObject* g = c->GetGameObject();
        Mix(h, reinterpret_cast<size_t>(g));
        Mix(h, g->ActiveSelf() ? 1 : 2);
        const auto* r = FindComponent<RectTransform>(g);
        if (!r) continue;
        Mix(h, LayoutUtility::IgnoresLayout(r) ? 3 : 4);
        // Hidden children add only their identity and state, so resizing one starts no layout
        // until it is shown.
        if (!sizes || !g->ActiveSelf()) continue;
        MixF(h, r->SizeDelta().x);
        MixF(h, r->SizeDelta().y);
        for (int axis = 0; axis < 2; ++axis) {
            MixF(h, LayoutUtility::GetMinSize(r, axis));
            MixF(h, LayoutUtility::GetPreferredSize(r, axis));
            MixF(h, LayoutUtility::GetFlexibleSize(r, axis));
        }
    }
    return h;
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    _totalMin[axis] = min;
    _totalPreferred[axis] = preferred;
    _totalFlexible[axis] = flexible;
}

// Reads the anchor as a cell of a grid three wide: value 5 gives 5 % 3 = 2, so 1.0 across, and 5 /
// 3 = 1, so 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// With 200 available, padding of 10 on both sides and content of 100, the surplus is 80, so
// centred content starts at 10 + 40 = 50. Content that is too large makes the surplus negative and
// moves the start back.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required = requiredSpaceWithoutPadding + Padding(axis);
    const RectTransform* rt = GetRectTransform();
    const float available = rt ? (axis == 0 ? rt->Size().x : rt->Size().y) : 0.0f;
    const float surplus = available - required;
    return static_cast<float>(axis == 0 ? paddingLeft : paddingTop) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    if (!child) return;
    // With both anchors on the parent's top-left corner, sizeDelta is the child's real size and
    // positions count from that corner.
    if (child->AnchorMin() != Vector2{0, 1} || child->AnchorMax() != Vector2{0, 1})
        child->SetAnchors({0, 1}, {0, 1});
    Vector2 sd = child->SizeDelta();
    Vector2 ap = child->AnchoredPosition();
    const Vector2 pivot = child->Pivot();
    if (axis == 0) {
        sd.x = size;
        ap.x = pos + size * pivot.x;
    } else {
        sd.y = size;
        // Layout positions grow downwards but local y grows upwards, hence the signs: position 10,
        // size 40 and pivot 0.5 give y = -30, while x would be 30.
        ap.y = -pos - size * (1.0f - pivot.y);
    }
    child->SetSizeDelta(sd);
    child->SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    if (!child) return;
    SetChildAlongAxis(child, axis, pos, axis == 0 ? child->SizeDelta().x : child->SizeDelta().y);
}

}  // namespace zv
