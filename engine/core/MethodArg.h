#pragma once
#include <string>
#include <variant>

namespace zv {

// The one optional parameter of a method called by name: nothing, a text, a number or an integer.
using MethodArg = std::variant<std::monostate, std::string, float, int>;

}  // namespace zv
