/*
 * Sends each line that passes the level filter to stderr, to an optional file of limited size and
 * to the registered sinks. A single LogState holds the settings, the open file and the sinks under
 * one mutex, while the debug switch is a separate atomic that is read without the lock. Write
 * prints under the lock, which keeps lines from different threads whole, and calls the sinks after
 * releasing it.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>

namespace zv {

namespace {
struct LogState {
    std::mutex mutex;
    LogLevel minLevel = LogLevel::Message;
    bool echo = true;
    LogLevel stderrLevel = LogLevel::Message;
    FILE* file = nullptr;
    size_t fileBytes = 0;
    size_t fileLimit = Log::kDefaultMaxBytes;
    bool fileFull = false;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
};
LogState& State() {
    // Built on first use, so logging also works from the initialisers of other static objects.
    static LogState state;
    return state;
}
std::atomic<bool> g_debugLines{false};

// The line as the file takes it, while there is room under the limit.
void WriteToFile(LogState& s, LogLevel level, std::string_view text) {
    if (!s.file || s.fileFull) return;
    // The 4 counts the two brackets, the space and the newline: a 10-byte message takes 7 + 10 + 4
    // = 21 bytes.
    const size_t bytes = text.size() + std::char_traits<char>::length(Log::LevelName(level)) + 4;
    // A line that exactly fills the limit is still written. The first that does not fit closes the
    // file to shorter ones too, and the notice itself is not counted against the limit.
    if (s.fileBytes + bytes > s.fileLimit) {
        s.fileFull = true;
        std::fprintf(s.file, "[warning] The log has reached its limit of %zu bytes; later lines are not kept\n",
                     s.fileLimit);
        std::fflush(s.file);
        return;
    }
    s.fileBytes += bytes;
    std::fprintf(s.file, "[%s] %.*s\n", Log::LevelName(level), static_cast<int>(text.size()), text.data());
    // Flushed line by line so that the last lines are not left in the buffer if the process dies.
    std::fflush(s.file);
}
}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Message: return "message";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
        case LogLevel::Exception: return "exception";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (level < s.minLevel) return;
        // The text need not end in a null character, so it is printed by length, which printf
        // takes as an int.
        const int len = static_cast<int>(text.size());
        if (s.echo && level >= s.stderrLevel) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), len, text.data());
        WriteToFile(s, level, text);
        // Calling a copy after the unlock lets a sink log or add and remove sinks itself; under
        // the lock that would deadlock. A sink removed by another thread meanwhile may still
        // receive this line.
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks) sink(level, text);
}

void Log::SetMinLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().minLevel = level;
}

LogLevel Log::MinLevel() {
    std::lock_guard lock(State().mutex);
    return State().minLevel;
}

void Log::SetEchoToStderr(bool echo) {
    std::lock_guard lock(State().mutex);
    State().echo = echo;
}

void Log::SetStderrMinLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().stderrLevel = level;
}

void Log::SetDebugLines(bool on) { g_debugLines = on; }

bool Log::DebugLines() { return g_debugLines; }

bool Log::SetFile(const std::string& path, const std::string& previous, size_t maxBytes) {
    std::lock_guard lock(State().mutex);
    LogState& s = State();
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    // Has to happen before the open below, which empties the file. The result is ignored, so a
    // first launch with nothing to move carries on.
    if (!previous.empty()) std::rename(path.c_str(), previous.c_str());
    s.file = std::fopen(path.c_str(), "w");
    s.fileBytes = 0;
    s.fileLimit = maxBytes;
    s.fileFull = false;
    return s.file != nullptr;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    // Ids count up and are not reused after a removal, so an old id cannot remove a newer sink.
    const int id = State().nextSink++;
    State().sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

}  // namespace zv
