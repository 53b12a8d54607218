#include "game/data/GameDataStart.h"

#include <filesystem>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefStore.h"
#include "game/data/App.h"
#include "game/data/BackupManager.h"

namespace zorvane {

void RemoveInterruptedSaves() {
    // The data folder and its folders (the custom levels) are the game's own; beside the
    // backup, in a folder that is not, only the backup's temporary files are touched.
    zv::AtomicFile::RemoveStaleTemporaries(zv::DataFolder::Path(), {}, 2);
    const std::filesystem::path backup(BackupManager::Path());
    zv::AtomicFile::RemoveStaleTemporaries(backup.parent_path().string(), backup.filename().string());
}

bool StartGameData(const std::string& storeFileName) {
    RemoveInterruptedSaves();
    zv::PrefStore& store = zv::PrefStore::Shared();
    bool stored = store.IsOpen();
    // A store that cannot be used says why itself (logged); the game goes on in memory.
    if (!stored) stored = store.Open(zv::DataFolder::File(storeFileName));
    App::Init();
    return stored;
}

}  // namespace zorvane
