/*
 * Queues steps under a mutex and runs them in batches.
 */
#include "engine/sdk/MainThreadExecutor.h"

namespace zv {

void MainThreadExecutor::Enqueue(std::function<void()> step) {
    std::lock_guard lock(_mutex);
    _steps.push_back(std::move(step));
}

void MainThreadExecutor::Drain() {
    std::deque<std::function<void()>> steps;
    {
        std::lock_guard lock(_mutex);
        // Taking the whole queue lets steps run without the lock, so a step may itself call
        // Enqueue.
        steps.swap(_steps);
    }
    for (auto& step : steps) {
        if (step) step();
    }
}

size_t MainThreadExecutor::Pending() const {
    std::lock_guard lock(_mutex);
    return _steps.size();
}

}  // namespace zv
