/*
 * Appends JSON records to a size-limited file, opening it on the first Append and again after each
 * rotation. One mutex covers the descriptor, the running size and the file writes, so records from
 * several threads do not interleave.
 */
#include "engine/sdk/EventLogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"

namespace zv {

EventLogFile::EventLogFile(std::string path, size_t maxBytes) : _path(std::move(path)), _maxBytes(maxBytes) {}

EventLogFile::~EventLogFile() {
    if (_fd >= 0) ::close(_fd);
}

bool EventLogFile::OpenLocked() {
    if (_fd >= 0) return true;
    const auto slash = _path.rfind('/');
    // A path without a folder part, or directly under the root, has no folder to make.
    if (slash != std::string::npos && slash > 0) AtomicFile::MakeFolders(_path.substr(0, slash));
    _fd = ::open(_path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (_fd < 0) return false;
    struct stat st {};
    // Appending continues an existing file, so its present size must count towards the limit.
    _size = ::fstat(_fd, &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
    return true;
}

bool EventLogFile::Append(const nlohmann::json& record) {
    // Invalid UTF-8 in a name becomes U+FFFD rather than an exception.
    std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    line.push_back('\n');
    std::lock_guard lock(_mutex);
    // With a limit of 100, a size of 90 and a line of 20, 110 > 100 moves the file aside; 80 + 20
    // fits exactly. An empty file is never rotated, so a line longer than the limit is still
    // written. The rename replaces an earlier ".1".
    if (_fd >= 0 && _size + line.size() > _maxBytes && _size > 0) {
        ::close(_fd);
        _fd = -1;
        std::rename(_path.c_str(), (_path + ".1").c_str());
    }
    if (!OpenLocked()) {
        if (!_warned) Log::Warning("Could not open the event log " + _path + ": " + std::strerror(errno));
        _warned = true;
        return false;
    }
    const char* p = line.data();
    size_t left = line.size();
    // A write may take only part of the line, so the loop goes on from where it stopped; an
    // interrupted call is simply repeated.
    while (left > 0) {
        const ssize_t n = ::write(_fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (!_warned)
                Log::Warning("Could not write the event log " + _path + ": " + std::strerror(errno));
            _warned = true;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    _size += line.size();
    return true;
}

}  // namespace zv
