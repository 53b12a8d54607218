// The achievements screen: the seven rows filled from the stored counters and tier indices,
// claims paid once through the wallet, the last tier repeated, and the shipped tiers.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/data/UserData.h"
#include "game/run/ArchievementPrefab.h"
#include "game/run/ArchivementScreeen.h"
#include "game/scenes/MenuAchievements.h"
#include "game/scenes/PersistentUi.h"
#include "game/ui/DynamicText.h"
#include "game/ui/GuiShop.h"
#include "tests/game/ui/MenuFixture.h"

namespace zorvane::test {
namespace {

// The tests set the stored counters and tier indices in GameData, let the screen fill its rows
// from them, and read back the texts, marks and wallet. Open builds the screen hidden, so a test
// can change counters and tiers before ShowScreen displays them. Tiers(i) gives access to the
// screen's own list, and most rule tests put in two short tiers there so that their numbers don't
// hang on the shipped data. Claims go through a click on the row's button, then the balance, the
// counter and the tier index are compared.
class ArchivementsTest : public MenuUiTest {
  protected:
    void Open() {
        AddPersistentUi();
        screen = BuildArchivementScreen(Canvas());
        screen->GetGameObject()->SetActive(false);
        Frames(2);
    }
    void ShowScreen() {
        screen->Show(0.1f);
        Frames(12);
    }
    // Needs Open first, since the screen is null until then.
    ArchievementPrefab& Row(int i) { return *screen->listArchivement[static_cast<size_t>(i)]; }
    std::string Title(int i) { return Row(i)._archivement->GetText(); }
    std::string Progress(int i) { return Row(i)._complete->GetText(); }
    std::string Gift(int i) { return Row(i)._coin->GetText(); }
    // The mark is the opposite of the row's claim flag: it shows while the reward can't be taken.
    bool OffMark(int i) { return Row(i).claimOff->ActiveSelf(); }
    void Claim(int i) { Click(Row(i)._buttonGet->GetGameObject()); }

