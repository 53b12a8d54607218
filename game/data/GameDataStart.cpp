#include "game/data/GameDataStart.h"

#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefStore.h"
#include "game/data/App.h"

namespace zorvane {

bool StartGameData(const std::string& storeFileName) {
    zv::PrefStore& store = zv::PrefStore::Shared();
    bool stored = store.IsOpen();
    // A store that cannot be used says why itself (logged); the game goes on in memory.
    if (!stored) stored = store.Open(zv::DataFolder::File(storeFileName));
    App::Init();
    return stored;
}

}  // namespace zorvane
