/*
 * Saves, loads, lists and deletes replays as pairs of files in the data folder. Names are
 * corrected before they become paths, so different spellings that correct to the same name reach
 * the same files. Saving first encodes everything in memory, then stages the files and commits
 * them as one batch. Loading returns nothing both for a missing and for a damaged file, and the
 * error text tells the two apart. The listing of replays builds on that difference.
 */
#include "game/data/ReplayFiles.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/serial/FormatError.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileBatch.h"
#include "game/data/StoredGraph.h"
#include "game/data/StoredName.h"

namespace zorvane {

using namespace zv;

namespace {
// Callers may pass no error pointer. The loaders first report an empty text, so an old reason
// never survives into a new call.
void Report(std::string* error, const std::string& what) {
    if (error) *error = what;
}
}  // namespace

// The list is built on first use and then shared, so the returned reference stays valid for later
// calls.
const serial::TypeAllowList& ReplayFiles::ReplayTypes() {
    static const serial::TypeAllowList allowed = [] {
        serial::TypeAllowList a;
        zorvane::Replay::AllowTypes(a);
        return a;
    }();
    return allowed;
}

// Kept apart from ReplayTypes so that each kind of file is read against the types its own data
// declares.
const serial::TypeAllowList& ReplayFiles::AdditionalDataTypes() {
    static const serial::TypeAllowList allowed = [] {
        serial::TypeAllowList a;
        DismountData::AllowTypes(a);
        return a;
    }();
    return allowed;
}

std::string ReplayFiles::CorrectName(std::string_view text) {
    return StoredName::Correct(text);
}

// Both names are compared in corrected form. With a stored "Run 1", typing "Run 1" is taken for a
// new replay but not when own is "Run 1", because that save replaces itself.
bool ReplayFiles::IsNameTaken(std::string_view typed, std::string_view own) {
    const std::string corrected = CorrectName(typed);
    return CheckReplayExist(corrected) && (own.empty() || CorrectName(own) != corrected);
}

// An empty path marks an unusable name, and the existence checks test for it before they ask the
// disk. The name must already be corrected: "Run 1" with "rpl" gives "Run 1.rpl" in the data
// folder.
std::string ReplayFiles::GetPath(std::string_view correctedName, std::string_view ext) {
    if (!StoredName::IsUsable(correctedName)) return {};
    return DataFolder::Path() + "/" + std::string(correctedName) + "." + std::string(ext);
}

bool ReplayFiles::CheckReplayExist(std::string_view name) {
    const std::string path = GetPath(CorrectName(name), "rpl");
    return !path.empty() && AtomicFile::Exists(path);
}

bool ReplayFiles::CheckReplayAdditionalDataExist(std::string_view name) {
    const std::string path = GetPath(CorrectName(name), "add");
    return !path.empty() && AtomicFile::Exists(path);
}

// All or nothing: if the record cannot be encoded, the recording already encoded is dropped too
// and no list is returned.
std::optional<std::vector<StoredFile>> ReplayFiles::Encode(std::string_view name,
                                                           const zorvane::Replay* replay,
                                                           const DismountData* additionalData,
                                                           std::string* error) {
    const std::string corrected = CorrectName(name);
    // Returns nullopt so that each failing check can log, report and leave in one statement.
    const auto fail = [&](const std::string& why) {
        Log::Exception(why);
        if (error) *error = why;
        return std::nullopt;
    };
    if (!replay) return fail("Could not save replay " + corrected + ": there is no replay");
    if (!StoredName::IsUsable(corrected))
        return fail("Could not save replay \"" + std::string(name) + "\": the name has no letters or digits");
    std::vector<StoredFile> files;
    std::string why;
    // Each file gets a fresh graph, so no node or shape of the recording ends up in the record. A
    // FormatError from building or encoding becomes the text in why, while other exceptions pass
    // through to the caller.
    const auto encode = [&](std::string_view ext, auto toGraph) {
        serial::Graph graph;
        std::optional<std::string> bytes;
        try {
            graph.root = toGraph(graph).Node();
            bytes = StoredGraph::Encode(graph, &why);
        } catch (const serial::FormatError& e) {
            why = e.what();
        }
        if (bytes) files.push_back({GetPath(corrected, ext), std::move(*bytes)});
        return bytes.has_value();
    };
    if (!encode("rpl", [&](serial::Graph& g) { return replay->ToGraph(g); }))
        return fail("Could not save replay " + corrected + ": " + why);
    if (additionalData && !encode("add", [&](serial::Graph& g) { return additionalData->ToGraph(g); }))
        return fail("Could not save the record of replay " + corrected + ": " + why);
    return files;
}

bool ReplayFiles::SaveReplay(std::string_view name, const zorvane::Replay* replay,
                             const DismountData* additionalData) {
    // Encode has already logged why it failed, so nothing is logged again here.
    const std::optional<std::vector<StoredFile>> files = Encode(name, replay, additionalData);
    if (!files) return false;
    const std::string corrected = CorrectName(name);
    // The recording and its record are replaced together: never a new one with an old record.
    FileBatch batch;
    std::string error;
    for (const StoredFile& file : *files) {
        // Every file is staged before the commit, so a failure on the second one returns before
        // the first has replaced anything.
        if (!batch.Stage(file.path, file.bytes, &error)) {
            // The loop variable is a reference, so comparing addresses identifies the first file,
            // which Encode guarantees to be the recording.
            Log::Exception(std::string(&file == &files->front() ? "Could not save replay " : "Could not save the record of replay ") +
                           corrected + ": " + error);
            return false;
        }
    }
    if (!batch.Commit(&error)) {
        Log::Exception("Could not save replay " + corrected + ": " + error);
        return false;
    }
    batch.Keep();
    Log::Message("SAVE REPLAY " + corrected);
    Log::Message("Save replay success");
    return true;
}

std::optional<zorvane::Replay> ReplayFiles::LoadReplay(std::string_view name, std::string* error) {
    Report(error, {});
    // A missing file returns with the error still empty. Callers rely on this to tell it from a
    // damaged one.
    if (!CheckReplayExist(name)) return std::nullopt;
    const std::string corrected = CorrectName(name);
    Log::Message("LOAD REPLAY " + corrected);
    // Reading and decoding report bad content by throwing. Catching std::exception turns that into
    // a log line, a reason and an empty result, so one damaged file does not stop the caller.
    try {
        const StoredGraph stored =
            StoredGraph::Read(GetPath(corrected, "rpl"), ReplayTypes(), zorvane::Replay::kStoredName);
        serial::Decoder decoder = stored.MakeDecoder();
        zorvane::Replay replay = zorvane::Replay::FromGraph(decoder, decoder.Root());
        Log::Message("Load file binary Replay");
        return replay;
    } catch (const std::exception& e) {
        const std::string what = "Could not load replay " + corrected + ": " + e.what();
        Log::Error(what);
        Report(error, what);
        return std::nullopt;
    }
}

std::optional<DismountData> ReplayFiles::LoadReplayAdditionalData(std::string_view name, std::string* error) {
    Report(error, {});
    if (!CheckReplayAdditionalDataExist(name)) return std::nullopt;
    const std::string corrected = CorrectName(name);
    Log::Message("LOAD REPLAY ADDITIONAL DATA " + corrected);
    try {
        const StoredGraph stored = StoredGraph::Read(GetPath(corrected, "add"), AdditionalDataTypes(),
                                                     DismountData::kStoredName, true);
        serial::Decoder decoder = stored.MakeDecoder();
        // A null record is a valid answer, not damage, so it returns without a reason and before
        // the root is decoded.
        if (stored.graph.root == serial::kNoNode) return std::nullopt;
        return DismountData::FromGraph(decoder, decoder.Root());
    } catch (const std::exception& e) {
        const std::string what = "Could not load the record of replay " + corrected + ": " + e.what();
        Log::Error(what);
        Report(error, what);
        return std::nullopt;
    }
}

// The recording decides whether a replay exists, so a record alone is left in place. Failing to
// remove the recording does not stop the attempt on the record.
void ReplayFiles::DeleteReplay(std::string_view name) {
    if (!CheckReplayExist(name)) return;
    const std::string corrected = CorrectName(name);
    if (!AtomicFile::Remove(GetPath(corrected, "rpl"))) Log::Error("Could not delete replay " + corrected);
    if (CheckReplayAdditionalDataExist(name) && !AtomicFile::Remove(GetPath(corrected, "add")))
        Log::Error("Could not delete the record of replay " + corrected);
    Log::Message("DELETE REPLAY " + corrected);
}

std::vector<std::string> ReplayFiles::LoadReplaysNames() {
    std::vector<std::string> names;
    std::error_code ec;
    // The error-code forms keep the iteration from throwing. An error ends the loop, and the names
    // found so far are still returned.
    for (std::filesystem::directory_iterator it(DataFolder::Path(), ec), end; !ec && it != end;
         it.increment(ec)) {
        // A separate code is used so that a failed query on one entry skips that entry and does
        // not end the whole listing.
        std::error_code fileEc;
        if (it->path().extension() == ".rpl" && it->is_regular_file(fileEc))
            names.push_back(it->path().stem().string());
    }
    // A folder that does not exist yet simply means no replays, so it is not logged.
    if (ec && ec != std::errc::no_such_file_or_directory)
        Log::Error("Could not list " + DataFolder::Path() + ": " + ec.message());
    // Directory order is unspecified, so the names are sorted. The comparison is by character,
    // which puts "Run 10" before "Run 2".
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::pair<std::string, DismountData>> ReplayFiles::LoadReplaysIndex() {
    std::vector<std::pair<std::string, DismountData>> index;
    for (const std::string& name : LoadReplaysNames()) {
        std::string error;
        auto data = LoadReplayAdditionalData(name, &error);
        if (!data) {
            // An empty error means no file or a null record. A damaged record was already logged
            // by the loader, so it gets no second line.
            if (error.empty()) Log::Warning("Replay " + name + " has no record; it is left out of the list");
            continue;
        }
        index.emplace_back(name, std::move(*data));
    }
    return index;
}

}  // namespace zorvane
