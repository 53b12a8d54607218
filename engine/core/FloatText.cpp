/*
 * Converts numbers to text and back with std::to_chars and std::from_chars, which take no account
 * of the locale. The formatters write into a stack buffer and copy out the part that was filled.
 * The parsers trim blanks, drop one leading plus and accept the text only when everything that
 * remains is consumed.
 */
#include "engine/core/FloatText.h"

#include <charconv>
#include <cmath>

namespace zv {

namespace {
std::string_view Trim(std::string_view t) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!t.empty() && blank(t.front())) t.remove_prefix(1);
    while (!t.empty() && blank(t.back())) t.remove_suffix(1);
    return t;
}
}  // namespace

std::string FormatFloatG7(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Catches negative zero too, since -0.0f == 0.0f, so its sign is dropped and the text is "0".
    if (value == 0.0f) return "0";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    std::string text(buf, res.ptr);
    // to_chars writes "1e+07"; the general form writes "1E+07".
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

std::string FormatInt(long long value) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::optional<double> ParseDouble(std::string_view text) {
    text = Trim(text);
    // from_chars accepts a leading minus but no plus, so "+5" would be refused without this.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check refuses trailing text: "1.5x" stops at the x and gives nullopt.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<float> ParseFloat(std::string_view text) {
    const auto v = ParseDouble(text);
    if (!v) return std::nullopt;
    return static_cast<float>(*v);
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    int v = 0;
    const auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // "3.5" stops at the dot and fails the end check; 2147483648 sets ec because it does not fit
    // an int.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace zv
