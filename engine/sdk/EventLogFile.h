#pragma once
// A JSON-lines log of service events in the data folder. Each record is appended as one
// whole line in a single write, so a crash can cut at most the last line; past its size
// limit the file moves aside to "<file>.1" and a new one begins. Any thread.
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace zv {

class EventLogFile {
  public:
    explicit EventLogFile(std::string path, size_t maxBytes = 4u << 20);
    ~EventLogFile();
    EventLogFile(const EventLogFile&) = delete;
    EventLogFile& operator=(const EventLogFile&) = delete;

    // False when the line could not be written (logged once).
    bool Append(const nlohmann::json& record);
    const std::string& Path() const { return _path; }

  private:
    bool OpenLocked();
    std::mutex _mutex;
    std::string _path;
    size_t _maxBytes;
    int _fd = -1;
    size_t _size = 0;
    bool _warned = false;
};

}  // namespace zv
