// A recorded run played back in the replay scene: every body part of the rebuilt doll stands
// where the run's doll stood at every key of the recording; and the same run records the same
// replay file, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/storage/DataFolder.h"
#include "game/data/UserData.h"
#include "game/replay/ReplayManager.h"
#include "game/ui/ReplayScene.h"
#include "tests/game/scenes/ReplayRunTest.h"
#include "tests/game/scenes/SceneFixture.h"

namespace zorvane {
namespace {

// Records runs at a fixed step and checks them in two ways: by place, against the positions noted
// while the run was going, and by bytes, between two saved files. For the first, the replay and
// its record are given to App before the replay scene is loaded, and playback advances by the same
// step as the run, so that a frame on each side meets the same key time. For the second, the
// engine is rebuilt and the game's statics are reset between the attempts, so that the later run
// starts from the same state.
constexpr float kStep = 0.02f;

class ReplayRunTest : public test::SceneTest, public ::testing::WithParamInterface<std::string> {
  protected:
    ReplayRunTest() { zv::Log::SetMinLevel(zv::LogLevel::Warning); }
    ~ReplayRunTest() override { zv::Log::SetMinLevel(zv::LogLevel::Message); }
    void Step() { engine->Frame(kStep); }
    test::RecordedRun Record(const std::string& level) {
        App::Init();
        // Slow motion changes the length of frames in game time; without it every frame of the
        // playback meets a frame of the run.
        App::UserData().SlowMo().Set(false);
        return test::RecordRun(level, [this] { Step(); });
    }
};

// Reads the whole file unchanged in binary mode. A file that cannot be opened gives an empty
// string.
std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Gives the angle between two rotations in degrees. A quaternion and its negative are the same
// rotation, hence the absolute value, and the cap at 1 keeps rounding from pushing acos out of its
// range into NaN. A dot of 0.7071 gives acos 0.7854, doubled and converted to about 90 degrees.
float AngleBetween(const zv::Quaternion& a, const zv::Quaternion& b) {
    const float dot = std::min(1.0f, std::fabs(zv::Quaternion::Dot(a.Normalized(), b.Normalized())));
    return 2.0f * std::acos(dot) * 57.29578f;
}

TEST_P(ReplayRunTest, PlaybackPutsEveryPartWhereItWasAtEveryKey) {
    const test::RecordedRun run = Record(GetParam());
    ASSERT_TRUE(run.replay);
    ASSERT_GT(run.frames.size(), 100u);
    // The key times of the doll's root part.
    std::vector<float> keyTimes;
    // The key times of this one curve set the moments at which all parts are compared.
    for (const ReplayCurve& c : run.replay->Curves()) {
        if (c.GameObjectPath == "Doll/spine1" && c.PropertyName == "localPosition.x") {
            for (const ReplayKey& k : c.Keys) keyTimes.push_back(k.Time);
        }
    }
    ASSERT_GT(keyTimes.size(), 30u);
    // Finds the run's frame at a given time, or null. The tolerance of 0.0001 is far below the
    // step of 0.02, so a neighbouring frame cannot match by mistake.
    const auto truthAt = [&](float t) -> const std::map<std::string, test::PartPlace>* {
        for (const auto& [time, places] : run.frames) {
            if (std::fabs(time - t) < 1e-4f) return &places;
        }
        return nullptr;
    };

    App::SetReplay(run.replay);
    App::SetReplayData(run.data);
    engine->LoadSceneNow("Replay");
    ASSERT_TRUE(RunUntil([] { return ReplayScene::Instanse() && ReplayScene::Instanse()->HasStarted(); }, 10));
    ReplayScene* scene = ReplayScene::Instanse();
    ReplayManager* player = scene->_replayManager.Get();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(scene->Doll(), nullptr);
    Step();  // the scene opens paused at 0
    ASSERT_TRUE(player->IsPlaying());
    ASSERT_EQ(player->ReplayTime(), 0.0f);
    EXPECT_EQ(scene->SpeedIndex(), 2) << "speed 1";

    size_t compared = 0, next = 0;
    float worstDistance = 0, worstAngle = 0;
    // Compares the doll with the run if the playback stands on a key. A failed ASSERT leaves only
    // this lambda, before the key is counted, so the total at the end is short as well.
    const auto compare = [&] {
        // Keys already passed are skipped without being counted: at 0.40 an unmet key at 0.38 is
        // dropped, and the count at the end no longer matches.
        const float t = player->ReplayTime();
        while (next < keyTimes.size() && keyTimes[next] < t - 1e-3f) ++next;
        if (next >= keyTimes.size() || std::fabs(keyTimes[next] - t) > 1e-3f) return;
        const auto* truth = truthAt(keyTimes[next]);
        ASSERT_NE(truth, nullptr) << "no frame of the run at key " << keyTimes[next];
        for (const auto& [name, part] : scene->Doll()->Parts()) {
            const auto it = truth->find(name);
            ASSERT_NE(it, truth->end()) << name;
            const float d = (part->GetTransform()->Position() - it->second.position).Magnitude();
            const float a = AngleBetween(part->GetTransform()->Rotation(), it->second.rotation);
            worstDistance = std::max(worstDistance, d);
            worstAngle = std::max(worstAngle, a);
            EXPECT_LE(d, 0.05f) << name << " at " << t;
            EXPECT_LE(a, 2.0f) << name << " at " << t;
        }
        ++compared;
        ++next;
    };
    // Checks the paused opening frame, so that a key at time 0 is met before playback moves on.
    compare();
    scene->SetPlaying(true);
    // At 0.02 a step, 5000 steps allow for 100 seconds of playback.
    for (int i = 0; i < 5000 && player->IsPlaying(); ++i) {
        Step();
        compare();
        if (i == 150) Shot("replay-" + test::LevelName(GetParam()));
    }
    EXPECT_FALSE(player->IsPlaying()) << "played to its end";
    EXPECT_EQ(compared, keyTimes.size()) << "every key met by a frame of the playback";
    std::printf("%s: %zu keys compared, worst %.4f units, %.3f degrees\n", GetParam().c_str(), compared,
                worstDistance, worstAngle);
}

// GoogleTest accepts only letters, digits and underscores in these names, so the level names with
// their dots and spaces go through LevelName.
INSTANTIATE_TEST_SUITE_P(Levels, ReplayRunTest,
                         ::testing::Values("1. Simple Stairs", "3. Torture Room", "8. Spin to win"),
                         [](const ::testing::TestParamInfo<std::string>& level) {
                             return test::LevelName(level.param);
                         });

class ReplayFileTest : public test::SceneTest {};

TEST_F(ReplayFileTest, TheSameRunRecordsTheSameFile) {
    zv::Log::SetMinLevel(zv::LogLevel::Warning);
    std::string first;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0) {
            // A new start of the game.
            engine.reset();
            engine = std::make_unique<zv::Engine>();
            test::ResetGameStatics();
            RegisterScenes();
        }
        App::Init();
        const test::RecordedRun run = test::RecordRun("3. Torture Room", [this] { engine->Frame(kStep); }, 1500);
        ASSERT_TRUE(run.replay);
        ASSERT_TRUE(ReplayManager::SaveReplay("run" + std::to_string(attempt), run.replay.get(), run.data.get()));
        const std::string bytes = FileBytes(zv::DataFolder::File("run" + std::to_string(attempt) + ".rpl"));
        // Without a minimum size, two missing or empty files would count as equal.
        ASSERT_GT(bytes.size(), 10000u);
        // The first attempt is kept as the reference. Comparing inside EXPECT_TRUE keeps thousands
        // of binary bytes out of the failure message.
        if (attempt == 0) first = bytes;
        else EXPECT_TRUE(bytes == first) << "the two recordings differ";
    }
    zv::Log::SetMinLevel(zv::LogLevel::Message);
}

}  // namespace
}  // namespace zorvane
