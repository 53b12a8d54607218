// The doll's physics step with an injected clock and speeds: rest and movement, air time,
// flips, distance and speed; and its scoring of hits, bone breaks and tears.
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/storage/PrefStore.h"
#include "game/data/CustomLevel.h"
#include "game/data/Goal.h"
#include "game/data/UserData.h"
#include "tests/game/physics/DollScene.h"

namespace zorvane::test {
namespace {

// Feeds a doll hand-made steps, hits and tears, and reads the outcome from the score panel, the
// goal value, the statistics and the recorded events. The constructor makes the controller before
// the doll, because MakeDoll hands the doll only to a Game that already exists. Start has to come
// before the injected calls, since nothing scores until the run has begun. The game mode and the
// user data are reached through static members, so tests set the mode they depend on, and several
// put it back at the end.
class DollTest : public DollScene {
  protected:
    DollTest() {
        game = MakeGame();
        LoadLevel();  // frames that run find the doll standing on the start
        doll = MakeDoll("Simple");
        // Replaces the template's 45, so that the hit tables can work with a break at a round 100.
        doll->DamageToBrake = 100;
        doll->MinDamage = 20;
        doll->MoveEnd.Add([this] { events.push_back("end"); });
        doll->MoveStart.Add([this] { events.push_back("start"); });
    }
    // Starts the run without the push: the injected steps alone move the doll's state.
    void Start() {
        doll->ArrowEnd->GetGameObject()->SetActive(false);
        doll->StartSimulate(0);
    }
    // One injected step.
    void Step(float time, float speed, bool grounded, float spin = 0, float dt = 0.125f) {
        // The time is absolute and must grow where air time is measured; dt is passed separately.
        // Multiples of 0.125 are exact in binary, so a limit such as half a second can be hit
        // precisely.
        doll->SimulateStep({time, dt, speed, spin, grounded});
    }
    int Score(ScoreType type) const { return panel->Scores().at(type); }
    void UseGoal(GoalType type, std::string additional = {}) {
        // The fixture owns the goal and the game gets a plain pointer, so the goal must live as
        // long as the game uses it. The progress is kept in the user data, not in the goal, and is
        // set to 0 here so that a second goal in one test starts afresh.
        goal = std::make_unique<Goal>(100, type, 1000, false, std::move(additional));
        game->SetGoal(goal.get());
        App::UserData().GoalValue().Set(0);
    }
    float GoalValue() const { return App::UserData().GoalValue().Value(); }

