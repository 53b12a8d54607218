// The menu scene: its controller (the demo's time scale, a run started from the menu), the
// main screen's options panel, switches and hidden tap code, the remote sandbox switch, the
// colours screen, the statistics rows, and the level list's cards and carousel.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "engine/render/Camera.h"
#include "engine/sdk/AnalyticsService.h"
#include "engine/sdk/SdkServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/GameData.h"
#include "game/data/LevelReward.h"
#include "game/data/StoredEntry.h"
#include "game/data/UserData.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/CheckNetwork.h"
#include "game/services/ServiceObjects.h"
#include "game/ui/CheatModeScreen.h"
#include "game/ui/CustomizationScreen.h"
#include "game/ui/GuiShop.h"
#include "game/ui/LevelScrollElement.h"
#include "game/ui/LevelSelectPanel.h"
#include "game/ui/LevelsScreen.h"
#include "game/ui/ListField.h"
#include "game/ui/MainScreen.h"
#include "game/ui/MenuScreensManager.h"
#include "game/ui/StatisticsScreen.h"
#include "game/ui/SwipeMenu.h"
#include "tests/game/scenes/SceneFixture.h"

namespace zorvane::test {
namespace {

// Each test builds its state in a fixed order: player data goes into the store, OpenMenu loads the
// scene and fills `screen`, ToLevels fills `levels`, and Cards reads the list from it. The two
// pointers refer to objects of the scene loaded last, so a test that loads the menu again must
// take them anew before using them. Data that a screen reads at its start has to be written before
// OpenMenu.
class MenuSceneTest : public SceneTest {
  protected:
    // The ASSERT at the end leaves this helper and not the test that called it, so after a failure
    // here the test goes on with a null `screen`.
    void OpenMenu() {
        App::Init();
        engine->LoadSceneNow("Menu");
        Frames(70);  // the main screen's intro has ended
        screen = MainScreen::instance();
        ASSERT_NE(screen, nullptr);
    }
    // Needs the `screen` that OpenMenu sets. The click goes through the play button, so the levels
    // screen is opened by the menu's own path, and the 40 frames let the change of screens finish
    // before the instance is read.
    void ToLevels() {
        Click(screen->_playButton->GetGameObject());
        Frames(40);
        levels = LevelsScreen::instance();
        ASSERT_NE(levels, nullptr);
    }
    // Keeps the order of the panel's elements, so card i belongs to level i. An element of another
    // type becomes a null entry instead of being dropped, which keeps the indices aligned; the
    // level list test checks for such nulls.
    std::vector<LevelScrollElement*> Cards() {
        std::vector<LevelScrollElement*> out;
        for (const auto& e : levels->_levelSelectPanel->Elements())
            out.push_back(dynamic_cast<LevelScrollElement*>(e.Get()));
        return out;
    }
    MainScreen* screen = nullptr;
    LevelsScreen* levels = nullptr;
};

TEST_F(MenuSceneTest, TheDemoRunsAtTenAndALevelStartEasesItBackWhileTheMusicDrops) {
    // Into the menu through the overlay, as from the boot scene.
    zv::Engine::RegisterScene("Start", [] {});
    // A neutral scene is made active first, so that the wait below sees a real change to "Menu"
    // made by the overlay.
    engine->LoadSceneNow("Start");
    App::Init();
    Loading::Load("Menu");
    // Both conditions are needed: the scene can already be active while the overlay still covers
    // it.
    ASSERT_TRUE(
        RunUntil([this] { return engine->ActiveSceneName() == "Menu" && !Loading::IsVisible(); }, 200));
    EXPECT_FLOAT_EQ(zv::Time::TimeScale(), 10.0f);
    EXPECT_FALSE(MainMenu::FirstTime());
    // The level name is set within this call, while the change of scene follows many frames later.
    // That is why the name is checked at once and the scene is waited for.
    MainMenu::Instance()->LoadLevel("2. Rat Hole");
    EXPECT_EQ(App::CurrentLevelName(), "2. Rat Hole");
    EXPECT_EQ(App::CustomLevel(), nullptr);
    EXPECT_FLOAT_EQ(MusicManager::MusicVolume(), 0.2f);  // 0.25 at once, then the overlay's 0.2
    // After eight frames the scale must lie strictly between 10 and 1. A jump straight to 1 would
    // fail the second check, and a scale left alone would fail the first.
    Frames(8);
    EXPECT_LT(zv::Time::TimeScale(), 10.0f);
    EXPECT_GT(zv::Time::TimeScale(), 1.0f);
    ASSERT_TRUE(RunUntil([this] { return engine->ActiveSceneName() == "Game"; }, 60));
    // The ease may still be a little short of its end when the game scene becomes active, hence
    // the tolerance of 0.02.
    EXPECT_NEAR(zv::Time::TimeScale(), 1.0f, 0.02f);
}

TEST_F(MenuSceneTest, TheOptionsPanelIgnoresASecondTapWithinItsSlide) {
    OpenMenu();
    zv::GameObject* panel = screen->_optionsButtonsTransform->GetGameObject();
    EXPECT_FALSE(panel->ActiveSelf());
    Click(screen->_optionsButton->GetGameObject());
    EXPECT_TRUE(panel->ActiveSelf());
    Click(screen->_optionsButton->GetGameObject());  // 2 frames later: still sliding
    EXPECT_TRUE(panel->ActiveSelf());
    // Lets the slide end, so the third tap counts and closes the panel. Without this wait it would
    // be ignored like the second one.
    Frames(25);
    Click(screen->_optionsButton->GetGameObject());
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(MenuSceneTest, TheSwitchesAreSavedAtOnceAndTheRightTapsGiveAMillion) {
    OpenMenu();
    // A known small balance shows that the code sets the coins to a million and does not add to
    // them: adding would give 1000040.
    GuiShop::instance()->SetCoins(40);
    Frames(2);
    UserData& user = App::UserData();
    // The code is read from the screen, so the test still holds when the code changes. A '0'
    // stands for the sound switch and any other character for the slow-motion switch.
    const std::string code = screen->_cheatValue;
    for (const char tap : code) {
        zv::Button* b = tap == '0' ? screen->_soundButton.Get() : screen->_slowmoButton.Get();
        // The panel is made active before each tap, so the button is pressed on an active panel
        // whatever the taps before it did.
        screen->_optionsButtonsTransform->GetGameObject()->SetActive(true);
        // Press calls the button directly. Click would let frames pass between the taps.
        b->Press();
    }
    EXPECT_EQ(user.Coins().Value(), 1000000);
    // Value is the balance in memory and GetFromFile the one in the store; both must hold the
    // million without any frame having run since the last tap.
    EXPECT_EQ(user.Coins().GetFromFile(), 1000000);
    EXPECT_TRUE(MessageBox::IsShowing());
    // Each switch reads back as it was left, from the store.
    EXPECT_EQ(user.Sound().GetFromFile(), user.Sound().Value());
    // Where the switches end depends on how often the code taps each of them, so the checks
    // compare the store and the images with the current value and not with a fixed on or off.
    EXPECT_EQ(user.SlowMo().GetFromFile(), user.SlowMo().Value());
    EXPECT_EQ(screen->_soundOnImage->ActiveSelf(), user.Sound().Value());
    EXPECT_EQ(screen->_soundOffImage->ActiveSelf(), !user.Sound().Value());
}

TEST_F(MenuSceneTest, AWrongTapSpoilsTheCodeForTheVisit) {
    OpenMenu();
    const int before = App::UserData().Coins().Value();
    const std::string code = screen->_cheatValue;
    // This tap is wrong as long as the code begins with '0'. With a code that begins with the
    // other switch it would be a right first tap, and the test would need the sound button here.
    screen->_slowmoButton->Press();  // a wrong first tap
    // The complete code follows the wrong tap and still pays nothing. So the match does not start
    // over after a mistake, nor does it look at the latest taps alone.
    for (const char tap : code) (tap == '0' ? screen->_soundButton : screen->_slowmoButton)->Press();
    EXPECT_EQ(App::UserData().Coins().Value(), before);
}

TEST_F(MenuSceneTest, TheRemoteSandboxSwitchOffHidesItsGroup) {
    // Set before the scene loads, so that the main screen already finds the switch off when it
    // lays out its buttons.
    AnalyticsManager::SetCheatMode(0);
    OpenMenu();
    EXPECT_FALSE(screen->_cheatRect->GetGameObject()->ActiveSelf());
    // With the sandbox group gone, the editor and match groups take places of their own on the
    // same height, -30.
    EXPECT_EQ(screen->_editorRect->AnchoredPosition(), (zv::Vector2{-169, -30}));
    EXPECT_EQ(screen->_pvpRect->AnchoredPosition(), (zv::Vector2{127, -30}));
}

// A store that cannot be used (here: its path is a folder): the menu says so once a launch.
TEST_F(MenuSceneTest, TheMenuSaysOnceWhenProgressCannotBeSaved) {
    const std::string store = zv::DataFolder::Path() + "/prefs.db";
    // A folder at the store's path makes opening it as a database file fail without any need to
    // change access rights.
    std::filesystem::create_directories(store);
    EXPECT_FALSE(zv::PrefStore::Shared().Open(store));
    OpenMenu();
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_NE(MessageBox::Instance()->_text->GetText().find("cannot be saved"), std::string::npos);
    Click(MessageBox::Instance()->_okButton->GetGameObject());
    // Gives the closed dialog time to go away, so that a dialog seen after the second load would
    // be a new one.
    Frames(60);
    // A second visit to the menu within the same launch; the store still cannot be used, yet the
    // message must stay away.
    engine->LoadSceneNow("Menu");
    Frames(70);
    EXPECT_FALSE(MessageBox::IsShowing()) << "told once a launch";
    zv::PrefStore::Shared().Close();
}

TEST_F(MenuSceneTest, EveryMainScreenButtonLeadsWhereItShould) {
    // Each button on a fresh main screen: the screens of the menu open, the options slide out,
    // the backup asks, the sandbox starts a run once it is the player's (its lock offers it
    // before), the audio ad pays, the online match opens its panel, the bonus waits for its
    // time.
    enum class Leads { Screen, Options, Dialog, Run, Coins, Panel, Waits, PopUp };
    struct Case {
        const char* name;
        // A pointer to member names the button before any screen exists. It is applied to the
        // fresh `screen` in each round, because the previous round's buttons belonged to a scene
        // that has since been replaced.
        zv::Ref<zv::Button> MainScreen::*button;
        Leads leads;
        // Read for Leads::Screen alone, where it must equal the screen's type name letter for
        // letter, odd spellings included. The other cases leave it null.
        const char* screenOrLog;
    };
    const Case cases[] = {
        {"play", &MainScreen::_playButton, Leads::Screen, "LevelsScreen"},
        {"statistics", &MainScreen::_statisticsButton, Leads::Screen, "StatisticsScreen"},
        {"colours", &MainScreen::_customizationButton, Leads::Screen, "CustomizationScreen"},
        {"replays", &MainScreen::_replaysButton, Leads::Screen, "ReplaysScreen"},
        {"options", &MainScreen::_optionsButton, Leads::Options, nullptr},
        {"backup", &MainScreen::_backupButton, Leads::Dialog, nullptr},
        {"sandbox", &MainScreen::_cheatModeButton, Leads::Run, nullptr},
        {"audio ad", &MainScreen::_CoinRewardButton, Leads::Coins, nullptr},
        {"editor", &MainScreen::_editorButton, Leads::Screen, "CustomLevelsScreen"},
        {"wheel", &MainScreen::_SpinButton, Leads::Screen, "SpinScreen"},
        {"awards", &MainScreen::_ArchiveButton, Leads::Screen, "ArchivementScreeen"},
        {"online match", &MainScreen::_PvPButton, Leads::Panel, nullptr},
        {"online bonus (not ready yet)", &MainScreen::_OnlineBonusButton, Leads::Waits, nullptr},
        {"sandbox unlock", &MainScreen::_unlockCheatModeButton, Leads::PopUp, nullptr},
    };
    AddServiceObjects();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ownership is written before the menu opens, and anew for each case, so one case does not
        // inherit it from another. It is true for the sandbox run alone; the unlock case needs the
        // lock to be there.
        App::UserData().SetAndSaveItemBuyStatus("CheatMode", c.leads == Leads::Run);
        OpenMenu();
        // Work the services do in the background is finished first, and the two frames let the
        // main thread take up its results before a button is pressed.
        zv::SdkServices::Get().WaitIdle();
        Frames(2);
        // The backup button sits on the options panel, so the panel has to be opened, and its
        // slide finished, before the button is active in the hierarchy.
        if (c.button == &MainScreen::_backupButton) {
            Click(screen->_optionsButton->GetGameObject());
            Frames(25);
        }
        zv::Button* button = (screen->*c.button).Get();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->GetGameObject()->ActiveInHierarchy());
        MenuScreensManager* stack = MenuScreensManager::Instanse();
        // Taken before the click, so the ad case measures the payment against the balance at that
        // moment.
        const int coins = App::UserData().Coins().Value();
        zv::test::LogCapture log;
        Click(button->GetGameObject());
        Frames(40);
        switch (c.leads) {
            case Leads::Screen:
                // A failed ASSERT ends the whole test here, so the cases after this one are not
                // run.
                ASSERT_NE(stack->Current(), nullptr);
                EXPECT_EQ(stack->Current()->GetType().Name(), c.screenOrLog);
                break;
            case Leads::Options:
                EXPECT_TRUE(screen->_optionsButtonsTransform->GetGameObject()->ActiveSelf());
                break;
            case Leads::Dialog:
                EXPECT_TRUE(MessageBox::IsShowing());
                break;
            case Leads::Run:
                // The mode is already set while the menu is still leaving; the scene itself gets
                // up to 120 steps to change.
                EXPECT_EQ(GameData::mode, GameMode::CheatMode);
                EXPECT_TRUE(RunUntil([this] { return engine->ActiveSceneName() == "Game"; }, 120));
                break;
            case Leads::Coins:
                // The ad passes between background work and frames several times, so the two
                // alternate: 20 rounds of 5 frames, 100 frames in all.
                for (int i = 0; i < 20; ++i) {
                    zv::SdkServices::Get().WaitIdle();
                    Frames(5);
                }
                EXPECT_EQ(App::UserData().Coins().Value(), coins + 5000);
                {
                    // The event is looked up in the log file the analytics service writes, which
                    // shows that it was recorded and not just that the coins arrived.
                    std::ifstream events(zv::SdkServices::Get().Analytics().LogPath());
                    const std::string all((std::istreambuf_iterator<char>(events)), {});
                    EXPECT_NE(all.find("\"Reward_Audio_Coin\""), std::string::npos) << all;
                }
                break;
            case Leads::Panel:
                ASSERT_TRUE(screen->_panelFindMatch);
                EXPECT_TRUE(screen->_panelFindMatch->ActiveInHierarchy());
                EXPECT_TRUE(screen->_panelBg->ActiveInHierarchy());
                EXPECT_EQ(engine->ActiveSceneName(), "Menu");
                break;
            case Leads::Waits:
                EXPECT_FALSE(screen->_panelOnlineBonus->ActiveSelf());
                // The main screen is still the current one, so the tap opened neither a panel nor
                // another screen.
                EXPECT_EQ(stack->Current(), screen);
                break;
            case Leads::PopUp:
                ASSERT_NE(screen->_cheatModePopUp.Get(), nullptr);
                EXPECT_TRUE(screen->_cheatModePopUp->ActiveSelf());
                EXPECT_EQ(engine->ActiveSceneName(), "Menu");
                break;
        }
    }
}

TEST_F(MenuSceneTest, TheSandboxIsBoughtOnceForAHundredThousandCoins) {
    // One coin below the price is the closest balance that must still be refused.
    App::UserData().Coins().SetAndSave(CheatModeScreen::kPrice - 1);
    OpenMenu();
    zv::GameObject* lock = screen->_unlockCheatModeButton->GetGameObject();
    ASSERT_TRUE(lock->ActiveInHierarchy());
    Click(screen->_cheatModeButton->GetGameObject());  // the lock covers the button
    Frames(5);
    zv::GameObject* popUp = screen->_cheatModePopUp.Get();
    ASSERT_NE(popUp, nullptr);
    ASSERT_TRUE(popUp->ActiveSelf());
    EXPECT_EQ(engine->ActiveSceneName(), "Menu");
    auto* shop = popUp->GetComponent<CheatModeScreen>();
    // The button's target graphic shows whether the player can pay. The same pointer is read again
    // after the coins change, so the look has to follow the balance while the pop-up stays open.
    zv::Image* look = dynamic_cast<zv::Image*>(shop->_unlockCheatModePopUpButton->targetGraphic.Get());
    EXPECT_EQ(look->sprite, shop->_disableSprite);

    // Too few coins: nothing changes.
    Click(shop->_unlockCheatModePopUpButton->GetGameObject());
    Frames(2);
    EXPECT_TRUE(popUp->ActiveSelf());
    EXPECT_EQ(App::UserData().Coins().Value(), CheatModeScreen::kPrice - 1);
    EXPECT_FALSE(App::UserData().GetItemBuyStatus("CheatMode"));

    // The 250 coins above the price must be what is left: 100250 - 100000 = 250.
    App::UserData().Coins().SetAndSave(CheatModeScreen::kPrice + 250);
    // One frame is enough for the open pop-up to notice the new balance; it is not opened again.
    Frames(1);
    EXPECT_EQ(look->sprite, shop->_enableSprite);
    Click(shop->_unlockCheatModePopUpButton->GetGameObject());
    Frames(2);
    EXPECT_FALSE(popUp->ActiveSelf());
    EXPECT_FALSE(lock->ActiveSelf());
    EXPECT_EQ(App::UserData().Coins().Value(), 250);
    EXPECT_EQ(App::UserData().Coins().GetFromFile(), 250) << "a price is stored at once";
    EXPECT_TRUE(App::UserData().GetItemBuyStatus("CheatMode"));

    // Now the button opens the sandbox.
    Click(screen->_cheatModeButton->GetGameObject());
    EXPECT_EQ(GameData::mode, GameMode::CheatMode);
    EXPECT_TRUE(RunUntil([this] { return engine->ActiveSceneName() == "Game"; }, 120));
}

TEST_F(MenuSceneTest, TheOwnedSandboxWithoutAConnectionOnlyShowsTheNoConnectionPanel) {
    AddServiceObjects();
    // The store and the player's data must be ready before the ownership is written, and that has
    // to happen before the menu lays out the lock.
    App::Init();
    App::UserData().SetAndSaveItemBuyStatus("CheatMode", true);
    OpenMenu();
    // The connection is cut after the menu has opened, so the click is what meets the missing
    // connection.
    zv::Reachability::SetOverride(false);
    Click(screen->_cheatModeButton->GetGameObject());
    EXPECT_TRUE(CheckNetwork::instance->PanelShown());
    // A run that was started in spite of the panel would show itself only later, so time passes
    // before the mode and the scene are checked.
    Frames(40);
    EXPECT_NE(GameData::mode, GameMode::CheatMode);
    EXPECT_EQ(engine->ActiveSceneName(), "Menu");
}

TEST_F(MenuSceneTest, TheUnlockPopUpClosesWithoutBuying) {
    // Far more than the price, so the sandbox stays locked because the pop-up was closed and not
    // for want of coins.
    App::UserData().Coins().SetAndSave(500000);
    OpenMenu();
    Click(screen->_unlockCheatModeButton->GetGameObject());
    Frames(2);
    auto* shop = screen->_cheatModePopUp->GetComponent<CheatModeScreen>();
    Click(shop->_closeCheatModePopUpButton->GetGameObject());
    Frames(2);
    EXPECT_FALSE(screen->_cheatModePopUp->ActiveSelf());
    EXPECT_EQ(App::UserData().Coins().Value(), 500000);
    EXPECT_FALSE(App::UserData().GetItemBuyStatus("CheatMode"));
    EXPECT_TRUE(screen->_unlockCheatModeButton->GetGameObject()->ActiveSelf());
}

TEST_F(MenuSceneTest, AColourPickRecoloursAtOnceAndIsStoredWhenTheScreenCloses) {
    OpenMenu();
    Click(screen->_customizationButton->GetGameObject());
    Frames(40);
    auto* colours = MenuScreensManager::Instanse()->Find<CustomizationScreen>();
    ASSERT_EQ(MenuScreensManager::Instanse()->Current(), colours);
    // The field counts from 1, while the toggles and the stored colour count from 0: value 1 goes
    // with toggle 0, and a click on toggle 2 stores 2.
    EXPECT_EQ(colours->_backGroundField->Value(), 1);
    EXPECT_TRUE(colours->_backGroundFieldToggles[0]->IsOn());
    Click(colours->_backGroundFieldToggles[2]->GetGameObject());
    UserData& user = App::UserData();
    EXPECT_EQ(user.BackGroundColor().Value(), 2);
    // The store still holds the old colour while the new one is already in use; it is written when
    // the screen closes.
    EXPECT_EQ(user.BackGroundColor().GetFromFile(), 0);
    const zv::Color sky = App::BackGroundColors()[2];
    const zv::Color bg = zv::Camera::Main()->backgroundColor;
    EXPECT_NEAR(bg.r, sky.r, 1e-4f);
    EXPECT_NEAR(bg.b, sky.b, 1e-4f);
    // The decoration: the first two layers darker, from the third on the sky itself.
    const auto layers = colours->_parallax->GetGameObject()->GetComponentsInChildren<zv::Image>(true);
    // The argument `true` also collects images on inactive objects, so the count and the indices
    // below do not depend on which layers are shown.
    ASSERT_EQ(layers.size(), 3u);
    // The shades rise by an eighth of the sky: for a green of 0.8 the three layers have 0.6, 0.7
    // and 0.8.
    EXPECT_NEAR(layers[0]->color.g, sky.g * 0.75f, 1e-4f);
    EXPECT_NEAR(layers[1]->color.g, sky.g * 0.875f, 1e-4f);
    EXPECT_NEAR(layers[2]->color.g, sky.g, 1e-4f);
    // Going back is what closes the colours screen, and with it comes the write to the store.
    MenuScreensManager::Instanse()->ShowPrevious();
    EXPECT_EQ(user.BackGroundColor().GetFromFile(), 2);
}

TEST_F(MenuSceneTest, TheStatisticsListFifteenRowsWithTheirValues) {
    // Written before the menu opens, so that the value is there when the rows are filled.
    UserData::SetStatistics(StatisticsName::MaxSpeed, 87);
    OpenMenu();
    Click(screen->_statisticsButton->GetGameObject());
    Frames(40);
    auto* stats = MenuScreensManager::Instanse()->Find<StatisticsScreen>();
    // `_statItem` shares its parent with the rows, so the parent's children give the whole list.
    zv::Transform* rows = stats->_statItem->GetTransform()->Parent();
    std::vector<std::pair<std::string, std::string>> shown;
    for (zv::Transform* row : rows->Children()) {
        // Inactive children are not rows the player sees and must not count towards the fifteen.
        if (!row->GetGameObject()->ActiveSelf()) continue;
        // A row's own text is its label, and the text on its first child is the value.
        shown.emplace_back(row->GetGameObject()->GetComponent<zv::Text>()->GetText(),
                           row->GetChild(0)->GetGameObject()->GetComponent<zv::Text>()->GetText());
    }
    ASSERT_EQ(shown.size(), 15u);
    EXPECT_EQ(shown[0].first, Sl::GetValue("StartsCount"));
    // Rows keep a fixed order, and MaxSpeed is the fourteenth, index 13. Adding a statistic before
    // it moves this index and changes the count above.
    EXPECT_EQ(shown[13], (std::pair<std::string, std::string>{Sl::GetValue("MaxSpeed"), "87"}));
}

TEST_F(MenuSceneTest, TheLevelListHasACardPerLevelAndStartsOnTheFirst) {
    // No card has the index -1, so the list has to fall back to the first one.
    StoredEntry::WriteInt("focusedChild", -1);
    OpenMenu();
    ToLevels();
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), App::LevelNames().size());
    zv::Transform* content = levels->_levelSelectPanel->_content.Get();
    // The closing "ComingSoon" entry is a child of the content but not one of the cards, so the
    // child count is larger than the card count.
    EXPECT_EQ(content->GetChild(content->ChildCount() - 1)->GetGameObject()->Name(), "ComingSoon");
    auto* swipe = content->GetGameObject()->GetComponent<SwipeMenu>();
    EXPECT_EQ(swipe->FocusedChildIndex(), 0);
    for (size_t i = 0; i < cards.size(); ++i) {
        ASSERT_NE(cards[i], nullptr);
        EXPECT_EQ(cards[i]->Name(), App::LevelNames()[i]);
        const auto& info = cards[i]->Info();
        ASSERT_TRUE(info.has_value()) << cards[i]->Name();
        int stars = 0;
        // Counts the stars that are switched on. The complexity is rounded up, so 2.5 shows three
        // stars.
        for (const auto& s : cards[i]->Stars) stars += s->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(stars, static_cast<int>(std::ceil(info->levelComplex))) << cards[i]->Name();
    }
    EXPECT_EQ(cards[0]->BestScoreTXT->GetText(), "Best Score: 0");
    // Cards three or more places from the focus are invisible.
    EXPECT_EQ(content->GetChild(3)->GetGameObject()->GetComponent<zv::CanvasGroup>()->alpha, 0.0f);
    // The direct neighbour of the focused card stays more than half visible, while the fourth
    // child has faded out completely.
    EXPECT_GT(content->GetChild(1)->GetGameObject()->GetComponent<zv::CanvasGroup>()->alpha, 0.5f);
}

