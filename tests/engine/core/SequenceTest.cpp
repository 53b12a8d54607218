/*
 * Drives coroutine sequences and delayed calls on a component through simulated frames, and reads
 * the outcome from the component's text log and ping counter. StartSequence runs a sequence up to
 * its first wait before it returns, and later frames resume it when that wait is over. A frame
 * lasts 1/60 s unless told otherwise, so the frame counts in the tests are times in disguise.
 * Sequences belong to the component that started them and end with its deactivation or
 * destruction.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/support/TestEngine.h"

namespace zv {
namespace {

class Runner : public Component {
    ZV_COMPONENT(Runner, Component)
public:
    std::vector<std::string> log;
    int pings = 0;
    void Ping() { ++pings; }
    void Say(const std::string& s) { log.push_back("say:" + s); }
    void Amount(float f) { log.push_back("amount:" + std::to_string(static_cast<int>(f))); }

    Sequence Steps() {
        log.push_back("first");
        co_await WaitSeconds(0.5);
        log.push_back("after 0.5");
        co_await NextFrame();
        log.push_back("next frame");
    }
    Sequence Child() {
        log.push_back("child start");
        co_await WaitSeconds(0.1);
        log.push_back("child end");
    }
    Sequence Parent() {
        // Awaiting a sequence directly runs it as part of this one: its first step happens at
        // once, and this body goes on after the child's last line.
        co_await Child();
        log.push_back("parent resumed");
    }
    Sequence Forever() {
        for (;;) {
            co_await NextFrame();
            log.push_back("tick");
        }
    }
    Sequence ZeroWait() {
        co_await WaitSeconds(0);
        log.push_back("zero");
    }
    Sequence StopsItself() {
        log.push_back("before");
        // Called from inside the running sequence, so the coroutine must outlive this call until
        // it reaches its next wait; the line after that wait is not reached.
        StopAllSequences();
        co_await NextFrame();
        log.push_back("never");
    }
    Sequence Throws() {
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    Sequence Real(double s) {
        co_await WaitRealSeconds(s);
        log.push_back("real");
    }
    Sequence Physics() {
        co_await NextPhysicsStep();
        // The step number goes into the log so that the test can tell which physics step resumed
        // the sequence.
        log.push_back("step " + std::to_string(Engine::Current().PhysicsStepCount()));
    }
    Sequence EndFrame() {
        co_await EndOfFrame();
        log.push_back("end of frame");
    }
    Sequence AwaitHandle(SequenceHandle h) {
        // Unlike awaiting a fresh sequence, this waits on a handle to one that was started
        // separately and runs on its own.
        co_await h;
        log.push_back("other ended");
    }
};

// Makes these methods callable by name; Invoke, CallMethod and SendMessage in the tests find them
// through the strings given here.
ZV_REGISTER(Runner) {
    t.Method("Ping", &Runner::Ping).Method("Say", &Runner::Say).Method("Amount", &Runner::Amount);
}

class SequenceTest : public test::EngineTest {
protected:
    // Initialised after the EngineTest base is constructed and before the test body runs, so each
    // test gets a fresh component with an empty log.
    Runner* r = GameObject::Create("R")->AddComponent<Runner>();
};

TEST_F(SequenceTest, FirstStepRunsInsideStart) {
    r->StartSequence(r->Steps());
    EXPECT_EQ(r->log, (std::vector<std::string>{"first"}));
}

TEST_F(SequenceTest, WaitsScaledSecondsThenAFrame) {
    r->StartSequence(r->Steps());
    // One frame short of the wait: 29/60 s is below 0.5 s and 30/60 s reaches it.
    Frames(29);  // 0.483 s
    EXPECT_EQ(r->log.size(), 1u);
    Frames(1);
    EXPECT_EQ(r->log.back(), "after 0.5");
    Frames(1);
    EXPECT_EQ(r->log.back(), "next frame");
}

TEST_F(SequenceTest, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    Time::SetTimeScale(0);
    r->StartSequence(r->Steps());
    r->StartSequence(r->Real(0.2));
    // One second of real time passes, well beyond the 0.2 s real wait, while scaled time stands
    // still and Steps stays at its first wait.
    Frames(60);
    EXPECT_EQ(r->log, (std::vector<std::string>{"first", "real"}));
}

TEST_F(SequenceTest, ZeroWaitLastsUntilTheNextFrame) {
    Frames(1);
    r->StartSequence(r->ZeroWait());
    // Even a wait of zero seconds suspends, so nothing is logged inside StartSequence.
    EXPECT_TRUE(r->log.empty());
    Frames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"zero"}));
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEnd) {
    r->StartSequence(r->Parent());
    EXPECT_EQ(r->log, (std::vector<std::string>{"child start"}));
    // Seven frames are about 0.117 s, one more than the six that only just add up to the child's
    // 0.1 s, so rounding cannot decide the result.
    Frames(7);
    EXPECT_EQ(r->log, (std::vector<std::string>{"child start", "child end", "parent resumed"}));
    EXPECT_EQ(r->RunningSequenceCount(), 0u);
}

TEST_F(SequenceTest, StopAllLeavesDelayedCallsAlone) {
    r->StartSequence(r->Forever());
    r->Invoke("Ping", 0.1f);
    Frames(2);
    r->StopAllSequences();
    const size_t ticks = r->log.size();
    // The call was due at 0.1 s and the sequences were stopped after 2 frames, so the ping can
    // only come from these ten frames, which end at 0.2 s.
    Frames(10);
    EXPECT_EQ(r->log.size(), ticks);
    EXPECT_EQ(r->pings, 1);
}

TEST_F(SequenceTest, DeactivationAndDestructionEndSequences) {
    auto h = r->StartSequence(r->Forever());
    Frames(2);
    EXPECT_TRUE(h.IsRunning());
    r->GetGameObject()->SetActive(false);
    // Deactivation ends the sequence at once, with no frame in between, whereas the destruction
    // below is checked after a frame has run.
    EXPECT_FALSE(h.IsRunning());
    r->GetGameObject()->SetActive(true);
    auto h2 = r->StartSequence(r->Forever());
    Object::Destroy(r->GetGameObject());
    Frames(1);
    EXPECT_FALSE(h2.IsRunning());
}

TEST_F(SequenceTest, CannotStartOnInactiveObject) {
    test::LogCapture logs;
    r->GetGameObject()->SetActive(false);
    auto h = r->StartSequence(r->Steps());
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(r->log.empty());
    EXPECT_TRUE(logs.Contains("inactive"));
}

TEST_F(SequenceTest, StoppingItselfEndsAtTheNextWait) {
    r->StartSequence(r->StopsItself());
    Frames(3);
    EXPECT_EQ(r->log, (std::vector<std::string>{"before"}));
}

TEST_F(SequenceTest, ExceptionEndsTheSequenceWithALogLine) {
    test::LogCapture logs;
    auto h = r->StartSequence(r->Throws());
    // The throw comes after a NextFrame wait, so it happens while the engine is resuming sequences
    // and not inside StartSequence; it must not escape from the frame loop.
    Frames(2);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(logs.Contains("boom"));
}

TEST_F(SequenceTest, PhysicsStepAndEndOfFrameWaits) {
    r->StartSequence(r->Physics());
    r->StartSequence(r->EndFrame());
    EXPECT_TRUE(r->log.empty());
    Frames(1);  // 0.0167 s: drawing done, no physics step yet
    EXPECT_EQ(r->log, (std::vector<std::string>{"end of frame"}));
    r->log.clear();
    // Two frames make 0.033 s, which passes the 0.02 s physics step once, hence step 1.
    Frames(1);
    EXPECT_EQ(r->log, (std::vector<std::string>{"step 1"}));
}

TEST_F(SequenceTest, WaitingForAnotherSequence) {
    auto child = r->StartSequence(r->Steps());
    r->StartSequence(r->AwaitHandle(child));
    // Steps needs 30 frames for its wait and one more for NextFrame, so 40 leaves room for the
    // waiting sequence to resume.
    Frames(40);
    EXPECT_EQ(r->log.back(), "other ended");
}

TEST_F(SequenceTest, DelayedCallsOnceRepeatingAndCancel) {
    r->InvokeRepeating("Ping", 0.1f, 0.1f);
    EXPECT_TRUE(r->IsInvoking("Ping"));
    Frames(60);  // 1 s
    // Calls fall due at 0.1, 0.2 and so on up to 1.0 s. The tenth lies right on the end of the
    // last frame, where rounding may put it on either side.
    EXPECT_GE(r->pings, 9);
    EXPECT_LE(r->pings, 10);
    r->CancelInvoke("Ping");
    const int n = r->pings;
    Frames(30);
    EXPECT_EQ(r->pings, n);
    EXPECT_FALSE(r->IsInvoking());
}

TEST_F(SequenceTest, UnknownDelayedCallIsLogged) {
    test::LogCapture logs;
    r->Invoke("Nope", 0.1f);
    // The name is looked up when Invoke is called, so the log line is there before a frame has run
    // and nothing is left pending.
    EXPECT_TRUE(logs.Contains("Nope"));
    EXPECT_FALSE(r->IsInvoking());
}

TEST_F(SequenceTest, CallByNameWithEachParameterKind) {
    EXPECT_TRUE(r->CallMethod("Say", std::string("hi")));
    EXPECT_TRUE(r->CallMethod("Amount", 3.0f));
    EXPECT_TRUE(r->GetGameObject()->SendMessage("Ping"));
    EXPECT_FALSE(r->CallMethod("Missing"));
    EXPECT_EQ(r->log, (std::vector<std::string>{"say:hi", "amount:3"}));
    EXPECT_EQ(r->pings, 1);
}

TEST(SequenceCost, TwoHundredSequencesAcrossFrames) {
    Engine engine;
    auto* runner = GameObject::Create("R")->AddComponent<Runner>();
    for (int i = 0; i < 200; ++i) runner->StartSequence(runner->Forever());
    engine.RunFrames(3);
    // Starting a sequence runs it to its first wait without logging, then each of the 200 logs one
    // tick per frame, which gives 200 * 3 = 600.
    EXPECT_EQ(runner->log.size(), 600u);
}

}  // namespace
}  // namespace zv
