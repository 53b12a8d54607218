/*
 * Lets the tests hand stored files to the platform's own serializer by running a small C# program
 * under mono. The first Get in a process finds or compiles that program in a build folder named by
 * a hash of the compiler's path and the sources, so processes with the same sources share one
 * build. Read and Write then start the program anew for each call and pass values through JSON
 * files in a scratch folder. Those files have fixed names, so calls within one process must not
 * overlap.
 */
#include "tests/interop/PlatformSerializer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "tests/game/editor/StoredFileTestSupport.h"

extern char** environ;

namespace zorvane::interop {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSources[] = {"StoredClasses.cs", "Json.cs", "Program.cs"};
constexpr const char* kEngineSource = "EngineTypes.cs";

// FNV-1a, to name the build of one set of sources.
uint64_t Hash(const std::string& text, uint64_t h = 1469598103934665603ull) {
    // The h passed in carries on an earlier hash, so chained calls cover several texts in one
    // value, and their order counts.
    for (const unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// Steps back until lines + 1 newlines are passed, the one that ends the text included. With lines
// = 1, "a\nb\n" gives "\nb\n": the cut falls on the newline before the last line. A shorter text
// comes back whole.
std::string LastLines(const std::string& text, size_t lines = 40) {
    size_t pos = text.size();
    for (size_t n = 0; pos > 0 && n <= lines; --pos) {
        if (text[pos - 1] == '\n') ++n;
    }
    return text.substr(pos);
}

// An empty error means that program can be run; missing tells an absent runtime or compiler from a
// build that failed.
struct Built {
    std::string program;
    std::string error;
    bool missing = false;
};

Built Build() {
    Built b;
    const std::string mono = FindOnPath("mono");
    const std::string mcs = FindOnPath("mcs");
    if (mono.empty() || mcs.empty()) {
        b.missing = true;
        b.error = std::string("the platform's runtime and C# compiler are not installed (") +
                  (mono.empty() ? "no mono" : "mono") + ", " + (mcs.empty() ? "no mcs" : "mcs") +
                  " on PATH; scripts/install-deps installs mono-mcs and mono-runtime)";
        return b;
    }
    const std::string sources = ZV_INTEROP_SOURCE_DIR;
    uint64_t h = Hash(mcs);
    for (const char* s : kSources) h = Hash(test::ReadBytes(sources + "/" + s), h);
    h = Hash(test::ReadBytes(sources + "/" + kEngineSource), h);
    char name[32];
    std::snprintf(name, sizeof name, "platform-%016llx", static_cast<unsigned long long>(h));
    const fs::path folder = fs::path(ZV_INTEROP_BUILD_DIR) / name;
    b.program = (folder / "Vornlib.exe").string();
    if (fs::exists(b.program)) return b;

    // Built in a folder of this process, then moved into place whole: test processes that
    // start together each build, and the first to finish wins.
    std::error_code ec;
    fs::create_directories(ZV_INTEROP_BUILD_DIR, ec);
    // The scratch folder has the same parent as the final one, so the rename below stays on one
    // file system. mkdtemp replaces the Xs in this string.
    std::string scratch = (fs::path(ZV_INTEROP_BUILD_DIR) / "building-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        b.error = "cannot make a folder in " + std::string(ZV_INTEROP_BUILD_DIR) + ": " + std::strerror(errno);
        return b;
    }
    const std::string log = scratch + "/mcs.log";
    // Has to be compiled first, since the program refers to the DLL it makes.
    std::vector<std::string> engine = {mcs, "-nologo", "-target:library", "-out:" + scratch + "/ZvEngine.dll",
                                       sources + "/" + kEngineSource};
    std::vector<std::string> program = {mcs, "-nologo", "-warnaserror", "-out:" + scratch + "/Vornlib.exe",
                                        "-r:" + scratch + "/ZvEngine.dll"};
    for (const char* s : kSources) program.push_back(sources + "/" + s);
    if (RunProgram(engine, log) != 0 || RunProgram(program, log) != 0) {
        b.error = "the platform-side program does not compile:\n" + LastLines(test::ReadBytes(log));
        fs::remove_all(scratch, ec);
        return b;
    }
    fs::rename(scratch, folder, ec);
    if (ec) fs::remove_all(scratch, ec);  // another process put its build there first
    // Asks for the file and not for ec, because a lost race leaves the other process's program in
    // the folder, ready to use.
    if (!fs::exists(b.program)) b.error = "the compiled program is missing from " + folder.string();
    return b;
}

}  // namespace

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        if (dir.empty()) continue;
        const std::string candidate = dir + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

int RunProgram(const std::vector<std::string>& argv, const std::string& outputFile) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Output is appended, so the two compiler runs share one log, and Read and Write delete theirs
    // before each run. Descriptor 2 is duplicated after 1 has been redirected, so errors land in
    // the same file.
    posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so args[0] has to be a path, such as FindOnPath returns.
    const int started = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A death by signal becomes 128 plus its number, so signal 9 gives 137 and does not pass for
    // success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

const PlatformSerializer* PlatformSerializer::Get(std::string* whyNot, bool* missing) {
    // Built once per process: a failed build is remembered too, and later calls report the same
    // reason.
    static const Built built = Build();
    static PlatformSerializer serializer;
    *missing = built.missing;
    if (!built.error.empty()) {
        *whyNot = built.error;
        return nullptr;
    }
    // _program is set last, so it stays empty when the scratch folder cannot be made, and a later
    // call tries again.
    if (serializer._program.empty()) {
        std::string scratch = (fs::temp_directory_path() / "zv-interop-XXXXXX").string();
        if (!mkdtemp(scratch.data())) {
            *whyNot = std::string("cannot make a scratch folder: ") + std::strerror(errno);
            return nullptr;
        }
        serializer._scratch = scratch;
        serializer._program = built.program;
        // Registered after serializer is constructed, so it runs before the destructor, while
        // _scratch still holds the path.
        std::atexit([] { std::error_code ec; fs::remove_all(serializer._scratch, ec); });
    }
    return &serializer;
}

std::optional<Json> PlatformSerializer::Read(const std::string& kind, const std::string& file,
                                             std::string* error) const {
    const std::string out = _scratch + "/read.json";
    const std::string log = _scratch + "/read.log";
    // Removes the former answer, so that it cannot be taken for this run's.
    fs::remove(out);
    fs::remove(log);
    const int code = RunProgram({FindOnPath("mono"), _program, "read", kind, file, out}, log);
    if (code != 0) {
        *error = "the platform's serializer could not read " + file + " (exit " + std::to_string(code) +
                 "):\n" + LastLines(test::ReadBytes(log));
        return std::nullopt;
    }
    try {
        return Json::parse(test::ReadBytes(out));
    } catch (const std::exception& e) {
        *error = std::string("the platform-side program printed no JSON: ") + e.what();
        return std::nullopt;
    }
}

bool PlatformSerializer::Write(const std::string& kind, const Json& fields, const std::string& file,
                               const std::string& form, std::string* error) const {
    const std::string in = _scratch + "/write.json";
    const std::string log = _scratch + "/write.log";
    test::WriteBytes(in, fields.dump(2));
    fs::remove(log);
    const int code = RunProgram({FindOnPath("mono"), _program, "write", kind, in, file, form}, log);
    if (code != 0) {
        *error = "the platform's serializer could not write " + file + " (exit " + std::to_string(code) +
                 "):\n" + LastLines(test::ReadBytes(log));
        return false;
    }
    return true;
}

}  // namespace zorvane::interop
