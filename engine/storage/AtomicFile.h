#pragma once
// Every file the game writes goes through here: the bytes go to a temporary file in the
// same folder, are flushed to disk, and replace the old file by a rename, so a failed or
// interrupted write leaves the previous file whole.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class AtomicFile {
public:
    // False (with a log line and, if asked, the reason) when the file could not be written.
    static bool Write(const std::string& path, std::string_view bytes, std::string* error = nullptr);
    static bool Write(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    // The whole file, or nullopt when it is missing, unreadable or larger than maxBytes.
    static std::optional<std::string> Read(const std::string& path, size_t maxBytes = 256u << 20);
    static bool Exists(const std::string& path);
    static bool Remove(const std::string& path);
    // Creates a folder and its parents; true when it exists afterwards.
    static bool MakeFolders(const std::string& path);

    // Removes the temporary files that interrupted writes left in `folder` (and its
    // subfolders down to `depth` levels): only names of the form Write gives them
    // ("<file>.zvtmp-<pid>-<n>"), only of the file named `of` when one is given, and only those
    // no running write owns (their process is gone, or started after the file was last
    // written, or is this one and has no write of that file under way). Anything else is
    // never touched. Gives how many were removed.
    static size_t RemoveStaleTemporaries(const std::string& folder, std::string_view of = {}, int depth = 0);
    // The parts of Write, for writes that replace several files together (FileBatch).
    // A new temporary name beside `path` that no clean-up takes while this process lives,
    // until it is released.
    static std::string ReserveTemporary(const std::string& path);
    static void ReleaseTemporary(const std::string& temporary);
    // The bytes in a new temporary file beside `path`, flushed to disk unless the caller
    // flushes later (`flush` false); its name, or empty (logged, the reason in *error, nothing
    // left behind) when it could not be written.
    static std::string WriteTemporary(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                                      bool flush = true);
    // Makes the renames in the folder of `path` durable.
    static void SyncFolderOf(const std::string& path);

    // Whether `name` (a file name, no folder) is one of Write's temporary files; *file is the
    // name of the file it was to become and *pid the writer's process.
    static bool IsTemporaryName(std::string_view name, std::string* file = nullptr, long* pid = nullptr);
};

}  // namespace zv
