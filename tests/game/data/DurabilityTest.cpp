// What survives a crash: set-and-save values right after the call, and plain counters
// written without a flush once any later flush has happened. The writer is a child process
// that dies by SIGKILL; the test then opens the store again.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <locale>
#include <random>
#include <thread>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefStore.h"
#include "game/data/BackupManager.h"
#include "game/data/CustomLevelsManager.h"
#include "game/data/GameData.h"
#include "game/data/GameDataStart.h"
#include "game/data/Goal.h"
#include "game/data/PrefScramble.h"
#include "game/data/UserData.h"
#include "game/replay/ReplayManager.h"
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

// ---------------------------------------------------------------- a kill in the middle of a save

const std::string kHill = "Hill";
const std::string kRun = "Run";

CustomLevel LevelWithPicture(size_t pictureBytes) {
    CustomLevel level(kHill);
    level.FillLevelItems({{"Ramp", {1, 1, 0}, {0, 0, 15}, {2, 1, 1}, 0, true, false}}, false);
    level.Update(kHill, std::vector<uint8_t>(pictureBytes, 0x5A));
    return level;
}

Replay ReplayOfKeys(int keys) {
    Replay replay;
    float value = 0;
    ReplayCurve curve("Doll/Body", {"Transform", "ZvEngine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"},
                      "localPosition.x", [&value] { return value; });
    for (int i = 0; i < keys; ++i, value += 0.5f) curve.AddKey(static_cast<float>(i) / 15);
    replay.Curves() = {curve};
    return replay;
}

const DismountData kRecord("Simple", "Level 1", 0, "Bike", std::vector<std::string>{"TNT"}, 1000);

struct SaveKind {
    const char* name;
    // The save a player made before (in this process), and the one the kill interrupts (in a
    // child, over and over); both with the game data started.
    std::function<void()> earlier;
    std::function<void(int round)> later;
    // Whether what is stored now is exactly the earlier save.
    std::function<bool()> earlierIsWhole;
    // Whether a save's own temporary file shows it is under way (none: the store's own log).
    bool temporaryFile;
};

void PrintTo(const SaveKind& kind, std::ostream* os) { *os << kind.name; }

std::vector<std::string> TemporaryFiles(const std::string& root) {
    std::vector<std::string> found;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (zv::AtomicFile::IsTemporaryName(it->path().filename().string())) found.push_back(it->path().string());
    }
    return found;
}

const SaveKind kSaveKinds[] = {
    {"preferences",
     [] {
         App::UserData().Coins().SetAndSave(111);
         App::UserData().SetAndSaveItemBuyStatus("Fated Plane", true);
     },
     [](int round) {
         // One big save: everything in it or nothing.
         for (int i = 0; i < 20000; ++i) PrefStore::Shared().SetInt("filler " + std::to_string(i), round);
         App::UserData().Coins().SetAndSave(1000 + round);
     },
     [] {
         const int coins = App::UserData().Coins().Value();
         const int round = coins - 1000;
         bool whole = App::UserData().GetItemBuyStatus("Fated Plane") && (coins == 111 || round >= 0);
         for (int i = 0; i < 20000 && whole; ++i)
             whole = PrefStore::Shared().GetInt("filler " + std::to_string(i), -1) == (coins == 111 ? -1 : round);
         return whole;
     },
     false},
    {"level", [] { ASSERT_TRUE(CustomLevelsManager::SaveLevel(LevelWithPicture(16))); },
     [](int) { CustomLevelsManager::SaveLevel(LevelWithPicture(24u << 20)); },
     [] {
         const std::vector<CustomLevel> levels = CustomLevelsManager::LoadLevels();
         return levels.size() == 1 && levels[0].Name() == kHill && levels[0].Image() &&
                levels[0].Image()->size() == 16;
     },
     true},
    {"replay",
     [] {
         const Replay replay = ReplayOfKeys(10);
         ASSERT_TRUE(ReplayManager::SaveReplay(kRun, &replay, &kRecord));
     },
     [](int) {
         static const Replay big = ReplayOfKeys(1 << 20);
         ReplayManager::SaveReplay(kRun, &big, &kRecord);
     },
     [] {
         const std::optional<Replay> replay = ReplayManager::LoadReplay(kRun);
         return replay && replay->Curves().size() == 1 && replay->Curves()[0].Keys.size() == 10 &&
                ReplayManager::LoadReplayAdditionalData(kRun).has_value();
     },
     true},
    {"backup",
     [] {
         App::UserData().Coins().SetAndSave(111);
         ASSERT_TRUE(BackupManager::SaveBackup());
     },
     [](int round) {
         if (round == 0) {
             App::UserData().Coins().SetAndSave(222);
             App::CustomLevels().push_back(std::make_shared<CustomLevel>(LevelWithPicture(24u << 20)));
         }
         BackupManager::SaveBackup();
     },
     [] {
         const std::optional<Backup> backup = BackupManager::ReadBackup();
         return backup && backup->Coins() == 111 && backup->Customlevels().empty();
     },
     true},
};

class KilledSaveTest : public ::testing::TestWithParam<SaveKind> {
  protected:
    KilledSaveTest() {
        home = game.folder + "/home";
        previousFolder = zv::DataFolder::Path();
        zv::DataFolder::Set(home + "/.local/share/zorvane/files");
        BackupManager::ResetForTests();
        PrefStore::Shared().Close();
        StartGameData();
    }
    ~KilledSaveTest() override {
        PrefStore::Shared().Close();
        zv::DataFolder::Set(previousFolder);
        BackupManager::ResetForTests();
    }
    test::FreshGame game;
    std::string home;
    std::string previousFolder;
};

// The kill comes while the save runs: as soon as its temporary file is there (and the kill
// counts only when that file is still there afterwards, so the save did not end first), or a
// moment into the store's transaction.
TEST_P(KilledSaveTest, EarlierDataStaysWholeAndTheNextStartLeavesNoTemporaryFile) {
    const SaveKind& kind = GetParam();
    kind.earlier();
    PrefStore::Shared().Close();
    std::mt19937 random(7);
    bool interrupted = false;
    for (int attempt = 0; attempt < 20 && !interrupted; ++attempt) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            zv::Log::SetEchoToStderr(false);
            close(ready[0]);
            test::FreshGame::Reset();
            if (!StartGameData()) _exit(3);
            for (int round = 0;; ++round) {
                if (round == 0 && write(ready[1], "r", 1) != 1) _exit(4);
                kind.later(round);
            }
        }
        close(ready[1]);
        char byte;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        close(ready[0]);
        if (kind.temporaryFile) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (TemporaryFiles(home).empty() && std::chrono::steady_clock::now() < until) {
            }
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(20 + random() % 40));
        }
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended with " << WEXITSTATUS(status);
        interrupted = !kind.temporaryFile || !TemporaryFiles(home).empty();
    }
    ASSERT_TRUE(interrupted) << "no kill came in the middle of a " << kind.name << " save";

    // The next start.
    test::FreshGame::Reset();
    StartGameData();
    EXPECT_EQ(TemporaryFiles(home), std::vector<std::string>{});
    EXPECT_TRUE(kind.earlierIsWhole()) << "the " << kind.name << " saved before the kill is not whole";
}

INSTANTIATE_TEST_SUITE_P(Saves, KilledSaveTest, ::testing::ValuesIn(kSaveKinds),
                         [](const ::testing::TestParamInfo<SaveKind>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace zorvane
