#pragma once
// A service's own hand-off to the main thread: any thread enqueues, the next frame runs
// the queued steps in order (SdkServices drains it at the start of every frame).
#include <deque>
#include <functional>
#include <mutex>

namespace zv {

class MainThreadExecutor {
  public:
    void Enqueue(std::function<void()> step);
    // Main thread: runs what was queued before this call; steps queued meanwhile wait a frame.
    void Drain();
    size_t Pending() const;

  private:
    mutable std::mutex _mutex;
    std::deque<std::function<void()>> _steps;
};

}  // namespace zv
