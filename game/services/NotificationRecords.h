#pragma once
// The scanner of the remote notification file. The file is not JSON but a loose record
// format: a record is the text from a "{" to the first "}" after it (braces do not nest, and
// a "{" inside a record starts another record); inside a record, double-quoted strings
// alternate between key and value, with no escape sequences; everything outside the quotes
// is ignored, except that the character right after a closing quote is skipped. So objects
// in JSON notation whose values are all texts without escaped quotes read correctly.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

struct NotificationRecords {
    using Fields = std::map<std::string, std::string>;

    // The records in file order. A key repeated within a record stops the scan there: the
    // records read so far, the one in progress included, are kept and `error` says why.
    std::vector<Fields> records;
    std::string error;

    static NotificationRecords Scan(std::string_view text);
};

}  // namespace zorvane
