#pragma once
// Timed sequences as C++20 coroutines. A component method returning `Sequence` and using
// co_await is started with Component::StartSequence; its first step runs inside that call,
// up to its first wait. Waits:
//   co_await WaitSeconds(s)        s seconds of scaled time (0: until the next frame)
//   co_await WaitRealSeconds(s)    s seconds of real time
//   co_await NextFrame()           the next frame
//   co_await NextPhysicsStep()     just after the next physics step
//   co_await EndOfFrame()          the end of this frame, after drawing
//   co_await WaitUntil(pred)       the first frame in which pred() holds
//   co_await otherSequence()       runs another sequence to its end, nested
//   co_await handle                waits for a sequence started elsewhere to end
#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace zv {

class Component;
struct SequenceState;

class Sequence {
public:
    struct promise_type {
        SequenceState* state = nullptr;
        std::coroutine_handle<> continuation;

        Sequence get_return_object() { return Sequence(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : _h(h) {}
    Sequence(Sequence&& o) noexcept : _h(o._h) { o._h = {}; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            _h = o._h;
            o._h = {};
        }
        return *this;
    }
    ~Sequence() { Reset(); }

    // Awaiting a sequence runs it nested, to its end.
    bool await_ready() const noexcept { return !_h || _h.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

    Handle Release() {
        Handle h = _h;
        _h = {};
        return h;
    }
    bool Valid() const { return static_cast<bool>(_h); }

private:
    void Reset() {
        if (_h) _h.destroy();
        _h = {};
    }
    Handle _h;
};

// What the engine keeps of one started sequence.
struct SequenceState {
    Sequence::Handle top;
    Component* owner = nullptr;
    bool running = false;
    bool cancelled = false;
    bool finished = false;
    bool failed = false;
    // Sequences waiting for this one to end: their state and the coroutine to resume.
    std::vector<std::pair<std::weak_ptr<SequenceState>, std::coroutine_handle<>>> waiters;
    std::weak_ptr<SequenceState> self;
};

// A started sequence, as seen from outside; absent once it has ended or was stopped.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::weak_ptr<SequenceState> s) : _state(std::move(s)) {}
    bool IsRunning() const {
        auto s = _state.lock();
        return s && !s->finished && !s->cancelled;
    }
    explicit operator bool() const { return IsRunning(); }
    std::shared_ptr<SequenceState> State() const { return _state.lock(); }

    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
    void await_resume() const noexcept {}

private:
    std::weak_ptr<SequenceState> _state;
};

enum class WaitKind { NextFrame, ScaledTime, RealTime, PhysicsStep, EndOfFrame, Until };

// The awaitable behind every timed wait.
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const;
    void await_resume() const noexcept {}
};

inline WaitAwaiter WaitSeconds(double s) { return {WaitKind::ScaledTime, s, {}}; }
inline WaitAwaiter WaitRealSeconds(double s) { return {WaitKind::RealTime, s, {}}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0.0, {}}; }
inline WaitAwaiter NextPhysicsStep() { return {WaitKind::PhysicsStep, 0.0, {}}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0.0, {}}; }
inline WaitAwaiter WaitUntil(std::function<bool()> pred) { return {WaitKind::Until, 0.0, std::move(pred)}; }

}  // namespace zv
