/*
 * Checks the goal board that drops in, stays for a set time and goes back up, on a panel built by
 * hand instead of one from a scene. The fixture places it at height 100 and gives it two text
 * labels. ShowAndHide fills the labels at once and leaves the movement to the following frames, so
 * tests read the texts directly and step frames to follow height and visibility.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/Goal.h"
#include "game/data/Sl.h"
#include "game/run/GoalPanel.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

class GoalPanelTest : public zv::test::EngineTest {
  protected:
    GoalPanelTest() {
        // The tests compare literal English texts, so state left in Sl by earlier tests is cleared
        // first.
        Sl::ResetForTests();
        auto* go = zv::GameObject::Create("GoalPanel");
        go->GetTransform()->SetPosition({0, 100, 0});
        panel = go->AddComponent<GoalPanel>();
        panel->_text = zv::GameObject::Create("Text", go->GetTransform())->AddComponent<zv::Text>();
        panel->_rewardText = zv::GameObject::Create("Reward", go->GetTransform())->AddComponent<zv::Text>();
    }
    float Y() const { return panel->GetTransform()->Position().y; }
    bool Shown() const { return panel->GetGameObject()->ActiveSelf(); }
    GoalPanel* panel;
};

TEST_F(GoalPanelTest, DropsInStaysAndGoesBackUp) {
    const Goal goal(130, GoalType::Flips, 3, false);
    zv::Time::SetTimeScale(0.0f);  // the board runs on real time, also in a frozen run
    panel->ShowAndHide(0.25f, 2.0f, &goal);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(panel->_text->GetText(), "Make 3 flips\n(0 / 3)");
    EXPECT_EQ(panel->_rewardText->GetText(), "130");
    Frames(12);  // 0.2 s
    EXPECT_FALSE(Shown());
    // Now 18 frames or 0.3 s, past the delay of 0.25 s: the board is visible but still above its
    // place.
    Frames(6);
    EXPECT_TRUE(Shown());
    EXPECT_GT(Y(), 100.0f);
    Frames(60);  // well into the stay
    EXPECT_TRUE(Shown());
    EXPECT_NEAR(Y(), 100.0f, 1e-3f);
    Frames(120);
    EXPECT_FALSE(Shown());
    EXPECT_NEAR(Y(), 300.0f, 1e-3f);
    zv::Time::SetTimeScale(1.0f);
}

TEST_F(GoalPanelTest, WithinOneRunGoalShowsNoProgressAndNoGoalShowsNothing) {
    const Goal goal(110, GoalType::Score, 2000, true);
    panel->ShowAndHide(0.0f, 1.0f, &goal);
    EXPECT_EQ(panel->_text->GetText(), "Score 2000 points at once");
    // A marker text: if a null goal wrote anything to the label, it would be lost.
    panel->_text->SetText("kept");
    panel->ShowAndHide(0.0f, 1.0f, nullptr);
    EXPECT_EQ(panel->_text->GetText(), "kept");
}

TEST_F(GoalPanelTest, DestroyingThePanelEndsItsMovement) {
    const Goal goal(110, GoalType::Score, 2000, true);
    panel->ShowAndHide(0.0f, 1.0f, &goal);
    Frames(2);
    zv::Object::Destroy(panel->GetGameObject());
    Frames(120);  // nothing runs on the destroyed board
    SUCCEED();
}

}  // namespace
}  // namespace zorvane
