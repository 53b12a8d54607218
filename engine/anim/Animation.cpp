/*
 * Keeps named clip states on a component and moves them on one frame at a time. Play starts one
 * state and stops the other enabled ones; Tick then advances each enabled state, writes its
 * curves, and only after that sends its events, so a handler sees the new pose. Handlers may call
 * back into the methods here, so a removal during a tick only marks the state, and DropRemoved
 * frees the marked ones once _ticking is back at zero.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace zv {

ZV_REGISTER(Animation) {
    t.Field("playAutomatically", &Animation::playAutomatically);
}

void Animation::Awake() {
    AnimationSystem::Get().Register(this);
}

void Animation::Start() {
    if (playAutomatically && _clip) Play();
}

AnimationState* Animation::Find(const std::string& name) const {
    for (const auto& s : _states) {
        if (!s->_removed && s->Name() == name) return s.get();
    }
    return nullptr;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name) {
    if (!clip) {
        Log::Warning("Animation on " + Name() + ": no clip to add as " + name);
        return;
    }
    // Removing first keeps names unique. During a tick the old state stays in the list, marked,
    // and Find passes over it.
    RemoveClip(name);
    _states.push_back(std::make_unique<AnimationState>(name, std::move(clip)));
}

void Animation::RemoveClip(const std::string& name) {
    if (AnimationState* s = Find(name)) {
        s->_removed = true;
        s->_enabled = false;
        ++s->_serial;
    }
    DropRemoved();
}

void Animation::DropRemoved() {
    // Tick holds raw pointers to these states, so freeing one now would leave them dangling; Tick
    // calls this again after its loop.
    if (_ticking > 0) return;
    std::erase_if(_states, [](const auto& s) { return s->_removed; });
}

int Animation::GetClipCount() const {
    int n = 0;
    for (const auto& s : _states) n += s->_removed ? 0 : 1;
    return n;
}

bool Animation::Play() {
    if (!_clip) return false;
    // The default clip may have been added under another name, so the search is for the clip
    // itself.
    for (const auto& s : _states) {
        if (!s->_removed && s->Clip() == _clip) return Play(s->Name());
    }
    AddClip(_clip, _clip->Name());
    return Play(_clip->Name());
}

bool Animation::Play(const std::string& name) {
    AnimationState* state = Find(name);
    if (!state) return false;
    for (const auto& s : _states) {
        if (s.get() != state && s->_enabled) s->Stop();
    }
    state->Begin(Time::FrameCount());
    return true;
}

void Animation::Stop() {
    for (const auto& s : _states) s->Stop();
}

void Animation::Stop(const std::string& name) {
    if (AnimationState* s = Find(name)) s->Stop();
}

void Animation::Rewind() {
    for (const auto& s : _states) {
        s->SetTime(0.0f);
        s->_includeStart = true;
    }
}

void Animation::Rewind(const std::string& name) {
    if (AnimationState* s = Find(name)) {
        s->SetTime(0.0f);
        s->_includeStart = true;
    }
}

bool Animation::IsPlaying() const {
    for (const auto& s : _states) {
        if (!s->_removed && s->_enabled) return true;
    }
    return false;
}

bool Animation::IsPlaying(const std::string& name) const {
    const AnimationState* s = Find(name);
    return s && s->_enabled;
}

AnimationState* Animation::GetState(const std::string& name) {
    return Find(name);
}

std::vector<AnimationState*> Animation::States() const {
    std::vector<AnimationState*> out;
    for (const auto& s : _states) {
        if (!s->_removed) out.push_back(s.get());
    }
    return out;
}

void Animation::SampleState(AnimationState& state) {
    if (state.Clip()) state.Clip()->SampleGroups(GetGameObject(), state.SampleTime(), state._bindings);
}

void Animation::Sample() {
    for (AnimationState* s : States()) {
        if (s->_enabled) SampleState(*s);
    }
}

void Animation::Tick(float deltaTime) {
    // A handler can destroy this component, so `self` is tested before a member is touched again.
    Ref<Animation> self(this);
    ++_ticking;
    // States() returns a copied list, so a handler that adds a clip can't upset the loop; the new
    // state waits for the next tick.
    for (AnimationState* state : States()) {
        if (!self) return;  // an event destroyed the component (at once)
        // A handler run for an earlier state may have stopped or removed this one since the list
        // was made.
        if (!state->_enabled || state->_removed) continue;
        // A clip started during this frame starts now: the frame's time passed before it played.
        const float dt = state->_playFrame == Time::FrameCount() ? 0.0f : deltaTime;
        auto step = state->Advance(dt * state->Speed());
        SampleState(*state);
        // Switched off before the events go out, so a handler may play the clip again without this
        // undoing the start.
        if (step.ended) {
            state->_enabled = false;
            state->_time = 0.0f;
        }
        const unsigned serial = state->_serial;
        for (const AnimationEvent* e : step.events) {
            GameObject* go = GetGameObject();
            if (!go->SendMessage(e->functionName, e->parameter)) {
                Log::Warning("Animation event " + e->functionName + " has no receiver on " + go->Name());
            }
            // The event may have stopped, moved or removed this clip, or destroyed the component.
            if (!self || state->_serial != serial || state->_removed) break;
        }
    }
    if (!self) return;
    --_ticking;
    DropRemoved();
}

}  // namespace zv