    Game* game = nullptr;
    Doll* doll = nullptr;
    std::vector<std::string> events;
    std::unique_ptr<Goal> goal;
};

TEST_F(DollTest, TheClassDefaults) {
    // The doll takes its name from the object it is added to and then renames that object, as the
    // checks on Name below show.
    Doll* bare = zv::GameObject::Create("Bare")->AddComponent<Doll>();
    EXPECT_EQ(bare->MinDamage, 20);
    EXPECT_EQ(bare->DamageToBrake, 100);
    EXPECT_EQ(bare->MinForce, 50);
    EXPECT_EQ(bare->MaxForce, 600);
    EXPECT_EQ(bare->HoldersBreakForce, 100);
    EXPECT_EQ(bare->AirScore, 100);
    EXPECT_EQ(bare->FlipScore, 200);
    EXPECT_EQ(bare->BonesToSlowmo, (std::vector<std::string>{"Head", "Spine"}));
    EXPECT_EQ(bare->Behaviour(), DollBehaviourType::Relax);
    EXPECT_EQ(bare->Name(), "Bare");
    EXPECT_EQ(bare->GetGameObject()->Name(), "Doll");
    EXPECT_EQ(doll->Name(), "Simple") << "the template's name without (Clone)";
    EXPECT_EQ(doll->Parts().size(), 14u);
    EXPECT_EQ(doll->TransformToFollow(), doll->GetPart(Doll::Spine1)->GetTransform());
}

TEST_F(DollTest, TheFirstRestComesAtTheFirstPhysicsStepAfterThePushAndMovementFollows) {
    Steps(1);
    doll->StartSimulate(1);
    EXPECT_TRUE(events.empty());
    Steps(1);
    ASSERT_EQ(events, std::vector<std::string>{"end"}) << "the push acts in the step after that one";
    Steps(1);
    EXPECT_EQ(events, (std::vector<std::string>{"end", "start"}));
    EXPECT_TRUE(doll->isStartDismount);
}

TEST_F(DollTest, RestBelowThreeAndMovementAtThreeEachOncePerChange) {
    Start();
    struct Case {
        float speed;
        const char* event;  // raised by this step, or ""
    };
    // The doll starts out as moving, so the first 3.0 raises nothing. 2.99 then brings the rest, 0
    // changes nothing, 3.0 counts as movement again, 50 changes nothing, and 2.999 is rest once
    // more.
    const Case cases[] = {{3.0f, ""}, {2.99f, "end"}, {0.0f, ""}, {3.0f, "start"}, {50, ""}, {2.999f, "end"}};
    float t = 1;
    for (const Case& c : cases) {
        events.clear();
        Step(t += 0.125f, c.speed, true);
        EXPECT_EQ(events, c.event[0] ? std::vector<std::string>{c.event} : std::vector<std::string>{})
            << c.speed;
    }
    EXPECT_TRUE(doll->isStartDismount);
}

TEST_F(DollTest, WithoutListenersTheRunIsNotMarkedStarted) {
    doll->MoveStart.Clear();
    doll->MoveEnd.Clear();
    Start();
    // Rest and movement are still tracked without listeners, as IsSleep shows at the end; only the
    // started mark stays unset.
    Step(1, 0, true);
    Step(1.125f, 10, true);
    EXPECT_FALSE(doll->isStartDismount);
    EXPECT_FALSE(doll->IsSleep());
}

TEST_F(DollTest, AirAwardsEveryHalfSecondGrowAndRestartOnLanding) {
    Start();
    Step(1, 10, true);
    // Take-off at the first step in the air; an award when more than half a second has
    // passed since the last one (or the take-off).
    struct Case {
        float time;
        bool grounded;
        int air;  // the Air total after the step
    };
    // Take-off is at 1.125. At 1.625 exactly 0.5 has passed, which is not enough; at 1.75 it is
    // 0.625 and 100 is awarded. The next awards are worth 200 at 2.375 and 300 at 3.0, which makes
    // 600. Landing at 3.125 restarts both the timer and the growth, so the award at 3.875 is worth
    // 100 again.
    const Case cases[] = {
        {1.125f, false, 0},   {1.625f, false, 0},   {1.75f, false, 100}, {2.25f, false, 100},
        {2.375f, false, 300}, {3.0f, false, 600},   {3.125f, true, 600}, {3.25f, false, 600},
        {3.75f, false, 600},  {3.875f, false, 700},
    };
    for (const Case& c : cases) {
        Step(c.time, 1, c.grounded);
        EXPECT_EQ(Score(ScoreType::Air), c.air) << "at " << c.time;
    }
    EXPECT_EQ(Doll::AwardText("air", 0), "air");
    EXPECT_EQ(Doll::AwardText("air", 1), "air x2");
    EXPECT_EQ(Doll::AwardText("flip", 2), "flip x3");
}

TEST_F(DollTest, AirTimeCountsTheStepsOffTheGroundIntoTheGoalAndTheTrack) {
    UseGoal(GoalType::Air);
    GameData::mode = GameMode::Normal;
    GameData::onAirTime(0);
    Start();
    // Odd steps are in the air: four of 0.125 make 0.5 seconds. Distance counts on the ground too,
    // each of the eight steps adding 5 / 250 = 0.02, or 0.16 in all.
    for (int i = 0; i < 8; ++i) Step(1 + 0.125f * static_cast<float>(i), 5, i % 2 == 0);
    EXPECT_FLOAT_EQ(doll->TotalAirTime(), 0.5f);
    EXPECT_FLOAT_EQ(GoalValue(), 0.5f);
    EXPECT_FLOAT_EQ(GameData::onAirTime(), 0.5f);
    EXPECT_FLOAT_EQ(doll->TotalMeters(), 8 * 5 / 250.0f);
}

TEST_F(DollTest, TheSecondAwardOfAFastFlightScreamsAndTheCountRestartsThreeSecondsLater) {
    Start();
    doll->SetBehaviour(DollBehaviourType::Fly);
    Step(1, 10, true);
    Step(1.125f, 10, false);
    Step(1.75f, 10, false);
    Step(2.375f, 10, false);
    EXPECT_EQ(doll->AirCount(), 2);
    EXPECT_TRUE(doll->ScreamSound->IsPlaying());
    // Three seconds are 150 frames of 0.02, with two more to let the delayed call run.
    Steps(static_cast<int>(3.0f / kStep) + 2);  // ResetAirCount runs by name, on scaled time
    EXPECT_EQ(doll->AirCount(), 0);
}

TEST_F(DollTest, TheSecondAwardScreamsOnlyWhenLimpOrFlailingAndFasterThanTwo) {
    Start();
    struct Case {
        DollBehaviourType behaviour;  // at the second award
        float speed;
        bool screams;
    };
    const Case cases[] = {
        {DollBehaviourType::Relax, 2.5f, true},    {DollBehaviourType::Fly, 10, true},
        {DollBehaviourType::Relax, 2.0f, false},   {DollBehaviourType::Defence, 10, false},
        {DollBehaviourType::OnVehicle, 10, false},
    };
    float t = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(DollBehaviourName(c.behaviour)) + " " + std::to_string(c.speed));
        // Silences the row before, so that IsPlaying tells about this row alone. The grounded step
        // that follows also restarts the air count, which is why each row reaches 2.
        doll->StopScream();
        Step(t += 0.125f, c.speed, true);
        Step(t += 0.125f, c.speed, false);  // take-off
        Step(t += 0.625f, c.speed, false);  // "air"
        doll->SetBehaviour(c.behaviour);
        Step(t += 0.625f, c.speed, false);  // "air x2"
        EXPECT_EQ(doll->AirCount(), 2);
        EXPECT_EQ(doll->ScreamSound->IsPlaying(), c.screams);
    }
}

