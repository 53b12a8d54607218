/*
 * Plays one run of the scene "Game" by calling the engine's frames in a loop, and writes the
 * outcome as JSON. Check comes first, because Play takes the options as they are. Play puts them
 * into the static state of Game, App and GameData, loads the scene, pushes the doll off and steps
 * until the end screen shows, the time limit passes or the world stands still with no offer to
 * decline. That static state keeps the run's values afterwards.
 */
#include "game/scenes/HeadlessRun.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/data/App.h"
#include "game/data/GameData.h"
#include "game/run/EndScreen.h"
#include "game/run/Game.h"
#include "game/run/PowerBar.h"
#include "game/run/ScorePanel.h"

namespace zorvane {

namespace {

// Indexed by the number of the ScoreType, as Json casts the index back to the type. The order here
// has to follow the enum.
constexpr const char* kScoreNames[kScoreTypeCount] = {"Regular",      "BoneBreak", "Dismembered",
                                                      "VehicleBreak", "Air",       "Flip"};

std::string Listed(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += "\n  " + n;
    return out;
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A JSON string: quotes, backslashes and control characters escaped.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    // The bytes are read as unsigned: as signed ones, the bytes of a UTF-8 letter could be
    // negative and be taken for control characters. They are copied unchanged instead.
    for (const unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace

// Reports the first problem found. An empty doll or vehicle passes, since Play has a meaning for
// both, but a level must be named.
std::optional<std::string> HeadlessRun::Check(const RunOptions& options) {
    if (!Has(App::LevelNames(), options.level))
        return "No level \"" + options.level + "\". The levels are:" + Listed(App::LevelNames());
    if (!options.doll.empty() && !Has(App::DollNames(), options.doll))
        return "No character \"" + options.doll + "\". The characters are:" + Listed(App::DollNames());
    if (!options.vehicle.empty() && !Has(App::VehicleNames(), options.vehicle))
        return "No vehicle \"" + options.vehicle + "\". The vehicles are:" + Listed(App::VehicleNames());
    // Written as a negated range so that NaN is refused too: both comparisons are false for it.
    if (!(options.power >= 0.0f && options.power <= 1.0f)) return "The power is a number from 0 to 1";
    return std::nullopt;
}

float HeadlessRun::FrameSeconds() {
    // As many physics steps as one frame may take; frames of a frozen world are as short as a
    // window's.
    const zv::Engine& engine = zv::Engine::Current();
    const float scaled = std::min(static_cast<float>(engine.maxStepsPerFrame) * zv::Time::FixedDeltaTime(),
                                  zv::Time::MaximumDeltaTime());
    const float scale = zv::Time::TimeScale();
    // Frame lengths are in unscaled seconds, so the game time wanted is divided by the scale. For
    // 0.1 game seconds at half speed the frame must last 0.2. A scale of 0 would divide by zero
    // and gets a fixed length.
    return scale > 0.0f ? scaled / scale : 1.0f / 60.0f;
}

RunResult HeadlessRun::Play(zv::Engine& engine, const RunOptions& options) {
    // All of this is set before the scene loads, because the controller builds its run from it.
    // The normal mode also keeps BuildGameScene from adding the online match.
    Game::randomSeed = options.seed;
    Game::Clear();
    Game::SetDollName(options.doll.empty() ? App::DollNames().front() : options.doll);
    Game::SetVehicleName(options.vehicle == "None" ? std::string() : options.vehicle);
    App::SetCurrentLevelName(options.level);
    App::SetCustomLevel(nullptr);
    GameData::mode = GameMode::Normal;
    engine.LoadSceneNow("Game");

    RunResult result;
    Game* game = Game::Instanse();
    // Set-up may take a few frames. After ten without success the empty result goes back, with
    // ended still false.
    for (int i = 0; game && !game->IsSetUp() && i < 10; ++i) engine.Frame(FrameSeconds());
    if (!game || !game->IsSetUp()) return result;

    // The release of the play button with the bar at the power asked for.
    if (PowerBar* bar = game->_powerBar.Get()) bar->SetValue(options.power);
    // Both counters are read just before the push, so the frames spent on set-up don't count in
    // the result.
    const double pushedAt = zv::Time::NowPrecise();
    const long stepsAt = engine.PhysicsStepCount();
    // With a power bar the run starts the way a player starts it, from the value just set; without
    // one the power is passed directly.
    if (game->_powerBar)
        game->PlayButtonClick();
    else
        game->StartSimulation(options.power);

    EndScreen* screen = game->_endScreen.Get();
    // The limit is tested between frames, so the last frame can carry gameSeconds a little past
    // it.
    while (zv::Time::NowPrecise() - pushedAt < options.maxGameSeconds) {
        if (screen && screen->IsShown()) {
            result.ended = true;
            break;
        }
        // No one is there to watch an ad: the impact offer is declined.
        if (zv::Time::TimeScale() == 0.0f) {
            zv::GameObject* board = game->_slotmachineBoard.Get();
            if (!board || !board->ActiveInHierarchy()) break;
            game->ThunderImpactCloseClick();
        }
        engine.Frame(FrameSeconds());
    }
    result.gameSeconds = zv::Time::NowPrecise() - pushedAt;
    result.physicsSteps = engine.PhysicsStepCount() - stepsAt;
    // Scores are read for a run that was given up too; without a panel they stay empty and the
    // total 0.
    if (const ScorePanel* panel = game->ScorePanel()) {
        result.scores = panel->Scores();
        result.total = panel->Score();
    }
    if (screen) result.coins = screen->Num();
    return result;
}

// Writes the doll and vehicle that were really played: an empty doll becomes the catalogue's
// first, an empty vehicle "None".
std::string HeadlessRun::Json(const RunOptions& options, const RunResult& result) {
    std::string out = "{\"level\":" + Quoted(options.level);
    out += ",\"doll\":" + Quoted(options.doll.empty() ? App::DollNames().front() : options.doll);
    out += ",\"vehicle\":" + Quoted(options.vehicle.empty() ? "None" : options.vehicle);
    char number[64];
    std::snprintf(number, sizeof number, "%.3f", static_cast<double>(options.power));
    out += ",\"power\":" + std::string(number);
    out += ",\"seed\":" + std::to_string(options.seed);
    out += ",\"score\":{";
    // Every score type gets its key, with 0 for one the run never scored, so the set of keys is
    // the same for each run.
    for (int i = 0; i < kScoreTypeCount; ++i) {
        const auto it = result.scores.find(static_cast<ScoreType>(i));
        if (i) out += ',';
        out += Quoted(kScoreNames[i]) + ":" + std::to_string(it == result.scores.end() ? 0 : it->second);
    }
    out += "},\"total\":" + std::to_string(result.total);
    out += ",\"coins\":" + std::to_string(result.coins);
    std::snprintf(number, sizeof number, "%.2f", result.gameSeconds);
    out += ",\"gameSeconds\":" + std::string(number);
    out += ",\"physicsSteps\":" + std::to_string(result.physicsSteps);
    out += std::string(",\"ended\":") + (result.ended ? "true" : "false") + "}";
    return out;
}

}  // namespace zorvane
