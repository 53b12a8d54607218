/*
 * Samples animation clips onto a small tree of objects and checks what lands there: curves write
 * component fields found by path, type name and property name, and events call a method by its
 * name. A typical test puts a clip on the root's Animation, starts it with Play, steps the engine
 * with Frames, and then compares the state's time, the probe's fields and the event indices the
 * receiver has listed. The time scale is shared by the whole engine, so a test that changes it
 * sets it back before stepping on at normal speed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationBindings.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/TestEngine.h"

namespace zv {

// Fields a clip drives, as the game's components have them.
class AnimProbe : public Component {
    ZV_COMPONENT(AnimProbe, Component)
  public:
    float _score = 0.0f;
    int count = 0;
    bool flag = false;
    Color tint{1, 1, 1, 1};
    float zoom = 5.0f;  // reached only through a registered binding
};
// These strings are the names that SetCurve takes, so a rename here unbinds the curves below. The
// colour is registered whole, yet a clip can drive one channel of it, as "tint.a" does.
ZV_REGISTER(AnimProbe) {
    t.Field("_score", &AnimProbe::_score)
        .Field("count", &AnimProbe::count)
        .Field("flag", &AnimProbe::flag)
        .Field("tint", &AnimProbe::tint);
}

// Receives the clip's events, as the replay player does.
class EventProbe : public Component {
    ZV_COMPONENT(EventProbe, Component)
  public:
    // The index is recorded before the stop, so the event that stops the clip is itself in the
    // list. With stopAt at -1 nothing matches, since the clips here number their events from 0 up.
    void PlayEvent(int index) {
        calls.push_back(index);
        if (index == stopAt && animation) animation->Stop();
    }
    std::vector<int> calls;
    int stopAt = -1;
    Animation* animation = nullptr;
};
// Events name their method by a string. Without this entry "PlayEvent" would find no receiver and
// end in a warning.
ZV_REGISTER(EventProbe) {
    t.Method("PlayEvent", &EventProbe::PlayEvent);
}

namespace {

// Seconds a frame. In single precision 0.1 is not exact and the error grows as steps add up, so
// playing times are compared with a tolerance.
constexpr float kStep = 0.1f;

class AnimationTest : public test::EngineTest {
  protected:
    // The Animation sits on the root and curve paths start below it: the wheel is "car/wheel",
    // without "Player". Automatic play is switched off so that the test decides when a clip
    // starts.
    AnimationTest() {
        root = GameObject::Create("Player");
        car = GameObject::Create("car", root->GetTransform());
        wheel = GameObject::Create("wheel", car->GetTransform());
        probe = car->AddComponent<AnimProbe>();
        animation = root->AddComponent<Animation>();
        animation->playAutomatically = false;
        receiver = root->AddComponent<EventProbe>();
        receiver->animation = animation;
    }

    // value = time * slope, from 0 to `length`.
    static AnimationCurve Ramp(float length, float slope) {
        // Ramp(2, 10) runs from 0 to 20 and gives 5 at 0.5 s.
        return AnimationCurve::Linear(0, 0, length, length * slope);
    }

    // The score is 100 times the time, so 0.3 s shows as 30. Two events share 0.5 s to check that
    // they fire in the order they were added, and those at 0 and 1 sit on the two ends of the
    // clip.
    std::shared_ptr<AnimationClip> EventClip() {
        auto clip = std::make_shared<AnimationClip>();
        clip->SetCurve("car", "AnimProbe", "_score", Ramp(1.0f, 100.0f));
        clip->AddEvent({0.0f, "PlayEvent", 0});
        clip->AddEvent({0.5f, "PlayEvent", 1});
        clip->AddEvent({0.5f, "PlayEvent", 2});
        clip->AddEvent({1.0f, "PlayEvent", 3});
        return clip;
    }

    GameObject* root;
    GameObject* car;
    GameObject* wheel;
    AnimProbe* probe;
    Animation* animation;
    EventProbe* receiver;
};

TEST_F(AnimationTest, SamplingWritesBoundPropertiesByPathTypeAndName) {
    // The casts hold because the pair is registered for the type name AnimProbe, so the component
    // handed in is one.
    AnimationBindings::Register(
        "AnimProbe", "orthographic size", [](Component& c, float v) { static_cast<AnimProbe&>(c).zoom = v; },
        [](const Component& c) { return static_cast<const AnimProbe&>(c).zoom; });
    AnimationClip clip("Replay");
    clip.SetCurve("car/wheel", "Transform", "localPosition.x", Ramp(2.0f, 1.0f));
    clip.SetCurve("car/wheel", "Transform", "localPosition.y", AnimationCurve::Constant(0, 2, 3));
    clip.SetCurve("car/wheel", "Transform", "localScale.z", AnimationCurve::Constant(0, 2, 4));
    clip.SetCurve("car", "AnimProbe", "_score", Ramp(2.0f, 10.0f));
    clip.SetCurve("car", "AnimProbe", "count", Ramp(2.0f, 5.0f));
    clip.SetCurve("car", "AnimProbe", "flag", Ramp(2.0f, 0.5f));
    clip.SetCurve("car", "AnimProbe", "tint.a", Ramp(2.0f, 0.25f));
    clip.SetCurve("car", "AnimProbe", "orthographic size", Ramp(2.0f, 2.0f));
    // Eight curves make seven groups: localPosition.x and .y are parts of one vector and share a
    // group, while localScale.z on the same Transform has its own.
    EXPECT_EQ(clip.Groups().size(), 7u) << "the two position curves write together";
    EXPECT_FLOAT_EQ(clip.Length(), 2.0f);

    clip.SampleAnimation(root, 0.5f);  // count 2.5 rounds half to even
    EXPECT_NEAR(wheel->GetTransform()->LocalPosition().x, 0.5f, 1e-5f);
    EXPECT_EQ(wheel->GetTransform()->LocalPosition().y, 3.0f);
    // Just z has a curve; x and y keep the 1 they had, as tint.r does below.
    EXPECT_EQ(wheel->GetTransform()->LocalScale(), (Vector3{1, 1, 4}));
    EXPECT_NEAR(probe->_score, 5.0f, 1e-4f);
    EXPECT_EQ(probe->count, 2);
    EXPECT_FALSE(probe->flag);
    EXPECT_NEAR(probe->tint.a, 0.125f, 1e-5f);
    EXPECT_EQ(probe->tint.r, 1.0f);
    EXPECT_NEAR(probe->zoom, 1.0f, 1e-5f);
    // At 1.5 s the count curve gives 7.5, which goes to the even neighbour 8, as 2.5 went to 2.
    // The flag's curve gives 0.75 where it gave 0.25 before, and that turns it on.
    clip.SampleAnimation(root, 1.5f);
    EXPECT_TRUE(probe->flag);
    EXPECT_EQ(probe->count, 8);
    EXPECT_EQ(AnimationBindings::Read(*probe, "orthographic size"), 3.0f);
    EXPECT_EQ(AnimationBindings::Read(*wheel->GetTransform(), "localPosition.x"), 1.5f);
}

TEST_F(AnimationTest, RotationCurvesTurnTheShortWayAfterContinuity) {
    // Two keys of one turn of 90 degrees about z, the second written with the opposite sign.
    const Quaternion q = Quaternion::Euler(0, 0, 90);
    // Negating the four components leaves the rotation the same, so both keys are right by
    // themselves; what suffers is the path between them.
    const float a[2][4] = {{0, 0, 0, 1}, {-q.x, -q.y, -q.z, -q.w}};
    const char* names[4] = {"localRotation.x", "localRotation.y", "localRotation.z", "localRotation.w"};
    AnimationClip clip;
    for (int p = 0; p < 4; ++p) {
        AnimationCurve c;
        c.AddKey(0.0f, a[0][p]);
        c.AddKey(1.0f, a[1][p]);
        clip.SetCurve("car", "Transform", names[p], c);
    }
    // The turn has z and w near 0.707, written here as -0.707. Halfway between the keys as they
    // stand, z and w would be about -0.354 and 0.146, a turn of -135 degrees. With the second
    // key's sign flipped they are 0.354 and 0.854, which is 45 degrees.
    clip.EnsureQuaternionContinuity();
    clip.SampleAnimation(root, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(car->GetTransform()->LocalRotation(), Quaternion::Euler(0, 0, 45)), 0.0f,
                0.1f);
    clip.SampleAnimation(root, 1.0f);
    EXPECT_NEAR(Quaternion::Angle(car->GetTransform()->LocalRotation(), q), 0.0f, 0.1f);
}

TEST_F(AnimationTest, MissingBindingsWarnOnceAndTheRestStillPlay) {
    test::LogCapture log;
    auto clip = std::make_shared<AnimationClip>();
    clip->SetCurve("car/gone", "Transform", "localPosition.x", Ramp(1.0f, 1.0f));
    clip->SetCurve("car", "AnimProbe", "nothing", Ramp(1.0f, 1.0f));
    clip->SetCurve("car", "AnimProbe", "_score", Ramp(1.0f, 1.0f));
    animation->AddClip(clip, "Replay");
    animation->Play("Replay");
    Frames(5, kStep);
    EXPECT_NEAR(probe->_score, 0.5f, 1e-4f);
    // Five frames went by with two curves that found no target, the missing object and the missing
    // field. Two warnings instead of ten show that a curve complains once and not at each frame.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
    // An object that appears later is found then.
    GameObject::Create("gone", car->GetTransform());
    // The new object joins at the clip's present time and not at its start: this is the sixth
    // frame, so it is placed at 0.6.
    Frames(1, kStep);
    EXPECT_NEAR(car->GetTransform()->Find("gone")->LocalPosition().x, 0.6f, 1e-4f);
}

TEST_F(AnimationTest, PlaysOnceThenStopsAndRewindsKeepingTheLastFrame) {
    animation->AddClip(EventClip(), "Replay");
    EXPECT_EQ(animation->GetClipCount(), 1);
    AnimationState* state = animation->GetState("Replay");
    ASSERT_NE(state, nullptr);
    EXPECT_FLOAT_EQ(state->Length(), 1.0f);
    EXPECT_TRUE(animation->Play("Replay"));
    // An unknown name is refused and leaves the clip that is already playing alone, as the next
    // frames show.
    EXPECT_FALSE(animation->Play("Other"));
    Frames(3, kStep);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_NEAR(state->Time(), 0.3f, 1e-5f);
    EXPECT_NEAR(probe->_score, 30.0f, 1e-3f);
    // Eleven frames make 1.1 s, past the 1 s length whatever the rounding. The state's time goes
    // back to 0, but the score keeps the 100 of the clip's end, because rewinding does not sample
    // the start.
    Frames(8, kStep);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(state->Time(), 0.0f);
    EXPECT_NEAR(probe->_score, 100.0f, 1e-3f);
    // Parking the time at the end shows nothing new until asked.
    state->SetTime(state->Length());
    Frames(2, kStep);
    EXPECT_NEAR(probe->_score, 100.0f, 1e-3f);
    // Sampled at 0.25 s the score would be 25, so an unchanged 100 shows that the stopped state
    // was passed over.
    state->SetTime(0.25f);
    animation->Sample();  // only playing clips are sampled
    EXPECT_NEAR(probe->_score, 100.0f, 1e-3f);
}

TEST_F(AnimationTest, TimeSpeedAndTimeScale) {
    animation->AddClip(EventClip(), "Replay");
    AnimationState* state = animation->GetState("Replay");
    animation->Play("Replay");
    // At half speed two steps of 0.1 s move the state by 0.1 s.
    state->SetSpeed(0.5f);
    Frames(2, kStep);
    EXPECT_NEAR(state->Time(), 0.1f, 1e-5f);
    // Paused by the time scale: still playing, and a moved playhead shows at the next frame.
    Time::SetTimeScale(0.0f);
    state->SetTime(0.8f);
    // The steps add nothing at scale 0, yet the clip is still sampled: the score takes the 80 that
    // belongs to 0.8 s.
    Frames(3, kStep);
    EXPECT_TRUE(animation->IsPlaying());
    EXPECT_NEAR(state->Time(), 0.8f, 1e-6f);
    EXPECT_NEAR(probe->_score, 80.0f, 1e-3f);
    Time::SetTimeScale(4.0f);
    state->SetSpeed(1.0f);
    // The scale multiplies the step: 0.025 s times 4 is 0.1 s, which takes the state from 0.8 to
    // 0.9.
    Frames(1, 0.025f);
    EXPECT_NEAR(state->Time(), 0.9f, 1e-5f);
    Time::SetTimeScale(1.0f);
    // Stop rewinds; playing again starts over.
    animation->Stop();
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_EQ(state->Time(), 0.0f);
    animation->Play();  // no default clip
    EXPECT_FALSE(animation->IsPlaying());
    // AddClip did not make its clip the default, so Play without a name needed this call. The clip
    // is already held as "Replay", and the time check below shows that the default plays through
    // that same state.
    animation->SetClip(state->Clip());
    EXPECT_TRUE(animation->Play());
    Frames(1, kStep);
    EXPECT_NEAR(state->Time(), 0.1f, 1e-5f);
}

TEST_F(AnimationTest, EventsFireOnceWhenPlaybackPassesThem) {
    animation->AddClip(EventClip(), "Replay");
    animation->Play("Replay");
    Frames(1, kStep);
    EXPECT_EQ(receiver->calls, std::vector<int>({0})) << "an event at 0 fires as playback starts";
    Frames(3, kStep);
    Time::SetTimeScale(0.0f);
    Frames(5, kStep);  // standing still next to an event calls nothing
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(receiver->calls, std::vector<int>({0}));
    // From 0.4 to 0.6 s, across the two events at 0.5.
    Frames(2, kStep);
    EXPECT_EQ(receiver->calls, std::vector<int>({0, 1, 2}));
    // The end is reached after about four of these frames. The event at 1 still fires before the
    // clip stops, and the rewind to 0 does not fire the first event again.
    Frames(10, kStep);
    EXPECT_EQ(receiver->calls, std::vector<int>({0, 1, 2, 3}));
}

TEST_F(AnimationTest, ScrubbingJumpsWithoutEventsAndPlaysThemAgainWhenCrossedAgain) {
    animation->AddClip(EventClip(), "Replay");
    AnimationState* state = animation->GetState("Replay");
    animation->Play("Replay");
    Frames(1, kStep);
    // The jump from 0.1 to 0.7 is no playback, so the next step covers 0.7 to 0.8 and finds no
    // event there.
    state->SetTime(0.7f);  // past the events at 0.5
    Frames(1, kStep);
    EXPECT_EQ(receiver->calls, std::vector<int>({0}));
    // The next step runs from 0.45 to 0.55 and crosses 0.5 for the first time in playback.
    state->SetTime(0.45f);  // back before them
    Frames(1, kStep);
    EXPECT_EQ(receiver->calls, std::vector<int>({0, 1, 2}));
    // Backwards, they fire in reverse order as they are crossed.
    receiver->calls.clear();
    // Two steps back from 0.55 reach 0.35 and cross 0.5 once more, now meeting the later of the
    // two events first.
    state->SetSpeed(-1.0f);
    Frames(2, kStep);
    EXPECT_EQ(receiver->calls, std::vector<int>({2, 1}));
    // From 0.35 the fourth step passes 0, fires the event there and ends the clip; the fifth finds
    // it stopped.
    Frames(5, kStep);
    EXPECT_EQ(receiver->calls, std::vector<int>({2, 1, 0}));
    EXPECT_FALSE(animation->IsPlaying()) << "running back to the start ends it";
}

TEST_F(AnimationTest, AnEventAStepLandsOnFiresOnce) {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetCurve("car", "AnimProbe", "_score", Ramp(3.0f, 1.0f));
    clip->AddEvent({2.0f, "PlayEvent", 7});
    animation->AddClip(clip, "Replay");
    animation->Play("Replay");
    Frames(1, kStep);
    // 1.9 and a step of 0.1 land on 2 in single precision, though not in double.
    animation->GetState("Replay")->SetTime(1.9f);
    // The first step ends exactly on the event and the second starts from it. The event must
    // belong to one of the two: counted by both it would fire twice, counted by neither it would
    // be lost.
    Frames(3, kStep);
    EXPECT_EQ(receiver->calls, std::vector<int>({7}));
}

TEST_F(AnimationTest, AnEventThatStopsTheClipEndsTheEventsOfThatStep) {
    animation->AddClip(EventClip(), "Replay");
    // Events 1 and 2 are both at 0.5 s and fall due in the same step, so stopping in the first
    // must hold back the second.
    receiver->stopAt = 1;
    animation->Play("Replay");
    Frames(6, kStep);
    EXPECT_EQ(receiver->calls, std::vector<int>({0, 1}));
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(AnimationTest, LoopingClipsFireTheirEventsEveryLoop) {
    auto clip = EventClip();
    clip->wrapMode = WrapMode::Loop;
    animation->AddClip(clip, "Loop");
    animation->Play("Loop");
    // The first pass gives 0 to 3. The wrap at 1 s then gives both the event at the end and the
    // one at the start, in that order, and 0.6 s into the second pass events 1 and 2 have fired
    // again with a score of 60.
    Frames(16, kStep);  // 1.6 s
    EXPECT_EQ(receiver->calls, std::vector<int>({0, 1, 2, 3, 0, 1, 2}));
    EXPECT_NEAR(probe->_score, 60.0f, 1e-2f);
    EXPECT_TRUE(animation->IsPlaying());
}

TEST_F(AnimationTest, EventsWithoutAReceiverWarn) {
    test::LogCapture log;
    auto clip = std::make_shared<AnimationClip>();
    // No component has this method. The clip has no curves either, yet it plays as far as its
    // event, logs the name it could not call, and has ended by 0.3 s.
    clip->AddEvent({0.1f, "NoSuchMethod", 4});
    animation->AddClip(clip, "Events");
    animation->Play("Events");
    Frames(3, kStep);
    EXPECT_TRUE(log.Contains("NoSuchMethod"));
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(AnimationTest, ClipsAreReplacedAndRemovedByName) {
    animation->AddClip(EventClip(), "Replay");
    animation->Play("Replay");
    Frames(2, kStep);
    auto second = std::make_shared<AnimationClip>();
    second->SetCurve("car", "AnimProbe", "_score", AnimationCurve::Constant(0, 1, -1));
    // Using a name again replaces the clip under it, so the count stays 1, and the playback that
    // was running on the old clip ends.
    animation->AddClip(second, "Replay");
    EXPECT_EQ(animation->GetClipCount(), 1);
    EXPECT_FALSE(animation->IsPlaying());
    animation->AddClip(EventClip(), "Other");
    EXPECT_EQ(animation->States().size(), 2u);
    animation->Play("Replay");
    animation->Play("Other");
    EXPECT_FALSE(animation->IsPlaying("Replay")) << "playing one clip stops the others";
    // "Other" is the clip now playing; removing it ends the playback together with the state.
    animation->RemoveClip("Other");
    EXPECT_EQ(animation->GetState("Other"), nullptr);
    EXPECT_FALSE(animation->IsPlaying());
}

TEST_F(AnimationTest, CurvesChangedAfterPlayingAreBoundAfresh) {
    auto clip = std::make_shared<AnimationClip>();
    clip->SetCurve("car", "AnimProbe", "_score", Ramp(1.0f, 10.0f));
    animation->AddClip(clip, "Replay");
    animation->Play("Replay");
    Frames(2, kStep);
    clip->ClearCurves();
    // The wheel's curve goes in first, where the score's curve was before. Bindings kept from the
    // first two frames by position would send its values to the score.
    clip->SetCurve("car/wheel", "Transform", "localScale.x", Ramp(1.0f, 1.0f));
    clip->SetCurve("car", "AnimProbe", "_score", AnimationCurve::Constant(0, 1, -3));
    // Changing the curves does not restart the clip: this is the third frame, at 0.3 s.
    Frames(1, kStep);
    EXPECT_NEAR(wheel->GetTransform()->LocalScale().x, 0.3f, 1e-5f);
    EXPECT_EQ(probe->_score, -3.0f);
}

TEST_F(AnimationTest, AnInactiveObjectDoesNotPlay) {
    animation->AddClip(EventClip(), "Replay");
    animation->Play("Replay");
    // Play was called while the object was active. Switching the object off holds the state at 0
    // but does not forget it, so after switching on again two frames bring it to 0.2 s without a
    // second Play.
    root->SetActive(false);
    Frames(5, kStep);
    EXPECT_EQ(animation->GetState("Replay")->Time(), 0.0f);
    root->SetActive(true);
    Frames(2, kStep);
    EXPECT_NEAR(animation->GetState("Replay")->Time(), 0.2f, 1e-5f);
}

TEST_F(AnimationTest, PlaysItsDefaultClipWhenItStartsIfAsked) {
    // This Animation keeps its own default for playAutomatically, which the fixture turned off on
    // the other one. The clip may be set after AddComponent because the automatic start waits for
    // the first frame.
    auto* other = GameObject::Create("Auto")->AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>("Slide");
    clip->SetCurve("", "Transform", "localPosition.x", Ramp(1.0f, 2.0f));
    other->SetClip(clip);
    // The first frame starts the clip at time 0 and the second moves it by 0.1 s, which at a slope
    // of 2 gives 0.2. SetClip has also added the clip as a state under its own name.
    Frames(2, kStep);
    EXPECT_TRUE(other->IsPlaying());
    EXPECT_EQ(other->GetClipCount(), 1);
    EXPECT_NE(other->GetState("Slide"), nullptr);
    EXPECT_NEAR(other->GetTransform()->LocalPosition().x, 0.2f, 1e-5f) << "its first frame is timeless";
}

}  // namespace
}  // namespace zv
