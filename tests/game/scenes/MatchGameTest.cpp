// The online match in the real game scene: from the menu's search to a random level with two
// riders (the opponent 20 units to the left on its own vehicle, named on the HUD), the push,
// the opponent's start once the player's doll moves, the running totals, the result screen
// once both have stopped, and its way back to the menu. With $ZV_SCREENSHOTS set, pictures of
// the match and of its result are written.
#include <cmath>
#include <string>

#include "engine/core/FloatText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/physics/CameraFollow.h"
#include "game/physics/Doll.h"
#include "game/physics/Level.h"
#include "game/physics/Vehicle.h"
#include "game/run/EndScreenFake.h"
#include "game/run/Game.h"
#include "game/ui/FindMatchScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/MyButton.h"
#include "tests/game/scenes/SceneFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace zorvane::test {
namespace {

using Server = zv::test::LocalHttpServer;

class MatchGameTest : public SceneTest {
  protected:
    // Pressed, held for `frames` while the power bar swings, and let go over the same place.
    void Hold(zv::GameObject* go, int frames) {
        zv::Input::QueueMousePosition(CentreOf(go));
        Frames(1);
        zv::Input::QueueMouseButton(0, true);
        Frames(frames);
        zv::Input::QueueMouseButton(0, false);
        Frames(1);
    }
    static std::string Text(const zv::Ref<zv::Text>& t) { return t ? t->GetText() : "(none)"; }
};

TEST_F(MatchGameTest, FromTheSearchToTheResultAndBackToTheMenu) {
    Server page(Server::Mode::Reply, 200, "ok");
    // One course and one opponent every time.
    Game::randomSeed = 3;
    ASSERT_TRUE(BootToMenu());
    ASSERT_TRUE(RunUntil([] { return MainScreen::instance() && MainScreen::instance()->IsHooked(); }));
    Frames(60);
    Click(MainScreen::instance()->_PvPButton->GetGameObject());
    Frames(30);
    auto* panel = MainScreen::instance()->_panelFindMatch->GetComponent<FindMatchScreen>();
    panel->probeUrl = page.Url("/");
    Click(panel->_challengeButton->GetGameObject());
    const std::string opponentName = GameData::nameDollFake;
    ASSERT_TRUE(
        RunUntil([this] { return engine->ActiveSceneName() == "Game" && !Loading::IsVisible(); }, 600));
    ASSERT_TRUE(RunUntil([] { return Game::Instanse() && Game::Instanse()->IsSetUp(); }));
    Game* game = Game::Instanse();
    EXPECT_EQ(GameData::mode, GameMode::OnlineFake);

    // Two riders on a random level, the opponent's vehicle 20 units to the left of the player's.
    ASSERT_NE(game->Level(), nullptr);
    EXPECT_EQ(game->Level()->Name(), App::CurrentLevelName());
    ASSERT_NE(game->Doll(), nullptr);
    ASSERT_NE(game->DollFake(), nullptr);
    ASSERT_NE(game->VehicleFake(), nullptr);
    EXPECT_NE(game->DollFake(), game->Doll());
    if (zorvane::Vehicle* vehicle = game->Vehicle()) {
        EXPECT_NEAR(game->VehicleFake()->GetTransform()->Position().x,
                    vehicle->GetTransform()->Position().x - 20.0f, 0.5f);
    }
    Frames(40);  // past the opponent's half second
    EXPECT_LT(game->DollFake()->GetTransform()->Position().x,
              game->Doll()->GetTransform()->Position().x - 10);
    EXPECT_EQ(Text(game->_nameP1), "P1");
    EXPECT_EQ(Text(game->_nameP2), opponentName);
    EXPECT_TRUE(game->_changeCharacterFakeButton->GetGameObject()->ActiveInHierarchy());

    // The push, and the opponent a little after the player's doll moves.
    Hold(game->_playButton->GetGameObject(), 15);
    ASSERT_TRUE(game->Doll()->IsSimulating());
    EXPECT_FALSE(game->DollFake()->IsSimulating());
    ASSERT_TRUE(RunUntil([game] { return game->isStartSimulateFakeDoll; }, 60 * 4));
    EXPECT_GE(game->timeDelta, 1.0f);
    EXPECT_LE(game->timeDelta, 2.5f);
    EXPECT_TRUE(game->DollFake()->IsSimulating());
    // Mid-run, with both riders in the picture when they come close (else following the
    // opponent, with the player's panel and the opponent's on the HUD).
    const bool close = RunUntil(
        [game] {
            const float gap = game->Doll()->TransformToFollow()->Position().x -
                              game->DollFake()->TransformToFollow()->Position().x;
            return std::fabs(gap) < 10.0f || game->IsEndFakeMode();
        },
        60 * 6);
    if (!close || game->IsEndFakeMode()) Click(game->_changeCharacterFakeButton->GetGameObject());
    if (!game->IsEndFakeMode()) Shot("match_midrun");
    Click(game->_changeCharacterButton->GetGameObject());

    // Both stop, five seconds pass: the result, filled from the totals at that moment.
    ASSERT_TRUE(RunUntil([game] { return game->IsEndFakeMode(); }, 60 * 120)) << "the match ends";
    ASSERT_TRUE(game->_endScreenFake->ActiveInHierarchy());
    EXPECT_FALSE(game->_scoreMainCharacter->ActiveInHierarchy());
    EXPECT_FALSE(game->_changeCharacterButton->GetGameObject()->ActiveInHierarchy());
    EXPECT_FALSE(game->_pauseButton->GetGameObject()->ActiveInHierarchy());
    auto* result = game->_endScreenFake->GetComponent<EndScreenFake>();
    EXPECT_EQ(Text(result->nameP1), "P1");
    EXPECT_EQ(Text(result->nameP2), opponentName);
    EXPECT_EQ(Text(result->totalScoreP1), zv::FormatFloatG7(game->totalScoreDoll))
        << "the result's total is the HUD's";
    const float p1 = std::stof(Text(result->totalScoreP1));
    const float p2 = std::stof(Text(result->totalScoreP2));
    EXPECT_EQ(result->winlabelP1->ActiveSelf(), p1 > p2);
    EXPECT_EQ(result->winlabelP2->ActiveSelf(), !(p1 > p2));
    Frames(40);
    Shot("match_result");

    Click(result->_homeButton->GetGameObject());
    ASSERT_TRUE(RunUntil([this] { return engine->ActiveSceneName() == "Menu"; }, 300));
}

}  // namespace
}  // namespace zorvane::test
