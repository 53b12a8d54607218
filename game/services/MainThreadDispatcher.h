#pragma once
// The game's main-thread queue for service callbacks: any thread enqueues a step, the
// engine runs it at the start of the next frame (one lock, drained before Update). Made on
// the main thread, so a worker never has to look the engine up.
#include <functional>

#include "engine/core/Engine.h"

namespace zorvane {

class MainThreadDispatcher {
  public:
    // The current engine's queue; main thread.
    static MainThreadDispatcher Current() { return MainThreadDispatcher(zv::Engine::Current()); }
    explicit MainThreadDispatcher(zv::Engine& engine) : _engine(&engine) {}

    void Enqueue(std::function<void()> step) const { _engine->Post(std::move(step)); }

  private:
    zv::Engine* _engine;
};

}  // namespace zorvane