TEST_F(MenuSceneTest, TheCarouselSettlesOnTheNearerCardAndTheArrowsMoveIt) {
    OpenMenu();
    ToLevels();
    auto* swipe = levels->_levelSelectPanel->_content->GetGameObject()->GetComponent<SwipeMenu>();
    // The scrollbar distance between neighbouring cards: card i rests at i * step.
    const float step = swipe->Distance();
    // Dragged to just past 40 % of the way to the third card and let go.
    zv::Input::QueueMouseButton(0, true);
    Frames(1);
    // At 2.4 steps the bar is 0.4 past index 2 and 0.6 short of index 3, so index 2 is the nearer
    // one. It is set while the button is held, since the carousel pulls towards a card after the
    // release.
    swipe->ScrollbarComponent()->SetValue(step * 2.4f);
    Frames(1);
    zv::Input::QueueMouseButton(0, false);
    Frames(1);
    const float before = swipe->ScrollbarComponent()->Value();
    Frames(1);
    // Each frame closes a tenth of the gap.
    EXPECT_NEAR(swipe->ScrollbarComponent()->Value(), before + (2 * step - before) * 0.1f, 1e-4f);
    // With nine tenths of the gap left after each frame, 120 frames leave about three millionths
    // of it, well inside the tolerance below.
    Frames(120);
    EXPECT_NEAR(swipe->ScrollbarComponent()->Value(), 2 * step, 1e-3f);
    EXPECT_EQ(swipe->FocusedChildIndex(), 2);
    // The focus is stored as it settles; this is the same entry the list reads to choose its first
    // card.
    EXPECT_EQ(StoredEntry::ReadInt("focusedChild"), 2);
    Click(swipe->NextBtn->GetGameObject());
    Frames(120);
    EXPECT_EQ(swipe->FocusedChildIndex(), 3);
    EXPECT_NEAR(swipe->ScrollbarComponent()->Value(), 3 * step, 1e-3f);
}

