/*
 * Saves the player's progress as one object graph and puts it back. Saving goes from Gather
 * through ToGraph to StoredGraph::Write; loading goes through ReadBackup, Validate and Restore in
 * that order, and a failure in one stops the rest. Restore does not check names or numbers itself,
 * so Validate has to run before it. The live state is shared with App, UserData and the preference
 * store, which is why a successful load also empties the cached lists and starts the boot scene.
 */
#include "game/data/BackupManager.h"

#include <cmath>
#include <optional>
#include <unordered_set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileBatch.h"
#include "engine/storage/PrefStore.h"
#include "game/data/App.h"
#include "game/data/CustomLevelsManager.h"
#include "game/data/GameData.h"
#include "game/data/Goal.h"
#include "game/data/ReplayFiles.h"
#include "game/data/StoredGraph.h"
#include "game/data/UserData.h"

namespace zorvane {

using namespace zv;

namespace {

// The backup carries every stored replay whole, so it may be far larger than one level.
constexpr size_t kMaxBackupBytes = 256u << 20;
constexpr std::string_view kBootScene = "First";
const std::string kLevelEditorItem = "LevelEditor";
const std::string kNoChoice = "None";
const std::string kCustomPrefix = "Custom";

// Empty means that the next call to Path has to form the path again.
std::optional<std::string>& FormedPath() {
    static std::optional<std::string> path;
    return path;
}

// Logs the failure and hands it to the caller.
bool Fail(std::string* error, const std::string& what) {
    Log::Exception(what);
    if (error) *error = what;
    return false;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

}  // namespace

// The reference points into the cached string, so don't hold it across ResetForTests, which
// destroys that string.
const std::string& BackupManager::Path() {
    auto& path = FormedPath();
    // A data folder of /a/b/c/d/e leads to /a/Zorvane.bak. The dots stay in the text, so logged
    // messages show them too.
    if (!path) path = DataFolder::Path() + "/../../../../" + std::string(kFileName);
    return *path;
}

void BackupManager::ResetForTests() {
    FormedPath().reset();
}

// The lambda runs once, at the first call, and every later read shares the same list.
const serial::TypeAllowList& BackupManager::AllowedTypes() {
    static const serial::TypeAllowList allowed = [] {
        serial::TypeAllowList a;
        Backup::AllowTypes(a);
        return a;
    }();
    return allowed;
}

// The maps keep insertion order, so the order of the blocks below is also the order of the entries
// in the backup.
Backup BackupManager::Gather() {
    UserData& user = App::UserData();
    Backup backup(user.Coins().Value(), user.GoalIndex().Value(), user.GoalValue().Value(),
                  user.PlayedTime().Value());

    // Ownership of every catalogue item but the no-vehicle and no-prop choices. A name in two
    // catalogues has one stored flag, so it is carried once.
    for (const auto* names :
         {&App::PropNames(), &App::DollNames(), &App::LevelNames(), &App::VehicleNames()}) {
        for (const std::string& name : *names) {
            if (name == kNoChoice) continue;
            if (!backup.ItemBuyStatus().TryAdd(name, user.GetItemBuyStatus(name)))
                Log::Warning("The item " + Quoted(name) +
                             " is in two catalogues; the backup carries it once");
        }
    }
    // Added apart from the catalogues, so Validate has to accept this name separately as well.
    backup.ItemBuyStatus().TryAdd(kLevelEditorItem, user.GetItemBuyStatus(kLevelEditorItem));

    // Null entries are skipped and the levels are copied, so the backup does not depend on the
    // live list afterwards.
    for (const auto& level : App::CustomLevels()) {
        if (level) backup.Customlevels().push_back(*level);
    }
    // A custom level called Ramp has its score under CustomRamp, while a built-in level Ramp uses
    // plain Ramp. The prefix keeps the two scores apart.
    for (const CustomLevel& level : backup.Customlevels()) {
        const std::string record = kCustomPrefix + level.Name();
        backup.LevelsRecords().TryAdd(record, user.GetLevelRecord(record));
    }
    for (const std::string& name : App::LevelNames())
        backup.LevelsRecords().TryAdd(name, user.GetLevelRecord(name));

    // Both maps receive the same names, even when a recording fails to load. Restore depends on
    // this: it walks ReplaysData and looks each name up in Replays.
    for (const auto& [name, record] : App::ReplaysData()) {
        std::string error;
        std::optional<Replay> replay = ReplayFiles::LoadReplay(name, &error);
        if (!error.empty())
            Log::Error("The backup carries replay " + Quoted(name) + " without its recording: " + error);
        backup.Replays().TryAdd(name, std::move(replay));
        backup.ReplaysData().TryAdd(name, record ? std::optional<DismountData>(*record) : std::nullopt);
    }

    for (const StatisticsName stat : AllStatistics())
        backup.Statistics().emplace_back(stat, UserData::GetStatistics(stat));
    return backup;
}

// A thrown exception and a refused write both leave their reason in why and end in the same Fail
// call.
bool BackupManager::SaveBackup(std::string* error) {
    if (error) error->clear();
    const std::string& path = Path();
    std::string why;
    try {
        const Backup backup = Gather();
        serial::Graph graph;
        // ToGraph puts the whole backup into graph and returns a reference to its top object,
        // whose node becomes the root.
        graph.root = backup.ToGraph(graph).Node();
        if (StoredGraph::Write(path, graph, &why)) {
            Log::Message("SAVE BACKUP " + path);
            return true;
        }
    } catch (const std::exception& e) {
        why = e.what();
    }
    return Fail(error, "Could not save the backup " + path + ": " + why);
}

// Returns the first mismatch found and changes nothing.
std::string BackupManager::Validate(const Backup& backup) {
    // With 12 goals, 0 to 11 name a goal, 12 is also accepted, and 13 is refused.
    const int goals = static_cast<int>(App::Goals().size());
    // An index at the end of the ladder is the player who has finished every goal.
    if (backup.GoalIndex() < 0 || backup.GoalIndex() > goals)
        return "the goal index " + std::to_string(backup.GoalIndex()) + " is outside the goal ladder (0 to " +
               std::to_string(goals) + ")";
    // This refuses both infinities as well as NaN.
    if (!std::isfinite(backup.GoalValue())) return "the goal progress is not a number";

    // Rebuilds the set of names Gather can write, so a change to the items gathered there needs
    // the same change here.
    std::unordered_set<std::string> items{kLevelEditorItem};
    for (const auto* names : {&App::PropNames(), &App::DollNames(), &App::LevelNames(), &App::VehicleNames()})
        items.insert(names->begin(), names->end());
    // Erased after the catalogues are inserted, because they may contain it; a backup that lists
    // it as an item is refused.
    items.erase(kNoChoice);
    for (const auto& [name, owned] : backup.ItemBuyStatus()) {
        if (!items.contains(name)) return "the item " + Quoted(name) + " is not in this game";
    }

    // Custom records are checked against the levels in the backup, not those now in the game,
    // since the backup brings its own levels.
    std::unordered_set<std::string> records(App::LevelNames().begin(), App::LevelNames().end());
    for (const CustomLevel& level : backup.Customlevels()) records.insert(kCustomPrefix + level.Name());
    for (const auto& [name, score] : backup.LevelsRecords()) {
        if (!records.contains(name))
            return "the record " + Quoted(name) + " names no level of this game or backup";
    }

    // The number comes from the file and may match no known statistic; an empty text marks that
    // case.
    for (const auto& [stat, value] : backup.Statistics()) {
        if (StatisticsNameText(stat).empty())
            return "the statistic " + std::to_string(static_cast<int>(stat)) + " is not one this game keeps";
    }
    return {};
}

// Returns an empty text on success, otherwise the reason. Every return before Commit leaves the
// stored values untouched.
std::string BackupManager::Restore(const Backup& backup) {
    // The level and replay files first, all together, so that no restored value points at a
    // file that is not there.
    FileBatch files;
    std::string why;
    if (!backup.Customlevels().empty() && !AtomicFile::MakeFolders(CustomLevelsManager::Folder()))
        return "the folder " + CustomLevelsManager::Folder() + " cannot be made";
    for (const CustomLevel& level : backup.Customlevels()) {
        // Encode only yields a path and bytes; Stage takes them into the batch, and nothing
        // replaces a real file until Commit.
        const std::optional<StoredFile> file = CustomLevelsManager::Encode(level, &why);
        if (!file || !files.Stage(file->path, file->bytes, &why))
            return "the level " + Quoted(level.Name()) + " cannot be written (" + why + ")";
    }
    for (const auto& [name, record] : backup.ReplaysData()) {
        // There are two ways to have no recording: a null pointer when the name is absent, and an
        // empty optional when the name is there without a replay.
        const std::optional<Replay>* replay = backup.Replays().Find(name);
        if (!replay || !*replay) {
            Log::Error("The backup has no recording of replay " + Quoted(name) + " (its file was missing when it was saved); it is not restored");
            continue;
        }
        // A missing run record is passed as null and does not stop the recording from being
        // restored. One replay can yield several files, and all of them join the batch.
        const auto written = ReplayFiles::Encode(name, &**replay, record ? &*record : nullptr, &why);
        if (!written) return "the replay " + Quoted(name) + " cannot be written (" + why + ")";
        for (const StoredFile& file : *written) {
            if (!files.Stage(file.path, file.bytes, &why))
                return "the replay " + Quoted(name) + " cannot be written (" + why + ")";
        }
    }
    if (!files.Commit(&why)) return why;

    // Then every stored value, in one transaction.
    PrefStore& store = PrefStore::Shared();
    // Has to be taken before the first write below, because Rewind returns the store to this
    // point.
    PrefStore::Mark before = store.MakeMark();
    UserData& user = App::UserData();
    user.Coins().Set(backup.Coins());
    user.GoalIndex().Set(backup.GoalIndex());
    user.GoalValue().Set(backup.GoalValue());
    user.PlayedTime().Set(backup.PlayedTime());
    // Write leaves the flush to the single Save below, so all the values succeed or fail together.
    user.Coins().Write();
    user.GoalIndex().Write();
    user.GoalValue().Write();
    user.PlayedTime().Write();
    for (const auto& [name, owned] : backup.ItemBuyStatus()) user.SetItemBuyStatus(name, owned);
    for (const auto& [name, score] : backup.LevelsRecords()) user.SetLevelRecord(name, score);
    for (const auto& [stat, value] : backup.Statistics()) UserData::WriteStatistics(stat, value);
    if (!store.Save()) {
        // Rewind has to come before the Revert calls: they read the stored entries again, and
        // would otherwise pick up the restored numbers instead of the earlier ones.
        store.Rewind(std::move(before));
        user.Coins().Revert();
        user.GoalIndex().Revert();
        user.GoalValue().Revert();
        user.PlayedTime().Revert();
        files.Undo();
        return "the progress could not be stored" + (store.Problem().empty() ? "" : " (" + store.Problem() + ")");
    }
    // Called only after the store is saved, since until then Undo may still be needed to bring the
    // earlier files back.
    files.Keep();
    return {};
}

std::optional<Backup> BackupManager::ReadBackup(std::string* error) {
    if (error) error->clear();
    const std::string& path = Path();
    // Leaves the error empty, which is how callers tell an absent file from an unreadable one.
    if (!AtomicFile::Exists(path)) return std::nullopt;
    try {
        // The size limit passed here is 256 << 20, or 268,435,456 bytes. Reading and decoding
        // report failure by throwing, so both stay inside the try.
        const StoredGraph stored =
            StoredGraph::Read(path, AllowedTypes(), Backup::kStoredName, false, kMaxBackupBytes);
        serial::Decoder decoder = stored.MakeDecoder();
        return Backup::FromGraph(decoder, decoder.Root());
    } catch (const std::exception& e) {
        if (error) *error = "The backup " + path + " cannot be read: " + e.what();
        return std::nullopt;
    }
}

bool BackupManager::LoadBackup(std::string* error) {
    if (error) error->clear();
    const std::string& path = Path();
    if (!AtomicFile::Exists(path)) return false;

    Log::Message("LOAD BACKUP");
    std::string why;
    const std::optional<Backup> backup = ReadBackup(&why);
    // An empty reason here means the file passed the check above but was gone when ReadBackup
    // looked for it.
    if (!backup)
        return Fail(error, why.empty() ? "The backup " + path + " went away while it was read" : why);
    if (why = Validate(*backup); !why.empty())
        return Fail(error, "The backup " + path + " does not fit this game: " + why);

    if (why = Restore(*backup); !why.empty())
        return Fail(error, "The backup " + path + " was not restored, and nothing was changed: " + why);

    // The boot scene builds these again, the first two from the files just written.
    App::ReplaysData().Clear();
    // The lists are emptied only after Restore succeeds, so a refused backup leaves the running
    // game with its lists intact.
    App::CustomLevels().clear();
    GameData::listNameLevel.clear();
    GameData::listNameDoll.clear();
    GameData::listNameVehicle.clear();
    GameData::listNameProp.clear();

    // Without an engine the result is still true, because the progress is already stored; the
    // emptied lists then stay empty.
    if (Engine::Exists())
        Engine::Current().LoadScene(std::string(kBootScene));
    else
        Log::Warning("The backup was restored with no engine running; the boot scene is not loaded");

    return true;
}

}  // namespace zorvane
