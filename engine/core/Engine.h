#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace zv {

class Object;
class GameObject;
class Component;
class Transform;

// A scene load in progress; done once the new scene is built.
struct SceneLoad {
    std::string name;
    bool isDone = false;
};
// co_await WaitForLoad(load): until the scene is built (the frame after the load).
inline WaitAwaiter WaitForLoad(std::shared_ptr<SceneLoad> load) {
    return WaitUntil([load] { return !load || load->isDone; });
}

// The runtime: every object and component, the frame loop, time, scenes, sequences,
// delayed calls, the main-thread queue and the systems. One exists at a time.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool Exists();

    // One frame that lasted `unscaledSeconds` of real time.
    void Frame(float unscaledSeconds);
    // `count` frames of 1/60 s each.
    void RunFrames(int count, float unscaledSeconds = 1.0f / 60.0f);
    bool InFrame() const { return _inFrame; }

    // Systems.
    template <class T>
    T* GetSystem() const {
        auto it = _systemIndex.find(typeid(T));
        return it == _systemIndex.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <class T, class... Args>
    T& GetOrAddSystem(Args&&... args) {
        if (T* s = GetSystem<T>()) return *s;
        auto sys = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *sys;
        _systemIndex[typeid(T)] = sys.get();
        _systems.push_back(std::move(sys));
        return ref;
    }

    // Scenes are built in code by name.
    using SceneBuilder = std::function<void()>;
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool SceneExists(std::string_view name);
    // Takes effect at the end of the current frame (or of the next one outside a frame).
    std::shared_ptr<SceneLoad> LoadScene(const std::string& name);
    // Builds a scene at once (start-up and tests, never inside a frame).
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return _sceneName; }
    int ActiveSceneHandle() const { return _sceneHandle; }
    static constexpr int kPersistentScene = -1;

    // Objects.
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return _objects; }
    std::vector<GameObject*> RootObjects() const;
    int RootSiblingIndex(const Transform* t) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // Main-thread queue: any thread may post; drained at the start of each frame, before Update.
    void Post(std::function<void()> fn);

    // Building a tree: components made while a build is open get Awake and OnEnable when it closes.
    void BeginBuild();
    void EndBuild();

    // Application events, delivered to every component.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Fixed steps made so far.
    long PhysicsStepCount() const { return _physicsSteps; }
    // Cap on physics steps in one frame.
    int maxStepsPerFrame = 16;

    // --- used by the core's own classes ---
    GameObject* NewGameObject(std::string name, Transform* parent);
    void OnComponentAdded(Component* c);
    void RequestDestroy(Object* o, float delay);
    void DestroyNow(Object* o);
    void MarkPersistent(GameObject* go);
    void OnHierarchyActiveMaybeChanged(GameObject* go, bool wasActive);
    void OnEnabledChanged(Component* c);
    void StopSequencesOf(Component* c);
    void CancelInvokes(Component* c, std::string_view method, bool all);
    bool HasInvoke(const Component* c, std::string_view method, bool any) const;
    void AddInvoke(Component* c, std::string_view method, float delay, float period);
    SequenceHandle Start(Component* owner, Sequence sequence);
    void AddWait(WaitKind kind, double seconds, std::function<bool()> pred,
                 std::shared_ptr<SequenceState> state, std::coroutine_handle<> h);
    void Resume(const std::shared_ptr<SequenceState>& state, std::coroutine_handle<> h);

    struct TimeState {
        float deltaTime = 0, unscaledDeltaTime = 0;
        float fixedDeltaTime = 0.02f;
        float timeScale = 1;
        double time = 0, unscaledTime = 0, fixedTime = 0, realTime = 0;
        long frameCount = 0;
        bool inFixedStep = false;
        float maximumDeltaTime = 1.0f / 3.0f;
        int targetFrameRate = -1;  // frames per second a window aims at; -1: the platform's default
    };
    TimeState time;

private:
    struct Wait {
        WaitKind kind;
        double due;
        long frame;
        long step;
        std::function<bool()> predicate;
        std::shared_ptr<SequenceState> state;
        std::coroutine_handle<> h;
    };
    struct DelayedCall {
        Ref<Component> target;
        std::string method;
        double due;
        float period;  // < 0: once
        long frame;
        bool cancelled = false;
    };
    struct TimedDestroy {
        Ref<Object> target;
        double due;
    };

    void RunStarts();
    void FixedStep();
    void RunUpdates(int phase);
    void ResumeWaits(bool physics, bool endOfFrame);
    void RunDelayedCalls();
    void ProcessDestroys();
    void DestroyTree(GameObject* go);
    void DestroyComponent(Component* c, bool fromTree);
    void Compact();
    void ApplySceneLoad();
    void UnloadScene();
    void BuildScene(const std::string& name);
    void SetActiveRecursive(GameObject* go, bool becomeActive);
    void CallEnable(Component* c);
    void CallDisable(Component* c);
    void Finish(const std::shared_ptr<SequenceState>& state);
    template <class F>
    void ForEachComponent(F&& f);

    static Engine* s_current;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    std::unordered_map<std::type_index, EngineSystem*> _systemIndex;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _components;
    std::vector<Component*> _pendingStart;
    std::vector<Object*> _destroyQueue;
    std::vector<TimedDestroy> _timedDestroys;
    std::vector<Component*> _buildQueue;
    int _buildDepth = 0;
    std::vector<Wait> _waits;
    std::vector<DelayedCall> _delayedCalls;
    std::mutex _postMutex;
    std::deque<std::function<void()>> _posted;
    std::string _sceneName;
    int _sceneHandle = 0;
    std::shared_ptr<SceneLoad> _pendingLoad;
    bool _inFrame = false;
    bool _destroying = false;
    bool _needsCompact = false;
    long _physicsSteps = 0;
};

}  // namespace zv

#include "engine/core/GameObject.h"

namespace zv {
template <class T>
T* Engine::FindObjectOfType(bool includeInactive) const {
    for (const auto& go : _objects) {
        if (!go || go->IsDestroying()) continue;
        if (!includeInactive && !go->ActiveInHierarchy()) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}
template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& go : _objects) {
        if (!go || go->IsDestroying()) continue;
        if (!includeInactive && !go->ActiveInHierarchy()) continue;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}
}  // namespace zv
