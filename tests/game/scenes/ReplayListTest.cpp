// The menu's replay list: stored replays newest first with their run, a damaged one shown as
// unreadable among the others, deleting after asking, and opening one in the replay scene.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/Sl.h"
#include "game/replay/ReplayBindings.h"
#include "game/replay/ReplayManager.h"
#include "game/ui/MainScreen.h"
#include "game/ui/MenuScreensManager.h"
#include "game/ui/ReplayScene.h"
#include "game/ui/ReplayScrollElement.h"
#include "game/ui/ReplaySelectPanel.h"
#include "game/ui/ReplaysScreen.h"
#include "tests/game/scenes/SceneFixture.h"

namespace zorvane {
namespace {

// Stores small replays in the data folder, spoils some of them, then works the menu's list by
// clicks and checks tiles, dialogs and files. A replay lies in two files, .rpl for the recording
// and .add for the record, and it matters which one is spoiled: a bad record marks the tile as
// soon as the list opens, a bad recording only once the tile is chosen. The scene tests store
// their replays first and call OpenList afterwards, which also sets the screen and panel pointers
// that the helpers read. The last test needs no scene and checks only the rule for drawing a tile.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// One curve with two keys is enough for a replay that saves and opens again. Its value goes from 0
// at time 0 to 5 at time 1, which gives the length of 1 expected once it is opened.
Replay Slide() {
    Replay replay;
    ReplayCurve x("Doll/spine1", ReplayBindings::EngineType("Transform"), "localPosition.x", nullptr);
    x.Keys = {{0, 0}, {1, 5}};
    replay.Curves().push_back(x);
    return replay;
}

class ReplayListTest : public test::SceneTest {
  protected:
    // Saves a replay whose record is made now (so each one saved later is newer).
    void Store(const std::string& name, const std::string& level, const std::string& vehicle, int score) {
        // The pause keeps the times of two records made one after the other apart; the
        // newest-first order of the list depends on them.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        const DismountData data("Simple", level, 0, vehicle, std::vector<std::string>{}, score);
        const Replay replay = Slide();
        ASSERT_TRUE(ReplayManager::SaveReplay(name, &replay, &data));
    }
    void OpenList() {
        ASSERT_TRUE(BootToMenu());
        // The frames before the click let the menu come up, and those after it let the list become
        // the current screen, which is asserted below.
        Frames(40);
        Click(MainScreen::instance()->_replaysButton->GetGameObject());
        Frames(40);
        screen = MenuScreensManager::Instanse()->Find<ReplaysScreen>();
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(MenuScreensManager::Instanse()->Current(), screen);
        panel = screen->_replaySelectPanel.Get();
    }
    // Returns the names in the panel's order. An empty reference still held by the panel is listed
    // as "(gone)", so a leftover entry makes a comparison fail instead of going unnoticed.
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const auto& e : panel->Elements()) out.push_back(e ? e->ReplayName() : "(gone)");
        return out;
    }
    // Returns the first tile with this name, or null when the list has none.
    ReplayScrollElement* Tile(const std::string& name) {
        for (const auto& e : panel->Elements()) {
            if (e && e->ReplayName() == name) return e.Get();
        }
        return nullptr;
    }
    static std::string Text(const zv::Ref<zv::Text>& t) { return t->GetText(); }
    // Answers the open message box with OK or cancel. The wait before lets the box appear, and the
    // wait after lets the answer take effect before the caller checks the result.
    void Dialog(bool ok) {
        Frames(45);
        ASSERT_TRUE(MessageBox::IsShowing());
        MessageBox* box = MessageBox::Instance();
        Click((ok ? box->_okButton : box->_cancelButton)->GetGameObject());
        Frames(45);
    }

    ReplaysScreen* screen = nullptr;
    ReplaySelectPanel* panel = nullptr;
};

TEST_F(ReplayListTest, NewestFirstWithTheirRunAndADamagedOneAmongThem) {
    Store("Oldest", "1. Simple Stairs", "", 10);
    Store("Middle", "1. Simple Stairs", "Shop Cart", 20);
    Store("Newest", "CustomHill", "", 30);
    Store("Damaged", "1. Simple Stairs", "", 40);
    // Only the record is overwritten; the recording beside it stays as it was saved.
    WriteBytes(zv::DataFolder::File("Damaged.add"), "not a record at all");
    OpenList();
    // Damaged was stored last and would lead by time, but it stands behind the readable ones.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Newest", "Middle", "Oldest", "Damaged"}));
    Shot("replay-list");
    const std::string level = Sl::GetValue("Level") + ": ";
    // The custom level's name is expected as it is, while the level name in the next check goes
    // through Sl. With an empty vehicle name there is no vehicle line.
    EXPECT_EQ(Text(Tile("Newest")->_descText), level + "CustomHill\n" + Sl::GetValue("Score") + ": 30");
    EXPECT_EQ(Text(Tile("Middle")->_descText), level + Sl::GetValue("1. Simple Stairs") + "\n" +
                                                   Sl::GetValue("Vehicle") + ": " + Sl::GetValue("Shop Cart") +
                                                   "\n" + Sl::GetValue("Score") + ": 20");
    EXPECT_EQ(Text(Tile("Oldest")->_nameText), "Oldest");
    ReplayScrollElement* damaged = Tile("Damaged");
    EXPECT_TRUE(damaged->IsUnreadable());
    EXPECT_EQ(Text(damaged->_descText), "This replay cannot be read");
    EXPECT_FALSE(damaged->Button()->Interactable());
    Click(damaged->GetGameObject());
    Frames(30);
    EXPECT_EQ(engine->ActiveSceneName(), "Menu") << "an unreadable replay does not open";
}

