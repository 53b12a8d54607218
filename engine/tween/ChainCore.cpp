#include "engine/tween/ChainCore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

namespace zv::detail {

void ChainCore::Insert(float at, std::shared_ptr<TweenItem> item) {
    if (!item || Started()) return;
    at = std::max(0.0f, at);
    item->inChain = true;
    float length = item->Length();
    if (length < 0.0f) {
        Log::Warning("An endless tween cannot be part of a tween chain; it runs once there");
        if (auto* core = dynamic_cast<TweenCore*>(item.get())) core->loops = 1;
        length = std::max(0.0f, item->Length());
    }
    _lastStart = at;
    ExtendTo(at + item->delay + length);
    _steps.push_back({at, std::move(item), {}});
}

void ChainCore::InsertCallback(float at, std::function<void()> fn) {
    if (Started()) return;
    at = std::max(0.0f, at);
    _lastStart = at;
    ExtendTo(at);
    _steps.push_back({at, nullptr, std::move(fn)});
}

std::vector<std::shared_ptr<TweenItem>> ChainCore::Children() const {
    std::vector<std::shared_ptr<TweenItem>> out;
    for (const Step& s : _steps) {
        if (s.item) out.push_back(s.item);
    }
    return out;
}

bool ChainCore::Begin() {
    // Steps run in the order of their places; those at one place in the order they were added.
    std::stable_sort(_steps.begin(), _steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
    return true;
}

void ChainCore::Run(float seconds) {
    _elapsed += seconds;
    // Index loop: a callback may add nothing (the chain is fixed once started) but may end the chain.
    for (size_t i = 0; i < _steps.size() && !Done(); ++i) {
        Step& s = _steps[i];
        if (!s.reached) {
            if (_elapsed < s.at) break;
            s.reached = true;
            if (s.callback) {
                Call(s.callback);
                continue;
            }
            if (s.item) s.item->Advance(static_cast<float>(_elapsed - s.at));
        } else if (s.item && !s.item->Done()) {
            s.item->Advance(seconds);
        }
    }
    if (Done()) return;
    Call(onUpdate);
    if (Done()) return;
    if (_elapsed >= _end) {
        // Rounding may leave a step a hair short of its end: the chain's end is everyone's end.
        for (Step& s : _steps) {
            if (s.item && !s.item->Done()) s.item->CompleteNow();
        }
        if (!Done()) Finish();
    }
}

void ChainCore::OnKilled() {
    for (Step& s : _steps) {
        if (s.item) s.item->KillNow();
    }
}

void ChainCore::JumpToEnd() {
    for (size_t i = 0; i < _steps.size() && !Done(); ++i) {
        Step& s = _steps[i];
        const bool first = !s.reached;
        s.reached = true;
        if (s.callback) {
            if (first) Call(s.callback);
        } else if (s.item && !s.item->Done()) {
            s.item->CompleteNow();
        }
    }
    _elapsed = _end;
}

}  // namespace zv::detail
