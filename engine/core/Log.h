#pragma once
// The game's log: to stderr and to a log file in the data folder, with a level filter.
// Safe to call from any thread.
#include <functional>
#include <string>
#include <string_view>

namespace zv {

enum class LogLevel { Message = 0, Warning = 1, Error = 2, Exception = 3 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Message(std::string_view text) { Write(LogLevel::Message, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Exception(std::string_view text) { Write(LogLevel::Exception, text); }
    static void Write(LogLevel level, std::string_view text);
    // A line only someone tracing a problem needs (one repeated every frame, physics step or
    // sample): written as a message while debug lines are on (the program's --debug), else
    // dropped without being formatted further.
    static void Debug(std::string_view text);
    static void SetDebug(bool on);
    static bool IsDebug();

    // Lines below this level are dropped everywhere.
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();
    // Whether lines also go to stderr (on by default), and from which level.
    static void SetEchoToStderr(bool echo);
    static void SetStderrMinLevel(LogLevel level);
    // Opens (appending) the log file; an empty path closes it. Returns false when it cannot be opened.
    static bool SetFile(const std::string& path);

    // Extra receivers of every line that passes the filter (tests use one to read the log).
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static const char* LevelName(LogLevel level);
};

}  // namespace zv
