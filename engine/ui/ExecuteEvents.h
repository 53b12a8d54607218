#pragma once
// Sending an interface event to an object's components that have the hook, or to the
// nearest object above that has one.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace zv {

class ExecuteEvents {
  public:
    // The components of `go` that implement H (enabled, on an active object).
    template <class H>
    static std::vector<Ref<Component>> Handlers(GameObject* go) {
        std::vector<Ref<Component>> out;
        if (!go || go->IsDestroying() || !go->ActiveInHierarchy()) return out;
        for (const auto& c : go->Components()) {
            if (!c->Enabled() || c->IsDestroying()) continue;
            if (dynamic_cast<H*>(c.get())) out.emplace_back(c.get());
        }
        return out;
    }
    // Calls `f` on each handler of `go`; true when there was one.
    template <class H, class F>
    static bool Execute(GameObject* go, F&& f) {
        const auto handlers = Handlers<H>(go);
        for (const Ref<Component>& r : handlers) {
            Component* c = r.Get();
            if (c && c->IsActiveAndEnabled()) f(*dynamic_cast<H*>(c));
        }
        return !handlers.empty();
    }
    // The nearest object at or above `go` with a handler of H.
    template <class H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (GameObject* g = go; g; g = g->ParentObject()) {
            if (!Handlers<H>(g).empty()) return g;
        }
        return nullptr;
    }
    // Sends to the nearest handler at or above `go`; the object that took it, or nullptr.
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& f) {
        GameObject* target = GetEventHandler<H>(go);
        if (target) Execute<H>(target, f);
        return target;
    }
};

}  // namespace zv
