#pragma once
// Number text in the invariant form, whatever the process locale.
#include <optional>
#include <string>
#include <string_view>

namespace zv {

// "General" form with at most 7 significant digits: 1.5 -> "1.5", 1e7 -> "1E+07", 1e-5 -> "1E-05".
std::string FormatFloatG7(float value);
// Integer text in the invariant form.
std::string FormatInt(long long value);

// Parses a whole text as a number in the invariant form (surrounding blanks allowed);
// nullopt when it is not one.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// A 32-bit integer; nullopt on text that is not one or is out of range.
std::optional<int> ParseInt(std::string_view text);

}  // namespace zv
