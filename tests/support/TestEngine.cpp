/*
 * Collects log lines through a sink that lives as long as its LogCapture, and gives each test its
 * own engine. The sink and the readers share one Data block and take its mutex for each access, so
 * lines may come from other threads.
 */
#include "tests/support/TestEngine.h"

#include <mutex>

namespace zv::test {

struct LogCapture::Data {
    mutable std::mutex mutex;
    std::vector<std::pair<LogLevel, std::string>> lines;
};

LogCapture::LogCapture() : _data(std::make_shared<Data>()) {
    // The sink holds its own shared_ptr rather than this, so the data outlives the LogCapture if
    // the sink does.
    auto data = _data;
    _sink = Log::AddSink([data](LogLevel level, std::string_view text) {
        std::lock_guard lock(data->mutex);
        data->lines.emplace_back(level, std::string(text));
    });
}

LogCapture::~LogCapture() { Log::RemoveSink(_sink); }

bool LogCapture::Contains(const std::string& text) const {
    std::lock_guard lock(_data->mutex);
    for (const auto& [level, line] : _data->lines) {
        if (line.find(text) != std::string::npos) return true;
    }
    return false;
}

size_t LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(_data->mutex);
    size_t n = 0;
    for (const auto& [l, line] : _data->lines) n += l == level ? 1 : 0;
    return n;
}

std::vector<std::pair<LogLevel, std::string>> LogCapture::Lines() const {
    std::lock_guard lock(_data->mutex);
    // Returns a copy, made under the lock.
    return _data->lines;
}

void LogCapture::Clear() {
    std::lock_guard lock(_data->mutex);
    _data->lines.clear();
}

EngineTest::EngineTest() : engine(std::make_unique<Engine>()) {}
EngineTest::~EngineTest() { engine.reset(); }

}  // namespace zv::test
