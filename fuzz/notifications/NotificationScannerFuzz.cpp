// Feeds arbitrary bytes to the notification file's scanner: it must end in time without
// crashing, and what it reads must be what the format allows: no key or value holds a
// double quote, and there are no more records than opening braces.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/services/NotificationRecords.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const zorvane::NotificationRecords scan = zorvane::NotificationRecords::Scan(text);
    const auto braces = static_cast<size_t>(std::count(text.begin(), text.end(), '{'));
    if (scan.records.size() > braces) __builtin_trap();
    for (const auto& record : scan.records) {
        for (const auto& [key, value] : record) {
            if (key.find('"') != std::string::npos || value.find('"') != std::string::npos) __builtin_trap();
        }
    }
    return 0;
}
