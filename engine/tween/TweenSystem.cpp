/*
 * Keeps the engine's tweens and chains in one list and advances them by clock: physics items in
 * the fixed step, scaled and then unscaled ones in the frame's tween pass. Items join through Add
 * and leave only in Compact, which waits until no Update is running. Code that may run tween
 * callbacks therefore walks the list by index or works on a separate list of shared pointers.
 * Items inside a chain are passed over here; only the replacement rule looks into chains.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/ChainCore.h"

namespace zv {

namespace {
std::atomic<bool> g_replaceSameProperty{true};
std::atomic<TweenLogLevel> g_logLevel{TweenLogLevel::Warnings};

// Depth-first: f gets a chain before its children, and a finished chain is skipped together with
// its children. The list is walked in place, so f must not add or remove items.
void ForEachRunning(const std::vector<std::shared_ptr<detail::TweenItem>>& items,
                    const std::function<void(detail::TweenItem&)>& f) {
    for (const auto& item : items) {
        if (!item || item->Done()) continue;
        f(*item);
        if (auto* chain = dynamic_cast<detail::ChainCore*>(item.get())) ForEachRunning(chain->Children(), f);
    }
}
}  // namespace

TweenSystem& TweenSystem::Get() {
    return Engine::Current().GetOrAddSystem<TweenSystem>();
}

TweenSystem* TweenSystem::Find() {
    return Engine::Exists() ? Engine::Current().GetSystem<TweenSystem>() : nullptr;
}

void TweenSystem::SetReplaceSameProperty(bool replace) {
    g_replaceSameProperty = replace;
}
bool TweenSystem::ReplaceSameProperty() {
    return g_replaceSameProperty;
}
void TweenSystem::SetLogLevel(TweenLogLevel level) {
    g_logLevel = level;
}
TweenLogLevel TweenSystem::LogLevel() {
    return g_logLevel;
}

void TweenSystem::Add(std::shared_ptr<detail::TweenItem> item) {
    if (!item) return;
    // Update compares these stamps with the current frame and step, so that an item gets no time
    // from before it existed.
    item->createdFrame = Time::FrameCount();
    item->createdInStep = Time::InFixedTimeStep();
    item->createdStep = Engine::Current().PhysicsStepCount();
    _items.push_back(std::move(item));
}

void TweenSystem::OnFixedStep(float stepSeconds) {
    Update(UpdateType::Physics, stepSeconds);
}

void TweenSystem::OnTweens() {
    // An unscaled tween added by a callback of the scaled pass still gets its first step this
    // frame; a scaled one added during the unscaled pass waits for the next scaled pass.
    Update(UpdateType::Scaled, Time::DeltaTime());
    Update(UpdateType::Unscaled, Time::UnscaledDeltaTime());
}

void TweenSystem::Update(UpdateType type, float seconds) {
    const long frame = Time::FrameCount();
    const long step = Engine::Current().PhysicsStepCount();
    ++_updating;
    // Index loop: callbacks may add tweens, which get their first (timeless) step in this pass.
    for (size_t i = 0; i < _items.size(); ++i) {
        // A copy, not a reference: a callback's Add can make the vector reallocate, and the item
        // must outlive its own Advance.
        std::shared_ptr<detail::TweenItem> item = _items[i];
        if (item->Done() || item->inChain || item->updateType != type) continue;
        float s = seconds;
        // A tween made during this frame (or this physics step) starts now: the time of the
        // frame passed before it existed.
        if (type == UpdateType::Physics) {
            // A physics tween made outside the fixed step gets the full step in its first pass.
            if (item->createdInStep && item->createdStep == step) s = 0.0f;
        } else if (item->createdFrame == frame) {
            s = 0.0f;
        }
        // With an interval of 3 the item advances when the counter reaches 1, 4, 7 and so on; at 4
        // it gets the summed seconds of passes 2, 3 and 4. Paused items bypass this block, so no
        // time piles up for them.
        if (item->updateInterval > 1 && !item->paused && !item->TargetGone()) {
            item->pendingSeconds += s;
            if (++item->intervalCounter % item->updateInterval != 1) continue;
            s = item->pendingSeconds;
            item->pendingSeconds = 0.0f;
        }
        const bool hadTarget = item->HasTarget() && !item->TargetGone();
        item->Advance(s);
        if (hadTarget && item->TargetGone() && LogLevel() == TweenLogLevel::Info) {
            Log::Message("Tween ended: its target was destroyed");
        }
    }
    --_updating;
    Compact();
}

void TweenSystem::Compact() {
    // Erasing during a pass would shift the indices Update is walking. A counter rather than a
    // flag also covers an Update nested in another.
    if (_updating > 0) return;
    std::erase_if(_items, [](const auto& item) { return item->Done() || item->inChain; });
}

template <class F>
int TweenSystem::ForTargets(const Object* target, F&& f) const {
    if (!target) return 0;
    // A copy: the callbacks of the tweens touched may add or end others.
    const auto items = _items;
    int n = 0;
    for (const auto& item : items) {
        if (item->Done() || item->inChain || !item->Targets(target)) continue;
        f(*item);
        ++n;
    }
    return n;
}

int TweenSystem::Kill(const Object* target, bool complete) {
    const int n = ForTargets(target, [complete](detail::TweenItem& t) {
        if (complete)
            t.CompleteNow();
        else
            t.KillNow();
    });
    Compact();
    return n;
}

int TweenSystem::Complete(const Object* target) {
    return Kill(target, true);
}

int TweenSystem::Pause(const Object* target) {
    return ForTargets(target, [](detail::TweenItem& t) { t.paused = true; });
}

int TweenSystem::Play(const Object* target) {
    return ForTargets(target, [](detail::TweenItem& t) { t.paused = false; });
}

bool TweenSystem::IsTweening(const Object* target) const {
    if (!target) return false;
    for (const auto& item : _items) {
        if (!item->Done() && !item->inChain && !item->TargetGone() && item->Targets(target)) return true;
    }
    return false;
}

void TweenSystem::KillAll(bool complete) {
    const auto items = _items;
    for (const auto& item : items) {
        if (item->inChain) continue;
        if (complete)
            item->CompleteNow();
        else
            item->KillNow();
    }
    Compact();
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (const auto& item : _items) n += (!item->Done() && !item->inChain && !item->TargetGone()) ? 1 : 0;
    return n;
}

bool TweenSystem::SameProperty(const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    if (a == b) return true;
    // The part must be followed directly by a dot: "scale" covers "scale.x" but not "scaled".
    const auto under = [](const std::string& whole, const std::string& part) {
        return whole.size() > part.size() && whole.compare(0, part.size(), part) == 0 &&
               whole[part.size()] == '.';
    };
    return under(a, b) || under(b, a);
}

void TweenSystem::ReplaceOthers(const detail::TweenItem& starting) {
    if (!ReplaceSameProperty()) return;
    const Object* target = starting.Target();
    const std::string& key = starting.PropertyKey();
    if (!target || key.empty()) return;
    // Collected first and killed afterwards, because a callback run by a kill may change the list
    // being walked. The shared pointers keep the items alive until then.
    std::vector<std::shared_ptr<detail::TweenItem>> doomed;
    ForEachRunning(_items, [&](detail::TweenItem& other) {
        if (&other == &starting || !other.Started() || other.Target() != target) return;
        if (SameProperty(key, other.PropertyKey())) doomed.push_back(other.shared_from_this());
    });
    for (const auto& t : doomed) {
        if (LogLevel() == TweenLogLevel::Info)
            Log::Message("Tween of " + t->PropertyKey() + " replaced by a new one");
        t->KillNow();
    }
}

}  // namespace zv
