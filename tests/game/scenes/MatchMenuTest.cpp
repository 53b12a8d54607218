// The menu's way to the online match and to the achievements: the main screen's buttons open
// the search panel and the achievements screen; the search checks the connection within the
// web probe's time-out, names the opponent and starts the match; offline it shows the
// no-connection panel instead of searching. With $ZV_SCREENSHOTS set, pictures are written.
#include <chrono>
#include <set>

#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/data/NameWords.h"
#include "game/data/UserData.h"
#include "game/run/ArchievementPrefab.h"
#include "game/run/ArchivementScreeen.h"
#include "game/services/CheckNetwork.h"
#include "game/services/HarloweWebRequests.h"
#include "game/ui/FindMatchScreen.h"
#include "game/ui/MainScreen.h"
#include "game/ui/MenuScreensManager.h"
#include "tests/game/scenes/SceneFixture.h"
#include "tests/support/LocalHttpServer.h"

namespace zorvane::test {
namespace {

using Server = zv::test::LocalHttpServer;

class MatchMenuTest : public SceneTest {
  protected:
    ~MatchMenuTest() override { HarloweWebRequests::SetTimeoutSeconds(5.0f); }
    // The menu with its buttons answering.
    void Menu() {
        ASSERT_TRUE(BootToMenu());
        ASSERT_TRUE(RunUntil([] { return MainScreen::instance() && MainScreen::instance()->IsHooked(); }));
        Frames(60);
    }
    FindMatchScreen* OpenSearch(const std::string& probe) {
        Click(MainScreen::instance()->_PvPButton->GetGameObject());
        Frames(30);
        FindMatchScreen* panel = MainScreen::instance()->_panelFindMatch->GetComponent<FindMatchScreen>();
        panel->probeUrl = probe;
        return panel;
    }
    static bool Shown(const zv::Ref<zv::GameObject>& go) { return go && go->ActiveInHierarchy(); }
    static bool NoConnectionShown() {
        CheckNetwork* check = CheckNetwork::instance.Get();
        return check && check->PanelShown();
    }
};

TEST_F(MatchMenuTest, TheSearchNamesTheOpponentAndStartsTheMatch) {
    Server page(Server::Mode::Reply, 200, "<html>hello</html>");
    Menu();
    FindMatchScreen* panel = OpenSearch(page.Url("/"));
    ASSERT_TRUE(panel->GetGameObject()->ActiveInHierarchy());
    EXPECT_TRUE(Shown(MainScreen::instance()->_panelBg));
    EXPECT_EQ(panel->ShownName(), "P1") << "the first name of a new player";
    panel->_nameField->SetText("Rider");
    Click(panel->_challengeButton->GetGameObject());
    EXPECT_TRUE(panel->isMatch);
    EXPECT_TRUE(Shown(panel->_spineLoading));
    EXPECT_FALSE(NoConnectionShown());
    EXPECT_EQ(GameData::mode, GameMode::OnlineFake);
    EXPECT_EQ(GameData::nameDoll(), "Rider");
    EXPECT_NE(GameData::nameDollFake, "DollFake");
    EXPECT_FALSE(GameData::nameDollFake.empty());
    Frames(30);
    Shot("match_search");
    // A second press while the match is being prepared changes nothing.
    const std::string opponent = GameData::nameDollFake;
    const int requests = page.Requests();
    Click(panel->_challengeButton->GetGameObject());
    EXPECT_EQ(GameData::nameDollFake, opponent);
    EXPECT_EQ(page.Requests(), requests) << "no second probe";
    // Three to five seconds of searching, then the game scene.
    ASSERT_TRUE(RunUntil([this] { return engine->ActiveSceneName() == "Game"; }, 60 * 6));
    EXPECT_EQ(GameData::mode, GameMode::OnlineFake);
}

TEST_F(MatchMenuTest, OfflineTheNoConnectionPanelShowsAndNothingSearches) {
    struct Case {
        const char* what;
        bool reachable;
        std::string probe;
    };
    const Case cases[] = {
        {"no network", false, "http://127.0.0.1:1/"},
        {"the page does not answer", true, "http://127.0.0.1:" + std::to_string(Server::ClosedPort()) + "/"},
        {"the page fails", true, ""},
    };
    Server broken(Server::Mode::Reply, 503, "down");
    Menu();
    for (const Case& c : cases) {
        zv::Reachability::SetOverride(c.reachable);
        FindMatchScreen* panel = OpenSearch(c.probe.empty() ? broken.Url("/") : c.probe);
        Click(panel->_challengeButton->GetGameObject());
        EXPECT_FALSE(panel->isMatch) << c.what;
        EXPECT_FALSE(Shown(panel->_spineLoading)) << c.what;
        EXPECT_TRUE(Shown(panel->_cautionLabel)) << c.what;
        EXPECT_TRUE(NoConnectionShown()) << c.what;
        EXPECT_EQ(GameData::mode, GameMode::Normal) << c.what;
        EXPECT_EQ(GameData::nameDollFake, "DollFake") << c.what;
        if (c.reachable) Shot("match_offline");
        // The panel's OK closes it; the exit button closes the search.
        CheckNetwork::instance->ActiveInternet(false);
        Click(panel->_exitButton->GetGameObject());
        Frames(10);
        EXPECT_FALSE(panel->GetGameObject()->ActiveSelf()) << c.what;
        EXPECT_FALSE(Shown(panel->_cautionLabel));
        EXPECT_FALSE(Shown(MainScreen::instance()->_panelBg)) << "the panel background goes with it";
    }
    // Back online, a press on the same panel starts the match.
    zv::Reachability::SetOverride(true);
    Server page(Server::Mode::Reply, 200, "ok");
    FindMatchScreen* panel = OpenSearch(page.Url("/"));
    Click(panel->_challengeButton->GetGameObject());
    EXPECT_TRUE(panel->isMatch);
    EXPECT_FALSE(Shown(panel->_cautionLabel));
}

TEST_F(MatchMenuTest, AHangingPageIsGivenUpAfterTheProbesTimeOut) {
    Server stall(Server::Mode::Stall);
    HarloweWebRequests::SetTimeoutSeconds(0.5f);
    Menu();
    FindMatchScreen* panel = OpenSearch(stall.Url("/"));
    const auto before = std::chrono::steady_clock::now();
    Click(panel->_challengeButton->GetGameObject());
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    EXPECT_LT(waited, 3.0);
    EXPECT_TRUE(NoConnectionShown());
    EXPECT_FALSE(panel->isMatch);
}

TEST_F(MatchMenuTest, TheOpponentsNameIsAGivenNameAndSurnameKind) {
    // The search asks for kinds 1 to 3 only: women's and men's names of the first lists, never
    // the second list of men's names (kind 4), invented names or the fixed texts.
    const NameWords& words = NameWords::ForLanguage("en");
    std::set<std::string> allowed;
    for (NameWords::List list :
         {NameWords::FemaleFirst, NameWords::FemaleSecond, NameWords::MaleFirst, NameWords::Surnames})
        allowed.insert(words[list].begin(), words[list].end());
    Server page(Server::Mode::Reply, 200, "ok");
    Menu();
    zv::Random::InitState(9);
    for (int i = 0; i < 40; ++i) {
        FindMatchScreen* panel = OpenSearch(page.Url("/"));
        Click(panel->_challengeButton->GetGameObject());
        ASSERT_TRUE(panel->isMatch);
        const std::string name = GameData::nameDollFake;
        const size_t space = name.find(' ');
        if (space == std::string::npos) {
            EXPECT_TRUE(allowed.count(name)) << name;
        } else {
            EXPECT_TRUE(allowed.count(name.substr(0, space)) && allowed.count(name.substr(space + 1)))
                << name;
        }
        Click(panel->_exitButton->GetGameObject());
        Frames(5);
    }
}

TEST_F(MatchMenuTest, TheAwardsButtonOpensTheAchievementsAndAClaimPays) {
    GameData::totalDismount(12);
    Menu();
    const int before = App::UserData().Coins().Value();
    Click(MainScreen::instance()->_ArchiveButton->GetGameObject());
    Frames(60);
    auto* screen = MenuScreensManager::Instanse()->Find<ArchivementScreeen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(MenuScreensManager::Instanse()->Current(), screen);
    int rows = 0;
    for (const auto& row : screen->listArchivement) rows += row && row->GetGameObject()->ActiveInHierarchy();
    EXPECT_EQ(rows, 7);
    Shot("achievements");
    ArchievementPrefab& first = *screen->listArchivement[0];
    ASSERT_TRUE(first.claim);
    const int gift = first.coin;
    Click(first._buttonGet->GetGameObject());
    EXPECT_EQ(App::UserData().Coins().Value(), before + gift);
    Frames(150);
    Shot("achievements_claimed");
    // The screen's own close button goes back to the main screen.
    Click(screen->_backButton->GetGameObject());
    Frames(60);
    EXPECT_EQ(MenuScreensManager::Instanse()->Current(), MainScreen::instance());
    EXPECT_TRUE(MainScreen::instance()->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Shown(MainScreen::instance()->_panelBg));
}

}  // namespace
}  // namespace zorvane::test
