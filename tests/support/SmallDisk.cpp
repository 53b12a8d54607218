/*
 * Runs a scenario in a forked child that has mounted its own tmpfs, and brings the result back as
 * text through a pipe. The child mounts first, then runs the scenario, writes its findings and
 * leaves with an exit code. The parent reads to the end of the pipe, then waits for the child and
 * uses the exit status to tell a failed mount from a finished or a broken scenario. The other
 * functions act on a folder by path: they fill it, change its mount flags or read a file back.
 */
#include "tests/support/SmallDisk.h"

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace zv::test {

namespace {
// Exit code by which the child says that the text in the pipe is a mount problem, not findings.
constexpr int kCannotMount = 77;

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A return of zero counts as failure too, otherwise the loop could spin without progress.
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// In the child: a mount namespace of its own (a user namespace too when not root) and the tmpfs.
std::string Mount(const std::string& folder, size_t bytes) {
    if (::unshare(CLONE_NEWNS) != 0) {
        // The ids are read before unshare, because inside a new user namespace without a map they
        // no longer show the real ones.
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("no mount namespace: ") + std::strerror(errno);
        // The kernel refuses an unprivileged gid_map until setgroups is denied, so this comes
        // first. Each temporary stream closes at the end of its statement, which puts the writes
        // out in this order.
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    // Without this, a shared mount could pass the tmpfs on to the namespace of the parent.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("cannot make the mounts private: ") + std::strerror(errno);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string options = "size=" + std::to_string(bytes);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
        return std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    return {};
}
}  // namespace

std::optional<std::string> OnSmallDisk(const std::string& folder, size_t bytes,
                                       const std::function<void(Findings&)>& scenario, std::string* why) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        if (why) *why = "no pipe";
        return std::nullopt;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        if (why) *why = "no fork";
        return std::nullopt;
    }
    if (pid == 0) {
        ::close(pipeFds[0]);
        const std::string problem = Mount(folder, bytes);
        if (!problem.empty()) {
            // _exit skips the exit handlers and static destructors the child inherited from the
            // test program.
            WriteAll(pipeFds[1], problem);
            ::_exit(kCannotMount);
        }
        Findings findings;
        try {
            scenario(findings);
        } catch (const std::exception& e) {
            findings.Check(false, std::string("the scenario threw: ") + e.what());
        }
        WriteAll(pipeFds[1], findings.text);
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    std::string text;
    char buf[4096];
    // Reading comes before waitpid: a child with more text than the pipe holds would block in
    // write and never exit. The write end is closed above, or the end of the file would never
    // come.
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotMount) {
        if (why) *why = text;
        return std::nullopt;
    }
    // These endings add text, so a broken scenario is never taken for an empty, passed result.
    if (WIFSIGNALED(status)) return text + " (the scenario died of signal " + std::to_string(WTERMSIG(status)) + ")";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return text + " (the scenario ended with " + std::to_string(WEXITSTATUS(status)) + ")";
    return text;
}

bool FillDisk(const std::string& folder) {
    std::FILE* f = std::fopen((folder + "/filler").c_str(), "wb");
    // A disk too full even to create the file counts as full.
    if (!f) return errno == ENOSPC;
    const std::string block(4096, 'f');
    bool full = false;
    // fflush pushes each block to the file system, so a lack of space shows at once. The loop
    // gives up after 4 GiB.
    for (int i = 0; i < (1 << 20) && !full; ++i)
        full = std::fwrite(block.data(), 1, block.size(), f) != block.size() || std::fflush(f) != 0;
    std::fclose(f);
    // A few bytes may be left below a block; take them too.
    if (std::FILE* g = std::fopen((folder + "/filler2").c_str(), "wb")) {
        for (int i = 0; i < 4096 && std::fputc('f', g) != EOF && std::fflush(g) == 0; ++i) {
        }
        std::fclose(g);
    }
    return full;
}

bool MakeReadOnly(const std::string& folder) {
    // A remount changes the flags of the existing mount, so its files stay. Linux refuses it while
    // a file there is open for writing.
    return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

bool MakeWritable(const std::string& folder) {
    return ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT, nullptr) == 0;
}

std::string FileBytes(const std::string& path, bool* exists) {
    std::ifstream in(path, std::ios::binary);
    if (exists) *exists = static_cast<bool>(in);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace zv::test
