#pragma once
// Finding an interface component on an object by its registered type. The interface looks
// components up many times a frame; comparing registered types is much cheaper than a
// dynamic_cast across the engine's shared libraries.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace zv {

// The first component of type T (or derived from it) on `go` that is not being destroyed.
template <class T>
T* FindComponent(const GameObject* go) {
    if (!go) return nullptr;
    const TypeInfo& want = T::StaticType();
    for (const auto& c : go->Components()) {
        if (!c->IsDestroying() && c->GetType().IsA(want)) return static_cast<T*>(c.get());
    }
    return nullptr;
}

// Whether a component is of type T (or derived from it).
template <class T>
T* AsType(Component* c) {
    return c && c->GetType().IsA(T::StaticType()) ? static_cast<T*>(c) : nullptr;
}

}  // namespace zv
