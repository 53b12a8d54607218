#pragma once
// The game's log: to stderr and to a log file in the data folder, with a level filter.
// Safe to call from any thread.
//
// The log is for people. A line that would come every frame or physics step is written with
// Debug: it goes nowhere unless debug lines are on (the program's --debug). The file starts
// fresh at each launch, the previous launch's kept beside it, and stops at a size limit.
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
    // A message repeated every frame or physics step: written only while debug lines are on.
    static void Debug(std::string_view text) {
        if (DebugLines()) Write(LogLevel::Message, text);
    }
    static void SetDebugLines(bool on);
    static bool DebugLines();

    // Lines below this level are dropped everywhere.
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();
    // Whether lines also go to stderr (on by default), and from which level.
    static void SetEchoToStderr(bool echo);
    static void SetStderrMinLevel(LogLevel level);
    // Starts the log file anew at `path`, first moving a file already there to `previous`
    // (when one is given, replacing what was there); an empty path closes it. Past
    // `maxBytes` the file takes no more lines (one last line says so). False when it cannot
    // be opened.
    static constexpr size_t kDefaultMaxBytes = 4u << 20;
    static bool SetFile(const std::string& path, const std::string& previous = {},
                        size_t maxBytes = kDefaultMaxBytes);

    // Extra receivers of every line that passes the filter (tests use one to read the log).
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

    static const char* LevelName(LogLevel level);
};

}  // namespace zv
