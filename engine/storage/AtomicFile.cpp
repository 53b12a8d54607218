/*
 * Replaces files by way of temporary ones and clears up the temporaries that dead processes left.
 * A write reserves a unique name, fills and flushes that file, renames it over the target,
 * releases the name and then syncs the folder. The reserved names sit in a set guarded by a mutex,
 * which tells the clean-up what this process is still using. For other processes the clean-up goes
 * by the id in the name, and by comparing the process's start with the file's time.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/core/Log.h"

namespace zv {

namespace {
// Makes names unique within the process; being atomic, it needs no lock.
std::atomic<unsigned> g_counter{0};
// Distinctive, so that no file of another program is ever taken for one of ours.
constexpr std::string_view kTemporaryMark = ".zvtmp-";

// The temporary files this process is writing right now, by file name (each name holds the
// process id and a counter, so it is unique).
std::mutex g_inFlightMutex;
// The caller must hold g_inFlightMutex for as long as it uses the set.
std::set<std::string>& InFlight() {
    static std::set<std::string> files;
    return files;
}

bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// When the process started, in seconds since the epoch; nullopt when there is no such process.
std::optional<double> ProcessStart(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return std::nullopt;
    // The command name (field 2) is in parentheses and may hold spaces; start time is field 22.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return std::nullopt;
    // The text after the parenthesis begins at field 3, which is why the count below starts there.
    std::istringstream rest(line.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22 && rest >> field; ++i) {
        if (i != 22) continue;
        // The boot time does not depend on the process asked about, so it is read once and kept.
        static const double boot = [] {
            std::ifstream proc("/proc/stat");
            std::string key;
            double value = 0;
            while (proc >> key) {
                if (key == "btime" && proc >> value) return value;
                proc.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
            }
            return 0.0;
        }();
        // The field counts clock ticks since boot. At 100 ticks a second, 50000 means 500 seconds
        // after boot.
        return boot + std::stod(field) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    }
    return std::nullopt;
}

// Whether a running write may own the temporary file.
bool Owned(const std::filesystem::path& file, long pid) {
    if (pid == ::getpid()) {
        std::lock_guard lock(g_inFlightMutex);
        return InFlight().count(file.filename().string()) > 0;
    }
    // Signal 0 delivers nothing and only asks whether the process exists. Only ESRCH counts as
    // gone, since a refusal for lack of permission still means that it is running. Ids of 0 or
    // less are ruled out first, as kill would take them for process groups.
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) return false;
    const std::optional<double> started = ProcessStart(pid);
    struct stat st {};
    if (!started || ::stat(file.c_str(), &st) != 0) return true;  // cannot tell: leave it
    // A process that started after the file was last written is another one with the same id.
    const double written = static_cast<double>(st.st_mtim.tv_sec) + st.st_mtim.tv_nsec * 1e-9;
    // The second of slack allows for the boot time being in whole seconds. A start at 1000.4
    // against a file time of 1000.0 still counts as the owner; a start at 1005 does not.
    return *started <= written + 1.0;
}

// The result is always false, so a caller can log, pass on the reason and return in one statement.
bool Fail(const std::string& path, const std::string& why, std::string* error) {
    const std::string msg = "Could not write " + path + ": " + why;
    Log::Error(msg);
    if (error) *error = msg;
    return false;
}

// "/srv/a.txt" gives "/srv", "/a.txt" gives "/", and a bare "a.txt" gives ".".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}
}  // namespace

// Only reserves the name and creates no file. For "save.dat" in process 41 the first name is
// "save.dat.zvtmp-41-0". It stays beside the target because a rename cannot cross file systems.
std::string AtomicFile::ReserveTemporary(const std::string& path) {
    const std::string tmp =
        path + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(g_counter++);
    std::lock_guard lock(g_inFlightMutex);
    InFlight().insert(std::filesystem::path(tmp).filename().string());
    return tmp;
}

void AtomicFile::ReleaseTemporary(const std::string& temporary) {
    std::lock_guard lock(g_inFlightMutex);
    InFlight().erase(std::filesystem::path(temporary).filename().string());
}

std::string AtomicFile::WriteTemporary(const std::string& path, std::string_view bytes, std::string* error,
                                       bool flush) {
    if (path.empty()) {
        Fail(path, "empty path", error);
        return {};
    }
    const std::string tmp = ReserveTemporary(path);
    // The shared way out of a failed write. The reason is passed in as text, so errno is read
    // before close and unlink can change it. The name is released after the file is gone, so the
    // clean-up never sees it unowned.
    const auto fail = [&](const std::string& why, int fd) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        ReleaseTemporary(tmp);
        Fail(path, why, error);
        return std::string();
    };
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail(std::strerror(errno), -1);
    size_t done = 0;
    while (done < bytes.size()) {
        // A write may take only part of the data, so the loop continues from what has been
        // accepted; an interrupted call is simply repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(std::strerror(errno), fd);
        }
        done += static_cast<size_t>(n);
    }
    if (flush && ::fdatasync(fd) != 0) return fail(std::strerror(errno), fd);
    // Closing can report a late write error. The descriptor is not to be closed again after that,
    // hence the -1.
    if (::close(fd) != 0) return fail(std::strerror(errno), -1);
    return tmp;
}

// A rename changes the folder, not the file, so the folder needs a sync of its own. Errors are
// ignored here.
void AtomicFile::SyncFolderOf(const std::string& path) {
    const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

bool AtomicFile::Write(const std::string& path, std::string_view bytes, std::string* error) {
    const std::string tmp = WriteTemporary(path, bytes, error);
    if (tmp.empty()) return false;
    const bool renamed = ::rename(tmp.c_str(), path.c_str()) == 0;
    // Saved at once, since the unlink below may overwrite errno.
    const std::string why = renamed ? "" : std::strerror(errno);
    if (!renamed) ::unlink(tmp.c_str());
    ReleaseTemporary(tmp);
    if (!renamed) return Fail(path, why, error);
    SyncFolderOf(path);  // the rename itself, durable
    return true;
}

bool AtomicFile::Write(const std::string& path, const std::vector<uint8_t>& bytes, std::string* error) {
    return Write(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

std::optional<std::string> AtomicFile::Read(const std::string& path, size_t maxBytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const auto size = std::filesystem::file_size(path, ec);
    // When the size cannot be read the returned number means nothing, so only a real size over the
    // limit is logged.
    if (ec || size > maxBytes) {
        if (!ec) Log::Error("File too large to read: " + path);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data(static_cast<size_t>(size), '\0');
    in.read(data.data(), static_cast<std::streamsize>(size));
    // A file that became shorter after its size was taken counts as unreadable, not as a shorter
    // result.
    if (static_cast<size_t>(in.gcount()) != size) return std::nullopt;
    return data;
}

bool AtomicFile::Exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

// Also false when there was nothing to remove.
bool AtomicFile::Remove(const std::string& path) {
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

bool AtomicFile::MakeFolders(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // The answer comes from looking at the folder itself, so one that already existed counts as
    // success.
    return std::filesystem::is_directory(path, ec);
}

bool AtomicFile::IsTemporaryName(std::string_view name, std::string* file, long* pid) {
    // The last mark counts, so a target whose own name contains the mark is still recovered whole.
    const size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string_view::npos || mark == 0) return false;
    const std::string_view tail = name.substr(mark + kTemporaryMark.size());
    const size_t dash = tail.find('-');
    // Both parts must be plain digits. The process id may have at most nine, so the conversion
    // below cannot overflow.
    if (dash == std::string_view::npos || !AllDigits(tail.substr(0, dash)) || !AllDigits(tail.substr(dash + 1)) ||
        dash > 9)
        return false;
    if (file) *file = std::string(name.substr(0, mark));
    if (pid) *pid = std::stol(std::string(tail.substr(0, dash)));
    return true;
}

size_t AtomicFile::RemoveStaleTemporaries(const std::string& folder, std::string_view of, int depth) {
    size_t removed = 0;
    std::error_code ec;
    // Errors go into ec and end the scan quietly. The type checks use their own error code, so one
    // entry that cannot be examined does not stop the loop.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kindEc;
        const std::filesystem::path& file = it->path();
        // Links to folders are not followed, which keeps the scan inside the given tree.
        if (it->is_directory(kindEc) && !it->is_symlink(kindEc)) {
            if (depth > 0) removed += RemoveStaleTemporaries(file.string(), of, depth - 1);
            continue;
        }
        std::string target;
        long pid = 0;
        // The name is parsed before Owned is asked, because the process id comes from it.
        if (!it->is_regular_file(kindEc) || it->is_symlink(kindEc) ||
            !IsTemporaryName(file.filename().string(), &target, &pid) || (!of.empty() && target != of) ||
            Owned(file, pid))
            continue;
        if (::unlink(file.c_str()) == 0) {
            ++removed;
            Log::Message("Removed " + file.string() + ", left by a save that was interrupted");
        }
    }
    return removed;
}

}  // namespace zv
