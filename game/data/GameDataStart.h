#pragma once
// The game data's part of the process start. Call once, after the data folder is set
// (zv::DataFolder::Set) and before the first scene loads:
//
//     zorvane::StartGameData();
//
// It opens the preference store "prefs.db" in the data folder (unless it is open already)
// and builds the process-wide state (App::Init): the player's stored progress, the
// catalogues from the resources and the goal ladder. When the store cannot be used the game
// goes on with what it could read of it in memory, nothing is written (the store logs why,
// zv::PrefStore::Problem() gives it), and false is returned.
#include <string>

namespace zorvane {

bool StartGameData(const std::string& storeFileName = "prefs.db");

// Removes the temporary files that saves interrupted before they ended (a killed process, a
// power cut) left in the data folder and beside the backup; those of a save still running
// (another copy of the game) stay. StartGameData does this first.
void RemoveInterruptedSaves();

}  // namespace zorvane
