/*
 * The drag handlers only flip a flag, and FixedUpdate does the work while that flag is down.
 * Within the limits nothing moves; outside them each step goes part of the way to the nearer
 * limit.
 */
#include "game/ui/DraggerScrollRect.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(DraggerScrollRect) {
    t.Field("rectList", &DraggerScrollRect::rectList)
        .Field("limitUp", &DraggerScrollRect::limitUp)
        .Field("limitDown", &DraggerScrollRect::limitDown)
        .Field("smoothTime", &DraggerScrollRect::smoothTime)
        .Method("SetLimitUp", &DraggerScrollRect::SetLimitUp)
        .Method("SetLimitDown", &DraggerScrollRect::SetLimitDown);
}

void DraggerScrollRect::OnEndDrag(const PointerEventData&) {
    drag = false;
}
void DraggerScrollRect::OnBeginDrag(const PointerEventData&) {
    drag = true;
}
// The list is not moved from here while a drag runs.
void DraggerScrollRect::OnDrag(const PointerEventData&) {}

void DraggerScrollRect::FixedUpdate() {
    RectTransform* list = rectList.Get();
    if (drag || !list) return;
    const float y = list->AnchoredPosition().y;
    float target;
    // limitUp is the smaller bound: with limits 0 and 300, a y of -40 heads for 0 and 340 heads
    // for 300. If limitUp were above limitDown, no position would count as inside and the list
    // would never rest.
    if (y < limitUp)
        target = limitUp;
    else if (y > limitDown)
        target = limitDown;
    else
        return;
    Transform* t = list->GetTransform();
    const Vector3 p = t->LocalPosition();
    const float inf = std::numeric_limits<float>::infinity();
    const float dt = Time::FixedDeltaTime();
    const Vector3 goal{p.x, target, 0};
    // SmoothDamp updates the velocity it is given, so buttonVelocity has to outlive the call for
    // the motion to stay smooth. The infinite maximum leaves the speed uncapped.
    const Vector3 next{Mathf::SmoothDamp(p.x, goal.x, buttonVelocity.x, smoothTime, inf, dt),
                       Mathf::SmoothDamp(p.y, goal.y, buttonVelocity.y, smoothTime, inf, dt),
                       Mathf::SmoothDamp(p.z, goal.z, buttonVelocity.z, smoothTime, inf, dt)};
    t->SetLocalPosition(next);
}

}  // namespace zorvane
