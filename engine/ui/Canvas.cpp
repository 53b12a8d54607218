/*
 * Registers canvases with the UI system while they are enabled and fits a canvas to the screen.
 * Sorting order and scale factor are taken from the topmost enabled canvas above, unless the
 * canvas is that root itself or, for sorting, overrides it.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace zv {

ZV_REGISTER(Canvas) {
    t.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("worldCamera", &Canvas::worldCamera);
}

namespace {
uint64_t g_canvasOrder = 0;
}

void Canvas::Awake() {
    _order = ++g_canvasOrder;
    // FitToScreen uses the RectTransform without a null check, so it has to exist from here on.
    if (!GetComponent<RectTransform>()) GetGameObject()->AddComponent<RectTransform>();
    UiSystem::Current();
}

void Canvas::OnEnable() {
    UiSystem::Current().Register(this);
}
void Canvas::OnDisable() {
    if (UiSystem* s = UiSystem::Find()) s->Unregister(this);
}
void Canvas::OnDestroy() {
    if (UiSystem* s = UiSystem::Find()) s->Unregister(this);
}

RectTransform* Canvas::GetRectTransform() const {
    return FindComponent<RectTransform>(GetGameObject());
}

// Disabled canvases above do not count, so switching a parent canvas off can make this one a root.
bool Canvas::IsRootCanvas() const {
    for (GameObject* g = GetGameObject()->ParentObject(); g; g = g->ParentObject()) {
        if (auto* c = FindComponent<Canvas>(g); c && c->Enabled()) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (GameObject* g = GetGameObject()->ParentObject(); g; g = g->ParentObject()) {
        if (auto* c = FindComponent<Canvas>(g); c && c->Enabled()) root = c;
    }
    return root;
}

int Canvas::EffectiveSortingOrder() {
    if (IsRootCanvas() || overrideSorting) return sortingOrder;
    return RootCanvas()->sortingOrder;
}

float Canvas::ScaleFactor() {
    Canvas* root = RootCanvas();
    // Recurses once at most, since the root is its own root.
    return root == this ? _scale : root->ScaleFactor();
}

void Canvas::FitToScreen(int width, int height) {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    float s = scaler && scaler->Enabled() ? scaler->ComputeScale(width, height) : 1.0f;
    // Written as a negation so that NaN is caught along with zero and negative scales.
    if (!(s > 0)) s = 1.0f;
    _scale = s;
    RectTransform* rt = GetRectTransform();
    Transform* t = GetTransform();
    if (rt->Pivot() != Vector2{0.5f, 0.5f}) rt->SetPivot({0.5f, 0.5f});
    // The size is in canvas units: 1920 x 1080 at scale 2 gives 960 x 540, which the scale below
    // brings back to the full screen.
    rt->SetSizeDelta({static_cast<float>(width) / s, static_cast<float>(height) / s});
    const Vector3 centre{width * 0.5f, height * 0.5f, 0.0f};
    if (t->Position() != centre) t->SetPosition(centre);
    if (!(t->Rotation() == Quaternion::Identity())) t->SetRotation(Quaternion::Identity());
    const Vector3 parentScale = t->Parent() ? t->Parent()->LossyScale() : Vector3::One();
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    // Dividing by the parent's scale cancels it out; an axis where that is zero keeps the
    // undivided value.
    const Vector3 local{div(s, parentScale.x), div(s, parentScale.y), div(1.0f, parentScale.z)};
    if (t->LocalScale() != local) t->SetLocalScale(local);
    // Comes last, once size, position and scale are final.
    rt->Place();
    rt->PlaceChildren();
}

}  // namespace zv
