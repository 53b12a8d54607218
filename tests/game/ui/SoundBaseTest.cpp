// The time-scaled sound base, its engine-sound kind, random sounds, contact sounds and the coin rain.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "game/physics/EngineAudio.h"
#include "game/physics/RandomAudio.h"
#include "game/physics/TimeScaleDependedAudio.h"
#include "game/ui/CoinRain.h"
#include "game/ui/HitAudio.h"
#include "tests/game/ui/UiFixture.h"

namespace zorvane::test {
namespace {

using namespace zv;

// The doll's body part belongs to the physics world; where it is not linked in, a stand-in of
// the same registered name lets the contact sound recognise it.
class StandInDollPart : public Component {
    ZV_COMPONENT(StandInDollPart, Component)
};
// The name is looked up first and defined only when nobody has registered it, so the real part
// keeps its entry when it is linked in. The static local makes that choice once, at the first
// call, and later calls return the same type.
const TypeInfo& StandInDollPart::StaticType() {
    static const TypeInfo& info = TypeInfo::Find("DollPart")
                                      ? *TypeInfo::Find("DollPart")
                                      : TypeRegistry::Define<StandInDollPart>("DollPart");
    return info;
}
// There are no fields to describe, but the registration still needs the function.
void StandInDollPart::Describe(TypeBuilder<StandInDollPart>&) {}

class SoundTest : public UiTest {
  protected:
    template <class T>
    T* MakeSound(const std::string& name = "Sound", Transform* parent = nullptr) {
        GameObject* g = GameObject::Create(name, parent);
        // The source is added before the sound, so that the sound finds it on its own object when
        // it is created.
        g->AddComponent<AudioSource>()->playOnAwake = false;
        return g->AddComponent<T>();
    }
};

struct PitchCase {
    float timeScale, pitch, expected;
};

TEST_F(SoundTest, PitchFollowsTimeScaleTimesPitch) {
    // The result is the plain product: 0.2 times 2 is 0.4, a frozen world gives 0, and a scale of
    // 10 passes without an upper limit.
    const PitchCase cases[] = {{1, 1, 1},           {0.2f, 1, 0.2f}, {0.2f, 2, 0.4f},
                               {1.5f, 0.5f, 0.75f}, {0, 1.5f, 0},    {10, 1, 10}};
    for (const PitchCase& c : cases) {
        auto* sound = MakeSound<TimeScaleDependedAudio>();
        sound->Pitch = c.pitch;
        Time::SetTimeScale(c.timeScale);
        // The pitch is written during the frame, so the new time scale shows only after one has
        // passed.
        Frames(1);
        EXPECT_FLOAT_EQ(sound->AudioSource()->pitch, c.expected) << c.timeScale << " x " << c.pitch;
        Object::Destroy(sound->GetGameObject());
    }
}

TEST_F(SoundTest, PitchChangesWithTheTimeScaleDuringPlay) {
    auto* sound = MakeSound<TimeScaleDependedAudio>();
    Frames(1);
    EXPECT_FLOAT_EQ(sound->AudioSource()->pitch, 1.0f);
    Time::SetTimeScale(0.2f);  // slow motion
    Frames(1);
    EXPECT_FLOAT_EQ(sound->AudioSource()->pitch, 0.2f);
    Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(sound->AudioSource()->pitch, 1.0f);
}

TEST_F(SoundTest, SoundSwitchIsReadWhenTheSoundIsCreated) {
    // The switch has to be set before the sound is made, because it is read at creation and
    // changes nothing afterwards.
    SetSound(false);
    auto* silent = MakeSound<TimeScaleDependedAudio>("Silent");
    EXPECT_FALSE(silent->AudioSource()->Enabled());
    SetSound(true);
    Frames(2);
    EXPECT_FALSE(silent->AudioSource()->Enabled()) << "a sound made while sound was off stays off";
    auto* loud = MakeSound<TimeScaleDependedAudio>("Loud");
    EXPECT_TRUE(loud->AudioSource()->Enabled());
    SetSound(false);
    Frames(1);
    EXPECT_TRUE(loud->AudioSource()->Enabled()) << "and one made while it was on keeps playing";
}

TEST_F(SoundTest, SourceSetInTheTemplateIsUsedOverTheOwnOne) {
    // Sound is off so that the chosen source gives itself away: the sound disables the one it
    // uses. The root's source ends up disabled, and the one beside the sound stays enabled.
    SetSound(false);
    const Json tree = Json::parse(R"({"name": "Saw", "components": [{"type": "AudioSource"}],
        "children": [{"name": "Blade", "components": [{"type": "AudioSource"},
                      {"type": "TimeScaleDependedAudio", "_audio": "", "Pitch": 2}]}]})");
    GameObject* saw = ObjectTree::Build(tree, nullptr, "test");
    auto* sound = saw->GetComponentInChildren<TimeScaleDependedAudio>();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->AudioSource(), saw->GetComponent<AudioSource>());
    EXPECT_FALSE(saw->GetComponent<AudioSource>()->Enabled());
    EXPECT_TRUE(sound->GetComponent<AudioSource>()->Enabled());
    Frames(1);
    // The pitch of 2 at a time scale of 1 lands on the root's source as well.
    EXPECT_FLOAT_EQ(saw->GetComponent<AudioSource>()->pitch, 2.0f);
}