TEST_F(DollTest, FlipsNeedMoreThanAFullTurnAndAWholeSpine) {
    Start();
    float t = 1;
    // Spin is added as degrees per step and is not multiplied by dt: ten steps of 36 give 360. The
    // further 0.5 passes the limit, and the rotation goes back to 0 without keeping the excess.
    for (int i = 0; i < 10; ++i) Step(t += 0.125f, 5, true, 36);
    EXPECT_EQ(doll->TotalFlipCount(), 0) << "exactly 360 is not a flip";
    Step(t += 0.125f, 5, true, 0.5f);
    EXPECT_EQ(doll->TotalFlipCount(), 1);
    EXPECT_EQ(Score(ScoreType::Flip), 200);
    EXPECT_EQ(doll->Rotation(), 0);
    // Ten steps reach -330 and the eleventh -363, so the size of the turn counts and not its sign.
    // This flip adds 400 to the first one's 200.
    for (int i = 0; i < 11; ++i) Step(t += 0.125f, 5, true, -33);
    EXPECT_EQ(doll->TotalFlipCount(), 2) << "either way round";
    EXPECT_EQ(Score(ScoreType::Flip), 600) << "the second flip scores twice";
    doll->PartOnTear(doll->GetPart(Doll::Spine3));
    for (int i = 0; i < 20; ++i) Step(t += 0.125f, 5, true, 40);
    EXPECT_EQ(doll->TotalFlipCount(), 2);
    EXPECT_GT(doll->Rotation(), 360);
}

TEST_F(DollTest, FlipsFeedTheGoalAndTheTrackInTheNormalMode) {
    UseGoal(GoalType::Flips);
    GameData::mode = GameMode::Normal;
    Start();
    // At 30 a step the rotation passes 360 on the 13th step, at 390, and starts again from 0. The
    // 26th step makes the second flip, and the last four leave 120.
    for (int i = 0; i < 30; ++i) Step(1 + 0.125f * static_cast<float>(i), 5, true, 30);
    EXPECT_EQ(doll->TotalFlipCount(), 2);
    EXPECT_FLOAT_EQ(GoalValue(), 2);
    EXPECT_FLOAT_EQ(GameData::doFlip(), 2);
}

