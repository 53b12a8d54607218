// A run on every built-in level: the doll pushed at full power comes to rest within a minute
// of game time and never leaves the level; and a picture of the start with the doll.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cctype>
#include <string>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "game/data/App.h"
#include "game/physics/Doll.h"
#include "game/physics/DollPart.h"
#include "tests/game/physics/DollScene.h"
#include "tests/game/run/LevelFixture.h"

namespace zorvane {
namespace {

class LevelRunTest : public test::DollScene, public ::testing::WithParamInterface<std::string> {
protected:
    static constexpr int kMinute = 3000;  // physics steps in 60 s
    // The game's end countdown: three steps of 0.75 s that a new movement cancels.
    static constexpr int kCountdownSteps = 113;

    Level* Load() {
        zv::GameObject* go = zv::Resources::Instantiate("LevelsNew/" + GetParam());
        return go ? go->GetComponent<Level>() : nullptr;
    }
};

TEST_P(LevelRunTest, TheDollComesToRestInsideTheLevel) {
    LoadEffects();
    MakeGame();
    Level* level = Load();
    ASSERT_NE(level, nullptr);
    const zv::Bounds bounds = test::LevelBounds(*level);
    Doll* doll = MakeDoll();
    ASSERT_NE(doll, nullptr);
    Steps(1);
    int restSince = -1, moves = 0, ends = 0;
    doll->MoveStart += [&] { ++moves; restSince = -1; };
    doll->MoveEnd += [&] { ++ends; };
    doll->StartSimulate(1);
    int restedAt = -1;
    float maxX = 0;
    for (int i = 0; i < kMinute && restedAt < 0; ++i) {
        Steps(1);
        for (const auto& [name, part] : doll->Parts()) {
            zv::Rigidbody* body = part ? part->Rigidbody() : nullptr;
            if (!body) continue;
            const zv::Vector3 p = body->Position();
            maxX = std::max(maxX, p.x);
            ASSERT_TRUE(p.x > bounds.Min().x && p.x < bounds.Max().x && p.y > bounds.Min().y)
                << name << " left the level at step " << i << ": " << p.x << ", " << p.y;
        }
        const bool resting = doll->IsSleep();
        if (resting && restSince < 0) restSince = i;
        if (!resting) restSince = -1;
        if (restSince >= 0 && i - restSince >= kCountdownSteps && i > 50) restedAt = i;
    }
    EXPECT_GE(restedAt, 0) << "still moving after a minute";
    EXPECT_GT(maxX, 6.0f) << "the push should carry the doll off the start";
    std::printf("%s: rest at step %d, farthest x %.1f\n", GetParam().c_str(), restedAt, maxX);
    RecordProperty("restStep", restedAt);
    RecordProperty("farthest", std::to_string(maxX));
}

TEST_P(LevelRunTest, PictureOfTheStart) {
    LoadEffects();
    MakeGame();
    Level* level = Load();
    ASSERT_NE(level, nullptr);
    Doll* doll = MakeDoll();
    ASSERT_NE(doll, nullptr);
    zv::Camera* cam = test::MakeCamera({4, 2.5f, 0}, 7);
    App::SetLevelColors(cam, level->GetTransform());
    Steps(2);
    const std::string file = test::ShotFolder() + "/start-" + test::LevelTestName(GetParam()) + ".png";
    EXPECT_TRUE(zv::Screenshot::Save(file, 1280, 720));
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LevelRunTest, ::testing::ValuesIn(test::LevelTemplateNames()), test::LevelParamName);

}  // namespace
}  // namespace zorvane
