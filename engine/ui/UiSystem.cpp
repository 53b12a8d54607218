/*
 * Flattens the registered canvases into one ordered list of graphics, used for both drawing and
 * hit tests, so what is on top on the screen is also first to get the pointer. SortedBatches
 * orders the canvases, and Visit walks each one's tree, gathering alpha, pointer permission and
 * clip on the way down. Layout has to come before collecting, because masks and graphics are read
 * where they were last placed; OnFrameBegin and Draw both keep that order.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace zv {

namespace {
// Drawn after every camera; other overlays may sit above (a fade of their own).
constexpr int kOverlayOrder = 1000;

// No value means unlimited, so rectangles that do not overlap must give an empty one instead: x
// 0..10 with x 20..30 gives x 20 and width 0.
std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->XMax(), b.XMax()), y1 = std::min(a->YMax(), b.YMax());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct VisitState {
    float alpha = 1.0f;
    bool raycasts = true;
    std::optional<Rect> clip;
};

// The groups and masks above a nested canvas that starts a batch of its own.
VisitState StateAbove(GameObject* go) {
    // Visit begins at the batch's own canvas, so what a walk from the root would have gathered on
    // the way is rebuilt here from the ancestors.
    VisitState s;
    GameObject* parent = go->ParentObject();
    if (!parent) return s;
    s.alpha = CanvasGroup::AlphaOf(parent);
    s.raycasts = CanvasGroup::AllowsRaycasts(parent);
    for (GameObject* g = parent; g; g = g->ParentObject()) {
        if (auto* m = g->GetComponent<RectMask2D>(); m && m->Enabled())
            s.clip = Intersect(s.clip, m->ClipRect());
        if (auto* m = g->GetComponent<Mask>(); m && m->Enabled()) s.clip = Intersect(s.clip, m->ClipRect());
    }
    return s;
}

// Appends an object's graphics before its children's, which is the drawing order. `state` is
// passed by value, so a group or mask affects its own subtree and not its siblings. An inactive
// object hides everything below it.
void Visit(GameObject* go, VisitState state, Canvas* batch, bool isBatchRoot,
           std::vector<UiSystem::Element>& out) {
    if (!go->ActiveSelf() || go->IsDestroying()) return;
    // The walk stops at such a canvas so that its subtree is not listed twice; SortedBatches picks
    // it up by the same `overrideSorting` flag.
    if (!isBatchRoot) {
        // A nested canvas with its own sorting is drawn in its own batch.
        if (auto* c = FindComponent<Canvas>(go); c && c->Enabled() && c->overrideSorting && c != batch)
            return;
    }
    bool hideOwnGraphic = false;
    // Kept apart from state.clip because a mask limits the children, while the object's own
    // graphics keep the clip from above.
    std::optional<Rect> childClip = state.clip;
    // Groups and masks are read in a pass of their own, so their place among the object's
    // components does not matter to its graphics.
    for (const auto& comp : go->Components()) {
        Component* c = comp.get();
        if (!c->Enabled() || c->IsDestroying()) continue;
        if (auto* g = AsType<CanvasGroup>(c)) {
            // Replaces the inherited values instead of combining them: under a parent at 0.5, a
            // group at 0.8 gives 0.8 here and 0.4 otherwise.
            if (g->ignoreParentGroups) {
                state.alpha = g->alpha;
                state.raycasts = g->blocksRaycasts;
            } else {
                state.alpha *= g->alpha;
                state.raycasts = state.raycasts && g->blocksRaycasts;
            }
        } else if (auto* m = AsType<RectMask2D>(c)) {
            childClip = Intersect(childClip, m->ClipRect());
        } else if (auto* mk = AsType<Mask>(c)) {
            childClip = Intersect(childClip, mk->ClipRect());
            hideOwnGraphic = !mk->showMaskGraphic;
        }
    }
    for (const auto& comp : go->Components()) {
        auto* g = AsType<Graphic>(comp.get());
        if (!g || !g->Enabled() || g->IsDestroying()) continue;
        // A hidden mask graphic stays in the list with alpha 0: Draw skips it, but Raycast does
        // not look at alpha and can still hit it.
        out.push_back({g, hideOwnGraphic ? 0.0f : state.alpha, state.clip, state.raycasts});
    }
    state.clip = childClip;
    for (Transform* child : go->GetTransform()->Children())
        Visit(child->GetGameObject(), state, batch, false, out);
}

}  // namespace

UiSystem& UiSystem::Current() {
    return Engine::Current().GetOrAddSystem<UiSystem>();
}

UiSystem* UiSystem::Find() {
    return Engine::Exists() ? Engine::Current().GetSystem<UiSystem>() : nullptr;
}

UiSystem::UiSystem() {
    // The callback captures `this`, so the destructor has to remove the overlay by the id kept
    // here.
    _overlay = RenderSystem::Current().AddOverlay(kOverlayOrder, [this](Painter& p) { Draw(p); });
}

UiSystem::~UiSystem() {
    // At shutdown the engine or its render system may already be gone, so both are looked up
    // without being created.
    if (Engine::Exists()) {
        if (auto* r = Engine::Current().GetSystem<RenderSystem>()) r->RemoveOverlay(_overlay);
    }
}

void UiSystem::Register(Canvas* canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), canvas) == _canvases.end()) _canvases.push_back(canvas);
}

void UiSystem::Unregister(Canvas* canvas) {
    std::erase(_canvases, canvas);
}

void UiSystem::OnFrameBegin() {
    // Layout goes first so that the pointer is tested against rectangles fitted to the current
    // screen size.
    UpdateLayout();
    _events.Process(*this);
}

void UiSystem::OnRender() {
    UpdateLayout();
}

void UiSystem::OnSceneUnloaded() {
    _events.Reset();
}

void UiSystem::UpdateLayout() {
    const int w = Screen::Width(), h = Screen::Height();
    // A copy keeps the loop valid if a canvas registers or unregisters during layout.
    const std::vector<Canvas*> canvases = _canvases;
    for (Canvas* c : canvases) {
        // A canvas asked to go is freed at the end of the frame; its parts no longer answer.
        if (c->IsDestroying() || !c->IsActiveAndEnabled() || !c->IsRootCanvas()) continue;
        c->FitToScreen(w, h);
        LayoutRebuilder::Update(c->GetGameObject());
    }
}

std::vector<Canvas*> UiSystem::SortedBatches() {
    std::vector<Canvas*> batches;
    for (Canvas* c : _canvases) {
        if (c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        if (c->IsRootCanvas() || c->overrideSorting) batches.push_back(c);
    }
    // Lower orders come first and so lie underneath; among equal orders the canvas with the lower
    // creation number does.
    std::stable_sort(batches.begin(), batches.end(), [](Canvas* a, Canvas* b) {
        const int oa = a->EffectiveSortingOrder(), ob = b->EffectiveSortingOrder();
        if (oa != ob) return oa < ob;
        return a->CreationOrder() < b->CreationOrder();
    });
    return batches;
}

std::vector<UiSystem::Element> UiSystem::CollectElements() {
    std::vector<Element> out;
    for (Canvas* c : SortedBatches()) {
        GameObject* go = c->GetGameObject();
        const VisitState s = c->IsRootCanvas() ? VisitState{} : StateAbove(go);
        Visit(go, s, c, true, out);
    }
    return out;
}

Graphic* UiSystem::Raycast(Vector2 screen) {
    const std::vector<Element> elements = CollectElements();
    // Backwards, because the last element drawn is on top; the first hit ends the search. A point
    // exactly on a clip's edge still counts as inside.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget || !it->raycasts) continue;
        if (it->clip && !(screen.x >= it->clip->x && screen.x <= it->clip->XMax() &&
                          screen.y >= it->clip->y && screen.y <= it->clip->YMax())) {
            continue;
        }
        if (g->HitTest(screen)) return g;
    }
    return nullptr;
}

void UiSystem::Draw(Painter& painter) {
    UpdateLayout();
    const std::vector<Element> elements = CollectElements();
    if (elements.empty()) return;
    UiPainter ui(painter, Screen::Width(), Screen::Height());
    std::optional<Rect> clip;
    bool clipped = false;
    for (const Element& e : elements) {
        if (e.alpha <= 0.0f) continue;
        // `clip` and `clipped` mirror what the painter was last given, so it is told only of
        // changes. Elements with alpha 0 are skipped before this and leave the clip alone.
        if (e.clip != clip || (!clipped && e.clip)) {
            ui.SetClip(e.clip);
            clip = e.clip;
            clipped = e.clip.has_value();
        }
        e.graphic->Draw(ui, e.alpha);
    }
    // The painter outlives this call, so a clip left set would also limit whatever it draws next.
    if (clipped) ui.SetClip(std::nullopt);
    ++_framesDrawn;
}

}  // namespace zv
