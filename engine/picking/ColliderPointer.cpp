/*
 * Turns the mouse into enter, exit, press, drag and release hooks on the components of the
 * collider under the pointer. Each frame begins with one search, whose result is compared with the
 * remembered hover and press targets to choose the hooks.
 */
#include "engine/picking/ColliderPointer.h"

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace zv {

namespace {

// The hook runs on a copy of the list: a component may destroy or add others meanwhile.
template <class F>
void Send(Collider* collider, F&& hook) {
    if (!collider) return;
    GameObject* go = collider->GetGameObject();
    if (!go || go->IsDestroying()) return;
    std::vector<Ref<Component>> receivers;
    for (Component* c : go->GetComponents<Component>()) receivers.emplace_back(c);
    for (const Ref<Component>& r : receivers) {
        // Checked again just before its hook, as an earlier hook may have destroyed or disabled
        // it.
        if (Component* c = r.Get(); c && c->IsActiveAndEnabled()) hook(*c);
    }
}

}  // namespace

ColliderPointer& ColliderPointer::Current() {
    return Engine::Current().GetOrAddSystem<ColliderPointer>();
}

void ColliderPointer::OnSceneUnloaded() {
    // The filter goes too, so each scene has to set its own.
    _filter = nullptr;
    _hover = nullptr;
    _press = nullptr;
}

Collider* ColliderPointer::FindUnderPointer() const {
    const Vector2 pointer = Input::MousePosition();
    if (UiSystem* ui = UiSystem::Find()) {
        if (Graphic* element = ui->Raycast(pointer)) {
            // An interface element blocks the colliders behind it unless the filter returns true
            // for its object.
            if (!_filter || _filter(element->GetGameObject())) return nullptr;
        }
    }
    Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    Vector3 origin, direction;
    camera->ScreenPointToRay({pointer.x, pointer.y, 0}, origin, direction);
    RaycastHit hit;
    const float reach = camera->farClipPlane - camera->nearClipPlane;
    if (!Physics::Raycast(origin, direction, hit, reach, Physics::AllLayers, QueryTriggerInteraction::Collide))
        return nullptr;
    return hit.collider;
}

void ColliderPointer::OnFrameBegin() {
    Collider* under = FindUnderPointer();
    if (under != _hover.Get()) {
        Collider* old = _hover.Get();
        // Stored before the hooks run, so they already see the new hover state.
        _hover = under;
        Send(old, [](Component& c) { c.OnMouseExit(); });
        Send(under, [](Component& c) { c.OnMouseEnter(); });
    }
    if (Input::GetMouseButtonDown(0)) {
        // A press on empty space stores null, so the drags and release that follow reach nobody.
        _press = under;
        Send(under, [](Component& c) { c.OnMouseDown(); });
    } else if (Input::GetMouseButton(0)) {
        Send(_press.Get(), [](Component& c) { c.OnMouseDrag(); });
    }
    if (Input::GetMouseButtonUp(0)) {
        Collider* pressed = _press.Get();
        // Cleared first, so the press is over by the time the hook runs.
        _press = nullptr;
        Send(pressed, [](Component& c) { c.OnMouseUp(); });
        // Counts as a click only if released over the collider it began on: pressed on one and
        // released over another, the first gets OnMouseUp alone.
        if (pressed && pressed == under) Send(pressed, [](Component& c) { c.OnMouseUpAsButton(); });
    }
}

}  // namespace zv
