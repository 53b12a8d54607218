#pragma once
// The player's whole progress in one file, "Zorvane.bak", four folders above the data folder
// (the player's home folder with the default data folder), saved and restored from the main
// screen.
//
// Saving writes the file atomically, so a failed save leaves the previous backup whole.
// Restoring reads and checks the whole file first: a damaged file, one whose root is not a
// backup, or one that names a goal, statistic, item or level this game does not have, is
// refused before anything is written. Then it restores all or nothing: the level and replay
// files first (written beside their places, then put in place together), then every stored
// value in one transaction; when anything fails, the files go back and nothing has changed.
// Last it empties the lists the boot scene fills and reloads the boot scene "First".
#include <optional>
#include <string>

#include "engine/serial/Reader.h"
#include "game/data/Backup.h"

namespace zorvane {

class BackupManager {
  public:
    static constexpr std::string_view kFileName = "Zorvane.bak";

    // The backup file: the data folder's path followed by "/../../../../Zorvane.bak", formed
    // at the first use in the process.
    static const std::string& Path();

    // Gathers the progress and writes the file. False when the file could not be written;
    // the reason is logged and put in *error, and a backup already there is left whole.
    static bool SaveBackup(std::string* error = nullptr);

    // Restores the progress from the file and starts loading the boot scene.
    // False with *error empty: there is no backup file (the main screen says so).
    // False with *error set: the file was refused (unreadable, not a backup, or holding
    // something this game does not know) or could not be written back (a full disk);
    // nothing has been changed.
    // True: restored (a replay the backup holds without its recording is left out, logged).
    static bool LoadBackup(std::string* error = nullptr);

    // The progress as a backup holds it, from the store, the catalogues and the files.
    static Backup Gather();
    // The backup the file holds; none when there is no file (*error empty) or when it cannot
    // be read as a backup (*error says why).
    static std::optional<Backup> ReadBackup(std::string* error = nullptr);
    // Why the backup cannot be restored into this game, or empty when it can.
    static std::string Validate(const Backup& backup);

    static const zv::serial::TypeAllowList& AllowedTypes();

    // Forgets the path, so the next use forms it from the data folder again (tests).
    static void ResetForTests();

  private:
    // Writes the backup's contents into storage; gives why it could not (then nothing changed).
    static std::string Restore(const Backup& backup);
};

}  // namespace zorvane
