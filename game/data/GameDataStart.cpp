#include "game/data/GameDataStart.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefStore.h"
#include "game/data/App.h"

namespace zorvane {

bool StartGameData(const std::string& storeFileName) {
    zv::PrefStore& store = zv::PrefStore::Shared();
    bool stored = store.IsOpen();
    if (!stored) {
        const std::string path = zv::DataFolder::File(storeFileName);
        stored = store.Open(path);
        if (!stored) {
            zv::Log::Error("The player's progress cannot be stored this time (" + path +
                           " cannot be opened); the game runs on the values in memory");
        }
    }
    App::Init();
    return stored;
}

}  // namespace zorvane
