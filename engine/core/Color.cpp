/*
 * Turns text into a colour: a leading # selects hex digits, and other text is looked up in a small
 * table of names, in any letter case. Text that fits neither, empty text included, gives nullopt.
 */
#include "engine/core/Color.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace zv {

namespace {
// Gives -1 for a character that is no hex digit, which Parse rejects.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.empty() && text[0] == '#') {
        const std::string_view hex = text.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        // Alpha starts at 255, so six digits give an opaque colour.
        std::array<int, 4> bytes{0, 0, 0, 255};
        for (size_t i = 0; i < hex.size(); i += 2) {
            const int hi = HexDigit(hex[i]);
            const int lo = HexDigit(hex[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // In "#ff8000" the pair at i = 2 gives 8 * 16 + 0 = 128 for green.
            bytes[i / 2] = hi * 16 + lo;
        }
        return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    static const std::pair<const char*, Color> kNames[] = {
        {"white", White()},   {"black", Black()},  {"red", Red()},
        {"green", Green()},   {"blue", Blue()},    {"yellow", Yellow()},
        {"grey", Gray()},     {"gray", Gray()},    {"clear", Clear()},
        {"orange", FromBytes(255, 165, 0)},        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},                 {"lime", FromBytes(0, 255, 0)},
        {"purple", FromBytes(128, 0, 128)},        {"brown", FromBytes(165, 42, 42)},
    };
    std::string lower;
    // The cast is needed because tolower is undefined for negative char values.
    for (char c : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (const auto& [name, color] : kNames) {
        if (lower == name) return color;
    }
    return std::nullopt;
}

}  // namespace zv
