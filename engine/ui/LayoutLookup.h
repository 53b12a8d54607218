#pragma once
// The layout parts of a component, found by registered type rather than dynamic_cast (the
// rebuilder asks every frame). Layout controllers are layout groups (custom layouts derive
// from LayoutGroup) and content size fitters; layout elements are layout groups and
// LayoutElement.
#include "engine/ui/ComponentLookup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace zv {

inline ILayoutController* AsLayoutController(Component* c) {
    if (auto* g = AsType<LayoutGroup>(c)) return g;
    if (auto* f = AsType<ContentSizeFitter>(c)) return f;
    return nullptr;
}
inline bool IsLayoutGroup(Component* c) {
    return AsType<LayoutGroup>(c) != nullptr;
}
inline bool IsSelfController(Component* c) {
    return AsType<ContentSizeFitter>(c) != nullptr;
}
inline ILayoutElement* AsLayoutElement(Component* c) {
    if (auto* g = AsType<LayoutGroup>(c)) return g;
    if (auto* e = AsType<LayoutElement>(c)) return e;
    return nullptr;
}

}  // namespace zv
