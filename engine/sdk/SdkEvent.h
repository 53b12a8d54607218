#pragma once
// A notification of a simulated service: handlers may be added and removed on any thread
// and are called on the thread that raises it (the service's worker or the main thread).
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace zv {

template <class... Args>
class SdkEvent {
  public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    Id Add(Handler handler) {
        std::lock_guard lock(_mutex);
        const Id id = _nextId++;
        _handlers.emplace_back(id, std::move(handler));
        return id;
    }
    void Remove(Id id) {
        std::lock_guard lock(_mutex);
        std::erase_if(_handlers, [id](const auto& h) { return h.first == id; });
    }
    void Clear() {
        std::lock_guard lock(_mutex);
        _handlers.clear();
    }
    size_t Count() const {
        std::lock_guard lock(_mutex);
        return _handlers.size();
    }
    void Raise(Args... args) const {
        std::vector<std::pair<Id, Handler>> copy;
        {
            std::lock_guard lock(_mutex);
            copy = _handlers;
        }
        for (auto& [id, fn] : copy) {
            if (fn) fn(args...);
        }
    }

  private:
    mutable std::mutex _mutex;
    std::vector<std::pair<Id, Handler>> _handlers;
    Id _nextId = 1;
};

}  // namespace zv
