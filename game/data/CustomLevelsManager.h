#pragma once
// Keeps each custom level in its own file, "CustomLevels/<name>.lvl" in the data folder,
// the name corrected to letters, digits and spaces. Building a stored level into the scene
// is the level's own business (it needs the editor item templates).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/CustomLevel.h"
#include "game/data/StoredGraph.h"

namespace zorvane {

class CustomLevelsManager {
  public:
    // Writes the level's file atomically. False, with a log line, when the name corrects to
    // nothing usable or the file could not be written; the previous file is then whole.
    static bool SaveLevel(const CustomLevel& level);
    // The file SaveLevel writes and its bytes, without writing it; none (logged, the reason in
    // *error) when the name corrects to nothing usable or the level cannot be written down.
    static std::optional<StoredFile> Encode(const CustomLevel& level, std::string* error = nullptr);
    // Every readable stored level, in file-name order; a damaged file is logged and skipped.
    static std::vector<CustomLevel> LoadLevels();
    // The stored level of that name, or none (logged) when there is no readable file.
    static std::optional<CustomLevel> LoadLevel(std::string_view name);
    static void DeleteLevel(std::string_view name);
    static bool CheckLevelExist(std::string_view name);
    static std::string CorrectName(std::string_view text);
    // Whether saving a level under `typed` would replace another stored level: the corrected
    // name is that of a level file, and not of `own` (the name the level being saved is
    // stored under already; empty for a new one).
    static bool IsNameTaken(std::string_view typed, std::string_view own = {});

    // "<data folder>/CustomLevels".
    static std::string Folder();
    // The types a level file may declare.
    static const zv::serial::TypeAllowList& AllowedTypes();

  private:
    // The file of a corrected name, or empty when the name is not usable.
    static std::string GetPath(std::string_view correctedName, std::string_view ext);
    static void Check();
    static CustomLevel ReadFile(const std::string& path);
};

}  // namespace zorvane
