/*
 * Drives the custom level list as a player would: levels are stored first, then the game boots to
 * the menu, the editor button is clicked, and tiles and dialogs are pressed. Store, OpenList,
 * Tiles and Answer are the steps shared by the tests. Levels must be stored before OpenList, and
 * tiles come newest first, so the level stored last is at index 0. Results are read from the
 * tiles, the dialog text, the active scene and the stored levels.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/net/Reachability.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"
#include "game/data/CustomLevelsManager.h"
#include "game/data/UserData.h"
#include "game/editor/CustomLevelScrollElement.h"
#include "game/editor/CustomLevelSelectPanel.h"
#include "game/editor/CustomLevelsScreen.h"
#include "game/services/CheckNetwork.h"
#include "game/ui/MainScreen.h"
#include "game/ui/MenuScreensManager.h"
#include "tests/game/scenes/SceneFixture.h"

namespace zorvane::test {
namespace {

using namespace zv;

class CustomLevelListTest : public SceneTest {
  protected:
    // A level stored before the game starts; each one later than the one before.
    void Store(const std::string& name, bool valid = true) {
        // The list is sorted by time, so two levels saved within the same tick would have no
        // certain order.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        CustomLevel level(name);
        // The last argument is the opposite of valid: true marks the level as not valid.
        level.FillLevelItems({{"Block", {0, 0, 0}, {}, {2, 2, 1}, 0, true, false}}, !valid);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(CustomLevelsManager::SaveLevel(level));
    }
    // Boots to the menu and opens the list from the main screen's editor button.
    CustomLevelsScreen* OpenList() {
        // EXPECT and not ASSERT, because ASSERT can only be used in functions that return void.
        EXPECT_TRUE(BootToMenu());
        // Waits until the screen reports itself hooked, since a click before that could find no
        // handler on the button.
        EXPECT_TRUE(RunUntil([] { return MainScreen::instance() && MainScreen::instance()->IsHooked(); }));
        Click(MainScreen::instance()->_editorButton->GetGameObject());
        Frames(40);
        return engine->FindObjectOfType<CustomLevelsScreen>();
    }
    // Searches the scene afresh on each call. Call it again after a deletion and do not keep old
    // pointers, as their tiles may be gone.
    std::vector<CustomLevelScrollElement*> Tiles() {
        std::vector<CustomLevelScrollElement*> tiles;
        for (auto* t : engine->FindObjectsOfType<CustomLevelScrollElement>()) tiles.push_back(t);
        return tiles;
    }
    std::vector<std::string> TileNames() {
        std::vector<std::string> names;
        for (auto* t : Tiles()) names.push_back(t->Level->Name());
        return names;
    }
    // Answers the dialog that shows now and waits until it has gone.
    void Answer(bool ok, const std::string& input = "") {
        ASSERT_TRUE(MessageBox::IsShowing());
        Frames(40);
        // An empty input leaves the field alone, so it cannot be used to enter an empty name; the
        // tests pass spaces for that.
        if (!input.empty()) MessageBox::Instance()->_inputField->SetText(input);
        if (ok)
            MessageBox::Instance()->OkClick();
        else
            MessageBox::Instance()->CancelClick();
        Frames(40);
    }
    std::string DialogText() { return MessageBox::Instance()->_text->GetText(); }
};

TEST_F(CustomLevelListTest, TheEditorButtonOpensTheListNewestFirstWithTheNewLevelButtonLast) {
    Store("Morning");
    Store("Late");
    Store("Noon");
    CustomLevelsScreen* screen = OpenList();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->GetGameObject()->ActiveSelf());
    EXPECT_EQ(TileNames(), (std::vector<std::string>{"Noon", "Late", "Morning"}));
    Transform* content = screen->_customeLevelSelectPanel->_content.Get();
    EXPECT_EQ(content->GetGameObject()->ChildObjects().back()->Name(), "NewLevelButton");
    // Every tile shows the level's picture and name.
    for (auto* tile : Tiles()) EXPECT_EQ(tile->_text->GetText(), Utf8::ToUpper(tile->Level->Name()));
    Shot("custom_level_list");
}

TEST_F(CustomLevelListTest, ATileOfAValidLevelPlaysItAndAnInvalidOneIsMarkedAndCannotBePlayed) {
    Store("Broken", false);
    Store("Good");
    OpenList();
    auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 2u);
    // Broken was stored first, so it stands second in the newest-first list.
    CustomLevelScrollElement* broken = tiles[1];
    EXPECT_TRUE(broken->_invalid->ActiveSelf());
    EXPECT_FALSE(tiles[0]->_invalid->ActiveSelf());
    EXPECT_FALSE(broken->Button()->Interactable());
    // Pressing the button directly must do nothing while it is not interactable; no loading screen
    // may appear.
    broken->Button()->Press();
    Frames(5);
    EXPECT_FALSE(Loading::IsVisible());
    tiles[0]->Button()->Press();
    ASSERT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "Game"; }, 300));
    ASSERT_TRUE(App::CustomLevel());
    EXPECT_EQ(App::CustomLevel()->Name(), "Good");
}

TEST_F(CustomLevelListTest, EditOpensTheLevelInTheEditorEvenWhenItIsNotValid) {
    Store("Broken", false);
    OpenList();
    // Unlike playing, editing stays open for an invalid level, so the player can repair it.
    Tiles()[0]->_editButton->Press();
    ASSERT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "LevelEditor"; }, 300));
    EXPECT_EQ(App::CustomLevel()->Name(), "Broken");
}

TEST_F(CustomLevelListTest, DeleteAsksFirstThenRemovesTheTileTheFileAndTheBestScore) {
    Store("Gone");
    Store("Stays");
    // The record is written before the game boots, so App has to be set up here for UserData to be
    // usable.
    App::Init();
    // A custom level's record is kept under "Custom" followed by its name, so "Gone" becomes
    // "CustomGone".
    App::UserData().SetAndSaveLevelRecord("CustomGone", 900);
    OpenList();
    CustomLevelScrollElement* gone = Tiles()[1];
    ASSERT_EQ(gone->Level->Name(), "Gone");
    gone->_deleteButton->Press();
    EXPECT_EQ(DialogText(), "Do you want to delete level Gone?");
    // Cancelling must leave both the tile and the stored level in place.
    Answer(false);
    EXPECT_EQ(Tiles().size(), 2u);
    EXPECT_TRUE(CustomLevelsManager::CheckLevelExist("Gone"));

    Tiles()[1]->_deleteButton->Press();
    Answer(true);
    EXPECT_EQ(TileNames(), (std::vector<std::string>{"Stays"}));
    EXPECT_FALSE(CustomLevelsManager::CheckLevelExist("Gone"));
    EXPECT_EQ(App::CustomLevels().size(), 1u);
    // 0 is what a level without a record reads, so a new level of the same name would not inherit
    // the 900.
    EXPECT_EQ(App::UserData().GetLevelRecord("CustomGone"), 0);
}

TEST_F(CustomLevelListTest, ANewLevelAsksForANameUntilItIsNewAndOpensTheEditorOnIt) {
    Store("Taken");
    CustomLevelsScreen* screen = OpenList();
    Button* newLevel = screen->_customeLevelSelectPanel->_newCustomlevelButton.Get();
    newLevel->Press();
    EXPECT_EQ(DialogText(), "Enter level name");
    // A name made only of spaces counts as empty.
    Answer(true, "   ");
    EXPECT_EQ(DialogText(), "Level name can't be empty");
    // Confirming an error message brings back the name prompt, so each wrong name takes two
    // answers before the next try.
    Answer(true);
    EXPECT_EQ(DialogText(), "Enter level name");
    // The dash and the exclamation mark are dropped before the check, so "Tak-en!" becomes "Taken"
    // and clashes. Comparing the raw input would miss this.
    Answer(true, "Tak-en!");  // corrects to a stored name
    EXPECT_EQ(DialogText(), "Level with name Taken already exists");
    Answer(true);
    Answer(true, "Fresh One");
    ASSERT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "LevelEditor"; }, 300));
    EXPECT_EQ(App::CustomLevel()->Name(), "Fresh One");
    EXPECT_FALSE(CustomLevelsManager::CheckLevelExist("Fresh One"));  // stored at the first save
}

TEST_F(CustomLevelListTest, WithoutAConnectionEveryActionShowsTheNoConnectionPanelAndChangesNothing) {
    Store("Offline");
    CustomLevelsScreen* screen = OpenList();
    // Set after OpenList, so the boot and the way to the list still run with a connection.
    Reachability::SetOverride(false);
    CustomLevelScrollElement* tile = Tiles()[0];
    // The buttons are collected once, which works because none of these presses may delete a tile,
    // rebuild the list or leave the scene.
    for (Button* b : {tile->Button(), tile->_editButton.Get(), tile->_deleteButton.Get(),
                      screen->_customeLevelSelectPanel->_newCustomlevelButton.Get()}) {
        CheckNetwork::instance->ActiveInternet(false);
        b->Press();
        Frames(3);
        EXPECT_TRUE(CheckNetwork::instance->PanelShown()) << b->GetGameObject()->Name();
        EXPECT_FALSE(MessageBox::IsShowing());
        EXPECT_FALSE(Loading::IsVisible());
    }
    EXPECT_TRUE(CustomLevelsManager::CheckLevelExist("Offline"));
}

}  // namespace
}  // namespace zorvane::test
