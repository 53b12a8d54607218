/*
 * Filters a name one UTF-8 code point at a time, copying the kept ones byte for byte, until the
 * text or either limit runs out; IsUsable then judges the result.
 */
#include "game/data/StoredName.h"

#include <utf8proc.h>

namespace zorvane {

namespace {
bool Kept(utf8proc_int32_t cp) {
    if (cp == 0x20) return true;
    switch (utf8proc_category(cp)) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
        case UTF8PROC_CATEGORY_ND:
            return true;
        default:
            return false;
    }
}
}  // namespace

std::string StoredName::Correct(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(text.size());
    size_t kept = 0;
    while (left > 0 && kept < kMaxLength) {
        utf8proc_int32_t cp = -1;
        const utf8proc_ssize_t n = utf8proc_iterate(p, left, &cp);
        if (n <= 0 || cp < 0) {
            // Skipping a single byte lets decoding pick up again at the next valid sequence.
            ++p;
            --left;
            continue;
        }
        if (Kept(cp)) {
            // Tested before appending, so no character is cut in half: at 198 bytes, a 3-byte
            // letter would make 201 and ends the loop.
            if (out.size() + static_cast<size_t>(n) > kMaxBytes) break;
            out.append(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
            ++kept;
        }
        p += n;
        left -= n;
    }
    return out;
}

bool StoredName::IsUsable(std::string_view corrected) {
    return corrected.find_first_not_of(' ') != std::string_view::npos;
}

}  // namespace zorvane
