/*
 * Owns the game objects and systems and takes them through a fixed order of phases in Frame. Hooks
 * may create or destroy things in the middle of a phase, so walks go by index or over copies held
 * as Refs, and requested destruction is queued and carried out between phases. A destroyed entry
 * leaves a null slot in _objects or _components until Compact closes the gaps. Sequences are
 * coroutines: a waiting one is parked in _waits, or with the sequence it waits for, and Resume
 * carries it on.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace zv {

Engine* Engine::s_current = nullptr;

namespace {
// The transparent comparison lets SceneExists look up a string_view without building a string.
std::map<std::string, Engine::SceneBuilder, std::less<>>& SceneRegistry() {
    static std::map<std::string, Engine::SceneBuilder, std::less<>> scenes;
    return scenes;
}
enum Phase { kFixedUpdate, kUpdate, kLateUpdate };
}  // namespace

Engine::Engine() {
    assert(!s_current && "only one engine at a time");
    s_current = this;
    Input::Reset();
    _sceneHandle = 1;
}

Engine::~Engine() {
    _destroying = true;
    // Destroying a root takes its children along. The second pass catches what is left, such as an
    // object made by an OnDestroy hook.
    for (GameObject* root : RootObjects()) DestroyTree(root);
    for (auto& go : _objects) {
        if (go) DestroyTree(go.get());
    }
    _objects.clear();
    _components.clear();
    _waits.clear();
    _delayedCalls.clear();
    _systemIndex.clear();
    while (!_systems.empty()) _systems.pop_back();  // last added first
    // Cleared last, because hooks and systems may still call Current while they are torn down.
    s_current = nullptr;
}

Engine& Engine::Current() {
    assert(s_current && "no engine");
    return *s_current;
}

bool Engine::Exists() { return s_current != nullptr; }

// ---------------------------------------------------------------- objects

GameObject* Engine::NewGameObject(std::string name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    // The index names the object's slot in _objects, so DestroyTree can find the owning pointer
    // without a search.
    raw->_engineIndex = _objects.size();
    raw->_scene = _sceneHandle;
    _objects.push_back(std::move(go));
    // The transform is component 0, which DestroyTree relies on when it frees the others first. It
    // is marked as awoken and started and stays out of _components and _pendingStart, so the
    // engine runs no hooks on it.
    auto t = std::make_unique<Transform>();
    t->_gameObject = raw;
    t->_awoken = true;
    t->_started = true;
    raw->_transform = t.get();
    raw->_components.push_back(std::move(t));
    if (parent) {
        raw->_transform->_parent = parent;
        parent->_children.push_back(raw->_transform);
    }
    return raw;
}

std::vector<GameObject*> Engine::RootObjects() const {
    std::vector<GameObject*> out;
    for (const auto& go : _objects) {
        // Slots of destroyed objects stay null until Compact.
        if (go && !go->GetTransform()->Parent()) out.push_back(go.get());
    }
    return out;
}

// Counts live roots of the same scene in slot order: with root A, its child B and root C, C has
// index 1. Gives -1 when t is not a root.
int Engine::RootSiblingIndex(const Transform* t) const {
    int index = 0;
    const int scene = t->GetGameObject()->SceneHandle();
    for (const auto& go : _objects) {
        if (!go || go->GetTransform()->Parent() || go->SceneHandle() != scene) continue;
        if (go->GetTransform() == t) return index;
        ++index;
    }
    return -1;
}

void Engine::OnComponentAdded(Component* c) {
    c->_engineIndex = _components.size();
    _components.push_back(c);
    // Queued even when inactive; RunStarts keeps it waiting until it can start.
    _pendingStart.push_back(c);
    // Inside a build Awake is put off until EndBuild, when the whole hierarchy stands.
    if (_buildDepth > 0) {
        _buildQueue.push_back(c);
        return;
    }
    // Awake may destroy its own component, so the Ref is tested before c is used again.
    Ref<Component> alive(c);
    c->_awoken = true;
    c->Awake();
    if (alive && c->IsActiveAndEnabled()) CallEnable(c);
}

void Engine::BeginBuild() { ++_buildDepth; }

void Engine::EndBuild() {
    assert(_buildDepth > 0);
    // Builds nest; the outermost end runs the queue.
    if (--_buildDepth > 0) return;
    // The queue is copied and emptied first, so a build begun by one of these hooks fills a queue
    // of its own.
    std::vector<Ref<Component>> queue;
    for (Component* c : _buildQueue) queue.emplace_back(c);
    _buildQueue.clear();
    for (auto& ref : queue) {
        Component* c = ref.Get();
        if (!c || c->_awoken) continue;
        c->_awoken = true;
        c->Awake();
    }
    // A second pass, so that the OnEnable hooks called here find the surviving components of the
    // batch already awoken.
    for (auto& ref : queue) {
        Component* c = ref.Get();
        if (c && c->IsActiveAndEnabled()) CallEnable(c);
    }
}

// The flag pairs OnEnable with OnDisable, so a repeated request does nothing. It is set before the
// hook runs, so a hook that disables its own component gets a matching OnDisable.
void Engine::CallEnable(Component* c) {
    if (c->_enableCalled || !c->_awoken) return;
    c->_enableCalled = true;
    c->OnEnable();
}

void Engine::CallDisable(Component* c) {
    if (!c->_enableCalled) return;
    c->_enableCalled = false;
    c->OnDisable();
}

void Engine::OnEnabledChanged(Component* c) {
    // On an inactive object only the flag has changed; SetActiveRecursive reads it when the object
    // shows.
    if (!c->_gameObject->ActiveInHierarchy()) return;
    if (c->_enabled) CallEnable(c);
    else CallDisable(c);
}

void Engine::OnHierarchyActiveMaybeChanged(GameObject* go, bool wasActive) {
    const bool now = go->ActiveInHierarchy();
    // Switching on a child of an inactive parent changes nothing in the hierarchy, so no hooks
    // run.
    if (now != wasActive) SetActiveRecursive(go, now);
}

void Engine::SetActiveRecursive(GameObject* go, bool becomeActive) {
    Ref<GameObject> alive(go);
    // Components may add or remove components in their hooks: walk a copy.
    std::vector<Ref<Component>> comps;
    for (auto& c : go->_components) {
        if (c.get() != go->_transform) comps.emplace_back(c.get());
    }
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (!c || c->IsDestroying()) continue;
        if (becomeActive) {
            if (c->_enabled) CallEnable(c);
        } else {
            CallDisable(c);
            // Deactivation ends sequences, but delayed calls stay and still run. Disabling just
            // the component leaves its sequences running.
            StopSequencesOf(c);
        }
    }
    // One of the hooks above may have destroyed the object.
    if (!alive) return;
    std::vector<Ref<GameObject>> children;
    for (Transform* t : go->_transform->_children) children.emplace_back(t->GetGameObject());
    for (auto& ref : children) {
        GameObject* child = ref.Get();
        // A child switched off by its own flag was inactive before and stays so, along with its
        // subtree.
        if (child && child->_activeSelf) SetActiveRecursive(child, becomeActive);
    }
}

void Engine::MarkPersistent(GameObject* go) {
    if (go->GetTransform()->Parent()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: " + go->Name());
        return;
    }
    // Marking the root is enough: UnloadScene tests roots, and children go or stay with them.
    go->_persistent = true;
    go->_scene = kPersistentScene;
}

// ---------------------------------------------------------------- destruction

void Engine::RequestDestroy(Object* o, float delay) {
    if (o->_destroying) return;
    if (dynamic_cast<Transform*>(o)) {
        Log::Error("A transform cannot be destroyed; destroy its game object");
        return;
    }
    // A delayed request does not mark the object, so it stays in use until due and can still be
    // destroyed sooner. The delay runs on scaled time.
    if (delay > 0.0f) {
        _timedDestroys.push_back({Ref<Object>(o), time.time + delay});
        return;
    }
    o->_destroying = true;
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        // Children go with their parent; mark them so lookups skip them at once.
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            g->_destroying = true;
            for (auto& c : g->_components) c->_destroying = true;
            for (Transform* t : g->_transform->_children) stack.push_back(t->GetGameObject());
        }
    }
    // Only the root of the subtree is queued, since DestroyTree reaches the children.
    _destroyQueue.push_back(o);
}

void Engine::DestroyNow(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyTree(go);
    } else if (auto* c = dynamic_cast<Component*>(o)) {
        if (dynamic_cast<Transform*>(c)) return;
        DestroyComponent(c, false);
    }
}

void Engine::ProcessDestroys() {
    // Hooks may request more destruction, so this repeats until the queue stays empty.
    while (!_destroyQueue.empty()) {
        std::vector<Ref<Object>> queue;
        for (Object* o : _destroyQueue) queue.emplace_back(o);
        _destroyQueue.clear();
        for (auto& ref : queue) {
            // An entry may have been freed along with an earlier one; its Ref then comes up empty.
            if (Object* o = ref.Get()) DestroyNow(o);
        }
    }
}

void Engine::DestroyTree(GameObject* go) {
    std::vector<GameObject*> tree;
    std::vector<GameObject*> stack{go};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        tree.push_back(g);
        g->_destroying = true;
        const auto& ch = g->_transform->_children;
        // Pushed in reverse so the stack hands children out in order. The tree then lists each
        // parent before its children, and walking it backwards frees children first.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->GetGameObject());
    }
    std::vector<Ref<Component>> comps;
    for (GameObject* g : tree) {
        for (auto& c : g->_components) {
            c->_destroying = true;
            if (c.get() != g->_transform) comps.emplace_back(c.get());
        }
    }
    // A component of an inactive object waits for its Start until the object shows; it must
    // not be left waiting once it is freed.
    std::erase_if(_pendingStart, [](const Component* c) { return c->_destroying; });
    // OnDisable runs across the whole tree before the first OnDestroy of the pass below. A
    // component that was not awoken gets neither hook.
    for (auto& ref : comps) {
        if (Component* c = ref.Get(); c && c->_awoken) CallDisable(c);
    }
    for (auto& ref : comps) {
        Component* c = ref.Get();
        if (!c) continue;
        StopSequencesOf(c);
        CancelInvokes(c, {}, true);
        if (c->_awoken) c->OnDestroy();
        StopSequencesOf(c);  // OnDestroy may have started one
    }
    // Detach the root of the tree from its parent.
    if (Transform* parent = go->_transform->_parent) {
        auto& pc = parent->_children;
        pc.erase(std::remove(pc.begin(), pc.end(), go->_transform), pc.end());
        go->_transform->_parent = nullptr;
        GameObject::HierarchyChanged();
    }
    // Free children first.
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
        GameObject* g = *it;
        // The slot is set to null rather than erased, because RunUpdates may be walking
        // _components by index.
        for (auto& c : g->_components) {
            if (c.get() == g->_transform) continue;
            if (c->_engineIndex < _components.size() && _components[c->_engineIndex] == c.get())
                _components[c->_engineIndex] = nullptr;
        }
        g->_transform->_children.clear();
        g->_transform->_parent = nullptr;
        // Components go before the transform, in reverse order of addition.
        while (g->_components.size() > 1) g->_components.pop_back();
        const size_t index = g->_engineIndex;
        if (index < _objects.size() && _objects[index].get() == g) {
            _objects[index].reset();
        } else {
            for (auto& slot : _objects) {
                if (slot.get() == g) slot.reset();
            }
        }
    }
    _needsCompact = true;
}

// Follows the order of DestroyTree for a single component: OnDisable, then sequences and delayed
// calls end, then OnDestroy, then it is freed.
void Engine::DestroyComponent(Component* c, bool) {
    Ref<Component> alive(c);
    c->_destroying = true;
    if (c->_awoken) CallDisable(c);
    StopSequencesOf(c);
    CancelInvokes(c, {}, true);
    if (alive && c->_awoken) c->OnDestroy();
    if (!alive) return;
    StopSequencesOf(c);
    std::erase(_pendingStart, c);
    if (c->_engineIndex < _components.size() && _components[c->_engineIndex] == c) _components[c->_engineIndex] = nullptr;
    auto& list = c->_gameObject->_components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            // The list owns the component, so this frees it and c must not be used afterwards.
            list.erase(it);
            break;
        }
    }
    _needsCompact = true;
}

// Moves entries and renumbers them, so it must not run during a walk over either list. With slots
// A, null, B the result is A, B, and B's index drops from 2 to 1.
void Engine::Compact() {
    if (!_needsCompact) return;
    _needsCompact = false;
    std::erase(_components, nullptr);
    for (size_t i = 0; i < _components.size(); ++i) _components[i]->_engineIndex = i;
    std::erase_if(_objects, [](const auto& p) { return !p; });
    for (size_t i = 0; i < _objects.size(); ++i) _objects[i]->_engineIndex = i;
}

// ---------------------------------------------------------------- the frame

void Engine::RunFrames(int count, float unscaledSeconds) {
    for (int i = 0; i < count; ++i) Frame(unscaledSeconds);
}

void Engine::Frame(float unscaledSeconds) {
    assert(!_inFrame);
    _inFrame = true;
    time.frameCount++;
    time.unscaledDeltaTime = unscaledSeconds;
    time.unscaledTime += unscaledSeconds;
    time.realTime += unscaledSeconds;
    // Long frames are cut for scaled time only: with a maximum of 0.1 and scale 1, a frame of 0.5
    // s adds 0.1 to time and 0.5 to unscaledTime.
    time.deltaTime = std::min(unscaledSeconds * time.timeScale, time.maximumDeltaTime);
    time.time += time.deltaTime;

    Input::NewFrame();
    // By index: a system may be added from within a phase (the first sound, the first tween).
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnFrameBegin();

    std::deque<std::function<void()>> posted;
    {
        std::lock_guard lock(_postMutex);
        // Taken out under the lock and run without it, so a posted function may call Post itself;
        // that call waits for the next frame.
        posted.swap(_posted);
    }
    for (auto& fn : posted) fn();

    RunStarts();
    ProcessDestroys();

    int steps = 0;
    // Fixed time catches up with scaled time in whole steps. With a step of 0.02 and 0.05 to
    // cover, two steps run and 0.01 is left for later frames. The small term absorbs rounding.
    while (time.fixedTime + time.fixedDeltaTime <= time.time + 1e-7 && steps < maxStepsPerFrame) {
        FixedStep();
        ++steps;
    }
    // Past the cap fixed time lands half a step behind time, so the next step comes due after
    // another half step.
    if (steps == maxStepsPerFrame && time.fixedTime + time.fixedDeltaTime <= time.time) {
        time.fixedTime = time.time - time.fixedDeltaTime * 0.5;  // drop the backlog past the cap
    }

    RunUpdates(kUpdate);
    ProcessDestroys();
    // Resumes frame, time and condition waits; end-of-frame waits come after OnRender, and physics
    // waits in FixedStep.
    ResumeWaits(false, false);
    RunDelayedCalls();
    ProcessDestroys();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnTweens();
    ProcessDestroys();
    RunUpdates(kLateUpdate);
    ProcessDestroys();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnRender();
    ResumeWaits(false, true);
    ProcessDestroys();
    // The scene changes here, after the last phase, when no walk over components is under way,
    // which also lets Compact run.
    ApplySceneLoad();
    Compact();
    _inFrame = false;
}

void Engine::RunStarts() {
    std::vector<Component*> todo;
    // Components added by a Start hook land in the emptied list and wait for the next frame.
    todo.swap(_pendingStart);
    std::vector<Ref<Component>> refs(todo.begin(), todo.end());
    for (auto& ref : refs) {
        Component* c = ref.Get();
        if (!c || c->_started || c->IsDestroying()) continue;
        if (c->_awoken && c->IsActiveAndEnabled()) {
            c->_started = true;
            c->Start();
        } else if (!c->IsDestroying()) {
            // Not active yet, so it goes back in line for the next frame.
            _pendingStart.push_back(c);
        }
    }
}

void Engine::FixedStep() {
    // While this is set AddWait counts scaled waits from fixedTime instead of time.
    time.inFixedStep = true;
    time.fixedTime += time.fixedDeltaTime;
    RunUpdates(kFixedUpdate);
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnFixedStep(time.fixedDeltaTime);
    // Raised before the waits are checked: a wait made in FixedUpdate at count 4 sees 5 here and
    // resumes within the same step.
    ++_physicsSteps;
    ResumeWaits(true, false);
    ProcessDestroys();
    time.inFixedStep = false;
}

void Engine::RunUpdates(int phase) {
    // The size is read anew each round because hooks may add components. Those have not started
    // yet and are skipped, as are the null slots of destroyed ones.
    for (size_t i = 0; i < _components.size(); ++i) {
        Component* c = _components[i];
        if (!c || !c->_started || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        switch (phase) {
            case kFixedUpdate: c->FixedUpdate(); break;
            case kUpdate: c->Update(); break;
            default: c->LateUpdate(); break;
        }
    }
}

// ---------------------------------------------------------------- sequences

SequenceHandle Engine::Start(Component* owner, Sequence sequence) {
    if (!sequence.Valid()) return {};
    if (!owner->_gameObject->ActiveInHierarchy() || owner->IsDestroying()) {
        Log::Warning("Sequence couldn't be started because the game object '" + owner->Name() + "' is inactive");
        return {};
    }
    auto state = std::make_shared<SequenceState>();
    state->top = sequence.Release();
    state->owner = owner;
    // Awaiters reach the state by plain pointer; self lets them get a shared one from it.
    state->self = state;
    state->top.promise().state = state.get();
    owner->_sequences.push_back(state);
    SequenceHandle handle(state);
    // Runs the sequence up to its first wait before returning. It must be in the owner's list by
    // now, as it may finish at once and Finish takes it out.
    Resume(state, state->top);
    return handle;
}

// Here h may be a nested sequence, while top is the outermost one, so the end is judged by top.
// While running is set, stopping the sequence sets only cancelled; its frame is destroyed here
// once it has suspended.
void Engine::Resume(const std::shared_ptr<SequenceState>& state, std::coroutine_handle<> h) {
    if (state->cancelled || state->finished) return;
    state->running = true;
    h.resume();
    state->running = false;
    if (state->failed || (state->top && state->top.done())) {
        Finish(state);
    } else if (state->cancelled && state->top) {
        state->top.destroy();
        state->top = {};
    }
}

void Engine::Finish(const std::shared_ptr<SequenceState>& state) {
    state->finished = true;
    if (state->top) {
        state->top.destroy();
        state->top = {};
    }
    if (Component* owner = state->owner) {
        std::erase(owner->_sequences, state);
    }
    // Moved out first, since a resumed waiter runs user code. A waiter whose state is gone is
    // skipped.
    auto waiters = std::move(state->waiters);
    state->waiters.clear();
    for (auto& [weak, h] : waiters) {
        if (auto w = weak.lock()) Resume(w, h);
    }
}

void Engine::StopSequencesOf(Component* c) {
    // Taken out of the component first, because destroying a frame runs the destructors of its
    // locals.
    auto list = std::move(c->_sequences);
    c->_sequences.clear();
    for (auto& st : list) {
        // Entries in _waits may still hold handles into a destroyed frame; this flag makes
        // ResumeWaits drop them unresumed.
        st->cancelled = true;
        if (!st->running && st->top) {
            st->top.destroy();
            st->top = {};
        }
    }
}

void Engine::AddWait(WaitKind kind, double seconds, std::function<bool()> pred, std::shared_ptr<SequenceState> state,
                     std::coroutine_handle<> h) {
    Wait w{kind, 0.0, time.frameCount, _physicsSteps, std::move(pred), std::move(state), h};
    if (kind == WaitKind::ScaledTime) w.due = (time.inFixedStep ? time.fixedTime : time.time) + seconds;
    if (kind == WaitKind::RealTime) w.due = time.realTime + seconds;
    _waits.push_back(std::move(w));
}

void Engine::ResumeWaits(bool physics, bool endOfFrame) {
    std::vector<Wait> current;
    // Waits added by resumed sequences go into the emptied list and are not looked at in this
    // pass.
    current.swap(_waits);
    std::vector<size_t> due;
    for (size_t i = 0; i < current.size(); ++i) {
        Wait& w = current[i];
        if (w.state->cancelled || w.state->finished) continue;
        bool ready = false;
        // Frame, time and condition waits need a later frame than their own, so a wait of 0
        // seconds still lasts one frame.
        const bool laterFrame = w.frame < time.frameCount;
        switch (w.kind) {
            case WaitKind::PhysicsStep: ready = physics && _physicsSteps > w.step; break;
            case WaitKind::EndOfFrame: ready = endOfFrame; break;
            case WaitKind::NextFrame: ready = !physics && !endOfFrame && laterFrame; break;
            case WaitKind::ScaledTime: ready = !physics && !endOfFrame && laterFrame && time.time + 1e-9 >= w.due; break;
            case WaitKind::RealTime: ready = !physics && !endOfFrame && laterFrame && time.realTime + 1e-9 >= w.due; break;
            case WaitKind::Until:
                if (!physics && !endOfFrame && laterFrame) {
                    ready = !w.predicate || w.predicate();
                }
                break;
        }
        // Waits not yet due go back before anything resumes. The due ones then run in list order,
        // and Resume checks the flags again in case an earlier one stopped a later one.
        if (ready) due.push_back(i);
        else _waits.push_back(std::move(w));
    }
    for (size_t i : due) Resume(current[i].state, current[i].h);
}

void SequenceHandle::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    auto target = _state.lock();
    SequenceState* mine = h.promise().state;
    // The waiting sequence is parked with its target, not in _waits; Finish resumes it.
    target->waiters.emplace_back(mine->self, h);
}

void WaitAwaiter::await_suspend(std::coroutine_handle<Sequence::promise_type> h) const {
    SequenceState* st = h.promise().state;
    Engine::Current().AddWait(kind, seconds, predicate, st->self.lock(), h);
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A finished nested sequence hands control straight to its parent. After a failure the parent
    // stays suspended, and Resume ends the whole chain.
    if (p.continuation && !(p.state && p.state->failed)) return p.continuation;
    return std::noop_coroutine();
}

// The exception stops here and is logged, so it does not reach the frame loop; the flag makes
// Resume finish the sequence.
void Sequence::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("Exception in a sequence: ") + e.what());
    } catch (...) {
        Log::Exception("Exception in a sequence");
    }
    if (state) state->failed = true;
}

std::coroutine_handle<> Sequence::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    // The nested sequence shares its parent's state, so stopping, failing and waiting act on the
    // whole chain. It starts running at once.
    _h.promise().state = parent.promise().state;
    _h.promise().continuation = parent;
    return _h;
}

// ---------------------------------------------------------------- delayed calls

void Engine::AddInvoke(Component* c, std::string_view method, float delay, float period) {
    // The name is checked now, so a wrong one is reported at the call rather than when it comes
    // due.
    if (!c->GetType().FindMethod(method)) {
        Log::Warning("Trying to Invoke method: " + c->GetType().Name() + "." + std::string(method) +
                     " couldn't be called.");
        return;
    }
    _delayedCalls.push_back({Ref<Component>(c), std::string(method), time.time + std::max(0.0f, delay), period,
                             time.frameCount});
}

void Engine::CancelInvokes(Component* c, std::string_view method, bool all) {
    // Entries are only flagged, since RunDelayedCalls may be in the middle of the list; it erases
    // them at its end.
    for (auto& dc : _delayedCalls) {
        if (dc.target.Get() == c && (all || dc.method == method)) dc.cancelled = true;
    }
}

bool Engine::HasInvoke(const Component* c, std::string_view method, bool any) const {
    for (const auto& dc : _delayedCalls) {
        if (!dc.cancelled && dc.target.Get() == c && (any || dc.method == method)) return true;
    }
    return false;
}

void Engine::RunDelayedCalls() {
    // Calls added meanwhile wait for a later frame. Entries are reached by index and the method
    // name is copied, because an added call may move the storage.
    const size_t n = _delayedCalls.size();
    for (size_t i = 0; i < n; ++i) {
        if (_delayedCalls[i].cancelled) continue;
        Component* target = _delayedCalls[i].target.Get();
        if (!target) {
            _delayedCalls[i].cancelled = true;
            continue;
        }
        if (_delayedCalls[i].frame >= time.frameCount || time.time + 1e-9 < _delayedCalls[i].due) continue;
        const std::string method = _delayedCalls[i].method;
        // The entry is updated before the call, so a method that cancels or invokes itself again
        // has the last word.
        if (_delayedCalls[i].period < 0.0f) {
            _delayedCalls[i].cancelled = true;
        } else {
            // Counts from the due time, not from now, so calls do not drift: due at 1.0 with
            // period 0.5 and run at 1.02, the next is due at 1.5. An entry runs at most once a
            // frame, even with period 0.
            _delayedCalls[i].due += std::max(_delayedCalls[i].period, 1e-4f);
        }
        target->CallMethod(method);
    }
    std::erase_if(_delayedCalls, [](const DelayedCall& d) { return d.cancelled; });

    for (size_t i = 0; i < _timedDestroys.size(); ++i) {
        if (time.time + 1e-9 >= _timedDestroys[i].due) {
            if (Object* o = _timedDestroys[i].target.Get()) RequestDestroy(o, 0.0f);
            // An empty target marks the entry for removal below, as does one destroyed by other
            // means.
            _timedDestroys[i].target.Reset();
        }
    }
    std::erase_if(_timedDestroys, [](const TimedDestroy& d) { return !d.target; });
}

// ---------------------------------------------------------------- scenes

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
    SceneRegistry()[name] = std::move(builder);
}

bool Engine::SceneExists(std::string_view name) { return SceneRegistry().count(name) > 0; }

std::shared_ptr<SceneLoad> Engine::LoadScene(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    if (!SceneExists(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return load;
    }
    // A later request before the end of the frame replaces this one.
    _pendingLoad = load;
    return load;
}

void Engine::LoadSceneNow(const std::string& name) {
    assert(!_inFrame);
    if (!SceneExists(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not registered");
        return;
    }
    UnloadScene();
    BuildScene(name);
}

void Engine::ApplySceneLoad() {
    if (!_pendingLoad) return;
    // Taken out first, so a LoadScene call made while the scene is unloaded or built stays pending
    // for a later frame.
    auto load = std::move(_pendingLoad);
    _pendingLoad.reset();
    UnloadScene();
    BuildScene(load->name);
    load->isDone = true;
}

void Engine::UnloadScene() {
    for (GameObject* root : RootObjects()) {
        if (!root->_persistent && !root->IsDestroying()) RequestDestroy(root, 0.0f);
    }
    ProcessDestroys();
    Compact();
    for (size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnSceneUnloaded();
}

void Engine::BuildScene(const std::string& name) {
    // Raised before the builder runs, so the objects it makes carry the new scene's number.
    ++_sceneHandle;
    _sceneName = name;
    auto it = SceneRegistry().find(name);
    if (it != SceneRegistry().end() && it->second) it->second();
}

// ---------------------------------------------------------------- misc

void Engine::Post(std::function<void()> fn) {
    // The lock allows calls from other threads; the function itself runs in the next Frame.
    std::lock_guard lock(_postMutex);
    _posted.push_back(std::move(fn));
}

// Reaches awoken components even when they are disabled or inactive. The Refs let a hook destroy
// components that are still to come.
template <class F>
void Engine::ForEachComponent(F&& f) {
    std::vector<Ref<Component>> refs;
    for (Component* c : _components) {
        if (c) refs.emplace_back(c);
    }
    for (auto& r : refs) {
        if (Component* c = r.Get(); c && c->_awoken && !c->IsDestroying()) f(c);
    }
}

void Engine::SendApplicationPause(bool paused) {
    ForEachComponent([paused](Component* c) { c->OnApplicationPause(paused); });
}
void Engine::SendApplicationFocus(bool focused) {
    ForEachComponent([focused](Component* c) { c->OnApplicationFocus(focused); });
}
void Engine::SendApplicationQuit() {
    ForEachComponent([](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace zv
