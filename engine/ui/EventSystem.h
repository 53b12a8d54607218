#pragma once
// The primary pointer (the mouse; touches arrive as the mouse) over the interface. Each
// frame it finds the topmost element under the pointer and sends, through the hook
// interfaces of EventHandlers.h: exit and enter as the pointer moves between elements (also
// while a button is held), down and up for the left button, click when the button is
// released over the element that took the press, begin-drag, drag and end-drag once the
// pointer has moved past the drag threshold, and scroll for the wheel. A drag that starts on
// something other than the pressed element (a list under a button) cancels that press.
// It also keeps the keyboard focus (the selected element: an input field).
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace zv {

class GameObject;
class UiSystem;

class EventSystem {
  public:
    // Pixels the pointer moves from the press before a drag starts.
    float pixelDragThreshold = 10.0f;

    // Sends this frame's events (called by the interface system).
    void Process(UiSystem& ui);

    // Whether the pointer is over an element that takes the pointer (world-side input such
    // as the editor camera leaves such presses alone).
    bool IsPointerOverGameObject();

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* go);
    // The pointer's state as of the last Process.
    const PointerEventData& Pointer() const { return _data; }
    GameObject* HoveredObject() const { return _enter.Get(); }

    // Forgets the press, drag, hover and selection (scene change).
    void Reset();

  private:
    void ProcessHover(GameObject* hit);
    PointerEventData _data;
    Ref<GameObject> _press, _rawPress, _drag, _enter, _selected, _pressRaycast;
    std::vector<Ref<GameObject>> _hovered;
    bool _held = false;
    bool _hasLast = false;
    Vector2 _last;
    float _lastClickTime = -10.0f;
};

}  // namespace zv
