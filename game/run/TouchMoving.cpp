/*
 * Lets the player drag a body with the pointer by steering its velocity instead of setting its
 * position. OnMouseDown stores the grip offset, OnMouseDrag sets a velocity towards the pointer,
 * and OnMouseUp ends the drag and stops the body. Update keeps the label upright and, in cheat
 * mode, switches the grab collider and label with the permission flag and brakes a dragged body.
 */
#include "game/run/TouchMoving.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/UiMapWriter.h"
#include "engine/render/Camera.h"
#include "game/data/GameData.h"
#include "game/physics/Doll.h"
#include "game/run/Game.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(TouchMoving) {
    t.Field("_sphereCollider", &TouchMoving::_sphereCollider).Field("_holdText", &TouchMoving::_holdText);
}

bool TouchMoving::DraggingAllowed() {
    return GameData::isCharacterControllable;
}

Vector3 TouchMoving::PointerWorldPosition() const {
    const Camera* camera = Camera::Main();
    if (!camera) return GetTransform()->Position();
    const Vector2 pointer = Input::MousePosition();
    // The pointer has no depth of its own, so it is projected at this object's distance from the
    // camera along z.
    const float depth = std::abs(camera->GetTransform()->Position().z - GetTransform()->Position().z);
    return camera->ScreenToWorldPoint({pointer.x, pointer.y, depth});
}

void TouchMoving::Start() {
    rb = GetComponent<Rigidbody>();
}

void TouchMoving::Update() {
    if (GameObject* label = _holdText.Get()) label->GetTransform()->SetRotation(Quaternion::Identity());
    if (GameData::mode != GameMode::CheatMode) return;
    const bool allowed = DraggingAllowed();
    if (SphereCollider* grab = _sphereCollider.Get()) grab->SetEnabled(allowed);
    if (GameObject* label = _holdText.Get()) label->SetActive(allowed);
    MarkForWindowTests(allowed);
    if (!allowed) return;
    Rigidbody* body = rb.Get();
    if (isDragging && body && body->Velocity().Magnitude() > 0) {
        // A product of 0.1 takes a tenth off the velocity; the clamp stops a long frame from
        // reversing it.
        const float t = Mathf::Clamp01(Time::DeltaTime() * kDamping);
        const Vector3 v = body->Velocity();
        body->SetVelocity(v + (Vector3::Zero() - v) * t);
    }
}

void TouchMoving::MarkForWindowTests(bool allowed) {
    // The grab area of the run's own doll, for the tests that drive the window.
    if (!UiMapWriter::Active() || !_holdText) return;
    Game* game = Game::Instanse();
    // Limited to the doll the game holds, so others can't overwrite the one mark.
    if (!game || !game->Doll() || GetComponentInParent<Doll>() != game->Doll()) return;
    const Camera* camera = Camera::Main();
    if (!allowed || !camera) {
        UiMapWriter::ClearMark("RunDollGrab");
        return;
    }
    const Vector3 at = camera->WorldToScreenPoint(GetTransform()->Position());
    UiMapWriter::SetMark("RunDollGrab", {at.x - 6, at.y - 6, 12, 12});
}

void TouchMoving::OnMouseDown() {
    Rigidbody* body = rb.Get();
    if (!DraggingAllowed() || !body) return;
    // Grabbing at x = 5 a body at x = 3 stores 2; with the pointer at 6 the body is pulled towards
    // 4, not 6.
    offset = PointerWorldPosition() - body->Position();
    isDragging = true;
}

void TouchMoving::OnMouseDrag() {
    Rigidbody* body = rb.Get();
    if (!DraggingAllowed() || !isDragging || !body) return;
    body->SetVelocity((PointerWorldPosition() - offset - body->Position()) * kPull);
}

void TouchMoving::OnMouseUp() {
    // Tested without the permission flag, so a drag still ends if dragging was disallowed
    // meanwhile.
    if (!isDragging) return;
    isDragging = false;
    if (Rigidbody* body = rb.Get()) body->SetVelocity(Vector3::Zero());
}

}  // namespace zorvane
