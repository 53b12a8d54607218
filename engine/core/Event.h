#pragma once
// A multicast event: listeners are called in the order they were added. A listener
// added or removed while the event is being raised takes effect at the next raise.
#include <functional>
#include <utility>
#include <vector>

namespace zv {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = int;

    Id Add(Listener listener) {
        const Id id = _nextId++;
        _listeners.push_back({id, std::move(listener)});
        return id;
    }
    Id operator+=(Listener listener) { return Add(std::move(listener)); }
    void Remove(Id id) {
        std::erase_if(_listeners, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() { _listeners.clear(); }
    bool Empty() const { return _listeners.empty(); }
    size_t Count() const { return _listeners.size(); }

    void Invoke(Args... args) const {
        const auto copy = _listeners;  // listeners may change the list
        for (const Entry& e : copy) {
            if (e.fn) e.fn(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        Id id;
        Listener fn;
    };
    std::vector<Entry> _listeners;
    Id _nextId = 1;
};

// The engine's list of parameterless actions.
using Action = Event<>;

}  // namespace zv
