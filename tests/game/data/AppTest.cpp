/*
 * Checks the game's static catalogues, ownership flags, replay index and selections on fresh
 * storage. App::Init reads shop prices from templates, sorts the items by price and marks the free
 * ones as owned; the tests then read names, prices and flags through App and UserData. Reopen
 * followed by Init plays a second launch on what was saved before. Two small types stand in for
 * records with a time, so the sort orders can be checked without files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/storage/PrefStore.h"
#include "game/data/App.h"
#include "game/data/Goal.h"
#include "game/data/UserData.h"
#include "tests/game/data/DataFixture.h"
#include "tests/support/TestEngine.h"

namespace zorvane {

namespace {

// Records with a time, as the replay index and the custom-level list hold them.
struct Record {
    long long Time;
};
// Gives its time through a method where Record has a field: the two orders read it in these two
// ways.
class Level {
  public:
    explicit Level(long long t) : _time(t) {}
    long long Time() const { return _time; }

  private:
    long long _time;
};

// Without HouseLander, which a first launch leaves unowned while these five are owned.
const std::set<std::string> kHeroes = {"Supre Men", "Grey Noir", "Steel Men", "Mecha Knight", "Spoodie"};

class AppTest : public ::testing::Test {
  protected:
    test::FreshGame game;
};

TEST_F(AppTest, FirstLaunchOwnership) {
    App::Init();
    UserData& u = App::UserData();
    ASSERT_FALSE(App::LevelNames().empty());
    for (const std::string& level : App::LevelNames()) EXPECT_TRUE(u.GetItemBuyStatus(level)) << level;
    for (const std::string& doll : App::DollNames()) {
        EXPECT_EQ(u.GetItemBuyStatus(doll), doll != "HouseLander") << doll;
    }
    for (const std::string& vehicle : App::VehicleNames()) {
        EXPECT_EQ(u.GetItemBuyStatus(vehicle), vehicle != "Fated Plane") << vehicle;
    }
    for (const std::string& prop : App::PropNames())
        EXPECT_EQ(u.GetItemBuyStatus(prop), prop == "None") << prop;
    for (const std::string& hero : kHeroes) EXPECT_TRUE(u.GetItemBuyStatus(hero)) << hero;
    // Written through one flush at the end of the start-up.
    EXPECT_EQ(zv::PrefStore::Shared().PendingChanges(), 0u);
    // The counts take in items that are both unowned and affordable; the levels are all owned at
    // first launch, so their count is 0 at whatever balance.
    EXPECT_EQ(App::GetAvailableLevelsCount(), 0);
    EXPECT_EQ(App::GetAvailableDollsCount(), 0);
    EXPECT_EQ(App::GetAvailableVehiclesCount(), 0);
    EXPECT_EQ(App::GetAvailablePropsCount(), 0) << "100 coins buy no prop";
    u.Coins().Set(1600);
    EXPECT_EQ(App::GetAvailablePropsCount(), 5);
}

TEST_F(AppTest, CatalogueOrder) {
    App::Init();
    for (const auto* prices :
         {&App::LevelPrices(), &App::DollPrices(), &App::VehiclePrices(), &App::PropPrices()}) {
        EXPECT_TRUE(std::is_sorted(prices->begin(), prices->end()));
        // On a sorted list equal prices lie side by side, so looking at neighbours finds every
        // duplicate.
        EXPECT_EQ(std::adjacent_find(prices->begin(), prices->end()), prices->end()) << "no two equal prices";
    }
    const auto& levels = App::LevelNames();
    ASSERT_EQ(levels.size(), 15u);
    for (size_t i = 0; i < levels.size(); ++i) {
        // The number before the dot has to match the place in price order: the first name starts
        // with "1", the second with "2".
        EXPECT_EQ(levels[i].substr(0, levels[i].find('.')), std::to_string(i + 1)) << levels[i];
    }
    const auto& dolls = App::DollNames();
    ASSERT_EQ(dolls.size(), 17u);
    EXPECT_EQ(dolls.front(), "Simple");
    EXPECT_EQ(dolls.back(), "HouseLander");
    // The trial offers pass over the last six characters: the heroes and the limited one.
    EXPECT_EQ(std::set<std::string>(dolls.end() - 6, dolls.end() - 1), kHeroes);
    const auto& vehicles = App::VehicleNames();
    ASSERT_EQ(vehicles.size(), 18u);
    EXPECT_EQ(vehicles.front(), "None");
    EXPECT_EQ(vehicles.back(), "Fated Plane");
    const auto& props = App::PropNames();
    ASSERT_EQ(props.size(), 19u);
    EXPECT_EQ(props.front(), "None");
    EXPECT_EQ(App::Goals().size(), 330u);
}

TEST_F(AppTest, CataloguesSortByPriceAndMarkFreeItemsOwned) {
    game.WriteTemplate("PropsNew1/Crate", R"({"components":[{"type":"BaseShopElement","_price":50}]})");
    game.WriteTemplate("PropsNew1/Anvil", R"({"components":[{"type":"BaseShopElement","_price":0}]})");
    game.WriteTemplate("PropsNew1/Bell", R"({"components":[{"type":"BaseShopElement","_price":200}]})");
    game.WriteTemplate("PropsNew1/Drum", R"({"components":[{"type":"BaseShopElement","_price":1}]})");
    game.WriteTemplate("PropsNew1/Plain", R"({"components":[{"type":"BaseShopElement"}]})");
    // A price that is not a number is logged and counts as missing: like Plain, Odd ends up at
    // 1000.
    game.WriteTemplate("PropsNew1/Odd", R"({"components":[{"type":"BaseShopElement","_price":"cheap"}]})");
    game.WriteTemplate("PropsNew1/NoShop", R"({"components":[]})");
    // Cut off JSON: this one and NoShop, which lacks the shop component, are logged and left out
    // of the list.
    game.WriteTemplate("PropsNew1/Broken", R"({"components":[{"type":"BaseShopElement")");
    zv::test::LogCapture log;
    App::Init();
    // Sorted by price, not by name: Anvil 0, Drum 1, Crate 50, Bell 200. Odd and Plain tie at 1000
    // and stand in name order.
    EXPECT_EQ(App::PropNames(), (std::vector<std::string>{"Anvil", "Drum", "Crate", "Bell", "Odd", "Plain"}));
    EXPECT_EQ(App::PropPrices(), (std::vector<int>{0, 1, 50, 200, 1000, 1000}));
    EXPECT_TRUE(log.Contains("NoShop"));
    EXPECT_TRUE(log.Contains("PropsNew1/Broken"));
    EXPECT_TRUE(log.Contains("Odd"));
    // With templates for props only, the level list is empty and Init still succeeds.
    EXPECT_TRUE(App::LevelNames().empty());
    UserData& u = App::UserData();
    EXPECT_TRUE(u.GetItemBuyStatus("Anvil"));
    EXPECT_FALSE(u.GetItemBuyStatus("Drum"));

    // The free item's flag is written again at every start, even after it was taken away.
    u.SetAndSaveItemBuyStatus("Anvil", false);
    u.SetAndSaveItemBuyStatus("Crate", true);
    // Reopen and Init act as the next launch: the flags are read back from the store.
    game.Reopen();
    App::Init();
    EXPECT_TRUE(App::UserData().GetItemBuyStatus("Anvil"));

    // 500 coins: an unowned item at 500 counts, at 501 it does not, an owned one never does.
    game.WriteTemplate("PropsNew1/Bell", R"({"components":[{"type":"BaseShopElement","_price":500}]})");
    game.WriteTemplate("PropsNew1/Gong", R"({"components":[{"type":"BaseShopElement","_price":501}]})");
    game.Reopen();
    App::Init();
    App::UserData().Coins().Set(500);
    // Drum 1 and Bell 500 count; Crate (owned), Gong 501, Odd and Plain 1000 do not.
    EXPECT_EQ(App::GetAvailablePropsCount(), 2);
}

TEST_F(AppTest, ColourTables) {
    const auto& bg = App::BackGroundColors();
    const auto& ground = App::GroundColors();
    EXPECT_FLOAT_EQ(bg[0].r, 200 / 255.0f);
    EXPECT_FLOAT_EQ(bg[2].r, 150 / 255.0f);
    EXPECT_FLOAT_EQ(bg[2].b, 200 / 255.0f);
    EXPECT_FLOAT_EQ(ground[6].b, 50 / 255.0f);
    EXPECT_FLOAT_EQ(ground[8].g, 100 / 255.0f);
    for (const auto& c : bg) EXPECT_EQ(c.a, 1.0f);
}

TEST_F(AppTest, ReplayIndexRefusesAKnownName) {
    App::AddReplayData("first", nullptr);
    App::AddReplayData("second", nullptr, true);
    // The name alone decides, as the data is null both times; the index keeps its two entries in
    // the order they were added.
    EXPECT_THROW(App::AddReplayData("first", nullptr), std::invalid_argument);
    ASSERT_EQ(App::ReplaysData().Size(), 2u);
    EXPECT_EQ(App::ReplaysData().Entries()[1].first, "second");
}

TEST(TimeOrder, ReplaysOldestFirstAndLevelsNewestFirst) {
    InsertionOrderedMap<std::shared_ptr<Record>> index;
    index.TryAdd("b", std::make_shared<Record>(Record{30}));
    index.TryAdd("a", std::make_shared<Record>(Record{10}));
    index.TryAdd("gone", nullptr);
    index.TryAdd("c", std::make_shared<Record>(Record{20}));
    index.TryAdd("d", std::make_shared<Record>(Record{20}));
    TimeOrder::OldestFirst(index);
    std::vector<std::string> order;
    for (const auto& [name, record] : index) order.push_back(name);
    // The null entry sorts as the oldest. c and d share time 20 and keep the order they were added
    // in, so the sort has to be stable.
    EXPECT_EQ(order, (std::vector<std::string>{"gone", "a", "c", "d", "b"}));

    std::vector<std::shared_ptr<Level>> levels = {std::make_shared<Level>(5), nullptr,
                                                  std::make_shared<Level>(9), std::make_shared<Level>(7)};
    TimeOrder::NewestFirst(levels);
    EXPECT_EQ(levels[0]->Time(), 9);
    EXPECT_EQ(levels[2]->Time(), 5);
    // In the opposite order the null again counts as the oldest, so it lands at the end, behind 9,
    // 7 and 5.
    EXPECT_EQ(levels[3], nullptr);
}

TEST_F(AppTest, SelectionsKeepTheirLastValue) {
    EXPECT_TRUE(App::CurrentLevelName().empty());
    EXPECT_FALSE(App::CustomLevel());
    App::SetCurrentLevelName("2. Rat Hole");
    App::SetReplayFromMenu(true);
    EXPECT_EQ(App::CurrentLevelName(), "2. Rat Hole");
    EXPECT_TRUE(App::ReplayFromMenu());
}

// A component with nothing in it, needed since IsNullOrDisabled is asked about a component, not an
// object.
class Marker : public zv::Component {
    ZV_COMPONENT(Marker, zv::Component)
};
ZV_REGISTER(Marker) {}

// Scene objects need the engine, which AppTest does without; the fresh storage is the same.
class AppSceneTest : public zv::test::EngineTest {
  protected:
    test::FreshGame game;
};

TEST_F(AppSceneTest, IsNullOrDisabledLooksAtTheObjectsOwnFlag) {
    auto* parent = zv::GameObject::Create("Parent");
    auto* child = zv::GameObject::Create("Child", parent->GetTransform());
    auto* c = child->AddComponent<Marker>();
    EXPECT_TRUE(App::IsNullOrDisabled(nullptr));
    EXPECT_FALSE(App::IsNullOrDisabled(c));
    parent->SetActive(false);
    EXPECT_FALSE(App::IsNullOrDisabled(c)) << "an inactive parent does not count";
    child->SetActive(false);
    EXPECT_TRUE(App::IsNullOrDisabled(c));
}

}  // namespace
}  // namespace zorvane
