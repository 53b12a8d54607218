#pragma once
// Fades and locks a whole part of the interface: the alpha multiplies every graphic below,
// `interactable` false makes every control below ignore the pointer, `blocksRaycasts`
// false lets the pointer pass through everything below. A group with `ignoreParentGroups`
// stops the groups above it from counting.
#include "engine/core/Component.h"

namespace zv {

class GameObject;

class CanvasGroup : public Component {
    ZV_COMPONENT(CanvasGroup, Component)
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    float Alpha() const { return alpha; }
    void SetAlpha(float a) { alpha = a; }

    // What the groups on `go` and above it allow.
    static float AlphaOf(const GameObject* go);
    static bool AllowsInteraction(const GameObject* go);
    static bool AllowsRaycasts(const GameObject* go);
};

}  // namespace zv
