// Playback: a small replay of one box moving along x (x is the time) with moments and a
// lasting event, played, paused, scrubbed back and forth, run past its end and restarted.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/replay/ReplayBindings.h"
#include "game/replay/ReplayManager.h"
#include "tests/support/TestEngine.h"

namespace zorvane {

// What the box does with its events: "Play" is a moment, "Blow" a lasting event.
class ReplayProbe : public zv::Component {
    ZV_COMPONENT(ReplayProbe, zv::Component)
  public:
    int moments = 0;
    // Counts the moments that came while no jump was being applied. It falls behind the plain
    // count as soon as a moment is played quietly.
    int loudMoments = 0;
    bool blown = false;
    int resets = 0;
    // In the order of the calls, so a test can tell which events arrived and not only how many.
    std::vector<float> parameters;
    void Play(float volume) {
        ++moments;
        parameters.push_back(volume);
        if (!ReplayManager::IsApplyingQuietly()) ++loudMoments;
    }
    // Notes whether the latest call came from a jump. ReplayReset leaves that note alone, so it
    // means something only while the blown flag is set.
    void Blow(float) {
        blown = true;
        blownQuietly = ReplayManager::IsApplyingQuietly();
    }
    bool blownQuietly = false;
    // Called when a seek goes back before a lasting event. It undoes the blast but not the
    // moments, whose count keeps growing over several passes.
    void ReplayReset() {
        blown = false;
        ++resets;
    }
    // Registered like the others but not something a replay may call, so this count has to stay 0
    // even when an event names it.
    void Eject() { ++ejected; }
    int ejected = 0;
};

// Events name their methods as text, so a method has to be registered here before an event can
// reach it. With Eject registered, its refusal cannot be put down to an unknown name.
ZV_REGISTER(ReplayProbe) {
    t.Method("Play", &ReplayProbe::Play)
        .Method("Blow", &ReplayProbe::Blow)
        .Method("ReplayReset", &ReplayProbe::ReplayReset)
        .Method("Eject", &ReplayProbe::Eject);
}

namespace {

using zv::GameObject;

// The time of the last key, 45 / 15, and of the last event.
constexpr float kLength = 3.0f;

// Fifteen keys a second with the value equal to the time, so the box's x can be compared directly
// with the replay time. The curve needs no getter, since its keys are written by hand.
Replay BoxReplay() {
    Replay replay;
    ReplayCurve x("box", ReplayBindings::EngineType("Transform"), "localPosition.x", nullptr);
    for (int i = 0; i <= 45; ++i) x.Keys.emplace_back(static_cast<float>(i) / 15, static_cast<float>(i) / 15);
    replay.Curves().push_back(x);
    // Each parameter repeats the event's own time and so identifies it. The events at exactly 0
    // and exactly the end test both borders of the playback.
    replay.Events() = {{0.0f, "box", "Play", 0.0f},
                       {0.5f, "box", "Play", 0.5f},
                       {1.0f, "box", "Blow", 1.0f},
                       {2.0f, "box", "Play", 2.0f},
                       {kLength, "box", "Play", 3.0f}};
    return replay;
}

class PlayerTest : public zv::test::EngineTest {
  protected:
    PlayerTest() {
        root = GameObject::Create("Replay");
        player = root->AddComponent<ReplayManager>();
        // The box hangs under the player's object because the paths in a replay, such as "box",
        // start from there.
        box = GameObject::Create("box", root->GetTransform());
        probe = box->AddComponent<ReplayProbe>();
    }
    // The time scale is global. A test that ended while paused would otherwise freeze the tests
    // that follow.
    ~PlayerTest() override { zv::Time::SetTimeScale(1.0f); }
    void Set(Replay replay) { player->SetReplay(std::make_shared<const Replay>(std::move(replay))); }
    // Frames of a tenth of a second.
    void Tenths(int n) { Frames(n, 0.1f); }
    float X() const { return box->GetTransform()->LocalPosition().x; }

