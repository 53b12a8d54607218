/*
 * Draws a scene into a render target: cameras from the lowest depth up, then the overlays on top.
 * The frame loop enters at OnRender, which passes the display to RenderScene; a screenshot can
 * call RenderScene with a target of its own. RenderScene calls RenderCamera, which filters and
 * sorts the renderers and lets them draw through one context. A camera's output override has to be
 * set before its pixel rectangle is asked for, and is put back to null afterwards.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace zv {

RenderSystem& RenderSystem::Current() {
    return Engine::Current().GetOrAddSystem<RenderSystem>();
}

// The screen size is copied here, at the moment the display is set. A null display leaves the last
// size in place.
void RenderSystem::SetDisplay(std::shared_ptr<RenderTarget> display) {
    _display = std::move(display);
    if (_display) Screen::SetSize(_display->Width(), _display->Height());
}

void RenderSystem::OnRender() {
    if (!_display || !_display->Valid()) return;
    RenderScene(*_display);
    _display->Present();
    ++_framesDrawn;
}

namespace {
// True only when the background is opaque and the camera's rectangle reaches all four edges. On a
// 1280 x 720 output, a rectangle 640 wide has XMax 640, below 1280, so the caller still clears to
// black. It resets the camera's override to null, so it must not run while that camera is drawing.
bool CoversWithColour(Camera& camera, RenderTarget& output) {
    if (camera.clearFlags != CameraClearFlags::SolidColor || camera.backgroundColor.a < 1.0f) return false;
    camera.SetOutputOverride(&output);
    const Rect r = camera.PixelRect();
    camera.SetOutputOverride(nullptr);
    return r.x <= 0 && r.y <= 0 && r.XMax() >= static_cast<float>(output.Width()) &&
           r.YMax() >= static_cast<float>(output.Height());
}
}  // namespace

void RenderSystem::RenderScene(RenderTarget& output) {
    std::vector<Camera*> cameras = Camera::AllCameras();
    // Stable, so cameras of equal depth keep the order of the list.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // The output is cleared at most once, before the first camera that draws into it; a clear
    // before a later camera would wipe the earlier ones.
    bool cleared = false;
    for (Camera* c : cameras) {
        if (c->targetTexture) {
            RenderCamera(*c, *c->targetTexture);
        } else {
            // Pixels a camera's rectangle leaves uncovered start black, as a screen does (a
            // camera that fills the whole target with its own colour leaves none).
            if (!cleared && !CoversWithColour(*c, output)) output.Clear(Color::Black());
            cleared = true;
            RenderCamera(*c, output);
        }
    }
    // With no camera drawing into the output, the overlays still start from black and not from the
    // last frame.
    if (!cleared) output.Clear(Color::Black());
    if (!_overlays.empty()) {
        Painter painter(output);
        // For the same reason, an overlay added or removed during the loop counts only from the
        // next RenderScene.
        std::vector<OverlayEntry> overlays = _overlays;  // an overlay may remove itself
        for (const OverlayEntry& o : overlays) o.draw(painter);
    }
}

void RenderSystem::RenderCamera(Camera& camera, RenderTarget& output) {
    if (!output.Valid()) return;
    camera.SetOutputOverride(&output);
    // The camera's rectangle counts y from the bottom, so it is flipped for the painter: at height
    // 720, a rectangle with y 0 and height 360 gives a clip starting at 720 - 360 = 360, the lower
    // half.
    const Rect screenRect = camera.PixelRect();
    // Target pixels have their origin at the top-left.
    const Rect clip{screenRect.x, static_cast<float>(output.Height()) - screenRect.YMax(), screenRect.width,
                    screenRect.height};
    Painter painter(output);
    painter.SetClip(clip);
    if (camera.clearFlags == CameraClearFlags::SolidColor) painter.Fill(clip, camera.backgroundColor);

    struct Item {
        Renderer* renderer;
        float distance;
    };
    std::vector<Item> items;
    const Transform* ct = camera.GetTransform();
    const Vector3 camPos = ct->Position();
    const Vector3 forward = ct->Forward();
    for (Renderer* r : Renderer::All()) {
        GameObject* go = r->GetGameObject();
        if (!go || r->IsDestroying() || !r->Enabled() || !go->ActiveInHierarchy()) continue;
        // The range test comes first because shifting by a negative or too large layer is
        // undefined. A mask of 5 (binary 101) shows layers 0 and 2.
        if (go->Layer() < 0 || go->Layer() > 31 || ((camera.cullingMask >> go->Layer()) & 1) == 0) continue;
        if (!r->HasSomethingToDraw()) continue;
        const Vector3 p = r->SortingPoint();
        // An orthographic camera counts only the depth along its view, so moving sideways does not
        // change the order. For an offset of (3, 0, 4) and forward (0, 0, 1) that gives 4, while a
        // perspective camera gets the full length, 5.
        const float distance =
            camera.orthographic ? Vector3::Dot(p - camPos, forward) : (p - camPos).Magnitude();
        items.push_back({r, distance});
    }
    // Farther items come first so that nearer ones paint over them. Distances are compared
    // exactly: a tolerance would break the consistent ordering that sorting needs.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.renderer->sortingLayer != b.renderer->sortingLayer)
            return a.renderer->sortingLayer < b.renderer->sortingLayer;
        if (a.renderer->sortingOrder != b.renderer->sortingOrder)
            return a.renderer->sortingOrder < b.renderer->sortingOrder;
        if (a.distance != b.distance) return a.distance > b.distance;
        return a.renderer->CreationOrder() < b.renderer->CreationOrder();
    });
    DrawContext context(painter, camera);
    for (const Item& item : items) item.renderer->Draw(context);
    painter.SetClip(std::nullopt);
    // Cleared only after the Draw calls, which can reach the camera through the context.
    camera.SetOutputOverride(nullptr);
}

// Sorting on insertion spares RenderScene the work; orders 10, 0, 10 end as 0, first 10, second
// 10. Ids count up from 1 and are not reused, so removing an old id does nothing.
int RenderSystem::AddOverlay(int order, Overlay overlay) {
    const int id = _nextOverlay++;
    _overlays.push_back({id, order, std::move(overlay)});
    std::stable_sort(_overlays.begin(), _overlays.end(),
                     [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
    return id;
}

void RenderSystem::RemoveOverlay(int id) {
    std::erase_if(_overlays, [id](const OverlayEntry& o) { return o.id == id; });
}

}  // namespace zv
