// zorvane: starts the engine, the game's process-wide state and the boot scene.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefStore.h"
#include "game/scenes/Scenes.h"

namespace {

struct Options {
    std::string dataDir = zv::DataFolder::DefaultPath();
    bool headless = false;
    int frames = -1;
    bool debug = false;
};

int RunHeadless(zv::Engine& engine, int frames) {
    const float dt = 1.0f / 60.0f;
    for (int i = 0; frames < 0 || i < frames; ++i) engine.Frame(dt);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Zorvane: a ragdoll physics game"};
    Options opt;
    cli.add_option("--data-dir", opt.dataDir, "Folder for the player's files (progress, levels, replays)")
        ->capture_default_str();
    cli.add_flag("--headless", opt.headless, "Run without a window (software drawing off-screen)");
    cli.add_option("--frames", opt.frames, "Run this many frames, then quit (default: until closed)")
        ->check(CLI::NonNegativeNumber);
    cli.add_flag("--debug", opt.debug, "Show every log line on the terminal");
    CLI11_PARSE(cli, argc, argv);

    zv::Log::SetStderrMinLevel(opt.debug ? zv::LogLevel::Message : zv::LogLevel::Warning);
    if (!zv::DataFolder::Set(opt.dataDir)) {
        std::fprintf(stderr, "The data folder %s cannot be created; the game needs it to save progress.\n",
                     opt.dataDir.c_str());
        return 1;
    }
    if (!zv::Log::SetFile(zv::DataFolder::File("zorvane.log"))) {
        zv::Log::Warning("The log file cannot be opened; logging to the terminal only");
    }
    zv::Log::Message("Zorvane starting; data folder " + zv::DataFolder::Path());
    if (!zv::PrefStore::Shared().Open(zv::DataFolder::File("prefs.db"))) {
        zv::Log::Error("Preferences cannot be stored this time; the game runs on defaults");
    }

    int code = 0;
    {
        zv::Engine engine;
        zorvane::RegisterScenes();
        engine.LoadSceneNow("First");
        if (!opt.headless) {
            zv::Log::Warning("No window yet in this build; running headless");
        }
        code = RunHeadless(engine, opt.frames < 0 && !opt.headless ? 600 : opt.frames);
        engine.SendApplicationQuit();
    }
    zv::PrefStore::Shared().Save();
    zv::PrefStore::Shared().Close();
    zv::Log::Message("Zorvane stopped");
    zv::Log::SetFile("");
    return code;
}