TEST_F(DollTest, TheSpeedRecordRoundsHalfToEvenAndSkipsCustomLevels) {
    UseGoal(GoalType::Velocity);
    Start();
    struct Case {
        float speed;
        int record;
    };
    // The record holds twice the speed, rounded: 2.5 goes to 2, 3.5 to 4 and 20.5 to 20. A speed
    // of 1.0 would give 2, which is below the record of 4 and leaves it alone.
    for (const Case c : {Case{1.25f, 2}, Case{1.75f, 4}, Case{1.0f, 4}, Case{10.25f, 20}}) {
        Step(1, c.speed, true);
        EXPECT_EQ(UserData::GetStatistics(StatisticsName::MaxSpeed), c.record) << c.speed;
        EXPECT_FLOAT_EQ(GoalValue(), static_cast<float>(c.record));
    }
    App::SetCustomLevel(std::make_shared<CustomLevel>("Mine"));
    Step(2, 40, true);
    EXPECT_EQ(UserData::GetStatistics(StatisticsName::MaxSpeed), 20);
    EXPECT_FLOAT_EQ(GoalValue(), 20);
    App::SetCustomLevel(nullptr);
}

TEST_F(DollTest, HitsScoreAndBreakBonesAboveTheBreakOfTheRawDamage) {
    Start();
    struct Case {
        const char* part;
        int score;
        int regular, boneBreak;  // totals after the hit
        int breaks;
    };
    // The raw damage is the score divided by the part's multiplier and must exceed DamageToBrake,
    // so 151 on the head, about 100.7, breaks it. The break factor counts per bone and not per
    // doll: the arm's first break is again worth twice the hit, although the head broke before it.
    const Case cases[] = {
        {Doll::Head, 150, 150, 0, 0},     // r = 150 / 1.5 = 100: no break
        {Doll::Head, 151, 301, 302, 1},   // first break: twice the hit
        {Doll::ArmLU, 120, 421, 542, 2},  //
        {Doll::ArmLU, 120, 541, 902, 3},  // second break of the same bone: three times
        {Doll::LegLL, 100, 641, 902, 3},
    };
    for (const Case& c : cases) {
        doll->PartOnHit(doll->GetPart(c.part), c.score);
        EXPECT_EQ(Score(ScoreType::Regular), c.regular) << c.part << " " << c.score;
        EXPECT_EQ(Score(ScoreType::BoneBreak), c.boneBreak) << c.part << " " << c.score;
        EXPECT_EQ(doll->TotalBoneBreaksCount(), c.breaks);
    }
    EXPECT_EQ(doll->BrokenBones().at(Doll::ArmLU), 2);
    EXPECT_FALSE(doll->IsAlive());
    // A torn-off part never breaks.
    doll->PartOnTear(doll->GetPart(Doll::LegRL));
    doll->PartOnHit(doll->GetPart(Doll::LegRL), 500);
    EXPECT_EQ(doll->TotalBoneBreaksCount(), 3);
    EXPECT_EQ(Score(ScoreType::Regular), 1141) << "the hit itself still scores";
}

TEST_F(DollTest, NothingScoresBeforeTheRunOrWithoutTheController) {
    doll->PartOnHit(doll->GetPart(Doll::ArmLU), 500);
    EXPECT_EQ(panel->Score(), 0);
    Start();
    // The panel sits on the same object and goes with it, so from here on only the doll is read.
    // The count of one break at the end also shows that the hit before Start broke nothing.
    zv::Object::DestroyImmediate(game->GetGameObject());
    ASSERT_EQ(Game::Instanse(), nullptr);
    doll->PartOnHit(doll->GetPart(Doll::ArmLU), 500);
    doll->PartOnTear(doll->GetPart(Doll::ArmLL));
    Step(1, 10, false);
    Step(2, 10, false);
    EXPECT_EQ(doll->TotalBoneBreaksCount(), 1) << "the doll still counts";
    EXPECT_EQ(doll->TearedParts().size(), 1u);
}

