#pragma once
// The text forms of stored values in scrambled entries. They are the invariant forms,
// whatever the process locale, so a value written under one locale reads back under any
// other: "True"/"False", decimal digits with "-", and numbers in the general form with at
// most 7 significant digits and "." as the decimal point.
#include <optional>
#include <string>
#include <string_view>

namespace zorvane::PrefText {

std::string FromBool(bool value);
std::string FromInt(int value);
std::string FromFloat(float value);

// "True" or "False" in any letter case, blanks around allowed.
std::optional<bool> ToBool(std::string_view text);
std::optional<int> ToInt(std::string_view text);
std::optional<float> ToFloat(std::string_view text);

}  // namespace zorvane::PrefText