TEST_F(SoundTest, WithoutASourceNothingHappens) {
    GameObject* g = GameObject::Create("Bare");
    auto* sound = g->AddComponent<TimeScaleDependedAudio>();
    // Two frames run the update with no source to write to, and that must do nothing.
    Frames(2);
    EXPECT_EQ(sound->AudioSource(), nullptr);
}

TEST_F(SoundTest, EngineSoundRisesFromPitchToMaxPitchWithTheScaledValue) {
    auto* engine = MakeSound<EngineAudio>();
    engine->Pitch = 1.0f;
    engine->MaxPitch = 5.0f;
    // The value is held within 0 to 1 and runs from Pitch to MaxPitch: 0.5 gives 1 + 0.5 * 4 = 3,
    // 2 gives the same 5 as 1, and -1 gives the same 1 as 0.
    const std::pair<float, float> cases[] = {{0, 1}, {0.5f, 3}, {1, 5}, {2, 5}, {-1, 1}};
    for (const auto& [value, pitch] : cases) {
        engine->SetValue(value);
        EXPECT_FLOAT_EQ(engine->Value(), pitch) << value;
    }
    engine->SetValue(0.5f);
    Time::SetTimeScale(0.2f);
    Frames(1);
    // The time scale multiplies the engine's value and not the base pitch: 3 * 0.2 = 0.6.
    EXPECT_FLOAT_EQ(engine->AudioSource()->pitch, 0.6f);
}

TEST_F(SoundTest, MutedEngineSoundKeepsItsVolumeForLater) {
    GameObject* g = GameObject::Create("Engine");
    auto* source = g->AddComponent<AudioSource>();
    // The volume differs from 1, so the unmute has to bring back the remembered value and not a
    // default.
    source->volume = 0.7f;
    auto* engine = g->AddComponent<EngineAudio>();
    engine->SetIsMuted(true);
    EXPECT_TRUE(engine->IsMuted());
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
    engine->SetIsMuted(false);
    EXPECT_FLOAT_EQ(source->volume, 0.7f);
}

TEST_F(SoundTest, RandomSoundPlaysOneClipOnceAtTheVolume) {
    auto* sound = MakeSound<RandomAudio>();
    // With a single clip the draw can have one result, so the test needs no seed.
    sound->Clips = {ToneClip("a", 0.5f)};
    Frames(1);
    sound->Play(0.7f);
    const auto shots = sound->AudioSource()->OneShots();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0].clip, sound->Clips[0]);
    EXPECT_FLOAT_EQ(shots[0].volumeScale, 0.7f);
    EXPECT_FALSE(sound->AudioSource()->Clip()) << "on top of the source, not as its clip";
}

TEST_F(SoundTest, RandomSoundDrawsEveryClipOfItsSet) {
    auto* sound = MakeSound<RandomAudio>();
    sound->Clips = {ToneClip("a", 0.01f), ToneClip("b", 0.01f), ToneClip("c", 0.01f)};
    Frames(1);
    Random::InitState(7);
    std::map<const AudioClip*, int> seen;
    // A fair draw gives each of the three clips about 100 of the 300 plays. The floor of 60 leaves
    // wide room for chance but catches a clip that is rarely picked.
    for (int i = 0; i < 300; ++i) {
        sound->Play(1.0f);
        // The newest shot is at the back of the list, so each play counts the clip it has just
        // started.
        seen[sound->AudioSource()->OneShots().back().clip.get()]++;
    }
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [clip, n] : seen) EXPECT_GT(n, 60) << clip->Name();
}

