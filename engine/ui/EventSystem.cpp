/*
 * Turns the mouse state of a frame into hook calls on interface objects. Process raycasts once,
 * then handles press, hover, drag, release and scroll in that order, all from that one hit. The
 * targets chosen at the press are kept in Refs across frames, so each is fetched again and tested
 * for null before use. The same event data goes to every pointer hook and is updated before the
 * hook that needs it, so the order of assignments and calls matters.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

namespace zv {

namespace {
// Presses closer together than this count as a double click.
constexpr float kDoubleClickTime = 0.3f;
}  // namespace

// Sends no exit, up, end-drag or deselect hooks; the state is simply dropped. The last pointer
// position stays, so the next delta is still measured from it.
void EventSystem::Reset() {
    _press = _rawPress = _drag = _enter = _selected = _pressRaycast = nullptr;
    _hovered.clear();
    _held = false;
    _data = PointerEventData{};
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    GameObject* old = _selected.Get();
    if (old == go) return;
    // Stored before the hooks run, so a handler that asks for the selection already sees the new
    // one, and one that selects the same object again returns early. A null `go` just clears the
    // focus.
    _selected = go;
    if (old) ExecuteEvents::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::IsPointerOverGameObject() {
    UiSystem* ui = UiSystem::Find();
    // Casts a fresh ray at the present mouse position instead of using the hover of the last
    // Process.
    return ui && ui->Raycast(Input::MousePosition()) != nullptr;
}

// Hover covers the hit object and all its ancestors. Exits go to objects that left this chain,
// then enters to those that joined it; objects in both hear nothing. Moving from one child of a
// button to another exits the first child and enters the second, while the button stays hovered. A
// null hit exits everything.
void EventSystem::ProcessHover(GameObject* hit) {
    std::vector<GameObject*> chain;
    for (GameObject* g = hit; g; g = g->ParentObject()) chain.push_back(g);
    auto inChain = [&](GameObject* g) { return std::find(chain.begin(), chain.end(), g) != chain.end(); };
    // A copy, because the list is cleared and rebuilt below while the enter test still needs the
    // former state.
    std::vector<Ref<GameObject>> old = _hovered;
    _data.pointerEnter = hit;
    for (const Ref<GameObject>& r : old) {
        GameObject* g = r.Get();
        if (g && !inChain(g)) {
            ExecuteEvents::Execute<IPointerExitHandler>(
                g, [&](IPointerExitHandler& h) { h.OnPointerExit(_data); });
        }
    }
    auto wasHovered = [&](GameObject* g) {
        return std::any_of(old.begin(), old.end(), [g](const Ref<GameObject>& r) { return r.Get() == g; });
    };
    _hovered.clear();
    for (GameObject* g : chain) {
        if (!wasHovered(g)) {
            ExecuteEvents::Execute<IPointerEnterHandler>(
                g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(_data); });
        }
        _hovered.emplace_back(g);
    }
    _enter = hit;
}

void EventSystem::Process(UiSystem& ui) {
    const Vector2 pos = Input::MousePosition();
    _data.position = pos;
    // The first frame has no earlier position, so it reports no movement instead of a jump from
    // the origin.
    _data.delta = _hasLast ? pos - _last : Vector2{0, 0};
    _last = pos;
    _hasLast = true;
    _data.scrollDelta = Input::MouseScrollDelta();
    _data.button = PointerEventData::InputButton::Left;

    Graphic* g = ui.Raycast(pos);
    GameObject* hit = g ? g->GetGameObject() : nullptr;
    _data.pointerCurrentRaycast = hit;
    _data.pointerPress = _press.Get();
    _data.rawPointerPress = _rawPress.Get();
    _data.pointerDrag = _drag.Get();

    // A new press counts only once the former one has been released here; _held spans that time.
    const bool pressed = Input::GetMouseButtonDown(0) && !_held;

    if (pressed) {
        _held = true;
        _data.eligibleForClick = true;
        _data.delta = {0, 0};
        _data.dragging = false;
        _data.useDragThreshold = true;
        _data.pressPosition = pos;
        _data.pointerPressRaycast = hit;
        _pressRaycast = hit;
        // Keyboard focus follows the press.
        SetSelectedGameObject(ExecuteEvents::GetEventHandler<ISelectHandler>(hit));
        GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
            hit, [&](IPointerDownHandler& h) { h.OnPointerDown(_data); });
        // An element may have a click hook but no down hook; it must still become the press
        // target, or the release could not click it.
        if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        const float now = Time::UnscaledTime();
        if (press && press == _press.Get() && now - _lastClickTime < kDoubleClickTime) {
            ++_data.clickCount;
        } else {
            _data.clickCount = 1;
        }
        _lastClickTime = now;
        _press = press;
        _rawPress = hit;
        _data.pointerPress = press;
        _data.rawPointerPress = hit;
        _data.clickTime = now;
        // Looked up apart from the press target, so a button can take the press while a list above
        // it in the hierarchy takes the drag.
        GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
        _drag = drag;
        _data.pointerDrag = drag;
        if (drag) {
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(_data); });
        }
    }

    // Hover follows the pointer whether or not the button is held.
    if (hit != _enter.Get() || (hit && _hovered.empty())) ProcessHover(hit);
    // Objects that went away or were hidden leave the hover list.
    std::erase_if(_hovered, [](const Ref<GameObject>& r) { return !r.Get(); });

    // The frame of the press never starts a drag; its delta was zeroed above.
    if (_held && !pressed && Input::GetMouseButton(0)) {
        GameObject* drag = _drag.Get();
        if (drag && !_data.dragging) {
            const float moved = (pos - _data.pressPosition).Magnitude();
            // The distance is measured from the press, not from the last frame, so slow movement
            // adds up. At a threshold of 10, an offset of (6, 8) has length 10 and starts the
            // drag.
            if (!_data.useDragThreshold || moved >= pixelDragThreshold) {
                _data.dragging = true;
                ExecuteEvents::Execute<IBeginDragHandler>(
                    drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(_data); });
                // A drag on something else than the pressed element ends that press without a click.
                GameObject* press = _press.Get();
                // When one object takes both press and drag, the press stays alive and its release
                // can still click.
                if (press && press != drag) {
                    ExecuteEvents::Execute<IPointerUpHandler>(
                        press, [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
                    _data.eligibleForClick = false;
                    _press = nullptr;
                    _rawPress = nullptr;
                    _data.pointerPress = nullptr;
                }
            }
        }
        // The first drag call can follow begin-drag in the same frame; frames without movement
        // send none.
        if (drag && _data.dragging && _data.delta.SqrMagnitude() > 0.0f) {
            ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(_data); });
        }
    }

    // After the press, so that a press and release queued for one frame still make a click.
    if (_held && !Input::GetMouseButton(0)) {
        _held = false;
        GameObject* press = _press.Get();
        if (press)
            ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(_data); });
        // The click needs the release to lead to the same object as the press, so sliding off a
        // button before letting go cancels it. Up comes before click, and click before end-drag.
        GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        if (press && press == clickHandler && _data.eligibleForClick) {
            ExecuteEvents::Execute<IPointerClickHandler>(
                press, [&](IPointerClickHandler& h) { h.OnPointerClick(_data); });
        }
        GameObject* drag = _drag.Get();
        if (drag && _data.dragging) {
            ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(_data); });
        }
        // Cleared only after the hooks, which still see the press and drag they are ending.
        _data.eligibleForClick = false;
        _data.dragging = false;
        _press = nullptr;
        _rawPress = nullptr;
        _drag = nullptr;
        _data.pointerPress = nullptr;
        _data.rawPointerPress = nullptr;
        _data.pointerDrag = nullptr;
    }

    if (_data.scrollDelta.SqrMagnitude() > 0.0f) {
        ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(_data); });
    }
}

}  // namespace zv