TEST_F(ReplayListTest, DeletingAsksFirst) {
    Store("Keep", "1. Simple Stairs", "", 1);
    Store("Drop", "1. Simple Stairs", "", 2);
    OpenList();
    Click(Tile("Drop")->_removeButton->GetGameObject());
    Frames(45);
    EXPECT_EQ(MessageBox::Instance()->_text->GetText(), "Do you want to delete replay Drop?");
    Dialog(false);
    // Cancel leaves both tiles in place, with Drop first because it was stored later.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Drop", "Keep"}));
    EXPECT_TRUE(ReplayManager::CheckReplayExist("Drop"));

    Click(Tile("Drop")->_removeButton->GetGameObject());
    Dialog(true);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Keep"}));
    // Deleting has to reach all the places a replay is kept: both files, the entry in App's data,
    // the panel's list and the tile under the content object.
    EXPECT_FALSE(std::filesystem::exists(zv::DataFolder::File("Drop.rpl")));
    EXPECT_FALSE(std::filesystem::exists(zv::DataFolder::File("Drop.add")));
    EXPECT_FALSE(App::ReplaysData().Contains("Drop"));
    EXPECT_TRUE(App::ReplaysData().Contains("Keep"));
    EXPECT_EQ(panel->_content->ChildCount(), 1);
}

TEST_F(ReplayListTest, ChoosingOneOpensItAndExitComesBack) {
    Store("Ride", "1. Simple Stairs", "Shop Cart", 7);
    OpenList();
    Click(Tile("Ride")->GetGameObject());
    ASSERT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "Replay" && ReplayScene::Instanse(); }, 300));
    EXPECT_TRUE(App::ReplayFromMenu());
    ASSERT_TRUE(App::ReplayData());
    EXPECT_EQ(App::ReplayData()->Score(), 7);
    Frames(90);
    ReplayScene* scene = ReplayScene::Instanse();
    ASSERT_NE(scene->Doll(), nullptr) << "the stored replay was rebuilt";
    EXPECT_FLOAT_EQ(scene->_replayManager->ReplayLength(), 1.0f);
    Click(scene->_exitButton->GetGameObject());
    EXPECT_TRUE(RunUntil([&] { return engine->ActiveSceneName() == "Menu"; }, 300));
}

TEST_F(ReplayListTest, AReplayWhoseRecordingIsDamagedSaysSoWhenChosen) {
    Store("Broken", "1. Simple Stairs", "", 5);
    // The record stays readable here, so the tile looks normal until a click makes the game read
    // the recording.
    WriteBytes(zv::DataFolder::File("Broken.rpl"), std::string(200, '\x7f'));
    OpenList();
    ReplayScrollElement* tile = Tile("Broken");
    ASSERT_NE(tile, nullptr);
    EXPECT_FALSE(tile->IsUnreadable()) << "its record reads";
    Click(tile->GetGameObject());
    Frames(45);
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(MessageBox::Instance()->_text->GetText(), "Replay Broken cannot be read");
    // The failed attempt marks the tile as unreadable, and the from-menu flag stays false because
    // no replay was opened.
    EXPECT_TRUE(tile->IsUnreadable());
    EXPECT_FALSE(App::ReplayFromMenu());
    Dialog(true);
    EXPECT_EQ(engine->ActiveSceneName(), "Menu");
}

// A tile 100 wide reaches 50 to each side of its middle, so at -59 it is already 9 past the edge
// and still counts as drawn, while at -61 it does not. Both sides of each limit are tried with the
// tile shown and hidden before, and the earlier state does not change the answer.
TEST(ReplayScrollElement, ATileOffTheScreensSidesIsNotDrawn) {
    struct Case {
        float x;
        bool shown;
        bool after;
    };
    // A tile 100 wide on a screen 1000 wide: drawn while its middle is within 60 of the edges.
    const Case cases[] = {{500, true, true},  {-59, true, true},   {-61, true, false}, {-61, false, false},
                          {-59, false, true}, {1059, true, true},  {1061, true, false}, {1059, false, true},
                          {1061, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(ReplayScrollElement::IsOnScreen(c.x, 100, 1000, c.shown), c.after) << c.x << " " << c.shown;
    }
}

}  // namespace
}  // namespace zorvane
