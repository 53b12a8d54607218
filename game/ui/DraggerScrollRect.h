#pragma once
// A springy limit for a dragged list: while no drag runs, the list is eased back inside its
// upper and lower limits by a critically damped step every physics step.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/EventHandlers.h"

namespace zv {
class RectTransform;
}

namespace zorvane {

class DraggerScrollRect : public zv::Component,
                          public zv::IEndDragHandler,
                          public zv::IBeginDragHandler,
                          public zv::IDragHandler {
    ZV_COMPONENT(DraggerScrollRect, zv::Component)
  public:
    // Set on the scene object.
    zv::Ref<zv::RectTransform> rectList;
    float limitUp = 0;
    float limitDown = 0;
    float smoothTime = 0.1f;

    void SetLimitUp(float value) { limitUp = value; }
    void SetLimitDown(float value) { limitDown = value; }
    bool IsDragging() const { return drag; }

    void OnEndDrag(const zv::PointerEventData& data) override;
    void OnBeginDrag(const zv::PointerEventData& data) override;
    void OnDrag(const zv::PointerEventData& data) override;
    void FixedUpdate() override;

  private:
    bool drag = false;
    zv::Vector3 buttonVelocity{2, 2, 2};
};

}  // namespace zorvane
