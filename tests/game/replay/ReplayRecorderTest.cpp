// Recording: which curves the elements describe, when the recorder samples them, and the
// events it notes.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/data/CustomLevel.h"
#include "game/physics/VehicleReplayElement.h"
#include "game/physics/VehicleWheel.h"
#include "game/physics/VehicleWheelReplayElement.h"
#include "game/replay/CameraReplayElement.h"
#include "game/replay/ReplayElement.h"
#include "game/replay/ReplayManager.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

using zv::GameObject;

// The tests here check what a replay holds by building small object trees under one recorded root.
// Some work on a single element: PrepareToRecord lays out its curves, and AddKey puts one sample
// into each. The others drive the ReplayManager on the root through StartRecord, a number of fixed
// steps and StopRecord, then read the curves and events of the replay that comes back. Since a
// step is 0.02 s, expected key times follow from the number of steps taken. An object's path is
// counted from the root and leaves out the root's own name.
class RecorderTest : public zv::test::EngineTest {
  protected:
    RecorderTest() {
        root = GameObject::Create("Game");
        recorder = root->AddComponent<ReplayManager>();
    }
    // Without a parent the object goes straight below the root, so it is part of what the recorder
    // covers. A test that wants an object outside the recording calls GameObject::Create itself.
    GameObject* Child(const std::string& name, GameObject* parent = nullptr) {
        return GameObject::Create(name, (parent ? parent : root)->GetTransform());
    }
    // Frames of one physics step each.
    void Steps(int n) { Frames(n, 0.02f); }
    // Keeps the order of the curves, so comparing the result with a list checks their order and
    // number as well as their names.
    static std::vector<std::string> Properties(const BaseReplayElement& e) {
        std::vector<std::string> out;
        for (const ReplayCurve& c : e.GetCurves()) out.push_back(c.PropertyName);
        return out;
    }

    GameObject* root;
    ReplayManager* recorder;
};

