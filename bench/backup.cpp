// The backup of a well-played game: every catalogue of the shipped resources, 20 custom levels
// of 40 items with thumbnails, and 50 stored replays with their records, in a data folder on
// disk. Saving gathers it all (reading the 50 replay files) and writes the file; restoring
// reads and checks the file, writes the 20 level files and 100 replay files that differ from
// those on disk (all of them on a new device, none when restoring onto the same one), then
// every value in one transaction. The argument is the number of recorded keys per replay:
// 0 is what the game stores today (it records no curves), 9000 a ten-second run of 60 curves.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefStore.h"
#include "game/data/App.h"
#include "game/data/BackupManager.h"
#include "game/data/CustomLevelsManager.h"
#include "game/data/UserData.h"
#include "game/replay/ReplayManager.h"

namespace {

using namespace zorvane;

const zv::serial::TypeReference kTransform{"Transform",
                                           "ZvEngine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"};

CustomLevel MakeLevel(int n) {
    CustomLevel level("Level " + std::to_string(n));
    std::vector<PlacedLevelItem> placed;
    for (int i = 0; i < 40; ++i) {
        const float f = static_cast<float>(i);
        placed.push_back(
            {i % 3 ? "Platform" : "Ramp", {f * 3, -f, 0}, {0, 0, f * 7}, {1, 1, 1}, 0, true, false});
    }
    level.FillLevelItems(placed, false);
    level.Update(level.Name(), std::vector<uint8_t>(60000, 0x5A));  // about a thumbnail's size
    return level;
}

Replay MakeReplay(int keys, const CustomLevel* level) {
    Replay replay(level);
    const int curves = keys ? 60 : 0;
    for (int c = 0; c < curves; ++c) {
        ReplayCurve curve("Doll/Body/Part " + std::to_string(c % 20), kTransform,
                          c % 2 ? "localPosition.x" : "localEulerAngles.z", nullptr);
        for (int k = 0; k < keys / curves; ++k)
            curve.Keys.emplace_back(static_cast<float>(k) / 15.0f, static_cast<float>(k * c % 997) * 0.01f);
        replay.Curves().push_back(std::move(curve));
    }
    return replay;
}

// A player with everything: a store and a data folder on disk, four folders below the backup.
class Player {
  public:
    explicit Player(int keysPerReplay) {
        char tmpl[] = "/tmp/zv-bench-backup-XXXXXX";
        _root = mkdtemp(tmpl);
        zv::Log::SetEchoToStderr(false);
        zv::PrefStore::Shared().Close();
        zv::PrefStore::Shared().Open(_root + "/prefs.db");
        zv::DataFolder::Set(_root + "/home/.local/share/zorvane/files");
        BackupManager::ResetForTests();
        App::ResetForTests();
        App::Init();
        Fill(keysPerReplay);
    }
    ~Player() {
        zv::PrefStore::Shared().Close();
        App::ResetForTests();
        BackupManager::ResetForTests();
        std::error_code ec;
        std::filesystem::remove_all(_root, ec);
    }
    // Puts the lists back as the boot scene would fill them (a restore empties them).
    void Fill(int keysPerReplay) {
        App::CustomLevels().clear();
        App::ReplaysData().Clear();
        UserData& user = App::UserData();
        user.Coins().SetAndSave(123456);
        for (const auto* names : {&App::PropNames(), &App::DollNames(), &App::VehicleNames()})
            for (size_t i = 0; i < names->size(); i += 2) user.SetItemBuyStatus((*names)[i], true);
        for (const std::string& level : App::LevelNames()) user.SetAndSaveLevelRecord(level, 5000);
        for (int i = 0; i < 20; ++i) {
            auto level = std::make_shared<CustomLevel>(MakeLevel(i));
            CustomLevelsManager::SaveLevel(*level);
            user.SetAndSaveLevelRecord("Custom" + level->Name(), 100 * i);
            App::CustomLevels().push_back(std::move(level));
        }
        for (int i = 0; i < 50; ++i) {
            const std::string name = "Replay " + std::to_string(i);
            const CustomLevel* level =
                i % 5 == 0 ? App::CustomLevels()[static_cast<size_t>(i / 5)].get() : nullptr;
            const Replay replay = MakeReplay(keysPerReplay, level);
            auto data = std::make_shared<DismountData>(
                "Simple", level ? "Custom" + level->Name() : App::LevelNames()[0], 1, "Bike",
                std::vector<std::string>{"TNT", "", "Saw"}, 1000 + i);
            ReplayManager::SaveReplay(name, &replay, data.get());
            App::AddReplayData(name, std::move(data));
        }
        for (const StatisticsName stat : AllStatistics())
            UserData::SetStatistics(stat, 10 + static_cast<int>(stat));
    }
    // The level and replay files gone, as on a new device.
    void RemoveFiles() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(zv::DataFolder::Path(), ec)) {
            const auto ext = entry.path().extension();
            if (ext == ".lvl" || ext == ".rpl" || ext == ".add") std::filesystem::remove(entry.path(), ec);
        }
    }
    size_t BackupBytes() const {
        std::error_code ec;
        return static_cast<size_t>(std::filesystem::file_size(BackupManager::Path(), ec));
    }

  private:
    std::string _root;
};

void BM_BackupSave(benchmark::State& state) {
    Player player(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!BackupManager::SaveBackup()) state.SkipWithError("the backup was not written");
    }
    state.counters["file_MB"] = static_cast<double>(player.BackupBytes()) / 1e6;
}
BENCHMARK(BM_BackupSave)->Arg(0)->Arg(9000)->Unit(benchmark::kMillisecond);

void BM_BackupRestore(benchmark::State& state) {
    Player player(static_cast<int>(state.range(0)));
    BackupManager::SaveBackup();
    for (auto _ : state) {
        std::string error;
        if (!BackupManager::LoadBackup(&error) || !error.empty())
            state.SkipWithError("the backup was not restored");
    }
    state.counters["file_MB"] = static_cast<double>(player.BackupBytes()) / 1e6;
}
BENCHMARK(BM_BackupRestore)->Arg(0)->Arg(9000)->Unit(benchmark::kMillisecond);

// The same onto a device that has none of the level and replay files: all 120 are written.
void BM_BackupRestoreOntoANewDevice(benchmark::State& state) {
    Player player(static_cast<int>(state.range(0)));
    BackupManager::SaveBackup();
    for (auto _ : state) {
        state.PauseTiming();
        player.RemoveFiles();
        state.ResumeTiming();
        std::string error;
        if (!BackupManager::LoadBackup(&error) || !error.empty())
            state.SkipWithError("the backup was not restored");
    }
}
BENCHMARK(BM_BackupRestoreOntoANewDevice)->Arg(0)->Arg(9000)->Unit(benchmark::kMillisecond);

// The check alone: reading, decoding and validating the file, which happens before any write.
void BM_BackupReadAndCheck(benchmark::State& state) {
    Player player(static_cast<int>(state.range(0)));
    BackupManager::SaveBackup();
    for (auto _ : state) {
        const auto backup = BackupManager::ReadBackup();
        if (!backup) state.SkipWithError("the backup was not read");
        benchmark::DoNotOptimize(BackupManager::Validate(*backup));
    }
}
BENCHMARK(BM_BackupReadAndCheck)->Arg(0)->Arg(9000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
