// The choices of the set-up: the selection window on its twenty tiles, the dial's pages of
// seven with their marks, the buy pop-up, choosing a vehicle, a character or a prop, and the
// pose buttons.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/physics/Doll.h"
#include "game/physics/Level.h"
#include "game/physics/PropPlaceholder.h"
#include "game/physics/Vehicle.h"
#include "game/ui/ItemBuyPopUp.h"
#include "game/ui/MyButton.h"
#include "game/ui/PopupPanel.h"
#include "game/ui/Prev.h"
#include "game/ui/RadialLayout.h"
#include "game/ui/ScrollElement.h"
#include "game/ui/Window.h"
#include "tests/game/run/RunScene.h"

namespace zorvane::test {
namespace {

// Drives the set-up screens through the same handlers the buttons call, then checks both the
// visible state (window, tiles, dial marks) and the static choices kept by Game and App::UserData.
// Waits stand between steps because windows and tiles change over time, so a check or tap made too
// early would meet a half-changed screen.
class ItemChooserTest : public RunScene {
  protected:
    // Each lookup is asserted before the next one uses its result. A fatal failure here makes the
    // test framework skip the test body, so the tests use game, window and arc without checking
    // them again.
    void SetUp() override {
        game = StartRun();
        ASSERT_NE(game, nullptr);
        window = game->_window.Get();
        ASSERT_NE(window, nullptr);
        arc = window->_content->GetGameObject()->GetComponent<RadialLayout>();
        ASSERT_NE(arc, nullptr);
        Wait(1.0f);
    }
    // The tiles the arc shows now, by item index.
    std::vector<int> ShownTiles() const {
        // Collects indices rather than names, so a page can be compared with a plain run of
        // numbers and a gap or a wrong order shows up at once.
        std::vector<int> shown;
        for (size_t i = 0; i < window->Elements().size(); ++i) {
            if (window->Elements()[i]->GetGameObject()->ActiveSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }
    // Empty entries are skipped and the first tile with the name wins. The result is null when no
    // tile carries the name, so callers check it where the item may lie beyond the tiles.
    ScrollElement* Tile(const std::string& name) const {
        for (const auto& tile : window->Elements()) {
            if (tile && tile->Name() == name) return tile.Get();
        }
        return nullptr;
    }
    void TurnPage() {
        arc->OnButtonClick();
        Wait(1.0f);  // the tiles pop in one after the other
    }

    // Borrowed pointers that the fixture never deletes; SetUp fills them anew for each test.
    Game* game = nullptr;
    Window* window = nullptr;
    RadialLayout* arc = nullptr;
};

TEST_F(ItemChooserTest, TheWindowListsAKindOnTwentyTilesAndHidesTheRest) {
    game->PropsButtonClick();
    Wait(1.0f);
    PropPlaceholder* slot = game->Level()->PropPlaceholders[0].Get();
    game->OnPropPlaceholderClick(slot);
    Wait(0.5f);
    ASSERT_TRUE(window->IsVisible());
    EXPECT_EQ(window->_title->GetText(), "PROPS SELECT");
    const size_t props = App::PropNames().size();
    // With twenty or more props the loop below would have no spare tile to look at and would pass
    // without checking anything.
    ASSERT_LT(props, 20u);
    EXPECT_EQ(window->ItemCount(), static_cast<int>(props));
    for (size_t i = props; i < 20; ++i) {
        EXPECT_FALSE(window->BuyStatusList[i]) << i;
        EXPECT_FALSE(window->Elements()[i]->GetGameObject()->ActiveSelf()) << i;
    }
    // The first page: seven tiles, the first seven items.
    EXPECT_EQ(ShownTiles(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(window->Elements()[0]->Name(), App::PropNames()[0]);
}

TEST_F(ItemChooserTest, PagesOfSevenWrapAndTheDialsMarksFollowThem) {
    game->PropsButtonClick();
    Wait(1.0f);
    game->OnPropPlaceholderClick(game->Level()->PropPlaceholders[0].Get());
    Wait(1.0f);
    Prev* dial = Prev::Instance();
    ASSERT_NE(dial, nullptr);
    // With 19 entries the pages start at 0, 7 and 14; the next start would be 21, past the end, so
    // the dial returns to 0.
    const int n = static_cast<int>(App::PropNames().size());  // 19 with "None"
    ASSERT_EQ(n, 19);
    TurnPage();
    EXPECT_EQ(arc->currentStartIndex, 7);
    EXPECT_EQ(dial->startElementIndex, 7);
    EXPECT_EQ(ShownTiles(), (std::vector<int>{7, 8, 9, 10, 11, 12, 13}));
    // A second tap while the tiles still pop in is ignored.
    arc->OnButtonClick();
    arc->OnButtonClick();
    // Two accepted taps would have gone from 7 to 14 and on to 0, so 14 shows that just the first
    // one counted.
    EXPECT_EQ(arc->currentStartIndex, 14);
    Wait(1.0f);
    // The last page is short: 19 - 14 leaves five tiles, and the other two places stay hidden.
    EXPECT_EQ(ShownTiles(), (std::vector<int>{14, 15, 16, 17, 18}));
    // The seventh mark of the last page stands for the twentieth entry, which holds no item.
    EXPECT_EQ(dial->Attachment("Select_7"), "G2");
    // The letter follows the place on the page, not the item index, so item 14 is again "A". The
    // digit is 1 for an owned item and 2 for one that is not.
    EXPECT_EQ(dial->Attachment("Select_1"), window->BuyStatusList[14] ? "A1" : "A2");
    TurnPage();
    EXPECT_EQ(arc->currentStartIndex, 0);
    EXPECT_EQ(ShownTiles(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(ItemChooserTest, AnItemIsBoughtInThePopUpWithEnoughCoinsOnly) {
    game->PropsButtonClick();
    Wait(1.0f);
    game->OnPropPlaceholderClick(game->Level()->PropPlaceholders[0].Get());
    Wait(1.0f);
    // The cheapest prop that is not owned, on the first page.
    ScrollElement* tile = nullptr;
    // The scan stops at the first tile not owned and stays within the first seven, which the mark
    // check at the end relies on.
    for (int i = 0; i < 7 && !tile; ++i) {
        ScrollElement* t = window->Elements()[static_cast<size_t>(i)].Get();
        if (!App::UserData().GetItemBuyStatus(t->Name())) tile = t;
    }
    ASSERT_NE(tile, nullptr);
    const std::string name = tile->Name();
    const int price = tile->Price();
    PopupPanel* popup = PopupPanel::instance();
    ASSERT_NE(popup, nullptr);

    // One coin short is the closest refusal; the refused purchase must leave the coins, the
    // ownership and the open pop-up as they were.
    App::UserData().Coins().SetAndSave(price - 1);
    ItemBuyPopUp::Open(tile);
    ASSERT_TRUE(window->PopUpPanel->ActiveSelf());
    EXPECT_EQ(popup->_goldText->GetText(), std::to_string(price));
    popup->GoldInPopUpOnClick();
    EXPECT_FALSE(App::UserData().GetItemBuyStatus(name)) << "not enough coins";
    EXPECT_EQ(App::UserData().Coins().Value(), price - 1);
    EXPECT_TRUE(window->PopUpPanel->ActiveSelf());

    // Exactly the price is enough and leaves 0 coins. The pop-up is still open from the refused
    // try, so the same button is pressed again without reopening it.
    App::UserData().Coins().SetAndSave(price);
    popup->GoldInPopUpOnClick();
    EXPECT_TRUE(App::UserData().GetItemBuyStatus(name));
    EXPECT_EQ(App::UserData().Coins().Value(), 0);
    EXPECT_FALSE(window->PopUpPanel->ActiveSelf());
    EXPECT_TRUE(window->IsVisible()) << "the window stays open; the item is not chosen";
    const int index = static_cast<int>(std::find(App::PropNames().begin(), App::PropNames().end(), name) -
                                       App::PropNames().begin());
    // BuyStatusList runs parallel to App::PropNames, so the index found by name also finds the
    // status, which must be updated without reopening the window.
    EXPECT_TRUE(window->BuyStatusList[static_cast<size_t>(index)]);
    // On the first page the item index equals the place on the page, so index 2 would give mark
    // "Select_3" with the attachment "C1".
    const char letter = static_cast<char>('A' + index);
    EXPECT_EQ(Prev::Instance()->Attachment("Select_" + std::to_string(index + 1)),
              std::string(1, letter) + "1");
}

TEST_F(ItemChooserTest, TheLimitedItemsAndTheHeroesShowTheirOwnWayToGetThem) {
    game->CharButtonClick();
    Wait(1.0f);
    ASSERT_TRUE(window->IsVisible());
    PopupPanel* popup = PopupPanel::instance();
    for (const char* name : {"HouseLander", "Grey Noir"}) {
        // Ownership is cleared first so the result does not depend on what a new save already
        // grants.
        App::UserData().SetAndSaveItemBuyStatus(name, false);
        ScrollElement* tile = Tile(name);
        if (!tile) continue;  // beyond the first twenty
        ItemBuyPopUp::Open(tile);
        // The two names take opposite branches: one shows just the limited button, the other just
        // the advert button, and neither can be bought with gold.
        const bool limited = std::string(name) == "HouseLander";
        EXPECT_EQ(popup->LimitedButton->GetGameObject()->ActiveSelf(), limited) << name;
        EXPECT_FALSE(popup->GoldButton->GetGameObject()->ActiveSelf()) << name;
        EXPECT_EQ(popup->WatchAdsButton->GetGameObject()->ActiveSelf(), !limited) << name;
        if (!limited) {
            // With the other two buttons hidden, the advert button has to sit in the middle of its
            // parent.
            EXPECT_FLOAT_EQ(popup->WatchAdsButton->GetTransform()->LocalPosition().x, 0);
        }
    }
}

TEST_F(ItemChooserTest, ChoosingAVehicleReplacesItAndNoneTakesItAwayWithManualMode) {
    game->VehicleButtonClick();
    Wait(1.0f);
    ASSERT_TRUE(window->IsVisible());
    ScrollElement* scooter = Tile("Scooter");
    ASSERT_NE(scooter, nullptr);
    window->PerformElementClick(scooter);
    ASSERT_NE(game->Vehicle(), nullptr);
    EXPECT_EQ(game->Vehicle()->GetGameObject()->Name(), "Scooter(Clone)");
    EXPECT_EQ(Game::VehicleName(), "Scooter");
    EXPECT_EQ(Game::PoseIndex(), 0) << "a new vehicle starts at its first pose";
    Wait(1.0f);
    EXPECT_FALSE(window->IsVisible());

    // Manual mode is switched on first, so that choosing "None" has something to switch off.
    game->ChangeManualMode();
    ASSERT_TRUE(Game::IsManualMode());
    game->VehicleButtonClick();
    Wait(1.0f);
    window->PerformElementClick(Tile("None"));
    Frames(2);
    EXPECT_EQ(game->Vehicle(), nullptr);
    // "None" is stored as an empty vehicle name, not as the word on the tile.
    EXPECT_EQ(Game::VehicleName(), "");
    EXPECT_FALSE(Game::IsManualMode());
    EXPECT_FALSE(game->_changeModeButton->GetGameObject()->ActiveSelf());
}

TEST_F(ItemChooserTest, ChoosingACharacterKeepsThePoseIndexAndRidesTheVehicle) {
    // Pose 1 is picked beforehand because at pose 0 an index that was kept and one that was reset
    // would look the same.
    game->NextPose();
    ASSERT_EQ(Game::PoseIndex(), 1);
    game->CharButtonClick();
    Wait(1.0f);
    window->PerformElementClick(Tile("Red Man"));
    ASSERT_NE(game->Doll(), nullptr);
    EXPECT_EQ(game->Doll()->Name(), "Red Man");
    EXPECT_EQ(Game::DollName(), "Red Man");
    EXPECT_EQ(Game::PoseIndex(), 1);
    // The run goes on the new character.
    Push();
    // The push must reach the doll that replaced the old one.
    EXPECT_TRUE(game->Doll()->IsSimulating());
}

TEST_F(ItemChooserTest, APropChosenForASlotStandsThereUnderItsName) {
    // Ownership is granted up front, so the click on the tile can choose the prop without a
    // purchase.
    App::UserData().SetAndSaveItemBuyStatus("Saw", true);
    game->PropsButtonClick();
    Wait(1.0f);
    EXPECT_EQ(game->_playButton->Text(), "DONE");
    // Slot 1 is used instead of 0, so the index must carry through: entry 1 of the prop names and
    // the object named "prop1".
    PropPlaceholder* slot = game->Level()->PropPlaceholders[1].Get();
    game->OnPropPlaceholderClick(slot);
    Wait(1.0f);
    ASSERT_TRUE(window->IsVisible());
    window->PerformElementClick(Tile("Saw"));
    ASSERT_TRUE(Game::PropNames());
    EXPECT_EQ((*Game::PropNames())[1], "Saw");
    zv::GameObject* prop = zv::GameObject::Find("prop1");
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->GetTransform()->Position(), slot->GetTransform()->Position());
    Wait(1.0f);
    game->PlayButtonClick();  // "DONE" leaves the props view
    EXPECT_FALSE(game->IsPropsMode());
    EXPECT_EQ(game->_playButton->Text(), "START");
    // The same button starts the run in the normal view, so leaving the props view must not also
    // set the doll moving.
    EXPECT_FALSE(game->Doll()->IsSimulating());
}

TEST_F(ItemChooserTest, ThePoseButtonsWrapBothWaysAndStopAtThePush) {
    const int poses = static_cast<int>(game->CurrentPoses().size());
    // With a single pose both wraps would stay at 0 and prove nothing.
    ASSERT_GT(poses, 1);
    game->PrevPose();
    // Going back from 0 lands on the last pose, and one step forward returns to 0; with four poses
    // that is 0, 3, 0.
    EXPECT_EQ(Game::PoseIndex(), poses - 1);
    game->NextPose();
    EXPECT_EQ(Game::PoseIndex(), 0);
    Push();
    game->NextPose();
    // Since there is more than one pose, an accepted press would have given 1; staying at 0 shows
    // it was ignored.
    EXPECT_EQ(Game::PoseIndex(), 0);
}

}  // namespace
}  // namespace zorvane::test
