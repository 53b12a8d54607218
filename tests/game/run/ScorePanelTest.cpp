// The run's scoreboard: totals per kind never below 0, the best score, the labels, the goal
// progress and the score achievement, and nothing once the run has ended.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/ui/Text.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/Goal.h"
#include "game/data/UserData.h"
#include "game/physics/Vehicle.h"
#include "game/run/Game.h"
#include "game/run/ScorePanel.h"
#include "tests/game/data/DataFixture.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

// Checks the run's scoreboard by pushing amounts through AddScore and reading back the totals, the
// labels, the goal value and the achievement points. The constructor puts a Game on a Hud object
// and builds the panel beneath it from a small tree, where the names "Main" and "Best" tie the
// panel to its two Text children. The game must be given the panel, and the score goal cases also
// need a goal set through UseGoal. Mode and achievement points live in static GameData, so the
// cases that read them set their starting values themselves.
class ScorePanelTest : public zv::test::EngineTest {
  protected:
    ScorePanelTest() {
        zv::GameObject* go = zv::GameObject::Create("Hud");
        game = go->AddComponent<Game>();
        zv::Json tree = zv::Json::parse(R"({"name": "Score",
            "components": [{"type": "ScorePanel", "_mainScore": "Main", "_bestScore": "Best"}],
            "children": [{"name": "Main", "components": [{"type": "Text"}]},
                         {"name": "Best", "components": [{"type": "Text"}]}]})");
        panel = zv::ObjectTree::Build(tree, go->GetTransform())->GetComponent<ScorePanel>();
        game->SetScorePanel(panel);
    }
    std::string MainLabel() const { return panel->MainScoreLabel()->GetText(); }
    std::string BestLabel() const { return panel->BestScoreLabel()->GetText(); }
    // The fixture owns the goal and the game gets only a raw pointer, so a replaced goal has to be
    // handed over before any further score. The progress is stored in the user data, not in the
    // goal, and is zeroed here so that a new goal doesn't inherit the old count.
    void UseGoal(GoalType type) {
        goal = std::make_unique<Goal>(100, type, 5000, true);
        game->SetGoal(goal.get());
        App::UserData().GoalValue().Set(0);
    }
    float GoalValue() const { return App::UserData().GoalValue().Value(); }

    test::FreshGame store;
    Game* game = nullptr;
    ScorePanel* panel = nullptr;
    std::unique_ptr<Goal> goal;
};

TEST_F(ScorePanelTest, TotalsPerKindNeverFallBelowZero) {
    // All six kinds are present before any score, which is what lets the later lookups use at()
    // without throwing.
    ASSERT_EQ(panel->Scores().size(), 6u);
    for (const auto& [type, points] : panel->Scores()) EXPECT_EQ(points, 0);
    struct Case {
        int amount;
        ScoreType type;
        int score, regular, air;
    };
    // The rows build on each other. In the third, 300 - 500 stops at 0 and Regular 200 - 500 stops
    // at 0, while Air keeps its 100; from then on the score is no longer the sum of the kinds.
    const Case cases[] = {
        {200, ScoreType::Regular, 200, 200, 0},
        {100, ScoreType::Air, 300, 200, 100},
        {-500, ScoreType::Regular, 0, 0, 100},
        {50, ScoreType::Regular, 50, 50, 100},
    };
    for (const Case& c : cases) {
        panel->AddScore(c.amount, c.type, "", true);
        EXPECT_EQ(panel->Score(), c.score);
        EXPECT_EQ(panel->Scores().at(ScoreType::Regular), c.regular);
        EXPECT_EQ(panel->Scores().at(ScoreType::Air), c.air);
        EXPECT_EQ(MainLabel(), "Score: " + std::to_string(c.score));
    }
    EXPECT_EQ(panel->BestScore(), 300) << "the best follows the score upwards only";
}