    ArchivementScreeen* screen = nullptr;
};

// Targets and gifts have to rise strictly from tier to tier, so moving on after a claim asks for
// more and pays more.
TEST_F(ArchivementsTest, ShippedTiersGrowSteadily) {
    for (int row = 0; row < ArchivementScreeen::kRows; ++row) {
        const auto& track = ArchivementScreeen::TrackOf(row);
        const std::vector<ArchivementTier> tiers = LoadArchivementTiers(track.tierClass, track.targetField);
        ASSERT_GE(tiers.size(), 2u) << track.tierClass;
        for (size_t i = 1; i < tiers.size(); ++i) {
            EXPECT_GT(tiers[i].target, tiers[i - 1].target) << track.tierClass << " tier " << i;
            EXPECT_GT(tiers[i].coinGift, tiers[i - 1].coinGift) << track.tierClass << " tier " << i;
        }
        // A row counts as reached when its counter equals the target, so a first target of zero
        // could be claimed by a new player. With the strict growth above, a positive first target
        // makes the rest positive too.
        EXPECT_GT(tiers.front().target, 0);
    }
}

TEST_F(ArchivementsTest, AFreshPlayerSeesTheFirstTierOfEverything) {
    Open();
    ShowScreen();
    // In row order, with the first shipped targets written out, so changing those tiers means
    // changing these texts.
    const char* titles[] = {"Complete 10 dismounts", "Scores 25000 points",   "Break bone 20 times",
                            "Dismember 5 parts",     "On air for 30 seconds", "Do 2 times",
                            "Break 10 vehicle parts"};
    for (int i = 0; i < ArchivementScreeen::kRows; ++i) {
        EXPECT_EQ(Title(i), titles[i]);
        const auto& first = screen->Tiers(i).front();
        // The doubled backslash is a single one on the screen, as in 0\10.
        EXPECT_EQ(Progress(i), "0\\" + std::to_string(first.target));
        EXPECT_EQ(Gift(i), std::to_string(first.coinGift));
        EXPECT_TRUE(OffMark(i)) << i;
        EXPECT_FALSE(Row(i).claim);
    }
}

TEST_F(ArchivementsTest, RowsFollowTheStoredCountAndTier) {
    Open();
    // Two tiers, so the shown and next tiers and the end are easy to tell apart.
    const std::vector<ArchivementTier> two = {{10, 100}, {50, 300}};
    struct Case {
        int row;
        float counter;
        int tierIndex;
        const char* title;
        const char* progress;
        bool claimable;
    };
    // Rows differ in how they show a fraction: row 4 rounds 9.5 to 10, while row 1 shows 2.5 as it
    // is. An index outside the list is brought back to its nearest end, so 7 uses the 50 tier and
    // -3 the 10 tier.
    const Case cases[] = {
        {0, 12, 0, "Complete 10 dismounts", "12\\10", true},
        {0, 9, 0, "Complete 10 dismounts", "9\\10", false},
        {0, 60, 1, "Complete 50 dismounts", "60\\50", true},
        {0, 3, 7, "Complete 50 dismounts", "3\\50", false},      // past the end: the last tier
        {0, 12, -3, "Complete 10 dismounts", "12\\10", true},    // a damaged index: the first
        {4, 9.5f, 0, "On air for 10 seconds", "10\\10", false},  // shown rounded, compared exact
        {4, 10.5f, 0, "On air for 10 seconds", "10\\10", true},
        {1, 2.5f, 0, "Scores 10 points", "2.5\\10", false},
    };
    for (const Case& c : cases) {
        screen->Tiers(c.row) = two;
        const auto& track = ArchivementScreeen::TrackOf(c.row);
        track.setCounter(c.counter);
        track.setTierIndex(c.tierIndex);
        // Fills a single row straight from the stored values, without the screen being shown.
        screen->FillRow(c.row);
        EXPECT_EQ(Title(c.row), c.title) << c.progress;
        EXPECT_EQ(Progress(c.row), c.progress);
        EXPECT_EQ(Row(c.row).claim, c.claimable) << c.progress;
        EXPECT_EQ(OffMark(c.row), !c.claimable) << c.progress;
    }
}

TEST_F(ArchivementsTest, AClaimPaysOnceAndMovesToTheNextTier) {
    App::UserData().Coins().SetAndSave(1000);
    Open();
    screen->Tiers(0) = {{10, 100}, {50, 300}};
    GameData::totalDismount(12);
    ShowScreen();
    ASSERT_TRUE(Row(0).claim);
    Claim(0);
    EXPECT_EQ(App::UserData().Coins().Value(), 1100) << "the gift is in the balance at once";
    EXPECT_EQ(Title(0), "Complete 50 dismounts");
    EXPECT_EQ(Progress(0), "0\\50");
    EXPECT_EQ(Gift(0), "300");
    EXPECT_TRUE(OffMark(0));
    // The counter starts again from zero; the 2 dismounts beyond the target of 10 aren't carried
    // over.
    EXPECT_FLOAT_EQ(GameData::totalDismount(), 0);
    EXPECT_EQ(GameData::archiveCurrentDismount(), 1);
    // Pressed again before anything else happens: nothing more.
    Claim(0);
    // Waits until the coin text has finished rising, so a second payment from the extra press
    // would show in the balance, the file or the text.
    Seconds(GuiShop::kRiseDelay + 1.5f);
    EXPECT_EQ(App::UserData().Coins().Value(), 1100);
    EXPECT_EQ(App::UserData().Coins().GetFromFile(), 1100) << "the wallet stored the rise";
    EXPECT_EQ(std::stoi(GuiShop::instance()->CoinsText()->GetComponent<zv::Text>()->GetText()), 1100);
    // Shown again, the row is filled from what was stored.
    ShowScreen();
    EXPECT_EQ(Progress(0), "0\\50");
    EXPECT_FALSE(Row(0).claim);
    // A row that cannot be claimed pays nothing.
    Claim(2);
    EXPECT_EQ(App::UserData().Coins().Value(), 1100);
}

TEST_F(ArchivementsTest, TheLastTierRepeatsAndNeverRunsPastTheEnd) {
    App::UserData().Coins().SetAndSave(0);
    Open();
    screen->Tiers(6) = {{10, 100}, {50, 300}};
    // Index 1 is the last of the two tiers, so the claim has nowhere further to go.
    GameData::archiveBreakPartVehicle(1);
    GameData::breakPartVehicle(55);
    ShowScreen();
    Claim(6);
    EXPECT_EQ(App::UserData().Coins().Value(), 300);
    EXPECT_EQ(GameData::archiveBreakPartVehicle(), 1) << "the last tier stays";
    // 55 were counted against a target of 50, and the 5 left over are dropped with the rest.
    EXPECT_FLOAT_EQ(GameData::breakPartVehicle(), 0);
    EXPECT_EQ(Title(6), "Break 50 vehicle parts");
    EXPECT_EQ(Progress(6), "0\\50");
    // Reached again, it is claimed again.
    GameData::breakPartVehicle(50);
    ShowScreen();
    Claim(6);
    // Exactly 50 is enough, and the same tier pays its 300 a second time.
    EXPECT_EQ(App::UserData().Coins().Value(), 600);
    EXPECT_EQ(GameData::archiveBreakPartVehicle(), 1);
}

TEST_F(ArchivementsTest, ARowWithoutTiersIsHiddenAndTheOthersWork) {
    Open();
    screen->Tiers(3).clear();
    // 25 is past the 20 of the first shipped bone tier, so row 2 should be claimable next to the
    // hidden row.
    GameData::breakBoneTime(25);
    ShowScreen();
    EXPECT_FALSE(Row(3).GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Row(2).claim);
}

}  // namespace
}  // namespace zorvane::test
