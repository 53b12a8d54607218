#pragma once
// A workspace zone of the editor camera on the canvas: the pointer counts as over the
// workspace while it is over this element (and over no panel in front of it).
#include "engine/ui/Selectable.h"

namespace zorvane {

class CameraScrollZoneUI : public zv::Selectable {
    ZV_COMPONENT(CameraScrollZoneUI, zv::Selectable)
  public:
    bool InZone() const { return _enters > 0; }

    void Awake() override;
    void OnPointerEnter(const zv::PointerEventData& data) override;
    void OnPointerExit(const zv::PointerEventData& data) override;

  private:
    int _enters = 0;
};

}  // namespace zorvane
