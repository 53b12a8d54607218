/*
 * Follows objects and components from creation to destruction and checks which callbacks run, in
 * what order and in which frame. A Recorder component writes its one-time callbacks into a list
 * owned by the fixture and counts its updates, and the tests step frames and compare both. The
 * rules at stake are that Awake comes at once, Start waits for a frame in which the object is
 * active, and Destroy takes effect later than the call. Lookup by name, path and tag and the
 * copying of objects are checked here too.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/support/TestEngine.h"

namespace zv {
namespace {

// Points at the running fixture's list and is null between tests. Components get at the list
// through it, because the engine creates them without arguments.
std::vector<std::string>* g_calls = nullptr;

class Recorder : public Component {
    ZV_COMPONENT(Recorder, Component)
  public:
    std::string id = "r";
    int value = 0;
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    // The value is part of the entry, so the list shows what the field held when Start ran.
    // Updates are counted instead of listed, or they would swamp the comparisons of whole lists.
    void Start() override { Log("Start:" + std::to_string(value)); }
    void FixedUpdate() override { ++fixedUpdates; }
    void Update() override {
        ++updates;
        if (onUpdate) onUpdate(this);
    }
    void LateUpdate() override { ++lateUpdates; }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void Log(const std::string& s) {
        // The id is read at the time of the call. Awake and OnEnable run inside AddComponent,
        // before a test can set an id, so they appear under "r" even for a recorder renamed on the
        // next line.
        if (g_calls) g_calls->push_back(id + "." + s);
    }
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    std::function<void(Recorder*)> onUpdate;
};

// Registered fields are the ones a copy takes over, which the Instantiate test relies on for both.
ZV_REGISTER(Recorder) {
    t.Field("id", &Recorder::id).Field("value", &Recorder::value);
}

class LifecycleTest : public test::EngineTest {
  protected:
    LifecycleTest() { g_calls = &calls; }
    // Cleared before the list and the base fixture are destroyed, so a callback that comes later
    // is dropped and does not write to a dead vector.
    ~LifecycleTest() override { g_calls = nullptr; }
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, AwakeAndOnEnableAtOnceStartBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    r->value = 7;  // fields set between creation and Start are seen by Start
    Frames(1);
    EXPECT_EQ(calls.back(), "r.Start:7");
    EXPECT_EQ(r->updates, 1);
    EXPECT_EQ(r->lateUpdates, 1);
}

TEST_F(LifecycleTest, AwakeRunsOnInactiveObjectButNotOnEnableOrStart) {
    GameObject* go = GameObject::Create("A");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake"}));
    EXPECT_EQ(r->updates, 0);
    // Activation runs OnEnable at once, and Start follows in the next frame. Awake is not
    // repeated.
    go->SetActive(true);
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start:0"}));
}

TEST_F(LifecycleTest, ObjectMadeDuringAFrameStartsInTheNext) {
    GameObject* host = GameObject::Create("Host");
    auto* h = host->AddComponent<Recorder>();
    h->id = "h";
    Recorder* made = nullptr;
    h->onUpdate = [&](Recorder* self) {
        if (!made) {
            made = GameObject::Create("Made")->AddComponent<Recorder>();
            made->id = "m";
        }
        self->onUpdate = nullptr;
    };
    Frames(1);
    ASSERT_NE(made, nullptr);
    // The object was made while updates were running. It gets neither Start nor Update in that
    // frame, and both in the next.
    EXPECT_EQ(made->updates, 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "m.Start:0"), 0);
    Frames(1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "m.Start:0"), 1);
    EXPECT_EQ(made->updates, 1);
}

TEST_F(LifecycleTest, DisablingAComponentAndDeactivatingItsObject) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->GetTransform());
    auto* r = child->AddComponent<Recorder>();
    Frames(1);
    calls.clear();
    // The child's own flag stays true. What changes is its state in the hierarchy, and that alone
    // is enough to call OnDisable and stop the updates.
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable"}));
    Frames(1);
    EXPECT_EQ(r->updates, 1);
    r->SetEnabled(false);  // no call while the object is inactive
    // The object is active again but the component is now disabled itself, so OnEnable stays out.
    // It needs both, which the next SetEnabled completes.
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"r.OnDisable"}));
    r->SetEnabled(true);
    EXPECT_EQ(calls.back(), "r.OnEnable");
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryAncestorFlagAndParentChange) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B", a->GetTransform());
    GameObject* c = GameObject::Create("C", b->GetTransform());
    GameObject* other = GameObject::Create("Other");
    EXPECT_TRUE(c->ActiveInHierarchy());
    a->SetActive(false);
    EXPECT_FALSE(c->ActiveInHierarchy()) << "a grandparent switched off";
    // The object's own flag was on throughout, so its state depends on the ancestors it has at the
    // moment.
    c->GetTransform()->SetParent(other->GetTransform());
    EXPECT_TRUE(c->ActiveInHierarchy()) << "moved under an active parent";
    other->SetActive(false);
    EXPECT_FALSE(c->ActiveInHierarchy());
    // Moved back while the grandparent is still off, so the switch below has to reach an object
    // that joined the tree in that state.
    c->GetTransform()->SetParent(b->GetTransform());
    a->SetActive(true);
    EXPECT_TRUE(b->ActiveInHierarchy());
    EXPECT_TRUE(c->ActiveInHierarchy());
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfPhaseAndReferencesGoAbsent) {
    GameObject* go = GameObject::Create("A");
    GameObject* child = GameObject::Create("B", go->GetTransform());
    auto* r = child->AddComponent<Recorder>();
    Ref<GameObject> ref(go);
    Ref<Recorder> cref(r);
    // Destroying the parent takes the child and its component along, which is why both references
    // are absent after the frame.
    Object::Destroy(go);
    EXPECT_TRUE(ref);  // still there until the end of the phase
    EXPECT_TRUE(go->IsDestroying());
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(cref);
    EXPECT_EQ(cref.Get(), nullptr);
    // OnDisable comes before OnDestroy. There is no Start, because the object was already being
    // destroyed when the first frame began.
    EXPECT_EQ(calls, (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("A"), nullptr);
}

TEST_F(LifecycleTest, ObjectsDestroyedBeforeTheyEverStartedAreForgotten) {
    // Inactive objects wait for their Start. Destroyed during a frame, after that frame's
    // starts (as a scene change does), they must leave nothing waiting, or a later frame
    // reads freed memory.
    GameObject* host = GameObject::Create("Host");
    auto* destroyer = host->AddComponent<Recorder>();
    std::vector<GameObject*> doomed;
    // Updates come after the frame's starts, so destroying from here reaches the objects at the
    // point described above. The list is emptied at once so that later frames do not touch the old
    // pointers.
    destroyer->onUpdate = [&doomed](Recorder*) {
        for (GameObject* go : doomed) Object::Destroy(go);
        doomed.clear();
    };
    for (int round = 0; round < 3; ++round) {
        GameObject* root = GameObject::Create("HiddenRoot");
        root->SetActive(false);
        root->AddComponent<Recorder>()->id = "hidden";
        // With the root's and the lone object's recorders this makes 22 components waiting for a
        // Start in each round, both below an inactive parent and on inactive objects themselves.
        for (int i = 0; i < 20; ++i)
            GameObject::Create("Child", root->GetTransform())->AddComponent<Recorder>()->id = "hidden";
        GameObject* lone = GameObject::Create("Hidden");
        lone->SetActive(false);
        lone->AddComponent<Recorder>()->id = "hidden";
        // Lets the hidden objects wait through whole frames before they are destroyed in the
        // third.
        Frames(2);
        doomed = {root, lone};
        Frames(1);
        // New objects take the freed memory and start as usual.
        GameObject* fresh = GameObject::Create("Fresh");
        auto* r = fresh->AddComponent<Recorder>();
        Frames(2);
        // Start and the first Update share a frame, so two frames give two updates.
        EXPECT_EQ(r->updates, 2);
        Object::Destroy(fresh);
        Frames(1);
    }
    for (const std::string& call : calls) EXPECT_NE(call, "hidden.Start:0");
}

TEST_F(LifecycleTest, DestroyAfterDelayUsesScaledTime) {
    GameObject* go = GameObject::Create("A");
    Ref<GameObject> ref(go);
    Object::Destroy(go, 0.5f);
    // Frames are 1/60 s: 20 of them stay below the 0.5 s delay, and 40 make 0.667 s, which is past
    // it.
    Frames(20);  // 0.333 s
    EXPECT_TRUE(ref);
    Frames(20);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    // Given a component, Destroy removes that alone; the object is still found by name afterwards.
    Object::Destroy(r);
    Frames(1);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(GameObject::Find("A"), nullptr);
}

TEST_F(LifecycleTest, UpdatesRunInCreationOrder) {
    std::vector<int> order;
    for (int i = 0; i < 5; ++i) {
        auto* r = GameObject::Create("O" + std::to_string(i))->AddComponent<Recorder>();
        // The index is captured by value, so the recorder reports its own place in the order of
        // creation.
        r->onUpdate = [&order, i](Recorder*) { order.push_back(i); };
    }
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(LifecycleTest, FindByNamePathAndTag) {
    GameObject* a = GameObject::Create("Root");
    GameObject* b = GameObject::Create("Mid", a->GetTransform());
    GameObject* c = GameObject::Create("Leaf", b->GetTransform());
    c->SetTag("Player");
    GameObject* other = GameObject::Create("Leaf");
    EXPECT_EQ(GameObject::Find("Leaf"), c);  // first in creation order
    EXPECT_EQ(GameObject::Find("Root/Mid/Leaf"), c);
    EXPECT_EQ(a->GetTransform()->Find("Mid/Leaf"), c->GetTransform());
    EXPECT_EQ(GameObject::FindWithTag("Player"), c);
    // Lookups through GameObject pass over inactive objects: the bare name now gives the second
    // "Leaf", and the full path gives nothing.
    c->SetActive(false);
    EXPECT_EQ(GameObject::Find("Leaf"), other);
    EXPECT_EQ(a->GetTransform()->Find("Mid/Leaf"), c->GetTransform());  // relative find sees inactive ones
    EXPECT_EQ(GameObject::Find("Root/Mid/Leaf"), nullptr);
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsAndNamesTheClone) {
    GameObject* a = GameObject::Create("Crate");
    a->GetTransform()->SetLocalPosition({1, 2, 3});
    GameObject* child = GameObject::Create("Lid", a->GetTransform());
    auto* r = child->AddComponent<Recorder>();
    r->id = "orig";
    r->value = 42;
    // Drops the original's callbacks, so the list compared below holds the clone's alone.
    calls.clear();
    GameObject* copy = Object::Instantiate(a);
    EXPECT_EQ(copy->Name(), "Crate(Clone)");
    EXPECT_EQ(copy->GetTransform()->Position(), (Vector3{1, 2, 3}));
    auto* rc = copy->GetComponentInChildren<Recorder>();
    ASSERT_NE(rc, nullptr);
    EXPECT_NE(rc, r);
    EXPECT_EQ(rc->value, 42);
    // The clone already logs under "orig" in Awake, so the fields are copied before Awake runs.
    // Copied later, the entries would read "r.Awake" and "r.OnEnable".
    EXPECT_EQ(calls, (std::vector<std::string>{"orig.Awake", "orig.OnEnable"}));
}

TEST_F(LifecycleTest, GetComponentsInChildrenSkipsInactiveUnlessAsked) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    GameObject* b = GameObject::Create("B", a->GetTransform());
    b->AddComponent<Recorder>();
    b->SetActive(false);
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(a->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The search upwards begins with the object itself, so an inactive object still finds its own
    // component before its parent's.
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), b->GetComponent<Recorder>());
}

}  // namespace
}  // namespace zv
