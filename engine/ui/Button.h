#pragma once
// A control that reports a click: the pointer pressed and released over it while it is
// interactable (with every canvas group above).
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace zv {

class Button : public Selectable, public IPointerClickHandler {
    ZV_COMPONENT(Button, Selectable)
  public:
    Action onClick;

    void OnPointerClick(const PointerEventData& data) override;
    // A click from code (same rules as the pointer's).
    void Press();
};

}  // namespace zv
