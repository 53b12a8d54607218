// What survives a crash: set-and-save values right after the call, and plain counters
// written without a flush once any later flush has happened. The writer is a child process
// that dies by SIGKILL; the test then opens the store again.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <locale>

#include "engine/storage/PrefStore.h"
#include "game/data/GameData.h"
#include "game/data/PrefScramble.h"
#include "game/data/UserData.h"
#include "game/run/Goal.h"
#include "tests/game/data/DataFixture.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

using zv::PrefStore;

// Runs `write` in a child process with its own connection to the store, then kills it.
void WriteThenDie(const std::string& storeFile, const std::function<void()>& write) {
    PrefStore::Shared().Close();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (!PrefStore::Shared().Open(storeFile)) _exit(3);
        write();
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

class DurabilityTest : public ::testing::Test {
  protected:
    test::FreshGame game;
};

TEST_F(DurabilityTest, SetAndSaveSurvivesAKillRightAfterTheCall) {
    WriteThenDie(game.storeFile, [] {
        UserData user;
        user.Coins().SetAndSave(777);
        user.GoalValue().SetAndSave(12.5f);
        user.SetAndSaveItemBuyStatus("Fated Plane", true);
        user.SetAndSaveLevelRecord("2. Rat Hole", 4200);
        UserData::AddStatistics(StatisticsName::BrokenBones, 6);
    });
    game.Reopen();
    UserData user;
    EXPECT_EQ(user.Coins().Value(), 777);
    EXPECT_FLOAT_EQ(user.GoalValue().Value(), 12.5f);
    EXPECT_TRUE(user.GetItemBuyStatus("Fated Plane"));
    EXPECT_EQ(user.GetLevelRecord("2. Rat Hole"), 4200);
    EXPECT_EQ(UserData::GetStatistics(StatisticsName::BrokenBones), 6);
}

TEST_F(DurabilityTest, GameDataWrittenWithoutFlushSurvivesTheNextFlush) {
    WriteThenDie(game.storeFile, [] {
        GameData::totalDismountCurrent(4);
        GameData::nameDoll("Zed");
        GameData::onAirTime(2.75f);
        GameData::SetRewardCount("Fit Ball");
        // Any later save of a stored preference flushes the whole store.
        UserData().Sound().SetAndSave(false);
    });
    game.Reopen();
    EXPECT_EQ(GameData::totalDismountCurrent(), 4);
    EXPECT_EQ(GameData::nameDoll(), "Zed");
    EXPECT_FLOAT_EQ(GameData::onAirTime(), 2.75f);
    EXPECT_EQ(GameData::GetRewardCount("Fit Ball"), 1);
    EXPECT_FALSE(UserData().Sound().Value());
}

TEST_F(DurabilityTest, GameDataWritesAloneAreNotFlushed) {
    GameData::totalDismountCurrent(2);
    EXPECT_GT(PrefStore::Shared().PendingChanges(), 0u);
    game.Reopen();
    EXPECT_EQ(GameData::totalDismountCurrent(), 0);
}

// A row of the store file that the store cannot take (a kind it does not know, a value of
// the wrong type) and scrambled entries that are damaged must not stop the start.
TEST_F(DurabilityTest, DamagedStoreRowsDoNotStopTheStart) {
    UserData().Coins().SetAndSave(300);
    PrefStore::Shared().SetString(PrefScramble::Encrypt("GoalIndex"), "not a scramble");
    PrefStore::Shared().SetInt(PrefScramble::Encrypt("Sound"), 1);
    PrefStore::Shared().Save();
    PrefStore::Shared().Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(game.storeFile.c_str(), &db), SQLITE_OK);
    const std::string rows = "INSERT INTO prefs(key, kind, value) VALUES ('" +
                             PrefScramble::Encrypt("SlowMo") + "', 7, 'x'), ('" +
                             PrefScramble::Encrypt("PlayedTime") + "', 2, 12)";
    ASSERT_EQ(sqlite3_exec(db, rows.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    zv::test::LogCapture log;
    game.Reopen();
    App::Init();
    UserData& user = App::UserData();
    EXPECT_EQ(user.Coins().Value(), 300);
    EXPECT_EQ(user.GoalIndex().Value(), 0);
    EXPECT_TRUE(user.Sound().Value());
    EXPECT_TRUE(user.SlowMo().Value());
    EXPECT_EQ(user.PlayedTime().Value(), 0);
    EXPECT_EQ(App::Goals().size(), 330u);
    EXPECT_GE(log.Count(zv::LogLevel::Warning), 3u);
    // Overwritten by the next save, and read back.
    user.GoalIndex().SetAndSave(7);
    game.Reopen();
    EXPECT_EQ(App::UserData().GoalIndex().Value(), 7);
}

// A numeric punctuation with a comma for the decimal point and a dot for groups.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Puts the process in a comma-decimal locale: the C++ global locale always, and the C
// locale too when a German locale can be made or found.
class CommaLocale {
  public:
    CommaLocale() {
        _previousCpp = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
        const char* previous = std::setlocale(LC_ALL, nullptr);
        _previousC = previous ? previous : "C";
        cLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
        if (!cLocale) {
            const std::string dir = "/tmp/zv-locales";
            const std::string make = "mkdir -p " + dir + " && (test -d " + dir +
                                     "/de_DE.UTF-8 || localedef -i de_DE -f UTF-8 " + dir +
                                     "/de_DE.UTF-8) >/dev/null 2>&1";
            if (std::system(make.c_str()) == 0) {
                setenv("LOCPATH", dir.c_str(), 1);
                cLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
            }
        }
    }
    ~CommaLocale() {
        std::setlocale(LC_ALL, _previousC.c_str());
        std::locale::global(_previousCpp);
    }
    bool cLocale = false;

  private:
    std::locale _previousCpp;
    std::string _previousC;
};

TEST_F(DurabilityTest, FloatsAreStoredInTheInvariantFormWhateverTheLocale) {
    {
        CommaLocale comma;
        if (comma.cLocale) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%.1f", 0.5);
            ASSERT_STREQ(buf, "0,5") << "the C locale did not change";
        }
        UserData user;
        user.GravityForce().SetAndSave(0.25f);
        user.GameSpeed().SetAndSave(1234.5f);
        EXPECT_EQ(
            PrefScramble::TryDecrypt(PrefStore::Shared().GetString(PrefScramble::Encrypt("GravityForce"))),
            "0.25");
        EXPECT_EQ(PrefScramble::TryDecrypt(PrefStore::Shared().GetString(PrefScramble::Encrypt("GameSpeed"))),
                  "1234.5");
        game.Reopen();
        EXPECT_FLOAT_EQ(UserData().GravityForce().Value(), 0.25f);
    }
    // Read back under the classic locale as well.
    game.Reopen();
    EXPECT_FLOAT_EQ(UserData().GameSpeed().Value(), 1234.5f);
}

}  // namespace
}  // namespace zorvane