    GameObject* root;
    ReplayManager* player;
    GameObject* box;
    ReplayProbe* probe;
};

TEST_F(PlayerTest, ScrubbingBackAndForth) {
    Set(BoxReplay());
    EXPECT_FLOAT_EQ(player->ReplayLength(), kLength);
    enum class Do { Play, Pause, Resume, Seek, Speed, Run };
    // The steps run in order on one player and build on each other, so the counts are running
    // totals and a step cannot be moved or removed alone.
    struct Step {
        const char* what;
        Do action;
        float value;  // seconds to seek to, a speed, or tenths of a second to run
        float time;   // ReplayTime afterwards
        bool playing;
        int moments;  // "Play" events performed so far
        bool blown;
    };
    // A moment plays only when running time crosses it. The seek to 2.5 jumps over 2.0 silently,
    // while running on from 1.9 plays it. At half speed four tenths add 0.2, from 0.1 to 0.3. The
    // last run crosses 0.5, 2.0 and the end, which takes the count from 5 to 8.
    const Step steps[] = {
        {"play: the event at 0 plays at once", Do::Play, 0, 0.1f, true, 1, false},
        {"run past 0.5", Do::Run, 6, 0.7f, true, 2, false},
        {"paused, time stands", Do::Pause, 5, 0.7f, true, 2, false},
        {"resumed past the blast", Do::Resume, 5, 1.2f, true, 2, true},
        {"seek back before the blast: undone", Do::Seek, 0.2f, 0.2f, true, 2, false},
        {"run past 0.5 again: a new pass plays it", Do::Run, 5, 0.7f, true, 3, false},
        {"seek forward over the blast and 2.0", Do::Seek, 2.5f, 2.5f, true, 3, true},
        {"2.0 lies behind: it does not play", Do::Run, 2, 2.7f, true, 3, true},
        {"seek back just past 2.0", Do::Seek, 2.05f, 2.05f, true, 3, true},
        {"and on: 2.0 does not play twice", Do::Run, 3, 2.35f, true, 3, true},
        {"seek back before 2.0", Do::Seek, 1.9f, 1.9f, true, 3, true},
        {"on over 2.0: it plays once", Do::Run, 3, 2.2f, true, 4, true},
        {"seek past the end: parked at the end", Do::Seek, 10.0f, kLength, true, 4, true},
        {"a frame ends it; the end's event lies behind", Do::Run, 1, kLength, false, 4, true},
        {"play after the end restarts from 0", Do::Play, 0, 0.1f, true, 5, false},
        {"half speed", Do::Speed, 0.5f, 0.1f, true, 5, false},
        {"four tenths at half speed", Do::Run, 4, 0.3f, true, 5, false},
        {"full speed to the end: each event once", Do::Speed, 1.0f, 0.3f, true, 5, false},
        {"...", Do::Run, 30, kLength, false, 8, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        switch (s.action) {
            case Do::Play:
                // Time moves only with frames, so one is run here, and the step ends at 0.1
                // instead of 0.
                player->Play(false);
                Tenths(1);
                break;
            case Do::Pause:
                // Pausing goes through the engine's time scale and not the player: frames still
                // run but bring no time, and the player still counts as playing.
                zv::Time::SetTimeScale(0.0f);
                Tenths(static_cast<int>(s.value));
                break;
            case Do::Resume:
                zv::Time::SetTimeScale(1.0f);
                Tenths(static_cast<int>(s.value));
                break;
            case Do::Seek:
                // No frame runs between the seek and the check, so the jump itself has to place
                // the box. Times past the end are held at the end.
                player->SetReplayTime(s.value);
                EXPECT_NEAR(X(), std::min(s.value, kLength), 1e-4f) << "the box stands there at once";
                break;
            case Do::Speed:
                player->SetReplaySpeed(s.value);
                break;
            case Do::Run:
                Tenths(static_cast<int>(s.value));
                break;
        }
        EXPECT_NEAR(player->ReplayTime(), s.time, 1e-4f);
        EXPECT_EQ(player->IsPlaying(), s.playing);
        EXPECT_EQ(probe->moments, s.moments);
        EXPECT_EQ(probe->loudMoments, s.moments) << "moments are never applied quietly";
        EXPECT_EQ(probe->blown, s.blown);
        if (s.playing) {
            EXPECT_NEAR(X(), player->ReplayTime(), 1e-3f);
        }
    }
}

// Play(false) leaves a running playback where it is, 1.3 going on to 1.4, while Play(true) goes
// back to 0 and undoes the blast. Stop also returns the time to 0.
TEST_F(PlayerTest, PlayFromTheStartMidWayAndResume) {
    Set(BoxReplay());
    player->Play(false);
    Tenths(13);
    ASSERT_TRUE(probe->blown);
    player->Play(false);  // playing already: goes on
    Tenths(1);
    EXPECT_NEAR(player->ReplayTime(), 1.4f, 1e-4f);
    player->Play(true);
    EXPECT_FALSE(probe->blown) << "back at 0, before the blast";
    Tenths(1);
    EXPECT_NEAR(player->ReplayTime(), 0.1f, 1e-4f);
    // Two from the first pass, at 0 and 0.5, and one from the restart.
    EXPECT_EQ(probe->moments, 3) << "the event at 0 plays again";
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->ReplayTime(), 0.0f);
}

TEST_F(PlayerTest, TheDebugOverlayShowsWhetherItPlaysAndItsTime) {
    // Both times are rounded to two decimals and not cut off: 2.999 shows as 3.00 and 0.004 as
    // 0.00.
    EXPECT_EQ(ReplayManager::DebugTimeText(1.25f, 8.0f), "Playing time: 1.25/8.00");
    EXPECT_EQ(ReplayManager::DebugTimeText(0.004f, 2.999f), "Playing time: 0.00/3.00");
    Set(BoxReplay());
    // Gives "(none)" for a label that is missing, inactive or without a text, so the overlay may
    // be hidden in any of these ways.
    const auto label = [](const char* name) -> std::string {
        GameObject* go = GameObject::Find(name);
        auto* text = go && go->ActiveInHierarchy() ? go->GetComponent<zv::Text>() : nullptr;
        return text ? text->GetText() : "(none)";
    };
    Tenths(1);
    EXPECT_EQ(label("IsPlaying"), "(none)") << "off unless the scene turns it on";
    player->_debug = true;
    player->Play(false);
    Tenths(5);
    EXPECT_EQ(label("IsPlaying"), "Is Playing: True");
    EXPECT_EQ(label("PlayingTime"), ReplayManager::DebugTimeText(player->ReplayTime(), kLength));
    player->Stop();
    // A frame runs before the label is read, so the overlay gets its chance to refresh after the
    // stop.
    Tenths(1);
    EXPECT_EQ(label("IsPlaying"), "Is Playing: False");
    player->_debug = false;
    Tenths(1);
    EXPECT_EQ(label("IsPlaying"), "(none)");
}

TEST_F(PlayerTest, WithEventsOffPlayingCallsNone) {
    Set(BoxReplay());
    player->IsEventsEnabled = false;
    player->Play(false);
    // 3.5 seconds, past the end at 3, so the pass is over and the next Play starts again from 0.
    // Events missed while they were off are not made up for: only the one at 0 arrives.
    Tenths(35);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(probe->moments, 0);
    EXPECT_FALSE(probe->blown);
    EXPECT_NEAR(X(), kLength, 1e-4f) << "the bodies move all the same";
    player->IsEventsEnabled = true;
    player->Play(false);
    Tenths(1);
    EXPECT_EQ(probe->moments, 1) << "a new pass from 0";
}

TEST_F(PlayerTest, ALastingEventAppliedByAJumpIsQuiet) {
    Replay replay = BoxReplay();
    // Appended behind the event at the end, so the list is not in time order. The jump to 2.5 then
    // passes two blasts, at 1.0 and 1.5.
    replay.Events().push_back({1.5f, "box", "Blow", 1.5f});
    Set(std::move(replay));
    player->Play(false);
    Tenths(1);
    player->SetReplayTime(2.5f);
    EXPECT_TRUE(probe->blown);
    EXPECT_TRUE(probe->blownQuietly);
    EXPECT_FALSE(ReplayManager::IsApplyingQuietly()) << "only while the jump applies them";
    player->SetReplayTime(0.9f);
    EXPECT_FALSE(probe->blown);
    // One reset for the whole jump back, although two blasts were undone, and none for the jump
    // forward.
    EXPECT_EQ(probe->resets, 1);
    Tenths(2);
    EXPECT_TRUE(probe->blown);
    EXPECT_FALSE(probe->blownQuietly) << "played across: as in the run";
}

TEST_F(PlayerTest, ABombStandsBlownOrNotAsAtTheTimeJumpedTo) {
    zv::GameObject* trap = zv::Resources::Instantiate("LevelItems/Traps/Bomb", root->GetTransform());
    ASSERT_NE(trap, nullptr);
    // The event finds its target by path, so the instance needs exactly the name used in
    // "Bomb/bomb".
    trap->SetName("Bomb");
    zv::Transform* bomb = trap->GetTransform()->Find("bomb");
    ASSERT_NE(bomb, nullptr);
    auto* sprite = bomb->GetComponent<zv::SpriteRenderer>();
    auto* sound = bomb->GetGameObject()->GetComponentInChildren<zv::AudioSource>(true);
    ASSERT_NE(sound, nullptr);
    Replay replay = BoxReplay();
    replay.Events().push_back({1.0f, "Bomb/bomb", "Blow", 1.0f});
    Set(std::move(replay));
    player->Play(false);
    Tenths(12);
    EXPECT_FALSE(sprite->Enabled()) << "blown as the playback passed it";
    player->SetReplayTime(0.5f);
    EXPECT_TRUE(sprite->Enabled()) << "before the blow: there again";
    EXPECT_TRUE(bomb->GetComponent<zv::Collider>()->Enabled());
    // Silences what the played blast started, so that a sound heard after the jump could come only
    // from the jump.
    sound->Stop();
    player->SetReplayTime(2.5f);
    EXPECT_FALSE(sprite->Enabled()) << "past it: blown";
    EXPECT_FALSE(sound->IsPlaying()) << "without the bang";
    Tenths(2);
    player->SetReplayTime(0.2f);
    Tenths(10);
    EXPECT_FALSE(sprite->Enabled()) << "and it blows again as the playback passes it";
    EXPECT_TRUE(sound->IsPlaying());
}

TEST_F(PlayerTest, AReplayFileDrivesAndCallsOnlyWhatReplaysDo) {
    auto* body = box->AddComponent<zv::Rigidbody>();
    // Differs from the curve's 1000, so a curve that got through to the body would show.
    body->mass = 3;
    body->isKinematic = true;
    Replay replay = BoxReplay();
    ReplayCurve mass("box", ReplayBindings::EngineType("Rigidbody"), "mass", nullptr);
    mass.Keys = {{0, 1000}, {1, 1000}};
    ReplayCurve untyped("box", ReplayBindings::EngineType("Transform"), "localPosition.y", nullptr);
    untyped.Type.reset();
    untyped.Keys = {{0, 5}};
    ReplayCurve wild("box", ReplayBindings::EngineType("Transform"), "localPosition.z", nullptr);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Only (0, 1) and (2, 2) are usable. The others have a time or value that is not finite, a
    // negative time or a huge value. At 1.0 a straight line between the two gives 1.5, within the
    // range checked below.
    wild.Keys = {{0, 1}, {0.5f, nan}, {nan, 7}, {1.0f, inf}, {-1, 9}, {1.5f, 1e30f}, {2, 2}};
    // The type name is right but the library is the game's, so the curve must not reach the
    // engine's Transform, and the scale stays 1.
    ReplayCurve wrongLibrary("box", ReplayBindings::GameType("Transform"), "localScale.x", nullptr);
    wrongLibrary.Keys = {{0, 40}};
    replay.Curves().insert(replay.Curves().end(), {mass, untyped, wild, wrongLibrary});
    replay.Events().push_back({0.2f, "box", "Eject", std::monostate{}});
    replay.Events().push_back({nan, "box", "Play", 9.0f});
    replay.Events().push_back({1e9f, "box", "Play", 9.0f});
    replay.Events().push_back({0.3f, "nowhere", "Play", 9.0f});
    // Opened before the replay is set, so that messages from setting it are caught as well as
    // those from playing.
    zv::test::LogCapture log;
    Set(std::move(replay));
    // The event at 1e9 must not stretch the replay, or it would hardly ever end.
    EXPECT_FLOAT_EQ(player->ReplayLength(), kLength) << "nothing beyond the replay's own keys";
    player->Play(false);
    Tenths(10);
    EXPECT_EQ(body->mass, 3.0f);
    EXPECT_EQ(box->GetTransform()->LocalPosition().y, 0.0f);
    EXPECT_EQ(box->GetTransform()->LocalScale().x, 1.0f);
    EXPECT_TRUE(std::isfinite(box->GetTransform()->LocalPosition().z));
    EXPECT_NEAR(box->GetTransform()->LocalPosition().z, 2.0f, 1.0f) << "between the two good keys";
    EXPECT_EQ(probe->ejected, 0);
    // One second of play brings the parameters 0 and 0.5. A 9 in the list would mean that one of
    // the events with a bad time or target had been played.
    EXPECT_EQ(probe->parameters, (std::vector<float>{0.0f, 0.5f}));
    EXPECT_TRUE(log.Contains("Can't play event Play. Can't find nowhere"));
    EXPECT_TRUE(log.Contains("a replay drives no such property"));
}

// Without a replay, playing and seeking only log and leave time and length at 0. During recording
// Play is refused even though a replay is set.
TEST_F(PlayerTest, WithoutAReplayOrWhileRecordingNothingPlays) {
    zv::test::LogCapture log;
    player->Play(false);
    player->SetReplayTime(1.0f);
    EXPECT_TRUE(log.Contains("Replay is not setted"));
    EXPECT_EQ(player->ReplayTime(), 0.0f);
    EXPECT_EQ(player->ReplayLength(), 0.0f);
    EXPECT_FALSE(player->IsPlaying());
    Set(BoxReplay());
    player->StartRecord(nullptr);
    player->Play(false);
    EXPECT_TRUE(log.Contains("Can't play record during recording"));
    EXPECT_FALSE(player->IsPlaying());
    // Recording has to end first, or the next Play would be refused for that reason and the empty
    // replay would not be tested.
    player->StopRecord();
    Set(Replay());
    player->Play(false);
    Tenths(2);
    EXPECT_FALSE(player->IsPlaying()) << "an empty replay ends at once";
    player->SetReplay(nullptr);
    EXPECT_EQ(player->Replay(), nullptr);
}

}  // namespace
}  // namespace zorvane
