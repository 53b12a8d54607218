/*
 * Turns levels into .lvl files in the data folder and back. A save encodes the whole object graph
 * in memory before it touches the disk; a load finds the files and decodes each through ReadFile,
 * whose exceptions the public loaders turn into log lines. The path for a named level comes from
 * GetPath with a name that went through CorrectName, so two names that correct to the same text
 * share one file. No list of levels is held in memory: the folder is the record of which ones
 * exist.
 */
#include "game/data/CustomLevelsManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/serial/FormatError.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "game/data/StoredGraph.h"
#include "game/data/StoredName.h"

namespace zorvane {

using namespace zv;

namespace {
// 64 x 1,048,576 = 67,108,864 bytes, the limit ReadFile passes for one level file.
constexpr size_t kMaxLevelFileBytes = 64u << 20;
}

std::string CustomLevelsManager::Folder() {
    return DataFolder::Path() + "/CustomLevels";
}

// Built on the first call and kept for the life of the process, so the returned reference stays
// valid.
const serial::TypeAllowList& CustomLevelsManager::AllowedTypes() {
    static const serial::TypeAllowList allowed = [] {
        serial::TypeAllowList a;
        CustomLevel::AllowTypes(a);
        return a;
    }();
    return allowed;
}

std::string CustomLevelsManager::CorrectName(std::string_view text) {
    return StoredName::Correct(text);
}

// Both names are corrected before they are compared, so saving a level again under its own name is
// not reported as a clash. A name that corrects to nothing usable is never taken.
bool CustomLevelsManager::IsNameTaken(std::string_view typed, std::string_view own) {
    const std::string corrected = CorrectName(typed);
    return CheckLevelExist(corrected) && (own.empty() || CorrectName(own) != corrected);
}

// Expects a name already corrected. The empty result is the failure signal that Encode and
// CheckLevelExist test for.
std::string CustomLevelsManager::GetPath(std::string_view correctedName, std::string_view ext) {
    if (!StoredName::IsUsable(correctedName)) return {};
    return Folder() + "/" + std::string(correctedName) + "." + std::string(ext);
}

void CustomLevelsManager::Check() {
    if (!AtomicFile::MakeFolders(Folder())) Log::Error("Could not create the folder " + Folder());
}

std::optional<StoredFile> CustomLevelsManager::Encode(const CustomLevel& level, std::string* error) {
    const std::string name = CorrectName(level.Name());
    std::string path = GetPath(name, "lvl");
    if (path.empty()) {
        const std::string why = "Cannot save a level named \"" + level.Name() + "\": the name has no letters or digits";
        Log::Error(why);
        if (error) *error = why;
        return std::nullopt;
    }
    serial::Graph graph;
    std::string why;
    std::optional<std::string> bytes;
    try {
        // ToGraph adds the level's objects to the graph first; the node it returns becomes the
        // root, where ReadFile starts decoding.
        graph.root = level.ToGraph(graph).Node();
        bytes = StoredGraph::Encode(graph, &why);
    } catch (const serial::FormatError& e) {
        why = e.what();
    }
    // Both kinds of failure meet here: an encoder that returned nothing and a FormatError caught
    // above.
    if (!bytes) {
        Log::Exception("Could not save level " + name + ": " + why);
        if (error) *error = why;
        return std::nullopt;
    }
    return StoredFile{std::move(path), std::move(*bytes)};
}

bool CustomLevelsManager::SaveLevel(const CustomLevel& level) {
    // Encode has already logged its reason, and nothing on disk has changed at this point.
    const std::optional<StoredFile> file = Encode(level);
    if (!file) return false;
    Check();
    const std::string name = CorrectName(level.Name());
    std::string error;
    if (!AtomicFile::Write(file->path, file->bytes, &error)) {
        Log::Exception("Could not save level " + name + ": " + error);
        return false;
    }
    Log::Message("SAVE LEVEL " + name);
    return true;
}

std::vector<CustomLevel> CustomLevelsManager::LoadLevels() {
    Check();
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(Folder(), ec), end; !ec && it != end; it.increment(ec)) {
        const auto& path = it->path();
        // A separate error code, so an entry whose status cannot be read is left out without
        // ending the walk through `ec`.
        std::error_code fileEc;
        if (path.extension() == ".lvl" && it->is_regular_file(fileEc)) files.push_back(path);
    }
    if (ec) Log::Error("Could not list " + Folder() + ": " + ec.message());
    // Directory iteration has no defined order, so the paths are sorted to keep the result stable.
    std::sort(files.begin(), files.end());
    std::vector<CustomLevel> levels;
    levels.reserve(files.size());
    for (const auto& path : files) {
        const std::string stem = path.stem().string();
        // The try block is inside the loop so that one bad file costs only itself.
        try {
            levels.push_back(ReadFile(path.string()));
            Log::Message("LOAD LEVEL " + stem);
        } catch (const std::exception& e) {
            Log::Error("Skipped the damaged level file " + path.filename().string() + ": " + e.what());
        }
    }
    return levels;
}

CustomLevel CustomLevelsManager::ReadFile(const std::string& path) {
    const StoredGraph stored =
        StoredGraph::Read(path, AllowedTypes(), CustomLevel::kStoredName, false, kMaxLevelFileBytes);
    serial::Decoder decoder = stored.MakeDecoder();
    return CustomLevel::FromGraph(decoder, decoder.Root());
}

std::optional<CustomLevel> CustomLevelsManager::LoadLevel(std::string_view name) {
    // A missing file ends here quietly; the error line below is for a file that exists but cannot
    // be read.
    if (!CheckLevelExist(name)) return std::nullopt;
    const std::string corrected = CorrectName(name);
    try {
        return ReadFile(GetPath(corrected, "lvl"));
    } catch (const std::exception& e) {
        Log::Error("Could not read level " + corrected + ": " + e.what());
        return std::nullopt;
    }
}

void CustomLevelsManager::DeleteLevel(std::string_view name) {
    Check();
    if (!CheckLevelExist(name)) return;
    const std::string corrected = CorrectName(name);
    if (!AtomicFile::Remove(GetPath(corrected, "lvl"))) {
        Log::Error("Could not delete level " + corrected);
        return;
    }
    Log::Message("DELETE LEVEL " + corrected);
}

bool CustomLevelsManager::CheckLevelExist(std::string_view name) {
    Check();
    const std::string path = GetPath(CorrectName(name), "lvl");
    return !path.empty() && AtomicFile::Exists(path);
}

}  // namespace zorvane
