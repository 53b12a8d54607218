// What becomes of the player's coins and items when the preference store is in trouble at
// start: a full disk, a read-only store, a store damaged halfway through, a file that is not
// a store at all. Each case starts the game data as the program does (StartGameData).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefStore.h"
#include "game/data/App.h"
#include "game/data/GameDataStart.h"
#include "game/data/UserData.h"
#include "tests/game/data/DataFixture.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/StoreDamage.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

using zv::PrefStore;
using zv::test::Findings;

constexpr int kCoins = 4321;
const std::string kItem = "Fated Plane";  // not owned on a first start
constexpr int kFillers = 300;

enum class Outcome {
    LeftAsItIs,  // the game runs in memory; the store is untouched and whole afterwards
    Carried,     // damaged: kept aside, the coins and items carried into a new store
    KeptAside,   // nothing readable: kept aside, a new store starts from the defaults
};

struct Fault {
    const char* name;
    bool smallDisk;
    // Does the damage to the store in `folder`; false when it could not.
    std::function<bool(const std::string& folder, const std::string& store)> make;
    // Takes the fault away again (for the cases where the store is left as it is).
    std::function<bool(const std::string& folder)> undo;
    Outcome outcome;
};

void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.name; }

bool SpoilMiddlePage(const std::string& store) {
    long pageSize = 0;
    const std::vector<long> leaves = zv::test::StoreLeafPages(store, &pageSize);
    if (leaves.size() < 8) return false;
    zv::test::SpoilPage(store, leaves[leaves.size() / 2], pageSize);
    return true;
}

const Fault kFaults[] = {
    {"full disk", true, [](const std::string& folder, const std::string&) { return zv::test::FillDisk(folder); },
     [](const std::string& folder) {
         return std::filesystem::remove(folder + "/filler") && std::filesystem::remove(folder + "/filler2");
     },
     Outcome::LeftAsItIs},
    {"read-only store", true, [](const std::string& folder, const std::string&) { return zv::test::MakeReadOnly(folder); },
     [](const std::string& folder) { return zv::test::MakeWritable(folder); }, Outcome::LeftAsItIs},
    {"malformed halfway", false, [](const std::string&, const std::string& store) { return SpoilMiddlePage(store); },
     nullptr, Outcome::Carried},
    {"not a database", false,
     [](const std::string&, const std::string& store) {
         std::ofstream(store, std::ios::binary | std::ios::trunc) << "the player's store, overwritten by something else";
         return true;
     },
     nullptr, Outcome::KeptAside},
};

// The program's start on the data folder: the store opened, the game data built.
bool Start(const std::string& folder) {
    test::FreshGame::Reset();
    PrefStore::Shared().Close();
    zv::DataFolder::Set(folder);
    return StartGameData();
}

void Scenario(const Fault& fault, const std::string& folder, Findings& f) {
    const std::string store = folder + "/prefs.db";
    // A player with progress.
    f.Check(Start(folder), "the first start could not open the store");
    App::UserData().Coins().SetAndSave(kCoins);
    App::UserData().SetAndSaveItemBuyStatus(kItem, true);
    for (int i = 0; i < kFillers; ++i) PrefStore::Shared().SetString(zv::test::FillerKey(i), zv::test::FillerValue(i));
    f.Check(PrefStore::Shared().Save(), "the progress was not saved");
    PrefStore::Shared().Close();

    if (!fault.make(folder, store)) {
        f.Check(false, "the fault could not be made");
        return;
    }
    const std::string before = zv::test::FileBytes(store);
    zv::test::LogCapture log;
    const bool stored = Start(folder);
    const bool aside = std::filesystem::exists(store + ".damaged-1");
    switch (fault.outcome) {
        case Outcome::LeftAsItIs: {
            f.Check(!stored, "the start claimed a working store");
            f.Check(log.Contains("cannot be saved this time"), "no clear message in the log");
            f.Check(!PrefStore::Shared().Problem().empty(), "no reason given");
            // What the store holds is shown, though nothing can be written.
            f.Check(App::UserData().Coins().Value() == kCoins, "the coins read in memory are not the player's");
            App::UserData().Coins().SetAndSave(1);
            PrefStore::Shared().Close();
            f.Check(zv::test::FileBytes(store) == before, "the store file changed");
            f.Check(!aside, "the store was taken for damaged");
            f.Check(fault.undo(folder), "the fault could not be undone");
            f.Check(Start(folder), "the store does not open once the fault is gone");
            break;
        }
        case Outcome::Carried:
        case Outcome::KeptAside:
            f.Check(stored, "no new store was started");
            f.Check(log.Contains("damaged"), "the damage was not reported");
            f.Check(aside && zv::test::FileBytes(store + ".damaged-1") == before,
                    "the damaged store was not kept as it was");
            // The new store is on disk: start once more.
            PrefStore::Shared().Close();
            f.Check(Start(folder), "the new store does not open");
            break;
    }
    const bool survives = fault.outcome != Outcome::KeptAside;
    const int coins = App::UserData().Coins().Value();
    f.Check(coins == (survives ? kCoins : 100), "the coins are " + std::to_string(coins));
    f.Check(App::UserData().GetItemBuyStatus(kItem) == survives, "the item's ownership is wrong");
    PrefStore::Shared().Close();
}

class StoreFaultTest : public ::testing::TestWithParam<Fault> {
  protected:
    ~StoreFaultTest() override {
        PrefStore::Shared().Close();
        zv::DataFolder::Set(_previousFolder);
    }
    test::FreshGame game;
    const std::string _previousFolder = zv::DataFolder::Path();
};

TEST_P(StoreFaultTest, CoinsAndItemsSurviveOrTheDamagedStoreIsKept) {
    const Fault& fault = GetParam();
    const std::string folder = game.folder + "/disk";
    if (!fault.smallDisk) {
        std::filesystem::create_directories(folder);
        Findings findings;
        Scenario(fault, folder, findings);
        EXPECT_EQ(findings.text, "") << fault.name;
        return;
    }
    std::string why;
    const std::optional<std::string> findings =
        zv::test::OnSmallDisk(folder, 1u << 20, [&](Findings& f) { Scenario(fault, folder, f); }, &why);
    if (!findings) GTEST_SKIP() << "the " << fault.name << " case needs to mount a small tmpfs, which this system does not allow: " << why;
    EXPECT_EQ(*findings, "") << fault.name;
}

INSTANTIATE_TEST_SUITE_P(Faults, StoreFaultTest, ::testing::ValuesIn(kFaults), [](const ::testing::TestParamInfo<Fault>& param) {
    std::string name;
    for (const char c : std::string(param.param.name)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

}  // namespace
}  // namespace zorvane
