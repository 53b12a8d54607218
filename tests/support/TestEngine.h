#pragma once
// Test fixtures: a fresh engine per test, and a reader of the log.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace zv::test {

// Collects every log line while it exists.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    bool Contains(const std::string& text) const;
    size_t Count(LogLevel level) const;
    std::vector<std::pair<LogLevel, std::string>> Lines() const;
    void Clear();

private:
    int _sink;
    struct Data;
    std::shared_ptr<Data> _data;
};

// A test with its own engine, frames of 1/60 s.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;
    void Frames(int n, float dt = 1.0f / 60.0f) { engine->RunFrames(n, dt); }
    std::unique_ptr<Engine> engine;
};

}  // namespace zv::test