TEST_F(SoundTest, RandomSoundWithSoundOffIsSilentWithoutWarnings) {
    SetSound(false);
    auto* sound = MakeSound<RandomAudio>();
    sound->Clips = {ToneClip("a", 0.5f)};
    Frames(1);
    zv::test::LogCapture log;
    sound->Play(1.0f);
    EXPECT_EQ(sound->AudioSource()->OneShotCount(), 0);
    // Playing on a disabled source could log a warning with each contact, so silence in the log is
    // checked too.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
}

TEST_F(SoundTest, RandomSoundIsPlayedBackByName) {
    auto* sound = MakeSound<RandomAudio>();
    sound->Clips = {ToneClip("a", 0.5f)};
    Frames(1);
    // The method is called by its name with the parameter in a variant, the same form in which a
    // recorder notes it.
    ASSERT_TRUE(sound->CallMethod("Play", MethodArg{0.25f}));
    ASSERT_EQ(sound->AudioSource()->OneShotCount(), 1);
    EXPECT_FLOAT_EQ(sound->AudioSource()->OneShots()[0].volumeScale, 0.25f);
}

struct Noted {
    std::string path, method;
    MethodArg parameter;
};

TEST_F(SoundTest, RandomSoundNotesItsPlayOnlyWhileTheRunIsRecorded) {
    GameObject* root = GameObject::Create("Level");
    GameObject* prop = GameObject::Create("Crate", root->GetTransform());
    // The sound sits two levels below the root, and its path leaves the root out: Crate/Hit and
    // not Level/Crate/Hit.
    auto* sound = MakeSound<RandomAudio>("Hit", prop->GetTransform());
    sound->Clips = {ToneClip("a", 0.1f)};
    Frames(1);
    EXPECT_EQ(sound->Path(), "Crate/Hit");

    std::vector<Noted> noted;
    bool recording = false;
    GameObject* recorder = GameObject::Create("Recorder");
    // The recorder is joined by two functions, one that tells whether it is recording and one that
    // takes the event. They hold the locals by reference, so flipping `recording` below counts
    // from the next play on.
    ReplayEventLink::Connect(recorder, {[&] { return recording; },
                                        [&](const std::string& p, const std::string& m, const MethodArg& a) {
                                            noted.push_back({p, m, a});
                                        }});
    sound->Play(0.5f);
    EXPECT_TRUE(noted.empty()) << "not recording";
    recording = true;
    sound->Play(0.5f);
    ASSERT_EQ(noted.size(), 1u);
    EXPECT_EQ(noted[0].path, "Crate/Hit");
    EXPECT_EQ(noted[0].method, "Play");
    EXPECT_EQ(std::get<float>(noted[0].parameter), 0.5f);

    // `recording` is still true at this point, so it must be the loss of the recorder object that
    // ends the notes.
    Object::Destroy(recorder);
    Frames(1);
    sound->Play(0.5f);
    EXPECT_EQ(noted.size(), 1u) << "a recorder that is gone records nothing";
}

// No fixture is used, so the test holds an engine of its own for the objects to live in.
TEST(ReplayEventLinkPath, NamesTheObjectBelowItsTopmostAncestor) {
    Engine engine;
    GameObject* root = GameObject::Create("Game");
    GameObject* doll = GameObject::Create("Doll", root->GetTransform());
    GameObject* head = GameObject::Create("head", doll->GetTransform());
    EXPECT_EQ(ReplayEventLink::GetGameObjectPath(head->GetTransform()), "Doll/head");
    EXPECT_EQ(ReplayEventLink::GetGameObjectPath(doll->GetTransform()), "Doll");
    // The topmost object has nothing above it to leave out, so it gives its own name, and a null
    // transform gives an empty path.
    EXPECT_EQ(ReplayEventLink::GetGameObjectPath(root->GetTransform()), "Game");
    EXPECT_EQ(ReplayEventLink::GetGameObjectPath(nullptr), "");
}

