#pragma once
// A fresh preference store in a temporary folder, and the game's process-wide state put
// back to a first launch, for every test that uses it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/storage/PrefStore.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/data/Sl.h"
#include "game/data/StoredEntry.h"

namespace zorvane::test {

inline std::string ShippedResources() {
    const char* env = std::getenv("ZV_RESOURCES");
    return env && *env ? env : "resources";
}

class FreshGame {
  public:
    FreshGame() {
        char tmpl[] = "/tmp/zv-data-XXXXXX";
        folder = mkdtemp(tmpl);
        storeFile = folder + "/prefs.db";
        zv::PrefStore::Shared().Close();
        EXPECT_TRUE(zv::PrefStore::Shared().Open(storeFile));
        Reset();
    }
    ~FreshGame() {
        zv::PrefStore::Shared().Close();
        Reset();
        if (resourcesMoved) zv::Resources::SetRoot(ShippedResources());
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    static void Reset() {
        App::ResetForTests();
        GameData::ResetInMemoryState();
        Sl::ResetForTests();
        StoredEntry::ForgetReports();
    }
    // Closes and opens the store file again, as a new start of the game would.
    void Reopen() {
        zv::PrefStore::Shared().Close();
        EXPECT_TRUE(zv::PrefStore::Shared().Open(storeFile));
        Reset();
    }
    // Templates of our own in a resources folder of the test.
    void WriteTemplate(const std::string& relative, const std::string& json) {
        const std::string root = folder + "/res";
        std::filesystem::create_directories(std::filesystem::path(root + "/" + relative).parent_path());
        std::ofstream(root + "/" + relative + ".json") << json;
        std::ofstream(root + "/RESOURCES.md") << "test";
        zv::Resources::SetRoot(root);
        resourcesMoved = true;
    }

    std::string folder;
    std::string storeFile;
    bool resourcesMoved = false;
};

}  // namespace zorvane::test
