#pragma once
// One normal run played without a window, in the real game scene, from its set-up to its end
// screen: the tool of tests, tuning and benchmarks. Frames are as long as the physics allows
// (the most physics steps one frame may take), nothing is drawn and nothing waits on real time,
// so the same options and seed give the same run.
#include <map>
#include <optional>
#include <string>

#include "game/physics/ScoreType.h"

namespace zv {
class Engine;
}

namespace zorvane {

struct RunOptions {
    std::string level;
    // Empty: the first character of the catalogue.
    std::string doll;
    // Empty or "None": no vehicle.
    std::string vehicle;
    // The push power, 0 to 1 (the power bar's value at the release).
    float power = 1.0f;
    int seed = 1;
    // The most game seconds the run may last before it is given up.
    float maxGameSeconds = 600.0f;
};

struct RunResult {
    std::map<ScoreType, int> scores;
    int total = 0;
    // The coins the end screen paid for the run.
    int coins = 0;
    // From the push to the end screen.
    double gameSeconds = 0;
    long physicsSteps = 0;
    // The end screen opened (false: the run was given up at the time limit).
    bool ended = false;
};

class HeadlessRun {
  public:
    // What is wrong with the options, listing the valid names; none when they can be played.
    // Needs the game's state (App) built.
    static std::optional<std::string> Check(const RunOptions& options);
    // Plays the run on `engine` (the game's scenes registered, its state started).
    static RunResult Play(zv::Engine& engine, const RunOptions& options);
    // The result as one JSON object on one line.
    static std::string Json(const RunOptions& options, const RunResult& result);
    // The length of one frame of the run at the time scale now.
    static float FrameSeconds();
};

}  // namespace zorvane
