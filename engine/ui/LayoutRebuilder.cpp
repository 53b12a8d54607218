/*
 * Finds controllers whose inputs changed and lays out their trees again. Update walks the canvas
 * for a controller that is dirty or whose signature differs, climbs to its layout root and
 * rebuilds from there. A rebuild takes one axis at a time, collecting inputs from the children up
 * and then placing from the parent down, and last stores the new signatures. The known signature
 * and dirty flag on each controller are the only memory between frames, apart from the rebuild
 * counter.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/LayoutLookup.h"
#include "engine/ui/RectTransform.h"

namespace zv {

namespace {

long g_rebuilds = 0;

std::vector<ILayoutController*> Controllers(GameObject* go) {
    std::vector<ILayoutController*> out;
    for (const auto& c : go->Components()) {
        if (!c->Enabled() || c->IsDestroying()) continue;
        if (auto* i = AsLayoutController(c.get())) out.push_back(i);
    }
    return out;
}

std::vector<ILayoutElement*> Elements(GameObject* go) {
    std::vector<ILayoutElement*> out;
    for (const auto& c : go->Components()) {
        if (!c->Enabled() || c->IsDestroying()) continue;
        if (auto* i = AsLayoutElement(c.get())) out.push_back(i);
    }
    return out;
}

bool HasLayoutGroup(GameObject* go) {
    if (!go) return false;
    for (const auto& c : go->Components()) {
        if (c->Enabled() && !c->IsDestroying() && IsLayoutGroup(c.get())) return true;
    }
    return false;
}

// Climbs while the parent rectangle has an enabled layout group and stops at the first that has
// none. For C inside B inside A, with a group on B but not on A, the root of C is B.
RectTransform* LayoutRoot(RectTransform* rect) {
    RectTransform* root = rect;
    for (RectTransform* p = rect->ParentRect(); p && HasLayoutGroup(p->GetGameObject());
         p = p->ParentRect()) {
        root = p;
    }
    return root;
}

void CalculateInputs(GameObject* go, int axis) {
    if (!go->ActiveSelf()) return;
    const auto elements = Elements(go);
    // An object that takes no part in layout ends the walk, so a group further below it forms a
    // layout root of its own.
    if (elements.empty() && !HasLayoutGroup(go)) return;
    // Children first: a parent's sizes are made of its children's.
    for (Transform* c : go->GetTransform()->Children()) CalculateInputs(c->GetGameObject(), axis);
    for (ILayoutElement* e : elements) {
        if (axis == 0)
            e->CalculateLayoutInputHorizontal();
        else
            e->CalculateLayoutInputVertical();
    }
}

void Control(GameObject* go, int axis) {
    if (!go->ActiveSelf()) return;
    const auto controllers = Controllers(go);
    // Parents run before their children, so a child's controllers read the size just given to
    // them. The walk ends at the first object without controllers.
    if (controllers.empty()) return;
    // A rectangle sizes itself before it lays out its children.
    for (bool self : {true, false}) {
        for (ILayoutController* c : controllers) {
            if ((dynamic_cast<ILayoutSelfController*>(c) != nullptr) != self) continue;  // a few a rebuild
            if (axis == 0)
                c->SetLayoutHorizontal();
            else
                c->SetLayoutVertical();
        }
    }
    for (Transform* c : go->GetTransform()->Children()) Control(c->GetGameObject(), axis);
}

// Records what the controllers a rebuild reached now depend on (the same walk as Control).
void Remember(GameObject* go) {
    if (!go->ActiveSelf()) return;
    const auto controllers = Controllers(go);
    if (controllers.empty()) return;
    for (ILayoutController* c : controllers) {
        // Taken after both axes are placed, so it already includes the sizes the layout itself
        // wrote.
        c->layoutKnownSignature = c->LayoutSignature();
        c->layoutDirty = false;
    }
    for (Transform* c : go->GetTransform()->Children()) Remember(c->GetGameObject());
}

// The layout root of the first controller (depth first) that needs a layout, or nullptr.
RectTransform* FindDirty(GameObject* go) {
    if (!go->ActiveSelf()) return nullptr;
    for (ILayoutController* c : Controllers(go)) {
        // The flag is tested first, which spares the costly signature when the answer is known.
        if (c->layoutDirty || c->LayoutSignature() != c->layoutKnownSignature) {
            if (auto* rt = go->GetComponent<RectTransform>()) return LayoutRoot(rt);
        }
    }
    for (Transform* c : go->GetTransform()->Children()) {
        if (RectTransform* r = FindDirty(c->GetGameObject())) return r;
    }
    return nullptr;
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    GameObject* go = root->GetGameObject();
    ++g_rebuilds;
    // Widths are final before any vertical input is calculated, so a height may depend on the
    // width, as with wrapped text.
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(go, axis);
        Control(go, axis);
    }
    Remember(go);
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect) return;
    RectTransform* root = LayoutRoot(rect);
    for (ILayoutController* c : Controllers(root->GetGameObject())) c->MarkLayoutDirty();
    if (Controllers(root->GetGameObject()).empty()) {
        for (ILayoutController* c : Controllers(rect->GetGameObject())) c->MarkLayoutDirty();
    }
}

void LayoutRebuilder::Update(GameObject* canvasRoot) {
    if (!canvasRoot) return;
    // Outer roots come first in the walk, so one rebuild usually settles everything below it.
    for (int pass = 0; pass < 16; ++pass) {
        RectTransform* root = FindDirty(canvasRoot);
        if (!root) return;
        ForceRebuildLayoutImmediate(root);
    }
}

long LayoutRebuilder::RebuildCount() {
    return g_rebuilds;
}

}  // namespace zv
