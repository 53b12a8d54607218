/*
 * Runs posted tasks on one thread, earliest due time first. Post adds to a list under the mutex
 * and wakes Run, which sleeps until a task is due and calls it with the mutex released, so a task
 * may itself call Post. Stop raises a flag that ends the loop and makes later posts do nothing.
 */
#include "engine/sdk/SdkWorker.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace zv {

// The thread is the last member declared, so the mutex, conditions and flags that Run uses exist
// before it starts.
SdkWorker::SdkWorker() : _thread([this] { Run(); }) {}

SdkWorker::~SdkWorker() {
    Stop();
}

void SdkWorker::Post(std::function<void()> task, int delayMs) {
    {
        std::lock_guard lock(_mutex);
        if (_stop) return;
        _tasks.push_back(
            {Clock::now() + std::chrono::milliseconds(std::max(0, delayMs)), _nextOrder++, std::move(task)});
    }
    // The worker may be sleeping towards a later task, so it has to wake and choose again.
    _wake.notify_one();
}

void SdkWorker::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _stop || (_tasks.empty() && !_busy); });
}

void SdkWorker::Stop() {
    {
        std::lock_guard lock(_mutex);
        if (_stop && !_thread.joinable()) return;
        _stop = true;
    }
    _wake.notify_all();
    // A thread cannot join itself. After a Stop from within a task the thread stays joinable, and
    // a later Stop from another thread joins it.
    if (_thread.joinable() && !OnWorkerThread()) _thread.join();
    std::vector<Task> dropped;
    {
        std::lock_guard lock(_mutex);
        dropped.swap(_tasks);
    }
    _idle.notify_all();
}

void SdkWorker::Run() {
    std::unique_lock lock(_mutex);
    while (!_stop) {
        if (_tasks.empty()) {
            _idle.notify_all();
            _wake.wait(lock, [this] { return _stop || !_tasks.empty(); });
            continue;
        }
        auto next = std::min_element(_tasks.begin(), _tasks.end(), [](const Task& a, const Task& b) {
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (next->due > Clock::now()) {
            // A copy: while the lock is released to wait, a Post may move the list.
            const Clock::time_point due = next->due;
            _wake.wait_until(lock, due);
            continue;
        }
        std::function<void()> fn = std::move(next->fn);
        _tasks.erase(next);
        _busy = true;
        lock.unlock();
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception(std::string("A service task failed: ") + e.what());
        }
        // Destroying captures may run code that calls Post, which would deadlock if the mutex were
        // already held.
        fn = nullptr;  // release what the task holds before reporting idle
        lock.lock();
        _busy = false;
    }
    _idle.notify_all();
}

}  // namespace zv
