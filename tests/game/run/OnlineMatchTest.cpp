// The simulated online match in the game scene: the draws of the random level and of the
// opponent (lists of any length), the opponent 20 units to the left on its own vehicle, its
// pose, its delayed start, the running totals, the result screen's win, loss and draw, and a
// whole match ridden until the result screen shows.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/FloatText.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/physics/Level.h"
#include "game/physics/PropPlaceholder.h"
#include "game/physics/Vehicle.h"
#include "game/run/EndScreenFake.h"
#include "game/run/RandomPick.h"
#include "game/scenes/GameMatchScreens.h"
#include "tests/game/physics/DollScene.h"

namespace zorvane {
namespace {

// Checks the two draws on their own, without a scene. PickAny can give any index of the list,
// PickButLast leaves out the last one, and both give no value for an empty list.
TEST(RandomPick, ListsOfAnyLengthGiveAnEntryOrNone) {
    // A fixed seed makes the draws the same at each run, so the check on every entry cannot fail
    // now and then by chance.
    zv::Random::InitState(4);
    EXPECT_FALSE(PickAny(0).has_value());
    EXPECT_FALSE(PickButLast(0).has_value());
    for (size_t count : {1u, 2u, 5u}) {
        std::set<size_t> any, butLast;
        // With five entries an even draw would miss a given one 400 times running with a chance of
        // 0.8 to the power 400, which is practically nil.
        for (int i = 0; i < 400; ++i) {
            any.insert(*PickAny(count));
            butLast.insert(*PickButLast(count));
        }
        EXPECT_EQ(any.size(), count) << "every entry can come, the last included";
        // The sets are sorted, so rbegin is the highest index drawn. For five entries that is 4
        // for PickAny and 3 for PickButLast; for a single entry both give 0.
        EXPECT_EQ(*any.rbegin(), count - 1);
        // Never the last, unless it is the only one.
        EXPECT_EQ(butLast.size(), count == 1 ? 1u : count - 1) << count;
        EXPECT_EQ(*butLast.rbegin(), count == 1 ? 0u : count - 2) << count;
    }
}

class OnlineMatchTest : public test::DollScene {
  protected:
    // The mode and both names are static game data read later by the match, so they are set before
    // a test makes its controller. A test that needs another mode changes it first thing.
    OnlineMatchTest() {
        GameData::mode = GameMode::OnlineFake;
        GameData::nameDollFake = "Rival";
        GameData::nameDoll("Rider");
    }
    // The controller of a match with its HUD and result screen, the player's doll not yet made.
    Game* MakeMatch() {
        // The controller comes first because AddOnlineMatch fills in its HUD and result screen.
        // The field result then points at the screen of the newest match, so it must not be used
        // for an earlier one.
        Game* g = MakeGame();
        zv::Transform* canvas = zv::UiFactory::CreateCanvas("GUI")->GetTransform();
        AddOnlineMatch(canvas, *g);
        result = g->_endScreenFake->GetComponent<EndScreenFake>();
        return g;
    }
    // The first level, and the opponent on the first character and vehicle.
    static void OneOfEach() {
        // With one entry in each list there is nothing left to chance: even the draw that leaves
        // out the last entry gives the only one.
        GameData::listNameDoll = {"Simple"};
        GameData::listNameVehicle = {"Shop Cart"};
        GameData::listNameLevel = {"1. Simple Stairs"};
    }
    // A label that is not there reads as "(none)", so a comparison fails with a clear message
    // instead of crashing.
    static std::string Text(const zv::Ref<zv::Text>& t) { return t ? t->GetText() : "(none)"; }
    EndScreenFake* result = nullptr;
};

TEST_F(OnlineMatchTest, TheOpponentAndTheLevelComeFromTheirLists) {
    GameData::listNameDoll = {"Simple", "Red Man", "Spoodie"};
    GameData::listNameVehicle = {"Shop Cart", "Skate", "Truck"};
    GameData::listNameLevel = {"1. Simple Stairs", "2. Rat Hole"};
    // Counts what was drawn over 24 matches. The seeds 0 to 23 are fixed, so the same opponents
    // and levels come at each run.
    std::map<std::string, int> dolls, vehicles, levels;
    for (int seed = 0; seed < 24; ++seed) {
        zv::Random::InitState(seed);
        Game* game = MakeMatch();
        game->LoadLevelRandom();
        ASSERT_NE(game->DollFake(), nullptr);
        ASSERT_NE(game->VehicleFake(), nullptr);
        ASSERT_NE(game->Level(), nullptr);
        EXPECT_EQ(game->DollFake()->GetGameObject()->Name(), "DollFake");
        EXPECT_EQ(game->DollFake()->GetTransform()->Parent(), game->GetTransform());
        EXPECT_EQ(game->VehicleFake()->GetTransform()->Parent(), game->GetTransform());
        ++dolls[game->DollFake()->Name()];
        ++vehicles[game->VehicleFake()->GetGameObject()->Name()];
        ++levels[App::CurrentLevelName()];
        EXPECT_EQ(game->Level()->Name(), App::CurrentLevelName());
        // Twenty-five steps are half a second, longer than the 0.35 seconds a slot takes to shrink
        // and go inactive.
        Steps(25);  // the slots shrink away
        for (const auto& slot : game->Level()->PropPlaceholders) {
            if (slot) {
                EXPECT_FALSE(slot->GetGameObject()->ActiveSelf()) << "the match shows no prop slots";
            }
        }
        // The opponent and its vehicle are children of the controller and go with it, but the
        // level is not, so it is destroyed separately. Otherwise the next seed would start with
        // the old level still standing.
        zv::Object::Destroy(game->GetGameObject());
        zv::Object::Destroy(game->Level()->GetGameObject());
        Frames(1);
    }
    EXPECT_EQ(dolls.count("Spoodie"), 0u) << "never the last character";
    // The object's own name keeps the "(Clone)" of its instantiation, so the key must carry it
    // too; without it the count would be 0 whatever was drawn.
    EXPECT_EQ(vehicles.count("Truck(Clone)"), 0u) << "never the last vehicle";
    // Three characters less the last leave two, and both must have come up; one would mean that
    // the draw is stuck.
    EXPECT_EQ(dolls.size(), 2u);
    EXPECT_EQ(levels.size(), 2u) << "the last level can come";
}

TEST_F(OnlineMatchTest, ListsOfOneGiveTheirEntryAndEmptyListsTheCatalogue) {
    // Each list holds one entry, which is also its last. The rule against the last entry gives way
    // here, or there would be no opponent at all.
    GameData::listNameDoll = {"Red Man"};
    GameData::listNameVehicle = {"Skate"};
    GameData::listNameLevel = {"2. Rat Hole"};
    Game* game = MakeMatch();
    game->LoadLevelRandom();
    ASSERT_NE(game->DollFake(), nullptr);
    EXPECT_EQ(game->DollFake()->Name(), "Red Man");
    EXPECT_EQ(game->VehicleFake()->GetGameObject()->Name(), "Skate(Clone)");
    EXPECT_EQ(App::CurrentLevelName(), "2. Rat Hole");
    zv::Object::Destroy(game->GetGameObject());
    zv::Object::Destroy(game->Level()->GetGameObject());
    Frames(1);

    // Nothing found at boot (a scene started on its own): the catalogues serve.
    GameData::listNameDoll.clear();
    GameData::listNameVehicle.clear();
    GameData::listNameLevel.clear();
    game = MakeMatch();
    game->LoadLevelRandom();
    // Which opponent comes is left open: with empty lists the test asks just that the match can
    // still be set up.
    EXPECT_NE(game->DollFake(), nullptr);
    ASSERT_NE(game->Level(), nullptr);
}

TEST_F(OnlineMatchTest, TheSandboxDrawsALevelButNoOpponent) {
    // Replaces the mode set by the fixture, and does so before the match is made and the level
    // drawn.
    GameData::mode = GameMode::CheatMode;
    GameData::listNameLevel = {"2. Rat Hole"};
    Game* game = MakeMatch();
    game->LoadLevelRandom();
    EXPECT_EQ(game->DollFake(), nullptr);
    EXPECT_EQ(game->VehicleFake(), nullptr);
    EXPECT_EQ(App::CurrentLevelName(), "2. Rat Hole");
}

// The opponent goes through two places: first the pose's own, and half a second later the same
// place moved 20 units to the left.
TEST_F(OnlineMatchTest, TheOpponentTakesItsPoseThenStands20UnitsToTheLeft) {
    OneOfEach();
    Game* game = MakeMatch();
    game->LoadLevelRandom();
    Doll* opponent = game->DollFake();
    ASSERT_NE(opponent, nullptr);
    const auto& poses = game->VehicleFake()->Poses();
    ASSERT_FALSE(poses.empty());
    const float firstX = opponent->GetTransform()->Position().x;
    // The doll's root stands at the pose's x plus the doll's own PositionShift, so the sum is
    // compared and not the bare pose.
    EXPECT_NEAR(firstX, poses.front()->Position().x + opponent->PositionShift().x, 1e-3f)
        << "at first on the pose's own place";
    Steps(20);  // 0.4 s
    EXPECT_NEAR(opponent->GetTransform()->Position().x, firstX, 1e-3f);
    // Thirty steps since loading make 0.6 seconds. Together with the check at 0.4 seconds this
    // pins the move to the time between them.
    Steps(10);  // past 0.5 s
    EXPECT_NEAR(opponent->GetTransform()->Position().x, firstX - 20, 1e-3f);
}

TEST_F(OnlineMatchTest, TheOpponentStartsOneToTwoAndAHalfSecondsLater) {
    OneOfEach();
    for (const bool manual : {false, true}) {
        // The manual mode is static, so it can be set before the match exists, and it is put back
        // at the end of the test so that it does not leak into others.
        Game::SetManualMode(manual);
        Game* game = MakeMatch();
        game->LoadLevelRandom();
        // Lets the opponent finish its move to the left, which comes after half a second, before
        // the start is timed.
        Steps(30);
        Doll* opponent = game->DollFake();
        const int holders = opponent->HoldersBreakForce;
        // The delay is drawn as soon as the sequence starts, so timeDelta can be read on the next
        // line without a step in between.
        game->StartSequence(game->StartSimulateFakeDoll());
        EXPECT_GE(game->timeDelta, 1.0f);
        EXPECT_LE(game->timeDelta, 2.5f);
        // The wait is checked from both sides. A delay of 1.5 seconds is about 75 steps: after 73
        // the opponent must still be waiting, and after 77 it must be moving. The spare two steps
        // on either side take up the rounding down.
        const int wait = static_cast<int>(game->timeDelta / kStep);
        Steps(wait - 2);
        EXPECT_FALSE(opponent->IsSimulating()) << "still waiting";
        EXPECT_FALSE(game->isStartSimulateFakeDoll);
        Steps(4);
        EXPECT_TRUE(opponent->IsSimulating());
        EXPECT_TRUE(game->isStartSimulateFakeDoll);
        // The vehicle's share is added once to the value read before the start, just as the
        // player's side does it.
        EXPECT_EQ(opponent->HoldersBreakForce, holders + game->VehicleFake()->AddDollHoldersBreakForce());
        EXPECT_EQ(game->VehicleFake()->IsManualMode(), manual) << "the player's mode";
        zv::Object::Destroy(game->GetGameObject());
        zv::Object::Destroy(game->Level()->GetGameObject());
        Frames(1);
    }
    Game::SetManualMode(false);
}

// Each report is an amount to add and not a new total: 120, 35.5 and 4000 make 4155.5 for the
// player, and 77 and 0.25 make 77.25 for the opponent.
TEST_F(OnlineMatchTest, TheRunningTotalsAddWhatEachSideReports) {
    OneOfEach();
    Game* game = MakeMatch();
    game->LoadLevelRandom();
    for (float amount : {120.0f, 35.5f, 4000.0f}) game->OnChangeScoreGameDoll(amount);
    // The opponent's score event is raised directly. That it reaches the total shows that loading
    // the level has already hooked it up.
    game->DollFake()->OnActionTotalScore(77);
    game->DollFake()->OnActionTotalScore(0.25f);
    EXPECT_FLOAT_EQ(game->totalScoreDoll, 4155.5f);
    EXPECT_EQ(Text(game->_scoreP1), "4155.5");
    EXPECT_EQ(Text(game->_scoreP2), "77.25");
    EXPECT_EQ(panel->Score(), 0) << "the match's totals are not the score panel's";
    // Unhooked when the scene ends: nothing more is counted.
    game->RemoveFakeMode();
    // The opponent still exists and still reports, but its 1000 must no longer arrive, so the
    // total stays at 77.25.
    game->DollFake()->OnActionTotalScore(1000);
    EXPECT_FLOAT_EQ(game->totalScoreDollFake, 77.25f);
}

TEST_F(OnlineMatchTest, TheResultScreenMarksTheHigherTotalAndATieGoesToTheOpponent) {
    OneOfEach();
    Game* game = MakeMatch();
    game->LoadLevelRandom();
    Doll* player = MakeDoll("Simple");
    game->SetDoll(player);
    Doll* opponent = game->DollFake();
    // One row of the table: the player's two scores and the opponent's damage. The opponent's
    // vehicle row is left at zero here and is tried on its own after the loop.
    struct Case {
        const char* what;
        float playerDamage, playerVehicle, opponentDamage;
        bool playerWins;
    };
    // The player has to be strictly ahead. 300 and 25 make 325 against 200, a win, while 150 and
    // 50 make 200 against 200, which goes to the opponent, as does 0 against 0.
    const Case cases[] = {
        {"win", 300, 25, 200, true},
        {"loss", 100, 0, 250.5f, false},
        {"draw", 150, 50, 200, false},
        {"nothing scored", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        player->damageScoreFake = c.playerDamage;
        player->vehiclebreakScoreFake = c.playerVehicle;
        opponent->damageScoreFake = c.opponentDamage;
        // The screen is filled from the dolls' scores at this call, so they are set first. Calling
        // it again overwrites the labels, which lets one match serve all the cases.
        result->EndGame();
        EXPECT_EQ(result->winlabelP1->ActiveSelf(), c.playerWins) << c.what;
        EXPECT_EQ(result->winlabelP2->ActiveSelf(), !c.playerWins) << c.what;
        // The expected text goes through the same number format as the game, so 250.5 keeps its
        // fraction and 325 shows none.
        EXPECT_EQ(Text(result->totalScoreP1), zv::FormatFloatG7(c.playerDamage + c.playerVehicle)) << c.what;
        EXPECT_EQ(Text(result->damageScoreP2), zv::FormatFloatG7(c.opponentDamage)) << c.what;
    }
    EXPECT_EQ(Text(result->nameP1), "Rider");
    EXPECT_EQ(Text(result->nameP2), "Rival");
    // The vehicle row is the vehicle's own count of broken parts.
    game->VehicleFake()->scoreVehiclePartBreak = 42;
    result->EndGame();
    EXPECT_EQ(Text(result->vehicleBreakingP2), "42");
    EXPECT_EQ(Text(result->vehicleBreakingP1), "0") << "the player rides no vehicle here";
    GameData::nameDoll("");
    result->EndGame();
    EXPECT_EQ(Text(result->nameP1), "No Name");
}

// Plays a match through the real physics, with nothing set by hand once it has started. What
// happens on the way is left open; the checks hold for any course that ends.
TEST_F(OnlineMatchTest, AMatchRiddenToTheEndShowsItsResult) {
    LoadEffects();
    OneOfEach();
    Game* game = MakeMatch();
    // The player's rider first, as the run makes it, then the level with the opponent.
    Doll* player = MakeDoll("Simple", -1);
    game->LoadLevelRandom();
    zv::GameObject* cart = zv::Resources::Instantiate("VehiclesNew/Shop Cart");
    Vehicle* vehicle = cart->GetComponent<Vehicle>();
    player->SetPose(*vehicle->Poses().front());
    vehicle->SetDoll(player);
    game->SetVehicle(vehicle);
    // The player's reports are connected here, before anything moves, so that no score is lost.
    // The lambda keeps a bare pointer to the controller, which must outlive the doll's reports.
    player->OnActionTotalScore.Add([game](float score) { game->OnChangeScoreGameDoll(score); });
    // Forty steps are 0.8 seconds, so the opponent has already moved to its place on the left when
    // the player starts.
    Steps(40);
    // The push, and the opponent's start when the player's doll moves.
    player->HoldersBreakForce += vehicle->AddDollHoldersBreakForce();
    player->StartSimulate(1);
    vehicle->StartSimulate(1, false);
    // The opponent is not started here but by the player's first movement, and it then still waits
    // for its own random delay.
    player->MoveStart.Add([game] { game->StartOpponent(); });
    int steps = 0;
    // 50 steps a second for 90 seconds gives 4500 steps at most. The limit turns a match that does
    // not end into a failed check below instead of a test that hangs.
    while (!game->IsEndFakeMode() && steps < 50 * 90) {
        Steps(1);
        ++steps;
    }
    ASSERT_TRUE(game->IsEndFakeMode()) << "both riders came to rest within 90 s";
    EXPECT_TRUE(game->DollFake()->IsSimulating());
    EXPECT_TRUE(game->_endScreenFake->ActiveSelf());
    // Both running scores must be gone when the result screen shows, as it has totals of its own.
    EXPECT_FALSE(game->_scoreMainCharacter->ActiveSelf());
    EXPECT_FALSE(game->_scoreNPCCharacter->ActiveSelf());
    EXPECT_GT(game->totalScoreDoll + game->totalScoreDollFake, 0) << "somebody scored";
    // The HUD's number is a sum of single reports, while the result is read from the doll. They
    // agree only if each report arrived exactly once.
    EXPECT_FLOAT_EQ(game->totalScoreDoll, game->GetTotalScoreDoll()) << "the HUD's total is the result's";
    EXPECT_EQ(Text(result->totalScoreP1), zv::FormatFloatG7(game->GetTotalScoreDoll()));
}

}  // namespace
}  // namespace zorvane