TEST_F(DollTest, TornLimbsScoreByTheirOrder) {
    Start();
    doll->PartOnTear(doll->GetPart(Doll::ArmLL));
    // A tear is worth 75 times the part's multiplier times 5, and that last factor grows by one
    // with each limb already torn: 75 x 5 = 375, then 75 x 6 = 450 for a total of 825.
    EXPECT_EQ(Score(ScoreType::Dismembered), 375);
    doll->PartOnTear(doll->GetPart(Doll::LegRL));
    EXPECT_EQ(Score(ScoreType::Dismembered), 825);
    doll->PartOnTear(doll->GetPart(Doll::Head));  // the third, of multiplier 1.5: 1.5 x 75 x 7
    // The exact value is 787.5; the half point is dropped.
    EXPECT_EQ(Score(ScoreType::Dismembered), 825 + 787);
    EXPECT_EQ(doll->TearedParts(), (std::vector<std::string>{Doll::ArmLL, Doll::LegRL, Doll::Head}));
}

TEST_F(DollTest, TheBoneBreakTrialMultipliesBreaksInTheNormalMode) {
    Start();
    zv::PrefStore::Shared().SetInt("CurrentReward", 5);
    zv::PrefStore::Shared().SetInt("hsBreakBone", 10);
    GameData::mode = GameMode::Normal;
    doll->PartOnHit(doll->GetPart(Doll::LegLU), 120);
    // A first break is worth 120 x 2 = 240, and the stored factor of 10 makes it 2400. In
    // CheatMode below the factor is left out, so the other leg adds a plain 240.
    EXPECT_EQ(Score(ScoreType::BoneBreak), 2400);
    GameData::mode = GameMode::CheatMode;
    doll->PartOnHit(doll->GetPart(Doll::LegRU), 120);
    EXPECT_EQ(Score(ScoreType::BoneBreak), 2640);
}

TEST_F(DollTest, BoneGoalsCountTheirBodyArea) {
    UseGoal(GoalType::Bones, "Leg");
    Start();
    doll->PartOnHit(doll->GetPart(Doll::ArmLU), 200);
    EXPECT_FLOAT_EQ(GoalValue(), 0);
    doll->PartOnHit(doll->GetPart(Doll::LegLL), 200);
    // A foot counts as part of the leg area, which brings the goal to 2.
    doll->PartOnHit(doll->GetPart(Doll::FootR), 200);
    EXPECT_FLOAT_EQ(GoalValue(), 2);
    UseGoal(GoalType::Bones);
    // Without an area any bone counts, even this arm, which is already broken from the first hit.
    doll->PartOnHit(doll->GetPart(Doll::ArmLU), 200);
    EXPECT_FLOAT_EQ(GoalValue(), 1);
}

TEST_F(DollTest, SlowMotionOnHeadAndSpineBreaksUnlessTheHeadIsGoneOrTheSwitchIsOff) {
    Start();
    App::UserData().SlowMo().Set(true);
    // 200 is enough to break the arm, so time keeps its speed because of the part and not for lack
    // of a break.
    doll->PartOnHit(doll->GetPart(Doll::ArmLU), 200);
    EXPECT_EQ(zv::Time::TimeScale(), 1) << "arms do not slow the game";
    doll->PartOnHit(doll->GetPart(Doll::Spine2), 200);
    EXPECT_FLOAT_EQ(zv::Time::TimeScale(), 0.2f);
    Frames(200);
    EXPECT_FLOAT_EQ(zv::Time::TimeScale(), 1) << "and back within a second or so";

    App::UserData().SlowMo().Set(false);
    doll->PartOnHit(doll->GetPart(Doll::Spine3), 200);
    EXPECT_EQ(zv::Time::TimeScale(), 1);
    App::UserData().SlowMo().Set(true);
    doll->PartOnTear(doll->GetPart(Doll::Head));
    doll->PartOnHit(doll->GetPart(Doll::Spine1), 200);
    EXPECT_EQ(zv::Time::TimeScale(), 1);
}

TEST_F(DollTest, TheThunderHitScoresFourThousandAndBreaksTheRoot) {
    Start();
    doll->AddForceToDoll();
    // The thunder is scored like a hit on Spine1: 4000 for the hit, and twice that for the bone's
    // first break.
    EXPECT_EQ(Score(ScoreType::Regular), 4000);
    EXPECT_EQ(Score(ScoreType::BoneBreak), 8000);
    EXPECT_EQ(doll->BrokenBones().at(Doll::Spine1), 1);
}

