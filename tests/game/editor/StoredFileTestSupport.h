#pragma once
// Test support for the stored level and replay files: a fresh data folder per test, a
// thumbnail like the editor's, a damaged-write helper, and a raw look at a stored graph.
#include <string>
#include <vector>

#include "engine/serial/Graph.h"

namespace zorvane::test {

// Points the data folder at a new temporary folder for the test's life.
class TempDataFolder {
  public:
    TempDataFolder();
    ~TempDataFolder();
    const std::string& Path() const { return _path; }
    std::string File(const std::string& relative) const { return _path + "/" + relative; }

  private:
    std::string _path;
    std::string _previous;
};

// A real PNG of a 480 x 360 picture with a gradient.
std::vector<uint8_t> ThumbnailPng();

// Runs body in a child process whose files may not grow past maxFileBytes; gives the
// child's exit code (body returns it).
int RunWithFileSizeLimit(size_t maxFileBytes, int (*body)());

// The graph a file holds, read without any type check (for looking at the stored form).
zv::serial::Graph ReadRaw(const std::string& path);

void WriteBytes(const std::string& path, const std::string& bytes);
std::string ReadBytes(const std::string& path);

}  // namespace zorvane::test
