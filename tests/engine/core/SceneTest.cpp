/*
 * Checks when a scene change takes effect and what survives it. Two scenes that create one root
 * object each are registered for the suite, and a test enters the first directly with
 * LoadSceneNow, then asks for the second with LoadScene. Such a request is carried out within the
 * frame being run, but after component updates, so the old objects are still there when the
 * requesting code continues.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestEngine.h"

namespace zv {
namespace {

class Loader : public Component {
    ZV_COMPONENT(Loader, Component)
public:
    std::vector<std::string>* out = nullptr;
    void Update() override {
        // The flag keeps this to a single request, and without an output list the component does
        // nothing.
        if (!out || fired) return;
        fired = true;
        Engine::Current().LoadScene("Second");
        // The synchronous load's follow-up runs before the new scene's objects exist.
        out->push_back(GameObject::Find("SecondRoot") ? "exists" : "not yet");
    }
    bool fired = false;
};
ZV_REGISTER(Loader) {}

class SceneTest : public test::EngineTest {
protected:
    // Runs once before the first test of the suite, so the tests share these registrations.
    static void SetUpTestSuite() {
        Engine::RegisterScene("First", [] { GameObject::Create("FirstRoot"); });
        Engine::RegisterScene("Second", [] { GameObject::Create("SecondRoot"); });
    }
};

TEST_F(SceneTest, LoadRequestedDuringAFrameAppliesAtItsEnd) {
    engine->LoadSceneNow("First");
    std::vector<std::string> out;
    GameObject::Find("FirstRoot")->AddComponent<Loader>()->out = &out;
    GameObject* keeper = GameObject::Create("Keeper");
    // Exempts the object from the scene change; the last check compares pointers to show that it
    // is the same object and not a new one.
    Object::DontDestroyOnLoad(keeper);
    Frames(1);
    EXPECT_EQ(out, (std::vector<std::string>{"not yet"}));
    EXPECT_EQ(engine->ActiveSceneName(), "Second");
    EXPECT_EQ(GameObject::Find("FirstRoot"), nullptr);
    EXPECT_NE(GameObject::Find("SecondRoot"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndIgnored) {
    test::LogCapture logs;
    engine->LoadSceneNow("First");
    engine->LoadScene("Nowhere");
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "First");
    EXPECT_TRUE(logs.Contains("Nowhere"));
}

TEST_F(SceneTest, LoadCanBeAwaited) {
    engine->LoadSceneNow("First");
    auto load = engine->LoadScene("Second");
    EXPECT_FALSE(load->isDone);
    Frames(1);
    EXPECT_TRUE(load->isDone);
}

}  // namespace
}  // namespace zv
