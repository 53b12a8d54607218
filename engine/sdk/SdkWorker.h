#pragma once
// The thread on which the simulated services do their work and raise their notifications,
// as the real services would from their own threads. Tasks run one at a time, in the
// order of their due time (then of posting).
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zv {

class SdkWorker {
  public:
    SdkWorker();
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    // Runs `task` on the worker after `delayMs` milliseconds. Any thread.
    void Post(std::function<void()> task, int delayMs = 0);
    // Blocks until nothing is queued or running (tests; never from the worker itself).
    void WaitIdle();
    // Ends the thread; tasks still queued are dropped.
    void Stop();
    bool OnWorkerThread() const { return std::this_thread::get_id() == _thread.get_id(); }

  private:
    using Clock = std::chrono::steady_clock;
    struct Task {
        Clock::time_point due;
        uint64_t order;
        std::function<void()> fn;
    };
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::vector<Task> _tasks;
    uint64_t _nextOrder = 0;
    bool _busy = false;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace zv
