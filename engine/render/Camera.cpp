/*
 * Keeps a list of constructed cameras and converts points between world, viewport and screen
 * space. World and screen conversions both pass through viewport space, and the pixel side of them
 * rests on PixelRect, which in turn depends on the output chosen by PixelWidth and PixelHeight.
 * The same screen point therefore maps to another world point once the output, its size or `rect`
 * changes. Drawing itself is handed to RenderSystem.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Screen.h"

namespace zv {

namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> all;
    return all;
}

// The game object is tested first because the last check dereferences it.
bool Live(const Camera* c) {
    return c->GetGameObject() && !c->IsDestroying() && c->Enabled() &&
           c->GetGameObject()->ActiveInHierarchy();
}
}  // namespace

ZV_REGISTER(Camera) {
    t.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("rect", &Camera::rect)
        .Method("Render", &Camera::Render);
}

Camera::Camera() {
    // Cameras are appended as they are constructed, and Main and AllCameras walk the list in that
    // order, so the oldest live match wins.
    Registry().push_back(this);
    if (Engine::Exists()) Engine::Current().GetOrAddSystem<RenderSystem>();
}

Camera::~Camera() {
    auto& all = Registry();
    auto it = std::find(all.begin(), all.end(), this);
    if (it != all.end()) all.erase(it);
}

Camera* Camera::Main() {
    for (Camera* c : Registry()) {
        if (Live(c) && c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry()) {
        if (Live(c)) out.push_back(c);
    }
    return out;
}

// The output is picked in a fixed order: the override, the camera's own target, the render
// system's display, then Screen. PixelHeight must follow the same order, or the aspect would mix
// two outputs.
int Camera::PixelWidth() const {
    if (_outputOverride) return _outputOverride->Width();
    if (targetTexture) return targetTexture->Width();
    if (Engine::Exists()) {
        if (auto* rs = Engine::Current().GetSystem<RenderSystem>(); rs && rs->Display())
            return rs->Display()->Width();
    }
    return Screen::Width();
}

int Camera::PixelHeight() const {
    if (_outputOverride) return _outputOverride->Height();
    if (targetTexture) return targetTexture->Height();
    if (Engine::Exists()) {
        if (auto* rs = Engine::Current().GetSystem<RenderSystem>(); rs && rs->Display())
            return rs->Display()->Height();
    }
    return Screen::Height();
}

Rect Camera::PixelRect() const {
    const float w = static_cast<float>(PixelWidth()), h = static_cast<float>(PixelHeight());
    // The edges are clamped, not the size, so a part outside the output is cut off. On an 800
    // pixel wide output, x -0.25 with width 0.5 gives edges 0 and 200.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f) * w, y0 = std::clamp(rect.y, 0.0f, 1.0f) * h;
    const float x1 = std::clamp(rect.XMax(), 0.0f, 1.0f) * w, y1 = std::clamp(rect.YMax(), 0.0f, 1.0f) * h;
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

float Camera::Aspect() const {
    const Rect r = PixelRect();
    // An empty rectangle counts as square, which avoids a division by zero.
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform* t = GetTransform();
    // Undoes position and rotation only; the transform's scale has no effect on the view.
    const Vector3 local = Quaternion::Inverse(t->Rotation()) * (world - t->Position());
    float halfHeight = orthographicSize;
    if (!orthographic) halfHeight = local.z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Keeps the divisions below finite for a point level with the camera, and keeps the sign for
    // points behind it. With an orthographic size of 5 and aspect 2, local (5, 2.5) gives viewport
    // (0.75, 0.75).
    if (std::fabs(halfHeight) < 1e-12f) halfHeight = halfHeight < 0 ? -1e-12f : 1e-12f;
    return {0.5f + local.x / (2.0f * halfHeight * Aspect()), 0.5f + local.y / (2.0f * halfHeight), local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
    const Transform* t = GetTransform();
    float halfHeight = orthographicSize;
    // In perspective the view narrows with depth, so at z 0 every viewport point lands on the
    // camera's own position.
    if (!orthographic) halfHeight = vp.z * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    const Vector3 local{(vp.x - 0.5f) * 2.0f * halfHeight * Aspect(), (vp.y - 0.5f) * 2.0f * halfHeight,
                        vp.z};
    return t->Position() + t->Rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& vp) const {
    const Rect r = PixelRect();
    return {r.x + vp.x * r.width, r.y + vp.y * r.height, vp.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& s) const {
    const Rect r = PixelRect();
    // An empty rectangle yields 0 instead of dividing by zero.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

void Camera::ScreenPointToRay(const Vector3& screen, Vector3& origin, Vector3& direction) const {
    origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    if (orthographic) {
        direction = GetTransform()->Forward();
    } else {
        // Two points under the same pixel, one unit of depth apart, give the slant of a
        // perspective ray. Orthographic rays are all parallel to forward.
        direction = (ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.0f}) - origin).Normalized();
    }
}

void Camera::Render() {
    if (!Engine::Exists()) return;
    RenderSystem& rs = Engine::Current().GetOrAddSystem<RenderSystem>();
    // The camera's own target goes before the display; the override plays no part in this choice.
    RenderTarget* output = targetTexture ? targetTexture.get() : rs.Display().get();
    if (!output) {
        Log::Warning("Camera " + Name() + " has nowhere to draw");
        return;
    }
    rs.RenderCamera(*this, *output);
}

}  // namespace zv
