// Whole runs on the test level: the doll pushed down the slope comes to rest, broken and
// scored, the same way every time from the same seed; the weakest push breaks nothing.
#include <map>

#include "tests/game/physics/DollScene.h"

namespace zorvane::test {
namespace {

struct RunResult {
    std::map<ScoreType, int> scores;
    int score = 0;
    int bones = 0;
    size_t torn = 0;
    float airTime = 0;
    int flips = 0;
    bool atRest = false;
    std::vector<std::string> events;
    zv::Vector3 restedAt;
};

class DollRunTest : public DollScene {
  protected:
    RunResult Run(float power, int seed, const std::string& character = "Simple", int pose = 0) {
        engine.reset();
        engine = std::make_unique<zv::Engine>();
        MakeGame();
        LoadLevel();
        LoadEffects();
        Doll* doll = MakeDoll(character, pose);
        RunResult r;
        doll->MoveEnd.Add([&r] { r.events.push_back("end"); });
        doll->MoveStart.Add([&r] { r.events.push_back("start"); });
        Steps(2);
        zv::Random::InitState(seed);
        doll->StartSimulate(power);
        // Slow motion stretches the run: a frame is one physics step only at full speed.
        RunToRest(doll, 20000);
        r.scores = panel->Scores();
        r.score = panel->Score();
        r.bones = doll->TotalBoneBreaksCount();
        r.torn = doll->TearedParts().size();
        r.airTime = doll->TotalAirTime();
        r.flips = doll->TotalFlipCount();
        r.atRest = doll->IsSleep() && !r.events.empty() && r.events.back() == "end";
        r.restedAt = doll->TransformToFollow()->Position();
        return r;
    }
};

TEST_F(DollRunTest, AFullPushDownTheSlopeEndsAtRestBrokenAndScored) {
    const RunResult r = Run(1, 7);
    EXPECT_TRUE(r.atRest);
    EXPECT_GE(r.bones, 1);
    EXPECT_GT(r.scores.at(ScoreType::BoneBreak), 0);
    EXPECT_GT(r.scores.at(ScoreType::Regular), 0) << "hits";
    EXPECT_GT(r.scores.at(ScoreType::Air), 0) << "air time";
    EXPECT_GT(r.airTime, 1.0f);
    EXPECT_GT(r.restedAt.x, 20) << "it went down the slope";
    int sum = 0;
    for (const auto& [type, points] : r.scores) sum += points;
    EXPECT_EQ(sum, r.score);
    // The first rest comes at once (before the push takes effect), then the run moves.
    ASSERT_GE(r.events.size(), 3u);
    EXPECT_EQ(r.events[0], "end");
    EXPECT_EQ(r.events[1], "start");
}

TEST_F(DollRunTest, TheSameSeedGivesTheSameRun) {
    const RunResult a = Run(1, 42);
    const RunResult b = Run(1, 42);
    EXPECT_EQ(a.scores, b.scores);
    EXPECT_EQ(a.bones, b.bones);
    EXPECT_EQ(a.torn, b.torn);
    EXPECT_EQ(a.events, b.events);
    EXPECT_EQ(a.restedAt, b.restedAt);
    EXPECT_GT(a.score, 0);
}

TEST_F(DollRunTest, TheWeakestPushBreaksNothing) {
    for (int pose = 0; pose < 5; ++pose) {
        const RunResult r = Run(0, 3, "Simple", pose);
        EXPECT_TRUE(r.atRest) << pose;
        EXPECT_EQ(r.bones, 0) << pose;
        EXPECT_EQ(r.scores.at(ScoreType::BoneBreak), 0) << pose;
        EXPECT_EQ(r.torn, 0u) << pose;
    }
}

TEST_F(DollRunTest, StrongerPushesBreakMore) {
    // Summed over the poses, so that one lucky landing does not decide.
    int weak = 0, strong = 0;
    for (int pose = 0; pose < 5; ++pose) {
        weak += Run(0.25f, 5, "Simple", pose).bones;
        strong += Run(1, 5, "Simple", pose).bones;
    }
    EXPECT_EQ(weak, 0);
    EXPECT_GE(strong, 15);
}

TEST_F(DollRunTest, AHeavyHitTearsALimb) {
    // Thrown into the far wall at 60 units a second.
    engine.reset();
    engine = std::make_unique<zv::Engine>();
    MakeGame();
    LoadLevel();
    LoadEffects();
    Doll* doll = MakeDoll("Simple", 0);
    doll->GetTransform()->SetPosition({118, -42, 0});
    Steps(1);
    doll->ArrowEnd->GetGameObject()->SetActive(false);
    doll->StartSimulate(0);
    for (const auto& [name, part] : doll->Parts()) part->Rigidbody()->SetVelocity({60, 0, 0});
    RunToRest(doll, 5000);
    EXPECT_GE(doll->TearedParts().size(), 1u);
    EXPECT_GT(panel->Scores().at(ScoreType::Dismembered), 0);
    EXPECT_TRUE(std::find(doll->TearedParts().begin(), doll->TearedParts().end(), Doll::Spine2) ==
                doll->TearedParts().end())
        << "the spine holds";
}

}  // namespace
}  // namespace zorvane::test
