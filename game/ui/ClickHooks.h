#pragma once
// The click hooks a component puts on its buttons: a click runs the owner's method only
// while the owner lives, and Clear (from the owner's OnDestroy) takes every hook off again.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace zorvane {

class ClickHooks {
  public:
    template <class T>
    void Add(zv::Button* button, T* owner, void (T::*action)()) {
        zv::Ref<T> self(owner);
        Add(button, [self, action] {
            if (T* o = self.Get()) (o->*action)();
        });
    }
    // A plain action; it must check for itself that what it touches still exists.
    void Add(zv::Button* button, std::function<void()> action) {
        if (!button) return;
        _hooks.emplace_back(button, button->onClick.Add(std::move(action)));
    }
    void Clear() {
        for (auto& [button, id] : _hooks) {
            if (zv::Button* b = button.Get()) b->onClick.Remove(id);
        }
        _hooks.clear();
    }
    bool Empty() const { return _hooks.empty(); }

  private:
    std::vector<std::pair<zv::Ref<zv::Button>, int>> _hooks;
};

}  // namespace zorvane
