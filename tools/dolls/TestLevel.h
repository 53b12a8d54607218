#pragma once
// The level the physics tests and benchmarks run on: a start platform whose top is y = 0
// (where the poses stand), a slope, stairs, a long floor and walls at both ends.
#include <nlohmann/json.hpp>

namespace dolls {

nlohmann::ordered_json MakeSlopeLevel();

}  // namespace dolls