TEST_F(ScorePanelTest, TheBestScoreStartsAtTheRecordAndFollowsTheScoreUpwards) {
    panel->ClearScore();
    panel->SetBestScore(5000);
    EXPECT_EQ(MainLabel(), "Score: 0");
    EXPECT_EQ(BestLabel(), "Best: 5000");
    // 4000 stays below the record of 5000, so the best doesn't move; the next 1500 makes 5500 and
    // passes it.
    panel->AddScore(4000, ScoreType::BoneBreak, "", true);
    EXPECT_EQ(panel->BestScore(), 5000);
    panel->AddScore(1500, ScoreType::Flip, "flip x2", true);
    EXPECT_EQ(panel->BestScore(), 5500);
    EXPECT_EQ(BestLabel(), "Best: 5500");
    panel->ClearScore();
    EXPECT_EQ(panel->Score(), 0);
    EXPECT_EQ(panel->Scores().at(ScoreType::BoneBreak), 4000) << "the kinds are kept";
    EXPECT_EQ(panel->BestScore(), 5500);
}

TEST_F(ScorePanelTest, ScoresFeedTheScoreGoalsAndTheAchievement) {
    GameData::mode = GameMode::Normal;
    GameData::scorePoint(0);
    UseGoal(GoalType::Score);
    panel->AddScore(300, ScoreType::Regular, "", true);
    panel->AddScore(-500, ScoreType::Regular, "", true);
    EXPECT_FLOAT_EQ(GoalValue(), -200) << "the goal takes every amount, unclamped";
    EXPECT_FLOAT_EQ(GameData::scorePoint(), -200);

    UseGoal(GoalType::ScoreWithoutVehicle);
    panel->AddScore(100, ScoreType::Regular, "", true);
    EXPECT_FLOAT_EQ(GoalValue(), 100);
    // The goal counts only while the game has no vehicle, so the same amount scored after this
    // line leaves it at 100.
    game->SetVehicle(zv::GameObject::Create("Car")->AddComponent<Vehicle>());
    panel->AddScore(100, ScoreType::Regular, "", true);
    EXPECT_FLOAT_EQ(GoalValue(), 100) << "not with a vehicle";

    UseGoal(GoalType::Flips);
    panel->AddScore(100, ScoreType::Flip, "", true);
    EXPECT_FLOAT_EQ(GoalValue(), 0);

    GameData::mode = GameMode::CheatMode;
    const float before = GameData::scorePoint();
    panel->AddScore(100, ScoreType::Regular, "", true);
    EXPECT_FLOAT_EQ(GameData::scorePoint(), before) << "the achievement counts the normal mode only";
    // The mode is static and would otherwise carry over into whatever runs next.
    GameData::mode = GameMode::Normal;
}

TEST_F(ScorePanelTest, AfterTheEndNothingChanges) {
    UseGoal(GoalType::Score);
    GameData::scorePoint(0);
    panel->AddScore(100, ScoreType::Regular, "", true);
    panel->SetIsDisabled(true);
    panel->AddScore(900, ScoreType::Regular, "", true);
    EXPECT_EQ(panel->Score(), 100);
    EXPECT_EQ(panel->Scores().at(ScoreType::Regular), 100);
    EXPECT_FLOAT_EQ(GoalValue(), 100);
    EXPECT_FLOAT_EQ(GameData::scorePoint(), 100);
}

TEST_F(ScorePanelTest, ARunawayTotalSaturatesInsteadOfWrapping) {
    // One amount fits an int, whose maximum is 2147483647, but the sum of 4000000000 doesn't;
    // wrapped to 32 bits it would come out as -294967296.
    panel->AddScore(2000000000, ScoreType::Regular, "", true);
    panel->AddScore(2000000000, ScoreType::Regular, "", true);
    EXPECT_EQ(panel->Score(), std::numeric_limits<int>::max());
    EXPECT_GT(panel->Scores().at(ScoreType::Regular), 0);
}

}  // namespace
}  // namespace zorvane