TEST_F(MenuSceneTest, WithoutAConnectionACardOnlyShowsTheNoConnectionPanel) {
    AddServiceObjects();
    OpenMenu();
    ToLevels();
    zv::Reachability::SetOverride(false);
    zv::test::LogCapture log;
    // Calls the panel directly, so the carousel's focus and the pointer play no part in the
    // result.
    levels->_levelSelectPanel->PerformElementClick(Cards()[0]);
    EXPECT_TRUE(log.Contains("Check connect internet"));
    EXPECT_TRUE(CheckNetwork::instance->PanelShown());
    // Time for a level start to show its overlay, had one been set off.
    Frames(40);
    EXPECT_FALSE(Loading::IsVisible());
    EXPECT_EQ(engine->ActiveSceneName(), "Menu");
}

TEST_F(MenuSceneTest, ALockedLevelIsBoughtThroughTheDialog) {
    App::Init();
    const std::string name = App::LevelNames()[1];
    // The level is locked before the menu opens, because the cards take their lock from the
    // ownership data.
    App::UserData().SetAndSaveItemBuyStatus(name, false);
    // Price plus 500 leaves 500 whatever the price is: 2000 starts from 2500, and a negative price
    // of -200 starts from 300 and rises to 500.
    App::UserData().Coins().SetAndSave(App::LevelPrices()[1] + 500);
    OpenMenu();
    ToLevels();
    LevelScrollElement* card = Cards()[1];
    ASSERT_TRUE(card->IsLocked());
    levels->_levelSelectPanel->PerformElementClick(card);
    ASSERT_TRUE(MessageBox::IsShowing());
    // Lets the dialog finish opening before it is answered.
    Frames(40);
    MessageBox::Instance()->OkClick();
    EXPECT_FALSE(card->IsLocked());
    EXPECT_TRUE(App::UserData().GetItemBuyStatus(name));
    EXPECT_EQ(App::UserData().Coins().Value(), 500);
    Frames(80);  // a rise (a price below 0) lands after its delay
    EXPECT_EQ(App::UserData().Coins().GetFromFile(), 500);
    EXPECT_EQ(engine->ActiveSceneName(), "Menu");
}