TEST_F(DollTest, TheSimulatedMatchKeepsItsOwnScoresButLimbsStillGoToThePanel) {
    GameData::mode = GameMode::OnlineFake;
    float total = 0;
    doll->OnActionTotalScore.Add([&](float amount) { total += amount; });
    Start();
    doll->PartOnHit(doll->GetPart(Doll::LegLU), 150);
    doll->PartOnTear(doll->GetPart(Doll::ArmLL));
    Step(1, 10, true);
    Step(1.125f, 10, false);
    Step(1.75f, 10, false);
    EXPECT_EQ(doll->damageScoreFake, 150);
    EXPECT_EQ(doll->bonebreakScoreFake, 300);
    EXPECT_EQ(doll->airScoreFake, 100);
    // 150 for the hit, 300 for the break and 100 for the air award. The torn limb's 375 is not
    // reported here but goes to the panel.
    EXPECT_FLOAT_EQ(total, 550);
    EXPECT_EQ(panel->Score(), 375);
    EXPECT_EQ(Score(ScoreType::Dismembered), 375);
    GameData::mode = GameMode::Normal;
}

TEST_F(DollTest, InTheMatchARiderThePushNeverGotGoingStopsASecondAfterIt) {
    GameData::mode = GameMode::OnlineFake;
    Start();
    // The doll measures from the moment of its own push, so the injected times are offsets from
    // the engine's clock and not free values as in the other tests.
    const float pushed = zv::Time::Now();
    doll->SimulateStep({pushed + 0.02f, kStep, 0, 0, true});
    EXPECT_FALSE(doll->IsEndSimulation()) << "the standstill right after the push is no stop";
    doll->SimulateStep({pushed + 0.5f, kStep, 0.05f, 0, true});
    EXPECT_FALSE(doll->IsEndSimulation());
    doll->SimulateStep({pushed + Doll::kStuckAfterPush + 0.1f, kStep, 0.05f, 0, true});
    EXPECT_TRUE(doll->IsEndSimulation()) << "still standing a second later: stopped";
    EXPECT_TRUE(doll->courotine.IsRunning()) << "its end check runs";
    // A speed of 2 is below the 3 that counts as movement for the events, yet it is enough to
    // cancel the stop.
    doll->SimulateStep({pushed + 1.5f, kStep, 2, 0, true});
    EXPECT_FALSE(doll->IsEndSimulation());
    EXPECT_FALSE(doll->courotine.IsRunning()) << "moving again drops the check";
    GameData::mode = GameMode::Normal;
}

TEST_F(DollTest, TheMatchEndsWhenBothDollsStandStillForFiveSeconds) {
    GameData::mode = GameMode::OnlineFake;
    Doll* opponent = MakeDoll("Red Man");
    game->SetDollFake(opponent);
    // An empty listener is enough: without listeners the doll would never be marked as started.
    // The fixture's own doll already has its two.
    opponent->MoveStart.Add([] {});  // the controller listens to both dolls
    for (Doll* d : {doll, opponent}) {
        // Well back from the edge, so that they fall over on the start and lie still there.
        d->GetTransform()->SetPosition(d->GetTransform()->Position() + zv::Vector3{-8, 0, 0});
        d->ArrowEnd->GetGameObject()->SetActive(false);
        d->StartSimulate(0);
        // Rest, movement and standstill are fed in this order because a doll must have started
        // moving before its stop can count.
        d->SimulateStep({1, kStep, 0, 0, true});
        d->SimulateStep({1.02f, kStep, 10, 0, true});  // moves: the run has started
        d->SimulateStep({1.04f, kStep, 0.05f, 0, true});
    }
    EXPECT_TRUE(doll->IsEndSimulation());
    EXPECT_TRUE(doll->courotine.IsRunning());
    // They fall over on the start; five seconds after the last of them lies still, it is over.
    Frames(4 * 60);
    // Four seconds of frames are fewer than the five both dolls must lie still. The eight that
    // follow bring the total to twelve, which leaves time for the fall as well.
    EXPECT_FALSE(game->IsEndFakeMode());
    Frames(8 * 60);
    EXPECT_TRUE(game->IsEndFakeMode());
    GameData::mode = GameMode::Normal;
}

}  // namespace
}  // namespace zorvane::test
