#include "game/services/NotificationRecords.h"

#include <algorithm>

namespace zorvane {

namespace {

// A file holds a handful of records; a hostile one may hold a brace in every byte. Records
// overlap when a "{" lies inside one, so the pairs of each are read anew: the characters the
// scan steps over are counted and the scan ends once they pass a few times the file's size.
constexpr size_t kMaxRecords = 4096;
constexpr size_t kWorkPerByte = 8;
constexpr size_t kWorkSlack = 1 << 16;

}  // namespace

NotificationRecords NotificationRecords::Scan(std::string_view text) {
    NotificationRecords out;
    constexpr size_t npos = std::string_view::npos;
    const size_t budget = text.size() * kWorkPerByte + kWorkSlack;
    size_t work = 0;
    // The search start only moves forward, so the "}" found for one record serves every
    // later record that starts before it.
    size_t close = npos;
    size_t searchStart = 0;
    while (searchStart < text.size()) {
        const size_t open = text.find('{', searchStart);
        if (open == npos) break;
        searchStart = open + 1;
        if (close == npos || close < searchStart) close = text.find('}', searchStart);
        if (close == npos) break;
        if (out.records.size() == kMaxRecords) {
            out.error = "more than " + std::to_string(kMaxRecords) + " records; the rest is not read";
            return out;
        }
        Fields& fields = out.records.emplace_back();
        std::string pending;
        size_t position = open;
        while (position < close) {
            const size_t first = text.find('"', position);
            if (first == npos || first >= close) {
                work += close - position;
                break;
            }
            const size_t second = text.find('"', first + 1);
            work += (second == npos ? text.size() : second) - position;
            if (work > budget) {
                out.error = "the text is too tangled to read to its end";
                return out;
            }
            if (second == npos) break;
            std::string part(text.substr(first + 1, second - first - 1));
            if (pending.empty()) {
                if (fields.contains(part)) {
                    out.error = "the key \"" + part + "\" appears twice in one record";
                    return out;
                }
                fields.emplace(part, std::string());
                pending = std::move(part);
            } else {
                fields[pending] = std::move(part);
                pending.clear();
            }
            // The character right after the closing quote is skipped.
            position = second + 2;
        }
    }
    return out;
}

}  // namespace zorvane
