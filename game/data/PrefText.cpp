/*
 * Converts booleans, integers and floats to their stored text and back. Number text is left to the
 * engine helpers, while booleans are matched here by hand.
 */
#include "game/data/PrefText.h"

#include <cctype>

#include "engine/core/FloatText.h"

namespace zorvane::PrefText {

std::string FromBool(bool value) {
    return value ? "True" : "False";
}
std::string FromInt(int value) {
    return zv::FormatInt(value);
}
std::string FromFloat(float value) {
    return zv::FormatFloatG7(value);
}

std::optional<bool> ToBool(std::string_view text) {
    // The cast is needed because isspace is undefined for negative char values, which non-ASCII
    // bytes are where char is signed.
    auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    auto same = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            // Only a is lowered, so b must be passed in lower case: " TRUE " is trimmed to "TRUE"
            // and then matches "true".
            if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
        }
        return true;
    };
    if (same(text, "true")) return true;
    if (same(text, "false")) return false;
    return std::nullopt;
}

std::optional<int> ToInt(std::string_view text) {
    return zv::ParseInt(text);
}
std::optional<float> ToFloat(std::string_view text) {
    return zv::ParseFloat(text);
}

}  // namespace zorvane::PrefText
