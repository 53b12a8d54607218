#pragma once
// The game's process-wide state, built once on first use: the player progress store, the
// four catalogues (levels, props, vehicles, characters; names and prices in ascending
// price), the goal ladder, the two colour tables of the customization screen, and the
// selections that pass from one scene to the next (level, custom level, replay).
//
// At start-up the program calls StartGameData (GameDataStart.h), which opens the
// preference store and calls Init; scenes call Init as well, which does nothing once built.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "game/data/InsertionOrderedMap.h"
#include "game/data/TimeOrder.h"

namespace zv {
class Camera;
class Component;
class Transform;
}  // namespace zv

namespace zorvane {

class UserData;
class Goal;
class CustomLevel;
class Replay;
class DismountData;

class App {
  public:
    using ReplayIndex = InsertionOrderedMap<std::shared_ptr<DismountData>>;
    using CustomLevelList = std::vector<std::shared_ptr<zorvane::CustomLevel>>;
    using ColorTable = std::array<zv::Color, 9>;

    // Builds the state if it is not built yet.
    static void Init();

    static zorvane::UserData& UserData();

    static const std::vector<std::string>& LevelNames();
    static const std::vector<int>& LevelPrices();
    static const std::vector<std::string>& PropNames();
    static const std::vector<int>& PropPrices();
    static const std::vector<std::string>& VehicleNames();
    static const std::vector<int>& VehiclePrices();
    static const std::vector<std::string>& DollNames();
    static const std::vector<int>& DollPrices();

    // The goal ladder; the current goal is the entry at UserData().GoalIndex(), none past the end.
    static const std::vector<Goal>& Goals();

    // The level the game scene loads: a catalogue name, or "Custom"; empty until first set.
    static const std::string& CurrentLevelName();
    static void SetCurrentLevelName(std::string name);

    static const std::shared_ptr<zorvane::Replay>& Replay();
    static void SetReplay(std::shared_ptr<zorvane::Replay> replay);
    static const std::shared_ptr<DismountData>& ReplayData();
    static void SetReplayData(std::shared_ptr<DismountData> data);
    static bool ReplayFromMenu();
    static void SetReplayFromMenu(bool fromMenu);

    // The index of stored replays, name -> per-run record.
    static ReplayIndex& ReplaysData();
    // Adds to the replay index; a name already present throws std::invalid_argument and adds
    // nothing. `withSort` has no effect.
    static void AddReplayData(const std::string& name, std::shared_ptr<DismountData> data,
                              bool withSort = false);
    // Oldest record first, by the record's Time (a record that is missing counts as oldest).
    // Instantiated where the record type is complete.
    template <class Record = DismountData>
    static void SortReplaysData();

    // The custom level to play or edit; none when a built-in level is played.
    static const std::shared_ptr<zorvane::CustomLevel>& CustomLevel();
    static void SetCustomLevel(std::shared_ptr<zorvane::CustomLevel> level);
    static CustomLevelList& CustomLevels();
    // Newest first, by the level's Time. Instantiated where the level type is complete.
    template <class Level = zorvane::CustomLevel>
    static void SortCustomLevelsInfos();

    static const ColorTable& BackGroundColors();
    static const ColorTable& GroundColors();

    // Catalogue items not owned whose price is at most the coin balance (one stored read each).
    static int GetAvailableLevelsCount();
    static int GetAvailableVehiclesCount();
    static int GetAvailablePropsCount();
    static int GetAvailableDollsCount();

    // True for a missing component and for one whose object is inactive by its own flag.
    static bool IsNullOrDisabled(const zv::Component* component);

    // Slide movements of buttons and panels, on unscaled time with the back-out ease over a
    // random 0.35 to 0.7 s. The slides in hide the object, then bring it from an offset back
    // to where it stands, showing it when the movement begins (after the scene loader's fade
    // time when `withDelay`): from the top (0, +300), bottom (0, -500), right (+500, 0), left
    // (-350, 0). The slides out move it by the offset, then hide it and put it back where it
    // stood: to the bottom (0, -600), right (+500, 0), left (-350, 0).
    static void TweenFromTop(zv::Transform* trnsfrm, bool withDelay);
    static void TweenFromBottom(zv::Transform* trnsfrm, bool withDelay);
    static void TweenFromRight(zv::Transform* trnsfrm, bool withDelay);
    static void TweenFromLeft(zv::Transform* trnsfrm, bool withDelay);
    static void TweenToBottom(zv::Transform* trnsfrm);
    static void TweenToRight(zv::Transform* trnsfrm);
    static void TweenToLeft(zv::Transform* trnsfrm);
    // The scene loader tells the slides its fade time (0 until it does, as before the
    // loader's overlay exists).
    static void SetFadeTimeSource(std::function<float()> fadeTime);

    // Forgets the built state so that the next use builds it again from the store and the
    // resources (tests and benchmarks).
    static void ResetForTests();
};

template <class Record>
void App::SortReplaysData() {
    TimeOrder::OldestFirst<Record>(ReplaysData());
}

template <class Level>
void App::SortCustomLevelsInfos() {
    TimeOrder::NewestFirst<Level>(CustomLevels());
}

}  // namespace zorvane