// Position and scale take three curves each, rotation four (a quaternion) and colour four: 3 + 4 +
// 3 + 4 = 14. Without a sprite the colour flag adds nothing, which leaves 10.
TEST_F(RecorderTest, AnElementDescribesTheCurvesItsFlagsAskFor) {
    struct Case {
        const char* name;
        bool position, rotation, scale, colour, sprite;
        size_t curves;
    };
    const Case cases[] = {
        {"everything with a sprite", true, true, true, true, true, 14},
        {"everything without a sprite", true, true, true, true, false, 10},
        {"scale only", false, false, true, false, true, 3},
        {"colour only", false, false, false, true, true, 4},
        {"nothing", false, false, false, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = Child("thing");
        if (c.sprite) go->AddComponent<zv::SpriteRenderer>();
        auto* e = go->AddComponent<ReplayElement>();
        // The flags have to be set before PrepareToRecord, which turns them into curves.
        e->_recordPosition = c.position;
        e->_recordRotation = c.rotation;
        e->_recordScale = c.scale;
        e->_recordSpriteColor = c.colour;
        e->PrepareToRecord();
        EXPECT_EQ(e->GetCurves().size(), c.curves);
        for (const ReplayCurve& curve : e->GetCurves()) EXPECT_EQ(curve.GameObjectPath, "thing");
    }
}

TEST_F(RecorderTest, TheCurvesReadTheLiveValues) {
    GameObject* arm = Child("arm", Child("doll"));
    auto* sprite = arm->AddComponent<zv::SpriteRenderer>();
    auto* e = arm->AddComponent<ReplayElement>();
    // Prepared before the values change, so the key below can only match if AddKey reads the
    // transform and sprite at the moment of sampling.
    e->PrepareToRecord();
    arm->GetTransform()->SetLocalPosition({1, 2, 3});
    // A quarter turn about z is the quaternion (0, 0, sin 45°, cos 45°), so z and w both come to
    // the square root of 0.5, about 0.707.
    arm->GetTransform()->SetLocalEulerAngles({0, 0, 90});
    arm->GetTransform()->SetLocalScale({2, 2, 1});
    sprite->color = {0.25f, 0.5f, 0.75f, 1};
    e->AddKey(0.5f);
    std::map<std::string, float> value;
    for (const ReplayCurve& c : e->GetCurves()) {
        ASSERT_EQ(c.Keys.size(), 1u);
        EXPECT_EQ(c.Keys[0].Time, 0.5f);
        EXPECT_EQ(c.GameObjectPath, "doll/arm");
        value[c.PropertyName] = c.Keys[0].Value;
    }
    EXPECT_FLOAT_EQ(value["localPosition.y"], 2);
    EXPECT_FLOAT_EQ(value["localRotation.z"], std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(value["localRotation.w"], std::sqrt(0.5f));
    EXPECT_FLOAT_EQ(value["localScale.x"], 2);
    EXPECT_FLOAT_EQ(value["m_Color.b"], 0.75f);
    EXPECT_EQ(e->GetCurves()[0].Type->fullName, "Transform");
    // With all flags on and a sprite there are 14 curves, so 13 is the last one. A curve's type
    // names the component that its property belongs to.
    EXPECT_EQ(e->GetCurves()[13].Type->fullName, "SpriteRenderer");
}

TEST_F(RecorderTest, ACameraElementRecordsItsZoom) {
    GameObject* go = Child("cam");
    auto* camera = go->AddComponent<zv::Camera>();
    auto* e = go->AddComponent<CameraReplayElement>();
    camera->orthographic = true;
    e->PrepareToRecord();
    EXPECT_EQ(Properties(*e), (std::vector<std::string>{"orthographic size"}));
    // Preparing again has to replace the earlier curve, not add to it: the list must hold the
    // field of view alone.
    camera->orthographic = false;
    e->PrepareToRecord();
    EXPECT_EQ(Properties(*e), (std::vector<std::string>{"field of view"}));
}

TEST_F(RecorderTest, AVehicleRecordsTheValuesOfTheSoundsItHas) {
    struct Case {
        const char* vehicle;
        std::vector<std::string> curves;
    };
    const Case cases[] = {
        {"Jeep", {"_engineAudioValue"}},
        {"Rocket", {"_moveBodyAudioValue"}},
        {"Rocket Bike", {"_engineAudioValue", "_moveBodyAudioValue"}},
        {"Shop Cart", {}},
    };
    // The expected curves depend on the sounds in each vehicle's prefab. The Shop Cart still
    // carries the element but gets no curves from it, while a wheel records its spin whatever the
    // vehicle.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        GameObject* go = zv::Resources::Instantiate(std::string("VehiclesNew/") + c.vehicle, root->GetTransform());
        ASSERT_NE(go, nullptr);
        auto* element = go->GetComponent<VehicleReplayElement>();
        ASSERT_NE(element, nullptr);
        element->PrepareToRecord();
        EXPECT_EQ(Properties(*element), c.curves);
        for (VehicleWheel* wheel : go->GetComponentsInChildren<VehicleWheel>()) {
            auto* spin = wheel->GetComponent<VehicleWheelReplayElement>();
            ASSERT_NE(spin, nullptr);
            spin->PrepareToRecord();
            EXPECT_EQ(Properties(*spin), (std::vector<std::string>{"_angularSpeed"}));
        }
    }
}

// The steps add up to two seconds of game time: 50 × 0.02 = 1 s, then nothing while paused, then
// 250 × 0.02 × 0.2 = 1 s.
TEST_F(RecorderTest, SamplesFifteenTimesASecondOfGameTime) {
    GameObject* box = Child("box");
    box->AddComponent<ReplayElement>();
    recorder->StartRecord(nullptr);
    ASSERT_TRUE(recorder->IsRecording());
    ASSERT_EQ(recorder->RecordTime(), 0.0f);
    Steps(50);  // one second
    zv::Time::SetTimeScale(0.0f);
    Steps(50);  // paused: no game time passes
    zv::Time::SetTimeScale(0.2f);
    Steps(250);  // one more second of game time, in slow motion
    zv::Time::SetTimeScale(1.0f);
    const auto replay = recorder->StopRecord();
    ASSERT_TRUE(replay);
    EXPECT_FALSE(recorder->IsRecording());
    ASSERT_EQ(replay->Curves().size(), 10u);
    const auto& keys = replay->Curves()[0].Keys;
    // A key at once, then one each time 1/15 s of game time has passed (at the first frame past it).
    EXPECT_EQ(keys.front().Time, 0.0f);
    // Gaps of exactly 1/15 s would fit 30 times into two seconds, 31 keys with the first. If each
    // gap ran a whole 0.02 s frame late, about 0.087 s, some 23 would fit.
    EXPECT_GE(keys.size(), 23u);
    EXPECT_LE(keys.size(), 31u);
    for (size_t i = 1; i < keys.size(); ++i) {
        EXPECT_GE(keys[i].Time - keys[i - 1].Time, 1.0f / 15 - 1e-4f);
        EXPECT_LE(keys[i].Time - keys[i - 1].Time, 1.0f / 15 + 0.021f);
    }
    EXPECT_NEAR(keys.back().Time, 2.0f, 0.1f);
    EXPECT_EQ(recorder->StopRecord(), nullptr) << "outside a recording";
}

// The crate's 7 curves are position and rotation (3 + 4). The wheel's 10 come from its own element
// with the default flags and no sprite.
TEST_F(RecorderTest, EveryBodyBelowTheRootIsRecordedBySomeElement) {
    GameObject* crate = Child("crate");
    crate->AddComponent<zv::BoxCollider>();
    crate->AddComponent<zv::Rigidbody>();
    GameObject* wheel = Child("wheel");
    wheel->AddComponent<zv::Rigidbody>();
    wheel->AddComponent<ReplayElement>();
    GameObject::Create("outside")->AddComponent<zv::Rigidbody>();
    recorder->StartRecord(nullptr);
    Steps(10);
    const auto replay = recorder->StopRecord();
    std::map<std::string, int> curvesOf;
    for (const ReplayCurve& c : replay->Curves()) ++curvesOf[c.GameObjectPath];
    EXPECT_EQ(curvesOf["crate"], 7) << "a body without an element: its place";
    EXPECT_EQ(curvesOf["wheel"], 10) << "a body's own element stays as it is";
    // Asked with contains, because indexing the map would itself create the entry.
    EXPECT_FALSE(curvesOf.contains("outside"));
}

// Elements may join or vanish during a recording. The late one joins after 20 steps (0.4 s), the
// early one is destroyed at 0.8 s and the recording stops at 1.2 s; the time limits below sit just
// around these moments.
TEST_F(RecorderTest, LateElementsAndDestroyedOnes) {
    GameObject* early = Child("early");
    early->AddComponent<ReplayElement>()->_recordSpriteColor = false;
    recorder->StartRecord(nullptr);
    Steps(20);
    GameObject* late = Child("late");
    auto* lateElement = late->AddComponent<ReplayElement>();
    recorder->AddElement(lateElement);
    recorder->AddElement(lateElement);  // once is enough
    Steps(20);
    zv::Object::Destroy(early);
    Steps(20);
    const auto replay = recorder->StopRecord();
    // Ten curves for each of the two elements. Adding the late one twice must not make it thirty.
    ASSERT_EQ(replay->Curves().size(), 20u);
    const ReplayCurve& earlyX = replay->Curves()[0];
    // Curves stand in the order their elements joined, so the late element's begin right after the
    // early one's ten.
    const ReplayCurve& lateX = replay->Curves()[10];
    EXPECT_EQ(earlyX.GameObjectPath, "early");
    EXPECT_EQ(lateX.GameObjectPath, "late");
    EXPECT_GT(lateX.Keys.front().Time, 0.35f) << "sampled from when it joined";
    EXPECT_LT(earlyX.Keys.back().Time, 0.85f) << "what it recorded before it went stays";
    EXPECT_GT(lateX.Keys.back().Time, 1.1f);
    recorder->AddElement(lateElement);  // no recording: nothing
}

TEST_F(RecorderTest, EventsAreNotedOnlyWhileRecording) {
    zv::test::LogCapture log;
    // Refused with a log line, and not kept for later: the replay below holds just the one event
    // added while recording.
    recorder->AddEvent("doll/head", "ShowBone");
    EXPECT_TRUE(log.Contains("Cant add doll/head method ShowBone. Record is not started"));
    CustomLevel level("Hill");
    recorder->StartRecord(&level);
    Steps(25);
    recorder->AddEvent("doll", "Scream", 0.8f);
    const auto replay = recorder->StopRecord();
    ASSERT_EQ(replay->Events().size(), 1u);
    // 25 steps of 0.02 s put the event at 0.5 s.
    EXPECT_NEAR(replay->Events()[0].Time, 0.5f, 1e-4f);
    EXPECT_EQ(replay->Events()[0].MethodName, "Scream");
    EXPECT_EQ(std::get<float>(replay->Events()[0].MethodParameter), 0.8f);
    ASSERT_TRUE(replay->CustomLevel());
    EXPECT_EQ(replay->CustomLevel()->Name(), "Hill");
}

TEST_F(RecorderTest, ARateOfNothingSamplesAtTheUsualRate) {
    Child("box")->AddComponent<ReplayElement>();
    recorder->StartRecord(nullptr, 0);
    Steps(50);
    const auto replay = recorder->StopRecord();
    // At 15 samples a second and 0.02 s frames a key falls on every fourth frame, 0.08 s apart.
    // Twelve such gaps fit into the second, which makes 13 keys with the one at the start.
    EXPECT_NEAR(static_cast<float>(replay->Curves()[0].Keys.size()), 13.0f, 3.0f);
}

}  // namespace
}  // namespace zorvane
