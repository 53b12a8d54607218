#pragma once
// The primary pointer over the world's colliders: each frame it finds the nearest collider
// (triggers included) under the pointer, through the main camera, and tells the components
// on that collider's object: OnMouseEnter and OnMouseExit as the pointer comes and goes,
// OnMouseDown on a press, OnMouseDrag while the press is held, OnMouseUp on the release, and
// OnMouseUpAsButton when the release is over the collider that took the press.
//
// An interface element under the pointer stands in front of the world and hides the
// colliders behind it, unless the scene's filter lets it through (a workspace zone drawn on
// the canvas, say). Added to the engine on first use; it runs after the interface's events.
#include <functional>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace zv {

class Collider;
class GameObject;

class ColliderPointer final : public EngineSystem {
  public:
    // The current engine's pointer on colliders, added when first asked for.
    static ColliderPointer& Current();

    // Whether the interface element under the pointer hides the world; by default every
    // element that takes the pointer does. The filter goes with the scene.
    using InterfaceFilter = std::function<bool(GameObject* element)>;
    void SetInterfaceFilter(InterfaceFilter filter) { _filter = std::move(filter); }

    // The collider under the pointer as of this frame, or none.
    Collider* Hovered() const { return _hover.Get(); }
    Collider* Pressed() const { return _press.Get(); }

    void OnFrameBegin() override;
    void OnSceneUnloaded() override;

  private:
    Collider* FindUnderPointer() const;
    InterfaceFilter _filter;
    Ref<Collider> _hover, _press;
};

}  // namespace zv
