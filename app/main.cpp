// zorvane: starts the engine, the game's process-wide state and the boot scene.
#include <CLI/CLI.hpp>

#include <stdlib.h>

#include <cstdio>
#include <limits>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/GameWindow.h"
#include "engine/platform/UiMapWriter.h"
#include "engine/render/Screen.h"
#include "engine/render/Screenshot.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PrefStore.h"
#include "game/data/GameDataStart.h"
#include "game/data/App.h"
#include "game/replay/ReplayManager.h"
#include "game/run/Game.h"
#include "game/run/SlotMachineController.h"
#include "game/scenes/HeadlessRun.h"
#include "game/scenes/Scenes.h"
#include "game/services/KMNotificate.h"
#include "game/ui/TimerScreen.h"
#include "game/ui/WindowedSdkPresenters.h"

namespace {

// Turns the command line into one Options value, applies the process-wide settings it carries,
// then takes one of three paths: a single run printed as JSON, a window, or a loop of off-screen
// frames. The order matters: screen size, service settings and data folder are set before an
// engine exists, and each path lets its engine die before the preference store is saved and
// closed. The exit status is 0 on success, 1 when a folder, replay, run or screenshot fails, and 2
// when the size or the run's options are refused; a failed window passes on its own code.
struct Options {
    std::string dataDir = zv::DataFolder::DefaultPath();
    bool headless = false;
    // Negative means no limit. The option's check refuses negative input, so -1 is here only when
    // --frames was not given; 0 is a real count and runs no headless frame.
    int frames = -1;
    bool debug = false;
    // The window (or, headless, the screen) and the picture taken after the last frame.
    std::string size = "1280x720";
    bool fullscreen = false;
    bool windowed = false;
    std::string screenshot;
    std::string notificationsUrl;
    float testClockRate = 1.0f;
    size_t logLimit = zv::Log::kDefaultMaxBytes;
    std::string uiMap;
    // The slot machine's outcome, forced (tests); -1: drawn.
    int slotOutcome = -1;
    // The headless single run.
    bool run = false;
    zorvane::RunOptions runOptions;
    // Where --run keeps the replay it recorded ("" for nowhere).
    std::string replayName;
};

// Accepts a whole number from 0 to `most`, and says so plainly otherwise.
CLI::Validator WholeCount(const std::string& what, long long most) {
    // CLI11 takes an empty return as acceptance and any other text as the error to show; "N"
    // stands for the value in the help.
    return CLI::Validator(
        [what, most](std::string& text) -> std::string {
            // Only digits pass, so "-1", "1.5" and "" are refused here and the conversion below
            // never meets text it cannot read.
            if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
                return "must be a whole number of " + what + " (0 or more), not \"" + text + "\"";
            // The length is tested first because std::stoll throws on overflow: any 18 digits fit
            // a long long, whose largest value has 19. With a limit of 2147483647, "2147483648"
            // has 10 digits, is converted and then refused.
            if (text.size() > 18 || std::stoll(text) > most) return "must be at most " + std::to_string(most);
            return {};
        },
        "N");
}

// Each frame gets the same step however long it really took, so 600 frames hand the engine ten
// seconds. With a negative count the loop has no end of its own.
int RunHeadless(zv::Engine& engine, int frames) {
    const float dt = 1.0f / 60.0f;
    for (int i = 0; frames < 0 || i < frames; ++i) engine.Frame(dt);
    return 0;
}

// One run without a window; its result as JSON on the standard output. Without a data folder
// of its own it plays on a fresh one that goes away afterwards, so it touches no player's files.
int RunOnce(const Options& opt, bool ownDataDir) {
    std::string folder = opt.dataDir;
    if (!ownDataDir) {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/zorvane-run-XXXXXX";
        const char* made = mkdtemp(tmpl);
        if (!made) {
            std::fprintf(stderr, "No temporary data folder can be made for the run\n");
            return 1;
        }
        // The result points into the array above, which ends with this block, so the name is
        // copied out.
        folder = made;
    }
    if (!zv::DataFolder::Set(folder)) {
        std::fprintf(stderr, "The data folder %s cannot be used for the run\n", folder.c_str());
        return 1;
    }
    int code = 0;
    {
        // The inner block destroys the engine before the store is saved and closed and before a
        // temporary folder is removed.
        zv::Engine engine;
        zorvane::StartGameData();
        zorvane::RegisterScenes();
        // A refused set of options only sets the code; returning here would skip the quit message,
        // the save and the folder's removal below.
        if (const auto problem = zorvane::HeadlessRun::Check(opt.runOptions)) {
            std::fprintf(stderr, "%s\n", problem->c_str());
            code = 2;
        } else {
            const zorvane::RunResult result = zorvane::HeadlessRun::Play(engine, opt.runOptions);
            // The result is printed before the replay is saved and before the check for an
            // unfinished run, so a caller still gets the JSON when the status is 1. Problems go to
            // the standard error, apart from it.
            std::printf("%s\n", zorvane::HeadlessRun::Json(opt.runOptions, result).c_str());
            if (!opt.replayName.empty() &&
                !zorvane::ReplayManager::SaveReplay(opt.replayName, zorvane::App::Replay().get(),
                                                    zorvane::App::ReplayData().get())) {
                std::fprintf(stderr, "The run's replay could not be kept as %s\n", opt.replayName.c_str());
                code = 1;
            }
            if (!result.ended) {
                std::fprintf(stderr, "The run did not end within %.0f s of game time\n",
                             static_cast<double>(opt.runOptions.maxGameSeconds));
                code = 1;
            }
        }
        engine.SendApplicationQuit();
    }
    zv::PrefStore::Shared().Save();
    zv::PrefStore::Shared().Close();
    if (!ownDataDir) {
        // With an error code remove_all reports failure instead of throwing, so a folder that
        // stays behind does not change the run's status.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Zorvane: a ragdoll physics game"};
    Options opt;
    // The option itself is kept because opt.dataDir has a default and cannot show whether the user
    // gave a folder; its count can.
    auto* dataDirOption =
        cli.add_option("--data-dir", opt.dataDir, "Folder for the player's files (progress, levels, replays)")
            ->capture_default_str();
    cli.add_flag("--headless", opt.headless, "Run without a window (software drawing off-screen)");
    cli.add_option("--frames", opt.frames, "Run this many frames, then quit (default: until closed)")
        ->check(WholeCount("frames", std::numeric_limits<int>::max()));
    cli.add_flag("--debug", opt.debug,
                 "Show every log line on the terminal, also those repeated every frame (they go to the log file too)");
    cli.add_option("--log-limit", opt.logLimit, "Largest size of the log file in bytes; later lines are not kept")
        ->capture_default_str()
        ->check(WholeCount("bytes", std::numeric_limits<int>::max()));
    cli.add_option("--size", opt.size, "Window size (headless: screen size), WIDTHxHEIGHT")->capture_default_str();
    auto* fullscreen = cli.add_flag("--fullscreen", opt.fullscreen, "Start in full screen (F11 switches)");
    cli.add_flag("--windowed", opt.windowed, "Start in a window (the default)")->excludes(fullscreen);
    cli.add_option("--screenshot", opt.screenshot, "After the last frame, write a PNG of the screen to FILE");
    cli.add_option("--notifications-url", opt.notificationsUrl,
                   "Where the remote notifications lie (http or https; in place of sdk.json's "
                   "\"notificationsEndpoint\"; none by default)");
    cli.add_option("--test-clock-rate", opt.testClockRate,
                   "Test aid: the online bonus's timer runs this many times faster than real time")
        ->check(CLI::PositiveNumber);
    cli.add_option("--ui-map", opt.uiMap,
                   "Keep FILE up to date with the controls and texts on screen and where they are "
                   "(for tests that drive the window from outside)");
    auto* run = cli.add_flag("--run", opt.run,
                             "Play one run without a window and print its result as JSON (without --data-dir "
                             "on a fresh data folder that is removed afterwards)");
    cli.add_option("--level", opt.runOptions.level, "The level of --run")->needs(run);
    cli.add_option("--doll", opt.runOptions.doll, "The character of --run (default: the first one)")
        ->needs(run);
    cli.add_option("--vehicle", opt.runOptions.vehicle, "The vehicle of --run, or None (the default)")
        ->needs(run);
    cli.add_option("--power", opt.runOptions.power, "The push power of --run, 0 to 1")
        ->capture_default_str()
        ->needs(run);
    cli.add_option("--seed", opt.runOptions.seed, "The random seed of --run")
        ->capture_default_str()
        ->needs(run);
    // It needs --data-dir as well, since the temporary folder of a plain --run is deleted at the
    // end and the replay would go with it.
    cli.add_option("--replay", opt.replayName,
                   "Keep the replay --run recorded under NAME in the data folder (NAME.rpl, NAME.add)")
        ->needs(run)
        ->needs(dataDirOption);
    cli.add_option("--slot-outcome", opt.slotOutcome,
                   "The slot machine always stops on this outcome (0 thunder, 1 jackpot, 2 black hole, "
                   "3 missile rain, 4 bomb rain), for tests")
        ->check(CLI::Range(0, 4));
    auto* dataDir = dataDirOption;
    // This macro returns from main on a parse error and also after --help, so nothing below has
    // happened yet in those cases.
    CLI11_PARSE(cli, argc, argv);
    if (opt.slotOutcome >= 0) zorvane::SlotMachineController::ForcedOutcome = opt.slotOutcome;
    // The level is required only together with --run, which needs() does not express, so it is
    // checked by hand.
    if (opt.run && opt.runOptions.level.empty()) {
        std::fprintf(stderr, "--run needs --level NAME\n");
        return 2;
    }
    int width = 0, height = 0;
    if (!zv::ParseWindowSize(opt.size, width, height)) {
        std::fprintf(stderr, "--size must look like 1280x720, not %s\n", opt.size.c_str());
        return 2;
    }
    zv::Screen::SetSize(width, height);
    zorvane::KMNotificate::SetEndpointOverride(opt.notificationsUrl);
    zorvane::TimerScreen::SetClockRate(opt.testClockRate);

    zorvane::Game::debugKeys = opt.debug;
    zv::Log::SetDebugLines(opt.debug);
    if (opt.run) {
        zv::Log::SetStderrMinLevel(opt.debug ? zv::LogLevel::Message : zv::LogLevel::Error);
        // Leaves before the log file is set up below.
        return RunOnce(opt, dataDir->count() > 0);
    }
    zv::Log::SetStderrMinLevel(opt.debug ? zv::LogLevel::Message : zv::LogLevel::Warning);
    // Must come before the log, whose two paths are built from this folder.
    if (!zv::DataFolder::Set(opt.dataDir)) {
        std::fprintf(stderr, "The data folder %s cannot be created; the game needs it to save progress.\n",
                     opt.dataDir.c_str());
        return 1;
    }
    // A fresh log at each launch; the previous launch's stays beside it.
    if (!zv::Log::SetFile(zv::DataFolder::File("zorvane.log"), zv::DataFolder::File("zorvane.previous.log"),
                          opt.logLimit)) {
        zv::Log::Warning("The log file cannot be opened; logging to the terminal only");
    }
    zv::Log::Message("Zorvane starting; data folder " + zv::DataFolder::Path());

    int code = 0;
    {
        zv::Engine engine;
        zorvane::StartGameData();  // a store that cannot be used is logged; the game goes on in memory
        // Scenes have to be registered before "First" is loaded by name below.
        zorvane::RegisterScenes();
        // In a window the simulated ads and the consent form show on screen.
        if (!opt.headless) zorvane::InstallWindowedSdkPresenters(engine);
        if (!opt.uiMap.empty()) engine.GetOrAddSystem<zv::UiMapWriter>(opt.uiMap);
        engine.LoadSceneNow("First");
        if (!opt.headless) {
            zv::WindowOptions window;
            window.width = width;
            window.height = height;
            window.fullscreen = opt.fullscreen && !opt.windowed;
            window.frames = opt.frames;
            window.screenshotFile = opt.screenshot;
            code = zv::RunWindow(engine, window);
            if (code != 0) zv::Log::Error("No window could be opened; run with --headless to play without one");
        } else {
            // A screenshot is taken only once this returns, so headless it depends on --frames; in
            // a window RunWindow receives both settings.
            code = RunHeadless(engine, opt.frames);
            // The last frame, drawn off-screen.
            if (!opt.screenshot.empty() && !zv::Screenshot::Save(opt.screenshot, width, height)) code = 1;
        }
        engine.SendApplicationQuit();
    }
    zv::PrefStore::Shared().Save();
    zv::PrefStore::Shared().Close();
    zv::Log::Message("Zorvane stopped");
    // Comes last so that the stop message above is logged while the file is still set.
    zv::Log::SetFile("");
    return code;
}
