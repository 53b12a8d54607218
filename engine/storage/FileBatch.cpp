/*
 * Replaces several files as a group, with a way back. Stage writes new contents to temporaries
 * without flushing them, and Commit flushes them together, moves each old file aside and renames
 * the new one into its place. Until Keep is called or the batch is destroyed, Undo can bring the
 * old files back from where they were set aside. The destructor keeps a committed batch and drops
 * one that is not.
 */
#include "engine/storage/FileBatch.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace zv {

namespace {
// Clearing the name marks it as dealt with, so a second call does nothing.
void Remove(std::string& temporary) {
    if (temporary.empty()) return;
    ::unlink(temporary.c_str());
    AtomicFile::ReleaseTemporary(temporary);
    temporary.clear();
}

// Everything written to the file systems that hold these files, on disk: one flush for each
// file system, however many files (a flush each would cost a disk flush each).
bool SyncFileSystems(const std::vector<std::string>& paths, std::string* error) {
    std::set<dev_t> done;
    for (const std::string& p : paths) {
        const int fd = ::open(std::filesystem::path(p).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        struct stat st {};
        // The insert fails for a device already flushed, so three files on one disk cost one
        // flush.
        if (fd < 0 || ::fstat(fd, &st) != 0 || !done.insert(st.st_dev).second) {
            if (fd >= 0) ::close(fd);
            continue;
        }
        const bool ok = ::syncfs(fd) == 0;
        const std::string why = ok ? "" : std::strerror(errno);
        ::close(fd);
        if (!ok) {
            const std::string msg = "Could not write " + p + " to disk: " + why;
            Log::Error(msg);
            if (error) *error = msg;
            return false;
        }
    }
    return true;
}
}  // namespace

FileBatch::~FileBatch() {
    if (_committed)
        Keep();
    else
        Drop();
}

// Deletes only the staged files; old files that were set aside are not touched here.
void FileBatch::Drop() {
    for (File& f : _files) Remove(f.staged);
    _files.clear();
}

bool FileBatch::Stage(const std::string& path, std::string_view bytes, std::string* error) {
    // Only a file is ever replaced: a folder (or anything else) of that name is left alone.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        const std::string why = "Could not write " + path + ": something that is not a file has its name";
        Log::Error(why);
        if (error) *error = why;
        return false;
    }
    auto same = std::find_if(_files.begin(), _files.end(), [&](const File& f) { return f.path == path; });
    // A file that already holds these bytes needs no write. The shortcut is not taken when the
    // path is already staged, because the earlier staged contents would then win.
    if (same == _files.end()) {
        std::error_code ec;
        if (std::filesystem::file_size(path, ec) == bytes.size() && !ec && AtomicFile::Read(path) == bytes)
            return true;
    }
    const std::string staged = AtomicFile::WriteTemporary(path, bytes, error, false);
    if (staged.empty()) return false;
    // Staging a path again replaces its earlier contents, so each path has one entry. The old
    // temporary goes only after the new one was written.
    if (same != _files.end()) {
        Remove(same->staged);
        same->staged = staged;
    } else {
        _files.push_back({path, staged, {}, false});
    }
    return true;
}

bool FileBatch::Commit(std::string* error) {
    std::vector<std::string> staged;
    for (const File& f : _files) staged.push_back(f.staged);
    // The new contents must be on disk before any rename, or a crash could leave a name pointing
    // at incomplete data.
    if (!SyncFileSystems(staged, error)) {
        Drop();
        return false;
    }
    // Every file back as it was, and the reason.
    const auto fail = [&](const std::string& why) {
        // Undo does nothing unless this is set, and clears it again itself.
        _committed = true;
        Undo();
        Drop();
        Log::Error(why);
        if (error) *error = why;
        return false;
    };
    for (File& f : _files) {
        // The file it replaces goes aside first, so that it can come back.
        if (::access(f.path.c_str(), F_OK) == 0) {
            f.old = AtomicFile::ReserveTemporary(f.path);
            if (::rename(f.path.c_str(), f.old.c_str()) != 0) {
                const std::string why = std::strerror(errno);
                AtomicFile::ReleaseTemporary(f.old);
                f.old.clear();
                return fail("Could not move " + f.path + " aside: " + why);
            }
        }
        // Set before the rename, so that if it fails Undo still brings back the old file just
        // moved aside.
        f.placed = true;
        if (::rename(f.staged.c_str(), f.path.c_str()) != 0)
            return fail("Could not put " + f.path + " in place: " + std::strerror(errno));
        AtomicFile::ReleaseTemporary(f.staged);
        // An empty staged name tells Undo that the new file is in place.
        f.staged.clear();
    }
    _committed = true;
    std::vector<std::string> paths;
    for (const File& f : _files) paths.push_back(f.path);
    SyncFileSystems(paths, nullptr);  // the renames
    return true;
}

void FileBatch::Undo() {
    if (!_committed) return;
    std::vector<std::string> paths;
    for (auto f = _files.rbegin(); f != _files.rend(); ++f) {
        // Skips files that Commit had not reached when it failed.
        if (!f->placed) continue;
        if (f->staged.empty()) {
            // The new file is in place: take it out, or put the old one over it.
            if (f->old.empty()) ::unlink(f->path.c_str());
        }
        // Renaming the old file over the new one replaces it in one step, with no moment when the
        // path is missing.
        if (!f->old.empty()) {
            if (::rename(f->old.c_str(), f->path.c_str()) != 0)
                Log::Error("Could not put " + f->path + " back: " + std::strerror(errno) + "; it is kept as " + f->old);
            AtomicFile::ReleaseTemporary(f->old);
            f->old.clear();
        }
        f->placed = false;
        paths.push_back(f->path);
    }
    _committed = false;
    SyncFileSystems(paths, nullptr);
}

// Makes the commit final by deleting the old files set aside; Undo has no effect afterwards.
void FileBatch::Keep() {
    if (!_committed) return;
    for (File& f : _files) Remove(f.old);
    _files.clear();
    _committed = false;
}

}  // namespace zv
