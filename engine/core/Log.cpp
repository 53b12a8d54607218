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
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
};
LogState& State() {
    static LogState state;
    return state;
}
std::atomic<bool> g_debug{false};
}  // namespace

void Log::Debug(std::string_view text) {
    if (g_debug.load(std::memory_order_relaxed)) Write(LogLevel::Message, text);
}

void Log::SetDebug(bool on) {
    g_debug.store(on, std::memory_order_relaxed);
}

bool Log::IsDebug() {
    return g_debug.load(std::memory_order_relaxed);
}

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
        const int len = static_cast<int>(text.size());
        if (s.echo && level >= s.stderrLevel) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), len, text.data());
        if (s.file) {
            std::fprintf(s.file, "[%s] %.*s\n", LevelName(level), len, text.data());
            std::fflush(s.file);
        }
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

bool Log::SetFile(const std::string& path) {
    std::lock_guard lock(State().mutex);
    LogState& s = State();
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return true;
    s.file = std::fopen(path.c_str(), "a");
    return s.file != nullptr;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(State().mutex);
    const int id = State().nextSink++;
    State().sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(State().mutex);
    State().sinks.erase(id);
}

}  // namespace zv
