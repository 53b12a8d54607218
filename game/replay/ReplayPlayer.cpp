// The player side of ReplayManager: the replay scene plays a replay through an animation
// clip on the root of the rebuilt run.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationState.h"
#include "engine/core/Engine.h"
#include "engine/core/FloatText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/replay/ReplayBindings.h"
#include "game/replay/ReplayManager.h"

namespace zorvane {

using namespace zv;

namespace {

// AddClip, GetState, Play and RemoveClip all find the clip by this name, so they have to agree on
// it.
constexpr const char* kClipName = "Replay";
// The method that puts back what lasting events changed on a receiver (a receiver offers it
// in its table of methods by name).
constexpr const char* kResetMethod = "ReplayReset";
// Values beyond this are no place or value a run produces; such keys are left out.
constexpr float kMaxValue = 1.0e6f;

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

// PlayEvent and ApplyQuietly reach events only through the tables built with this test, so a
// method name that ReplayBindings does not list never gets as far as SendMessage.
bool Playable(const ReplayEvent& e) {
    return std::isfinite(e.Time) && e.Time >= 0 && e.Time <= ReplayManager::kMaxLength &&
           ReplayBindings::EventMethod(e.MethodName).has_value();
}

// Turns recorded keys into a curve with strictly rising times. Keys (1.0, 5), (0.5, 2), (1.0, 7)
// become (0.5, 2), (1.0, 5): the stable sort keeps the two keys at 1.0 in recorded order, so the
// erase below drops the 7. If no key passes the checks, the curve is empty.
AnimationCurve MakeCurve(const ReplayCurve& curve) {
    std::vector<Keyframe> keys;
    keys.reserve(curve.Keys.size());
    for (const ReplayKey& k : curve.Keys) {
        if (!std::isfinite(k.Time) || !std::isfinite(k.Value) || k.Time < 0 || k.Time > ReplayManager::kMaxLength ||
            std::fabs(k.Value) > kMaxValue)
            continue;
        keys.emplace_back(k.Time, k.Value);
        if (Log::DebugLines()) Log::Debug("Animation Add Key To Animation Curve");
    }
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    // One key per time: the first one taken there.
    keys.erase(std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
               keys.end());
    AnimationCurve out(std::move(keys));
    // Tangents come last, once sorting and removal have settled which keys are neighbours.
    for (int i = 0; i < out.Length(); ++i) out.SmoothTangents(i);
    return out;
}

}  // namespace

void ReplayManager::Awake() {
    IsEventsEnabled = true;
}

void ReplayManager::OnDestroy() {
    // The flag is static and outlives this component, so it is cleared here for the next manager.
    // The debug canvas is held only by reference and has to be destroyed by hand.
    s_quiet = false;
    if (GameObject* canvas = _debugCanvas.Get()) Object::Destroy(canvas);
}

// Finds or adds the Animation on this object at first use and keeps it. Automatic play is turned
// off so that the clip starts only through Play.
Animation* ReplayManager::GetAnimation() {
    if (!_animation) {
        Animation* animation = GetComponent<Animation>();
        if (!animation) animation = GetGameObject()->AddComponent<Animation>();
        animation->playAutomatically = false;
        _animation = animation;
    }
    return _animation.Get();
}

// Null until SetReplay has built a clip, and again after SetReplay is given none. The time, length
// and speed getters then answer 0.
AnimationState* ReplayManager::State() const {
    Animation* animation = _animation.Get();
    return animation && _clip ? animation->GetState(kClipName) : nullptr;
}

bool ReplayManager::CheckReady() const {
    Log::Debug("Check replay is not ready");
    if (_isRecording) {
        Log::Warning("Can't play record during recording");
        return false;
    }
    if (!_replay) {
        Log::Warning("Replay is not setted");
        return false;
    }
    return true;
}

// Builds the clip and, as a side effect, the three event tables that PlayEvent and MoveEventsTo
// work from. Events at 2.0, 0.5, -1 and 1.0 give _order {1, 3, 0}, _orderTimes {0.5, 1.0, 2.0} and
// _position {2, 0, -1, 1}; the one at -1 is left out.
std::shared_ptr<AnimationClip> ReplayManager::GetAnimationClip(const zorvane::Replay& replay) {
    Log::Message("Animation Curve Clip Save");
    auto clip = std::make_shared<AnimationClip>();

    // The events in time order (as recorded, unless the file says otherwise).
    const auto& events = replay.Events();
    _order.clear();
    for (size_t i = 0; i < events.size(); ++i) {
        if (Playable(events[i])) {
            _order.push_back(static_cast<int>(i));
        } else {
            Log::Warning("Replay event " + events[i].MethodName + " of " + events[i].GameObjectPath +
                         " is left out: no event of ours at a time within the replay");
        }
    }
    // Stable, so events at the same time keep the order of the file; a later lasting event may
    // override an earlier one.
    std::stable_sort(_order.begin(), _order.end(), [&](int a, int b) {
        return events[static_cast<size_t>(a)].Time < events[static_cast<size_t>(b)].Time;
    });
    _orderTimes.clear();
    _position.assign(events.size(), -1);
    for (size_t p = 0; p < _order.size(); ++p) {
        const ReplayEvent& e = events[static_cast<size_t>(_order[p])];
        _orderTimes.push_back(e.Time);
        _position[static_cast<size_t>(_order[p])] = static_cast<int>(p);
        // The argument is the event's index in the replay, not its place in time order; PlayEvent
        // translates it through _position.
        clip->AddEvent(AnimationEvent(e.Time, "PlayEvent", MethodArg(_order[p])));
    }
    Log::Message("Replay Curve Clip Count " + FormatInt(static_cast<long long>(_order.size())));

    for (const ReplayCurve& curve : replay.Curves()) {
        // A replay can write only the properties ReplayBindings allows. A curve without a known
        // type is dropped too, which also keeps the type from being dereferenced below when null.
        if (!curve.Type || !ReplayBindings::IsDrivable(*curve.Type, curve.PropertyName)) {
            Log::Warning("Replay curve " + curve.PropertyName + " of " + curve.GameObjectPath +
                         " is left out: a replay drives no such property");
            continue;
        }
        clip->SetCurve(curve.GameObjectPath, curve.Type->fullName, curve.PropertyName, MakeCurve(curve));
    }
    // A quaternion and its negative are the same rotation, but interpolating between them swings
    // the body the wrong way round. This needs all rotation curves in place, so it follows the
    // loop.
    clip->EnsureQuaternionContinuity();

    Log::Message("Animation Curve Clip Length " + FormatFloatG7(clip->Length()));
    Log::Message(std::string("Animation Curve Clip Null ") + TrueFalse(false));
    Log::Message("Animation Curve Clip Name " + clip->Name());
    return clip;
}

// Everything derived from the previous replay is dropped before the new clip is built: the clip,
// its binding cache, the event tables and the count of passed events. Clearing _effectsFound makes
// the next jump search the scene again, so receivers of a newly rebuilt run are found.
void ReplayManager::SetReplay(std::shared_ptr<const zorvane::Replay> replay) {
    Animation* animation = GetAnimation();
    if (_replay) animation->RemoveClip(kClipName);
    _replay = std::move(replay);
    _clip.reset();
    _sampled = {};
    _wasPlaying = false;
    _order.clear();
    _orderTimes.clear();
    _position.clear();
    _passed = 0;
    _effectsFound = false;
    // With no replay the tables stay empty and State() is null, so CheckReady turns playback calls
    // away.
    if (!_replay) return;

    _clip = GetAnimationClip(*_replay);
    Log::Message(std::string("Animationclip empty ") + TrueFalse(_clip->Empty()));
    animation->AddClip(_clip, kClipName);
    Log::Message("Animation Clip Count " + FormatInt(animation->GetClipCount()));
    Log::Message(std::string("Animation Clip Null ") + TrueFalse(false));
    Log::Message(std::string("State Replay Null ") + TrueFalse(State() == nullptr));
    for (AnimationState* s : animation->States()) Log::Message("All State of Animation " + s->Name());
    animation->SetClip(_clip);
}

void ReplayManager::Play(bool fromStart) {
    if (!CheckReady()) return;
    Log::Message("PLAY REPLAY");
    AnimationState* state = State();
    if (!state) {
        Log::Message("STATE NULL");
        return;
    }
    // LateUpdate parks a finished replay at its full length, so a plain Play after the end lands
    // here and starts over. Moving the events to 0 as still ahead lets an event at exactly 0 play.
    if (fromStart || state->Time() >= state->Length()) {
        _animation->Stop();
        MoveEventsTo(0, true);
    }
    _animation->Play(kClipName);
    _wasPlaying = true;
}

void ReplayManager::Stop() {
    if (!CheckReady()) return;
    Log::Message("STOP REPLAY");
    if (Animation* animation = _animation.Get()) animation->Stop();
    MoveEventsTo(0, true);
}

bool ReplayManager::IsPlaying() const {
    const Animation* animation = _animation.Get();
    return animation && animation->IsPlaying();
}

float ReplayManager::ReplayTime() const {
    const AnimationState* state = State();
    return state ? state->Time() : 0.0f;
}

void ReplayManager::SetReplayTime(float time) {
    if (!CheckReady()) return;
    AnimationState* state = State();
    if (!state) return;
    const float length = state->Length();
    // clamp would let a NaN through, so any value that is not finite becomes 0. With a length of
    // 8, 9.5 becomes 8 and -1 becomes 0.
    const float t = std::isfinite(time) ? std::clamp(time, 0.0f, length) : 0.0f;
    state->SetTime(t);
    // The bodies stand where they stood then at once, whether or not the clip plays.
    _clip->SampleGroups(GetGameObject(), t, _sampled);
    // The events follow the sampling, so lasting effects are applied to bodies already in their
    // places for t.
    MoveEventsTo(t, false);
}

float ReplayManager::ReplayLength() const {
    const AnimationState* state = State();
    return state ? state->Length() : 0.0f;
}

float ReplayManager::ReplaySpeed() const {
    const AnimationState* state = State();
    return state ? state->Speed() : 0.0f;
}

void ReplayManager::SetReplaySpeed(float speed) {
    if (!CheckReady()) return;
    // Only values that are not finite are replaced, by normal speed; zero and negative speeds are
    // passed on as given.
    if (AnimationState* state = State()) state->SetSpeed(std::isfinite(speed) ? speed : 1.0f);
}

std::string ReplayManager::DebugPlayingText(bool playing) {
    return std::string("Is Playing: ") + (playing ? "True" : "False");
}

namespace {
// Two decimals, the point whatever the process's locale.
std::string TwoDecimals(float value) {
    // Rounding to whole hundredths first carries correctly: 1.999 gives 200 and prints as 2.00.
    // The sign is printed separately because -0.5 gives -50, whose whole part is 0 and would lose
    // the minus.
    const long long hundredths = std::llround(static_cast<double>(value) * 100.0);
    const long long whole = std::llabs(hundredths);
    char text[48];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", hundredths < 0 ? "-" : "", whole / 100, whole % 100);
    return text;
}
}  // namespace

std::string ReplayManager::DebugTimeText(float time, float length) {
    return "Playing time: " + TwoDecimals(time) + "/" + TwoDecimals(length);
}

// The canvas is created the first time the overlay is on and afterwards only hidden or shown, with
// both texts rewritten at each update while it is on.
void ReplayManager::UpdateDebugOverlay() {
    if (!_debug) {
        if (GameObject* canvas = _debugCanvas.Get()) canvas->SetActive(false);
        return;
    }
    if (!_debugCanvas) {
        Canvas* canvas = UiFactory::CreateCanvas("ReplayDebug", 3000);
        _debugCanvas = canvas->GetGameObject();
        const Color ink{0.1f, 0.1f, 0.1f, 1.0f};
        const auto label = [&](const char* name, float y) {
            Text* text = UiFactory::CreateText(name, canvas->GetTransform(), "", 28, {0, 0}, {700, 40},
                                               TextAnchor::MiddleLeft, ink);
            // The labels must not catch presses meant for the controls beneath them.
            text->raycastTarget = false;
            RectTransform* rect = text->GetRectTransform();
            // Anchor and pivot both sit at the top left, so a y of -150 puts the label's top edge
            // 150 units below the canvas top.
            rect->SetAnchors({0, 1}, {0, 1});
            rect->SetPivot({0, 1});
            rect->SetAnchoredPosition({20, y});
            return text;
        };
        _debugPlaying = label("IsPlaying", -150);
        _debugTime = label("PlayingTime", -190);
    }
    if (GameObject* canvas = _debugCanvas.Get()) canvas->SetActive(true);
    if (Text* text = _debugPlaying.Get()) text->SetText(DebugPlayingText(IsPlaying()));
    if (Text* text = _debugTime.Get()) text->SetText(DebugTimeText(ReplayTime(), ReplayLength()));
}

void ReplayManager::LateUpdate() {
    UpdateDebugOverlay();
    // A clip that reaches its end stops and rewinds; the time is parked at the end, where the
    // last frame stays on show and every event has passed.
    if (_wasPlaying && !IsPlaying() && ReplayTime() == 0.0f) {
        // Cleared first, so one run of the clip is parked once; Play sets it again.
        _wasPlaying = false;
        AnimationState* state = State();
        if (!CheckReady() || !state) return;
        Log::Message("STOP REPLAY");
        _animation->Stop();
        state->SetTime(state->Length());
        _clip->SampleGroups(GetGameObject(), state->Length(), _sampled);
        // With all events counted as passed, a later jump back makes MoveEventsTo reset their
        // effects before applying the earlier ones.
        _passed = _order.size();
    }
}

// ---------------------------------------------------------------------------------------------
// Events

void ReplayManager::PlayEvent(int index) {
    if (!_replay || index < 0 || static_cast<size_t>(index) >= _position.size()) return;
    const int at = _position[static_cast<size_t>(index)];
    // Left out of the clip, or already passed in this pass over it.
    if (at < 0 || static_cast<size_t>(at) < _passed) return;
    // Counted before the checks below, so an event skipped while events are off stays skipped when
    // they come back on. Events earlier in time order that have not been called count as passed
    // too: calling the one at position 2 sets _passed to 3, and later calls for positions 0 and 1
    // return above.
    _passed = static_cast<size_t>(at) + 1;
    if (!IsEventsEnabled) return;
    if (_isRecording) {
        Log::Warning("Can't play event during recording");
        return;
    }
    Perform(_replay->Events()[static_cast<size_t>(index)]);
}

// The path is looked up from this object at each call. An empty path or an object that is not
// there costs a warning and this event alone; the replay goes on.
void ReplayManager::Perform(const ReplayEvent& event) {
    Transform* target = event.GameObjectPath.empty() ? nullptr : GetTransform()->Find(event.GameObjectPath);
    if (!target) {
        Log::Warning("Can't play event " + event.MethodName + ". Can't find " + event.GameObjectPath);
        return;
    }
    target->GetGameObject()->SendMessage(event.MethodName, event.MethodParameter);
}

void ReplayManager::MoveEventsTo(float time, bool atTimeAhead) {
    // For times {0, 1, 1, 2.5} and a jump to 1, lower_bound gives 1, leaving both events at 1 to
    // come, while upper_bound gives 3, counting both as passed.
    const auto at = atTimeAhead ? std::lower_bound(_orderTimes.begin(), _orderTimes.end(), time)
                                : std::upper_bound(_orderTimes.begin(), _orderTimes.end(), time);
    const size_t target = static_cast<size_t>(at - _orderTimes.begin());
    if (target == _passed) return;
    // Single events cannot be undone, so going back resets every effect and applies the lasting
    // events again from the first. Going from 4 passed events to 2 resets, then applies positions
    // 0 and 1.
    if (target < _passed) {
        ResetEffects();
        _passed = 0;
    }
    ApplyQuietly(_passed, target);
    _passed = target;
}

void ReplayManager::ApplyQuietly(size_t from, size_t to) {
    bool applied = false;
    // The flag covers only the calls made inside this loop; sounds that receivers start later are
    // not held back by it.
    s_quiet = true;
    for (size_t p = from; p < to; ++p) {
        const ReplayEvent& e = _replay->Events()[static_cast<size_t>(_order[p])];
        if (ReplayBindings::EventMethod(e.MethodName) != ReplayBindings::EventKind::Lasting) continue;
        Perform(e);
        applied = true;
    }
    s_quiet = false;
    // When no lasting event ran, no receiver could have started particles here, so the scene
    // search is spared.
    if (!applied) return;
    FindEffects();
    StopParticles(_particles);
}

// Fills both lists once per replay; objects created after that are not in them until SetReplay
// clears the mark. Receivers are searched below this object only, particle systems in the whole
// scene, inactive ones included in both.
void ReplayManager::FindEffects() {
    if (_effectsFound) return;
    _effectsFound = true;
    _resettable.clear();
    for (Component* c : GetGameObject()->GetComponentsInChildren<Component>(true)) {
        if (c->GetType().FindMethod(kResetMethod)) _resettable.emplace_back(c);
    }
    _particles.clear();
    for (ParticleSystem* ps : Engine::Current().FindObjectsOfType<ParticleSystem>(true)) _particles.emplace_back(ps);
}

void ReplayManager::ResetEffects() {
    FindEffects();
    for (const Ref<Component>& c : _resettable) {
        // The lists outlive the objects they name, so each reference is checked before use.
        if (Component* component = c.Get()) component->CallMethod(kResetMethod);
    }
    StopParticles(_particles);
}

void ReplayManager::StopParticles(const std::vector<Ref<ParticleSystem>>& systems) {
    for (const Ref<ParticleSystem>& ref : systems) {
        ParticleSystem* ps = ref.Get();
        if (ps && !ps->looping) ps->Stop(true, true);
    }
}

}  // namespace zorvane
