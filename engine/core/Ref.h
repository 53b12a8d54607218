#pragma once
// A weak reference to an engine object: once the object is destroyed the reference
// tests as absent, as every reference between scene objects must.
#include <cassert>
#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace zv {

class Object;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : _ptr(p) {
        if (p) _life = static_cast<const Object*>(p)->LifeToken();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& o) : _ptr(o.Get()), _life(o._life) {}

    // The object, or nullptr when there is none or it was destroyed.
    T* Get() const { return (_ptr && !_life.expired()) ? _ptr : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const {
        T* p = Get();
        assert(p && "use of an absent object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    operator T*() const { return Get(); }

    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }
    void Reset() {
        _ptr = nullptr;
        _life.reset();
    }
    // Identity, whether or not the object still exists.
    bool SameAs(const Ref& o) const { return _ptr == o._ptr; }

private:
    template <class U>
    friend class Ref;
    T* _ptr = nullptr;
    std::weak_ptr<const void> _life;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
    return a.Get() == b.Get();
}
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) {
    return a.Get() == nullptr;
}

}  // namespace zv