class HitSoundTest : public SoundTest {
  protected:
    HitAudio* hit = nullptr;
    void SetUp() override {
        hit = MakeSound<HitAudio>("Crate");
        hit->Clips = {ToneClip("thud", 0.2f)};
        // The frame lets the new sound start up before the first contact reaches it.
        Frames(1);
    }
    std::vector<float> Volumes() const {
        std::vector<float> out;
        for (const auto& s : hit->AudioSource()->OneShots()) out.push_back(s.volumeScale);
        return out;
    }
    static Collision At(float speed, GameObject* other) {
        Collision c;
        c.gameObject = other;
        // The factors 0.6 and 0.8 make the length of the velocity equal to the speed: 15 becomes
        // (9, -12, 0), whose length is 15.
        c.relativeVelocity = Vector3{speed * 0.6f, -speed * 0.8f, 0};
        return c;
    }
};

TEST_F(HitSoundTest, LoudnessFollowsTheImpactSpeed) {
    GameObject* ball = GameObject::Create("Ball");
    // The volume is the speed divided by 30, with no cap at 1: 15 gives 0.5 and 60 gives 2. A
    // speed of 10 still sounds, at a third, while the 9.9 further down adds no shot.
    const std::pair<float, float> cases[] = {{15, 0.5f}, {30, 1}, {60, 2}, {10, 1.0f / 3.0f}};
    for (const auto& [speed, volume] : cases) {
        hit->OnCollisionEnter(At(speed, ball));
        ASSERT_FALSE(Volumes().empty()) << speed;
        EXPECT_NEAR(Volumes().back(), volume, 1e-5f) << speed;
    }
    const size_t before = Volumes().size();
    hit->OnCollisionEnter(At(9.9f, ball));
    EXPECT_EQ(Volumes().size(), before) << "below the minimum speed";
}

// The type is fetched by name after StaticType has made sure that it exists, so the test runs the
// same way whichever class holds the name.
TEST_F(HitSoundTest, ContactsWithTheDollAreSilent) {
    (void)StandInDollPart::StaticType();
    const TypeInfo* dollPart = TypeInfo::Find("DollPart");
    ASSERT_NE(dollPart, nullptr);
    GameObject* arm = GameObject::Create("armLU");
    arm->AddComponent(*dollPart);
    // The speed of 50 is well above the minimum, so the silence comes from the part on the arm and
    // not from a weak impact.
    hit->OnCollisionEnter(At(50, arm));
    EXPECT_TRUE(Volumes().empty());
}

TEST_F(SoundTest, CoinRainClinksOnRealTimeWithVaryingPitchAndVolume) {
    WriteClip("Sounds/LongClink", 5.0f);  // outlasts the rain, so every clink is still heard at the end
    const Json tree =
        Json::parse(R"({"name": "Coins", "components": [{"type": "AudioSource", "playOnAwake": false},
        {"type": "CoinRain", "_coinRainAS": "", "_coinRainAC": "Sounds/LongClink", "_coinCount": 6,
         "_minInterval": 0.05, "_maxInterval": 0.05}]})");
    GameObject* g = ObjectTree::Build(tree, nullptr, "test");
    auto* source = g->GetComponent<AudioSource>();
    auto* rain = g->GetComponent<CoinRain>();
    ASSERT_NE(rain, nullptr);
    Time::SetTimeScale(0.0f);  // a frozen world does not hold the rain back
    Frames(1, 0.05f);          // the rain of Start begins
    // Two rains of 6 clinks share the source, which makes the 12 shots counted at the end.
    rain->playCoinRainSFX();   // and a second one beside it
    std::set<float> pitches;
    // A rain needs about 6 * 0.05 = 0.3 s, and these 20 frames last a full second, so both are
    // over by the end. The pitch and volume are read after each frame to catch the spread of the
    // draws.
    for (int i = 0; i < 20; ++i) {
        Frames(1, 0.05f);
        pitches.insert(source->pitch);
        EXPECT_GE(source->pitch, 0.95f);
        EXPECT_LE(source->pitch, 1.05f);
        EXPECT_GE(source->volume, 0.9f);
        EXPECT_LE(source->volume, 1.0f);
    }
    EXPECT_EQ(source->OneShotCount(), 12);
    // A set keeps distinct values, so more than three entries show that the pitch really changes
    // from clink to clink.
    EXPECT_GT(pitches.size(), 3u);
}

}  // namespace
}  // namespace zorvane::test
