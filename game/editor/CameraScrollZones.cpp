// The editor camera's two workspace zones.
#include "game/editor/CameraScrollZoneCollider.h"
#include "game/editor/CameraScrollZoneUI.h"

namespace zorvane {

ZV_REGISTER(CameraScrollZoneCollider) {}
ZV_REGISTER(CameraScrollZoneUI) {}

void CameraScrollZoneUI::Awake() {
    zv::Selectable::Awake();
    // The zone is an invisible helper for hit testing, so hovering must not change its look.
    transition = zv::SelectableTransition::None;
}

void CameraScrollZoneUI::OnPointerEnter(const zv::PointerEventData& data) {
    zv::Selectable::OnPointerEnter(data);
    // Counted rather than flagged: after two enters and one exit the pointer is still inside.
    ++_enters;
}

void CameraScrollZoneUI::OnPointerExit(const zv::PointerEventData& data) {
    zv::Selectable::OnPointerExit(data);
    --_enters;
}

}  // namespace zorvane
