/*
 * Tests saving the player's progress to one backup file and restoring it. MakeProgress fills the
 * store, the level and replay files and the lists in memory; Take then records the stored values
 * and files, and the tests compare such snapshots around a restore. The rule behind them is all or
 * nothing: a restore either writes what the backup carries and goes to the boot scene, or it
 * leaves values, files, lists and scene alone. Failures are brought about with altered files, a
 * locked store, a full disk and child processes with fewer rights or a file size limit.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/serial/Writer.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefStore.h"
#include "game/data/App.h"
#include "game/data/BackupManager.h"
#include "game/data/CustomLevelsManager.h"
#include "game/data/GameData.h"
#include "game/data/Goal.h"
#include "game/data/StoredGraph.h"
#include "game/data/UserData.h"
#include "game/replay/ReplayManager.h"
#include "game/scenes/Scenes.h"
#include "tests/game/data/DataFixture.h"
#include "tests/support/SmallDisk.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;
using zv::test::LogCapture;

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs body in a child process and gives its exit code.
int InChild(const std::function<int()>& body) {
    const pid_t pid = fork();
    if (pid == 0) {
        zv::Log::SetEchoToStderr(false);
        // _exit leaves at once: a plain return or exit would run the rest of the tests or the
        // parent's exit handlers and buffered output a second time.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal gives 100 plus the signal number, so signal 9 shows up as 109 and
    // cannot pass for an exit code of 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

// The item positions follow x, so two levels made with different x differ in content and not just
// in name. The bytes handed to Update begin like a PNG but are no picture; they only have to come
// back unchanged.
CustomLevel MakeLevel(const std::string& name, float x) {
    CustomLevel level(name);
    level.FillLevelItems({{"Ramp", {x, 1, 0}, {0, 0, 15}, {2, 1, 1}, 0, true, false},
                          {"Saw", {x + 4, 0, 0}, {0, 0, 0}, {1, 1, 1}, 3, false, false}},
                         false);
    level.Update(name, std::vector<uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3});
    level.CameraOrtho = 11;
    return level;
}

// Same base, same replay: tests build the expected one again instead of keeping it. Keys lie 1/15
// s apart and rise by 0.5, so base 1 gives 1, 1.5, 2, 2.5 and 3.
Replay MakeReplay(float base) {
    Replay replay;
    float value = base;
    ReplayCurve curve("Doll/Body",
                      {"Transform", "ZvEngine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"},
                      "localPosition.x", [&value] { return value; });
    for (int i = 0; i < 5; ++i, value += 0.5f) curve.AddKey(static_cast<float>(i) / 15);
    replay.Curves() = {curve};
    replay.Events() = {{0.25f, "Doll", "Scream", base}};
    return replay;
}

// The player's storage, the files of the data folder and the backup layout: the data folder
// lies four folders below "home", as the default one lies below the player's home folder.
class BackupTest : public zv::test::EngineTest {
  public:
    BackupTest() {
        home = game.folder + "/home";
        dataFolder = home + "/.local/share/zorvane/files";
        previousDataFolder = zv::DataFolder::Path();
        zv::DataFolder::Set(dataFolder);
        BackupManager::ResetForTests();
        RegisterScenes();
    }
    ~BackupTest() override {
        zv::DataFolder::Set(previousDataFolder);
        BackupManager::ResetForTests();
    }

    std::string BackupFile() const { return home + "/Zorvane.bak"; }
    UserData& User() { return App::UserData(); }
    const std::string& OwnedVehicle() { return App::VehicleNames().back(); }  // the dearest: not free
    const std::string& Prop() { return App::PropNames().back(); }

    // A player with something of everything.
    void MakeProgress() {
        User().Coins().SetAndSave(4321);
        User().GoalIndex().SetAndSave(17);
        User().GoalValue().SetAndSave(2.75f);
        User().PlayedTime().SetAndSave(3600);
        User().SetAndSaveItemBuyStatus(OwnedVehicle(), true);
        User().SetAndSaveItemBuyStatus(Prop(), false);
        User().SetAndSaveItemBuyStatus("LevelEditor", true);

        // One name has Cyrillic letters and a space, to take such names through file names, record
        // keys and the backup.
        for (const auto& [name, x] : {std::pair{"Hill", 1.0f}, std::pair{"Горка 2", -3.0f}}) {
            auto level = std::make_shared<CustomLevel>(MakeLevel(name, x));
            ASSERT_TRUE(CustomLevelsManager::SaveLevel(*level));
            App::CustomLevels().push_back(level);
        }
        // A custom level's record is stored under "Custom" plus its name; "Горка 2" gets none, so
        // a level without a record is covered too.
        User().SetAndSaveLevelRecord("CustomHill", 900);
        User().SetAndSaveLevelRecord(App::LevelNames().front(), 12000);

        for (int i = 0; i < 2; ++i) {
            const std::string name = "run " + std::to_string(i);
            const Replay replay = MakeReplay(static_cast<float>(i));
            auto data = std::make_shared<DismountData>("Simple", App::LevelNames().front(), i, "Bike",
                                                       std::vector<std::string>{"TNT", ""}, 1000 + i);
            ASSERT_TRUE(ReplayManager::SaveReplay(name, &replay, data.get()));
            // SaveBackup picks the replays to store from this index, so a replay saved only as
            // files would be missing from the backup.
            App::AddReplayData(name, data);
            records.push_back(*data);
        }
        UserData::SetStatistics(StatisticsName::BestScore, 12000);
        UserData::SetStatistics(StatisticsName::TotalDismemberments, 7);
    }

    // Everything a restore may write: the stored values the backup carries and every file
    // of the data folder.
    struct Snapshot {
        std::vector<int> numbers;
        float goalValue;
        std::map<std::string, bool> owned;
        std::map<std::string, int> records;
        std::vector<int> statistics;
        std::map<std::string, std::string> files;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() {
        Snapshot s;
        UserData fresh;  // reads the store, not the memory
        s.numbers = {fresh.Coins().Value(), fresh.GoalIndex().Value(), fresh.PlayedTime().Value()};
        s.goalValue = fresh.GoalValue().Value();
        for (const auto* names :
             {&App::PropNames(), &App::DollNames(), &App::LevelNames(), &App::VehicleNames()})
            for (const std::string& n : *names) s.owned[n] = fresh.GetItemBuyStatus(n);
        s.owned["LevelEditor"] = fresh.GetItemBuyStatus("LevelEditor");
        for (const std::string& n : App::LevelNames()) s.records[n] = fresh.GetLevelRecord(n);
        for (const char* n : {"CustomHill", "CustomГорка 2"}) s.records[n] = fresh.GetLevelRecord(n);
        for (const StatisticsName stat : AllStatistics())
            s.statistics.push_back(UserData::GetStatistics(stat));
        for (const auto& entry : fs::recursive_directory_iterator(dataFolder)) {
            // The value store is left out as a file: its values are compared above, and its bytes
            // may differ while they are equal.
            if (entry.is_regular_file() && entry.path().filename() != "prefs.db")
                s.files[entry.path().string()] = ReadBytes(entry.path().string());
        }
        return s;
    }

    // Goes round SaveBackup so that contents it would not produce can be written too. ToGraph adds
    // the objects to the graph and gives back a value whose node becomes the root that decoding
    // starts from.
    void WriteBackup(const Backup& backup) {
        zv::serial::Graph graph;
        graph.root = backup.ToGraph(graph).Node();
        WriteBytes(BackupFile(), zv::serial::Writer::Write(graph));
    }

    test::FreshGame game;
    std::string home, dataFolder, previousDataFolder;
    std::vector<DismountData> records;
};

TEST_F(BackupTest, TheFileLiesFourFoldersAboveTheDataFolder) {
    // Up four steps from home/.local/share/zorvane/files: past files, zorvane, share and .local to
    // home.
    EXPECT_EQ(BackupManager::Path(), dataFolder + "/../../../../Zorvane.bak");
    ASSERT_TRUE(BackupManager::SaveBackup());
    EXPECT_TRUE(fs::equivalent(BackupManager::Path(), BackupFile()));
    // The default data folder puts it in the player's home folder.
    const std::string defaultPath = zv::DataFolder::DefaultPath();
    if (!std::getenv("XDG_DATA_HOME") && std::getenv("HOME")) {
        EXPECT_EQ(fs::path(defaultPath + "/../../../../Zorvane.bak").lexically_normal(),
                  fs::path(std::string(std::getenv("HOME")) + "/Zorvane.bak").lexically_normal());
    }
}

TEST_F(BackupTest, TheBackupCarriesEveryItemAndStatisticButTheEmptyChoices) {
    MakeProgress();
    const Backup b = BackupManager::Gather();
    EXPECT_EQ(b.Coins(), 4321);
    EXPECT_EQ(b.GoalIndex(), 17);
    EXPECT_EQ(b.GoalValue(), 2.75f);
    EXPECT_EQ(b.PlayedTime(), 3600);
    EXPECT_FALSE(b.ItemBuyStatus().Contains("None"));
    EXPECT_FALSE(b.ItemBuyStatus().Contains("CheatMode"));
    ASSERT_TRUE(b.ItemBuyStatus().Find("LevelEditor"));
    EXPECT_TRUE(*b.ItemBuyStatus().Find("LevelEditor"));
    // Props, characters, levels, vehicles, then the level editor.
    EXPECT_EQ(b.ItemBuyStatus().Entries().front().first,
              App::PropNames().front() == "None" ? App::PropNames()[1] : App::PropNames().front());
    EXPECT_EQ(b.ItemBuyStatus().Entries().back().first, "LevelEditor");
    // The custom levels come first. Both get an entry even though only one has a record, which is
    // why the count is the built-in levels plus 2.
    EXPECT_EQ(b.LevelsRecords().Entries().front(), (std::pair<std::string, int>{"CustomHill", 900}));
    EXPECT_EQ(b.LevelsRecords().Size(), App::LevelNames().size() + 2);
    ASSERT_EQ(b.Statistics().size(), 15u);
    EXPECT_EQ(b.Statistics()[1], (std::pair{StatisticsName::BestScore, 12000}));
    EXPECT_EQ(b.Statistics()[0], (std::pair{StatisticsName::StartsCount, 0}));
    ASSERT_EQ(b.Replays().Size(), 2u);
    EXPECT_EQ(*b.Replays().Find("run 1"), MakeReplay(1));
}

TEST_F(BackupTest, RestoreGivesBackWhatWasSavedAndReturnsToTheBootScreen) {
    MakeProgress();
    const Snapshot saved = Take();
    const std::vector<CustomLevel> levels = CustomLevelsManager::LoadLevels();
    ASSERT_TRUE(BackupManager::SaveBackup());

    // Change everything the backup carries, both ways.
    User().Coins().SetAndSave(5);
    User().GoalIndex().SetAndSave(0);
    User().GoalValue().SetAndSave(0);
    User().PlayedTime().SetAndSave(1);
    User().SetAndSaveItemBuyStatus(OwnedVehicle(), false);
    User().SetAndSaveItemBuyStatus(Prop(), true);
    User().SetAndSaveItemBuyStatus("CheatMode", true);  // not carried: stays as it is
    User().SetAndSaveLevelRecord("CustomHill", 1);
    User().SetAndSaveLevelRecord(App::LevelNames().front(), 2);
    UserData::SetStatistics(StatisticsName::BestScore, 3);
    // MakeProgress leaves this one unset, so the restore has to write a 0 over the 44.
    UserData::SetStatistics(StatisticsName::MaxSpeed, 44);
    for (const auto& level : levels) CustomLevelsManager::DeleteLevel(level.Name());
    // One replay is now missing and the other gets different contents: the restore must create the
    // first and overwrite the second.
    ReplayManager::DeleteReplay("run 0");
    const Replay other = MakeReplay(9);
    ASSERT_TRUE(ReplayManager::SaveReplay("run 1", &other));
    // Makes sure that the snapshot sees the changes, else the comparisons below would prove
    // nothing.
    ASSERT_NE(Take(), saved);

    std::string error = "untouched";
    ASSERT_TRUE(BackupManager::LoadBackup(&error));
    EXPECT_EQ(error, "");
    // In memory at once, and on disk.
    EXPECT_EQ(User().Coins().Value(), 4321);
    EXPECT_EQ(User().GoalIndex().Value(), 17);
    EXPECT_EQ(User().GoalValue().Value(), 2.75f);
    EXPECT_EQ(User().PlayedTime().Value(), 3600);
    EXPECT_EQ(zv::PrefStore::Shared().PendingChanges(), 0u);
    Snapshot restored = Take();
    EXPECT_EQ(restored.numbers, saved.numbers);
    EXPECT_EQ(restored.owned, saved.owned);
    EXPECT_EQ(restored.records, saved.records);
    EXPECT_EQ(restored.statistics, saved.statistics);
    EXPECT_EQ(restored.files, saved.files);
    EXPECT_TRUE(User().GetItemBuyStatus("CheatMode"));

    // The boot scene fills the lists again from the files.
    EXPECT_TRUE(App::CustomLevels().empty());
    EXPECT_TRUE(App::ReplaysData().Empty());
    EXPECT_TRUE(GameData::listNameLevel.empty());
    Frames(1);
    EXPECT_EQ(engine->ActiveSceneName(), "First");
    EXPECT_EQ(CustomLevelsManager::LoadLevels(), levels);
    EXPECT_EQ(*ReplayManager::LoadReplay("run 1"), MakeReplay(1));
    const auto index = ReplayManager::LoadReplaysIndex();
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index[0].second, records[0]);
    EXPECT_EQ(index[1].second, records[1]);
}

TEST_F(BackupTest, RestoreWithoutAFileChangesNothing) {
    MakeProgress();
    const Snapshot before = Take();
    std::string error = "untouched";
    EXPECT_FALSE(BackupManager::LoadBackup(&error));
    // False with an empty error tells a missing file from a refused one, which comes with a
    // reason.
    EXPECT_EQ(error, "");
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(App::CustomLevels().size(), 2u);
    Frames(1);
    EXPECT_NE(engine->ActiveSceneName(), "First");
}

// Files that must be refused whole, before anything is written.
struct BadBackup {
    // Becomes the end of the test's name through CaseName, so it has to be unique and made of
    // letters, digits and underscores.
    const char* name;
    std::function<void(BackupTest&)> make;
};

void PrintTo(const BadBackup& bad, std::ostream* os) {
    *os << bad.name;
}

class RefusedBackupTest : public BackupTest, public ::testing::WithParamInterface<BadBackup> {};

TEST_P(RefusedBackupTest, IsRefusedWithNothingChanged) {
    MakeProgress();
    ASSERT_TRUE(BackupManager::SaveBackup());
    // What the player has now differs from the backup in every value.
    User().Coins().SetAndSave(5);
    User().GoalIndex().SetAndSave(1);
    User().SetAndSaveItemBuyStatus(OwnedVehicle(), false);
    User().SetAndSaveLevelRecord("CustomHill", 1);
    UserData::SetStatistics(StatisticsName::BestScore, 3);
    CustomLevelsManager::DeleteLevel("Hill");
    ReplayManager::DeleteReplay("run 0");
    // The backup is spoiled after the player's data has changed and before the snapshot, which
    // then holds the state that has to survive.
    GetParam().make(*this);
    const Snapshot before = Take();

    LogCapture log;
    std::string error;
    EXPECT_FALSE(BackupManager::LoadBackup(&error));
    EXPECT_NE(error, "");
    EXPECT_TRUE(log.Contains(error));
    EXPECT_EQ(Take(), before);
    // DeleteLevel and DeleteReplay removed the files but not the list entries, so both lists still
    // count 2; a restore that went through would have emptied them.
    EXPECT_EQ(App::CustomLevels().size(), 2u);
    EXPECT_EQ(App::ReplaysData().Size(), 2u);
    Frames(1);
    EXPECT_NE(engine->ActiveSceneName(), "First");
}

// The saved backup with one thing changed.
std::function<void(BackupTest&)> Altered(std::function<Backup(const Backup&)> change) {
    // change is captured by value because the returned function outlives this call; for the table
    // below it runs only inside the test.
    return [change](BackupTest& t) {
        zv::serial::Graph graph;
        // Read with the manager's own type list and the stored root name, so the file is decoded
        // under the same limits before one part is changed.
        const auto stored =
            StoredGraph::Read(t.BackupFile(), BackupManager::AllowedTypes(), Backup::kStoredName);
        zv::serial::Decoder decoder = stored.MakeDecoder();
        t.WriteBackup(change(Backup::FromGraph(decoder, decoder.Root())));
    };
}

// A copy with other numbers.
Backup WithNumbers(const Backup& b, int goalIndex, float goalValue) {
    // The four numbers go in through the constructor, and the lists are copied one by one. A list
    // added to Backup has to be added here as well, or the altered copies would lose it and could
    // be refused for the wrong reason.
    Backup c(b.Coins(), goalIndex, goalValue, b.PlayedTime());
    c.ItemBuyStatus() = b.ItemBuyStatus();
    c.Customlevels() = b.Customlevels();
    c.LevelsRecords() = b.LevelsRecords();
    c.Replays() = b.Replays();
    c.ReplaysData() = b.ReplaysData();
    c.Statistics() = b.Statistics();
    return c;
}

// The cases run from bytes that cannot be read, over a readable graph with the wrong root, to
// well-formed backups with one value out of range or one unknown name.
const BadBackup kBadBackups[] = {
    BadBackup{"Truncated",
              [](BackupTest& t) {
                  const std::string bytes = ReadBytes(t.BackupFile());
                  WriteBytes(t.BackupFile(), bytes.substr(0, bytes.size() * 2 / 3));
              }},
    BadBackup{"Empty", [](BackupTest& t) { WriteBytes(t.BackupFile(), ""); }},
    BadBackup{"ForeignRoot",
              [](BackupTest& t) {
                  zv::serial::Graph graph;
                  graph.root = MakeLevel("Hill", 0).ToGraph(graph).Node();
                  WriteBytes(t.BackupFile(), zv::serial::Writer::Write(graph));
              }},
    BadBackup{"AFolderInItsPlace",
              [](BackupTest& t) {
                  // A folder exists under the name but cannot be read as a file; it must count as
                  // a refused backup, not as a missing one.
                  fs::remove(t.BackupFile());
                  fs::create_directory(t.BackupFile());
              }},
    BadBackup{"GoalIndexPastTheLadder", Altered([](const Backup& b) {
                  // One past the allowed end: with 330 goals 331 is refused, while 330 itself is
                  // accepted in a later test. Goals() is called when the case runs, not when the
                  // table is built.
                  return WithNumbers(b, static_cast<int>(App::Goals().size()) + 1, b.GoalValue());
              })},
    BadBackup{"NegativeGoalIndex",
              Altered([](const Backup& b) { return WithNumbers(b, -1, b.GoalValue()); })},
    BadBackup{"GoalProgressNotANumber",
              Altered([](const Backup& b) { return WithNumbers(b, b.GoalIndex(), std::nanf("")); })},
    BadBackup{"UnknownStatistic", Altered([](const Backup& b) {
                  Backup c = WithNumbers(b, b.GoalIndex(), b.GoalValue());
                  // The 15 statistics are numbered 0 to 14, so 15 is the first value without a
                  // name.
                  c.Statistics().emplace_back(static_cast<StatisticsName>(15), 1);
                  return c;
              })},
    BadBackup{"UnknownItem", Altered([](const Backup& b) {
                  Backup c = WithNumbers(b, b.GoalIndex(), b.GoalValue());
                  c.ItemBuyStatus().TryAdd("Golden Unicorn", true);
                  return c;
              })},
    BadBackup{"TheNoVehicleChoiceAsAnItem", Altered([](const Backup& b) {
                  Backup c = WithNumbers(b, b.GoalIndex(), b.GoalValue());
                  // The name is in the vehicle catalogue, yet a saved backup does not carry it, so
                  // finding it there is an error.
                  c.ItemBuyStatus().TryAdd("None", true);
                  return c;
              })},
    BadBackup{"RecordOfAnUnknownLevel", Altered([](const Backup& b) {
                  Backup c = WithNumbers(b, b.GoalIndex(), b.GoalValue());
                  c.LevelsRecords().TryAdd("CustomNowhere", 5);
                  return c;
              })},
};

std::string CaseName(const ::testing::TestParamInfo<BadBackup>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Backup, RefusedBackupTest, ::testing::ValuesIn(kBadBackups), CaseName);

// The game's own decoding of a backup on top of the reader: damaged copies are read or
// refused, never more.
TEST_F(BackupTest, DamagedCopiesAreReadOrRefusedWholeByTheGamesDecoding) {
    MakeProgress();
    ASSERT_TRUE(BackupManager::SaveBackup());
    const std::string good = ReadBytes(BackupFile());
    // A xorshift generator with a fixed start value: it gives the same sequence of numbers in
    // every run, so a failing i can be repeated. The state must not be 0, as it would then stay 0.
    uint32_t state = 12345;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    int refused = 0;
    for (int i = 0; i < 400; ++i) {
        std::string bytes = good;
        // A quarter of the copies, 100 of 400, are cut to a length from 0 to one byte less than
        // the whole; the rest get 1 to 3 bytes replaced.
        if (i % 4 == 0) {
            bytes.resize(next() % bytes.size());
        } else {
            for (int flips = 1 + i % 3; flips > 0; --flips)
                bytes[next() % bytes.size()] = static_cast<char>(next());
        }
        WriteBytes(BackupFile(), bytes);
        std::string error;
        const std::optional<Backup> backup = BackupManager::ReadBackup(&error);
        // A copy that still decodes is also put through Validate; its verdict does not matter
        // here, only that it copes with odd values.
        if (backup)
            BackupManager::Validate(*backup);
        else
            ++refused;
        EXPECT_EQ(backup.has_value(), error.empty()) << i;
    }
    // Even if all 100 cut copies are refused, at least one with replaced bytes has to be refused
    // too.
    EXPECT_GT(refused, 100);
}

TEST_F(BackupTest, AnIndexAtTheEndOfTheLadderIsAPlayerWhoFinishedEveryGoal) {
    ASSERT_TRUE(BackupManager::SaveBackup());
    Altered([](const Backup& b) {
        return WithNumbers(b, static_cast<int>(App::Goals().size()), b.GoalValue());
    })(*this);
    ASSERT_TRUE(BackupManager::LoadBackup());
    EXPECT_EQ(User().GoalIndex().Value(), static_cast<int>(App::Goals().size()));
}

TEST_F(BackupTest, AReplayWithoutItsRecordingIsLeftOutAndTheRestoreGoesOn) {
    MakeProgress();
    fs::remove(dataFolder + "/run 0.rpl");  // missing at save time
    ASSERT_TRUE(BackupManager::SaveBackup());
    ReplayManager::DeleteReplay("run 1");
    fs::remove(dataFolder + "/run 0.add");
    User().Coins().SetAndSave(5);

    LogCapture log;
    std::string error;
    ASSERT_TRUE(BackupManager::LoadBackup(&error));
    EXPECT_EQ(error, "");
    EXPECT_TRUE(log.Contains("no recording of replay \"run 0\""));
    EXPECT_FALSE(ReplayManager::CheckReplayExist("run 0"));
    EXPECT_EQ(*ReplayManager::LoadReplay("run 1"), MakeReplay(1));
    EXPECT_EQ(User().Coins().Value(), 4321);
    UserData fresh;
    EXPECT_EQ(fresh.Coins().Value(), 4321);
}

TEST_F(BackupTest, AFolderThatCannotBeWrittenFailsTheSaveCleanly) {
    MakeProgress();
    ASSERT_TRUE(BackupManager::SaveBackup());
    const std::string previous = ReadBytes(BackupFile());
    App::ReplaysData().Clear();  // the child reads no replay files
    User().Coins().SetAndSave(77);

    // The home folder readable by all and writable by its owner only; the child saves as
    // another user when the tests run as root, else it takes the owner's write permission away.
    for (const std::string& f : {game.folder, home}) fs::permissions(f, fs::perms(0755));
    if (geteuid() != 0) fs::permissions(home, fs::perms(0555));
    // Exit codes tell the outcome: 0 the save failed with the expected message, 1 it went through,
    // 2 the message was another, 3 the user could not be changed.
    const int code = InChild([] {
        // The group is changed first: once the user is no longer root, setgid would be refused.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 3;
        std::string error;
        if (BackupManager::SaveBackup(&error)) return 1;
        return error.find("Could not save the backup") == std::string::npos ? 2 : 0;
    });
    // Given back before the checks, so that the folder can be cleaned up whatever they find.
    fs::permissions(home, fs::perms(0755));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(BackupFile()), previous);
    for (const auto& entry : fs::directory_iterator(home))
        EXPECT_TRUE(entry.path().filename() == "Zorvane.bak" || entry.path().filename() == ".local")
            << entry.path();
}

TEST_F(BackupTest, AWriteThatFailsHalfwayLeavesThePreviousBackupWhole) {
    ASSERT_TRUE(BackupManager::SaveBackup());
    const std::string previous = ReadBytes(BackupFile());
    MakeProgress();  // a larger backup now
    // The old backup's size is the limit, so the larger new one has to fail partway. The limit
    // binds the child alone.
    const int code = InChild([size = previous.size()] {
        // By default this signal ends the process; ignored, the write over the limit returns an
        // error that SaveBackup can report.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{size, size};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::string error;
        return BackupManager::SaveBackup(&error) || error.empty() ? 1 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ReadBytes(BackupFile()), previous);
    EXPECT_TRUE(BackupManager::LoadBackup());
    // The old backup was taken at first launch with 100 coins, before MakeProgress set 4321.
    EXPECT_EQ(User().Coins().Value(), 100);
}

// ---------------------------------------------------------------- a restore that cannot be written

// A player whose progress differs from the saved backup in every value and file, then a
// restore that fails while it writes: everything stays as it was, in memory and on disk.
void RestoreThatFails(BackupTest& t, const std::function<std::function<void()>()>& fault, zv::test::Findings& f) {
    t.MakeProgress();
    // Results go to f and not to googletest macros, as one caller runs this inside OnSmallDisk and
    // gets them back as text.
    f.Check(BackupManager::SaveBackup(), "the backup was not saved");
    t.User().Coins().SetAndSave(5);
    t.User().GoalIndex().SetAndSave(1);
    t.User().SetAndSaveItemBuyStatus(t.OwnedVehicle(), false);
    t.User().SetAndSaveLevelRecord("CustomHill", 1);
    UserData::SetStatistics(StatisticsName::BestScore, 3);
    CustomLevelsManager::DeleteLevel("Hill");
    ReplayManager::DeleteReplay("run 0");
    const Replay other = MakeReplay(9);
    f.Check(ReplayManager::SaveReplay("run 1", &other), "the replay was not saved");
    const BackupTest::Snapshot before = t.Take();

    // The fault is set up last, after the saves the test itself needs, and gives back the function
    // that lifts it.
    const std::function<void()> undo = fault();
    LogCapture log;
    std::string error;
    f.Check(!BackupManager::LoadBackup(&error), "the restore claimed success");
    f.Check(error.find("nothing was changed") != std::string::npos, "the failure does not say so: " + error);
    // Lifted before the state is read, so the checks see what is there once the disk or store
    // works again.
    if (undo) undo();
    f.Check(t.Take() == before, "stored values or files changed");
    f.Check(t.User().Coins().Value() == 5 && t.User().GoalIndex().Value() == 1, "the values in memory changed");
    f.Check(App::CustomLevels().size() == 2 && App::ReplaysData().Size() == 2, "the lists were emptied");
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(t.home, ec))
        f.Check(!zv::AtomicFile::IsTemporaryName(entry.path().filename().string()),
                "a temporary file is left: " + entry.path().string());
}

TEST_F(BackupTest, ARestoreThatFailsOnAFullDiskChangesNothing) {
    std::string why;
    const auto findings = zv::test::OnSmallDisk(home, 3u << 20, [this](zv::test::Findings& f) {
        // Set again on the small disk, since the constructor prepared the folder before that disk
        // took its place.
        zv::DataFolder::Set(dataFolder);
        RestoreThatFails(*this, [this] {
            zv::test::FillDisk(home);
            return std::function<void()>([this] { fs::remove(home + "/filler"); fs::remove(home + "/filler2"); });
        }, f);
        Frames(1);
        f.Check(engine->ActiveSceneName() != "First", "the boot scene was loaded");
    }, &why);
    if (!findings) GTEST_SKIP() << "a full disk needs a small tmpfs, which this system does not let the test mount: " << why;
    EXPECT_EQ(*findings, "");
}

// The files can be written, the stored values cannot (another process holds the store): the
// files written go back.
TEST_F(BackupTest, ARestoreWhoseValuesCannotBeStoredPutsTheFilesBack) {
    // Declared outside the fault, as the function that lifts it uses the connection after the
    // fault has returned.
    sqlite3* other = nullptr;
    zv::test::Findings f;
    RestoreThatFails(*this, [&] {
        // A second connection stands for the other holder of the store. BEGIN IMMEDIATE takes the
        // write lock at once, so the restore cannot write its values; closing the connection rolls
        // the open transaction back and frees the lock.
        sqlite3_open(game.storeFile.c_str(), &other);
        sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        return std::function<void()>([&] { sqlite3_close(other); });
    }, f);
    EXPECT_EQ(f.text, "");
    EXPECT_TRUE(CustomLevelsManager::CheckLevelExist("Горка 2"));
    // "Hill" was deleted before the restore and is in the backup: a file for it now would be one
    // that the failed restore wrote and did not take back.
    EXPECT_FALSE(CustomLevelsManager::CheckLevelExist("Hill"));
}

}  // namespace
}  // namespace zorvane