TEST_F(MenuSceneTest, ARewardAtAHundredPercentIsClaimedOnceForAnAd) {
    App::Init();
    OpenMenu();
    ToLevels();
    LevelScrollElement* card = Cards()[0];
    const std::string reward = card->Info()->reward;
    // The test needs a first level whose reward is a pack of coins; a result of 0 would mean that
    // it is something else, and the payment below could not be measured.
    const int coins = LevelReward::CoinPack(reward);
    ASSERT_GT(coins, 0) << reward;
    App::UserData().SetAndSaveItemBuyStatus(reward, false);
    // The progress is stored under the reward's own name, as a percentage.
    StoredEntry::WriteInt(reward, 100);
    Frames(2);  // read in one frame, shown in the next
    EXPECT_TRUE(card->WatchAdBTN->ActiveSelf());
    const int before = App::UserData().Coins().Value();
    // The simulated ad needs a ready source.
    AddServiceObjects();
    ASSERT_TRUE(WaitForRewardedAd());
    card->WatchAdBTNOnClick();
    // The ownership of the reward is the sign that it was claimed, so the wait ends as soon as
    // that is set.
    ASSERT_TRUE(LetTheAdsPlay([&] { return App::UserData().GetItemBuyStatus(reward); }));
    EXPECT_EQ(App::UserData().Coins().Value(), before + coins);
    EXPECT_EQ(card->UnlockRewardAmountTxt->GetText(), "Done");
    EXPECT_FALSE(card->WatchAdBTN->ActiveSelf());
    // A few more frames would reveal a second payment for the same ad.
    Frames(5);
    EXPECT_EQ(App::UserData().Coins().Value(), before + coins);
}

// Two characters are cut from the name, or three once the second argument reaches 80000, and
// spaces become underscores. "1. Simple Stairs" loses "1." and keeps its leading space, hence the
// double underscore. "10. Slide Hill" loses "10." at 80000, but at 79999 it loses just "10", so
// the dot stays in the event name.
TEST(PlayLevelEvent, DropsTheLevelNumber) {
    EXPECT_EQ(LevelsScreen::PlayEventName("1. Simple Stairs", 0), "Play_level__Simple_Stairs");
    EXPECT_EQ(LevelsScreen::PlayEventName("10. Slide Hill", 80000), "Play_level__Slide_Hill");
    EXPECT_EQ(LevelsScreen::PlayEventName("10. Slide Hill", 79999), "Play_level_._Slide_Hill");
}

}  // namespace
}  // namespace zorvane::test
