#pragma once
// The start poses without a vehicle: the doll stands at the start of a level (its feet on
// y = 0 around x = 0) with its joints bent, and the push arrow aimed at its back. Each pose
// is worked out from the skeleton, so the parts meet at their joints exactly.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/dolls/Skeleton.h"

namespace dolls {

struct PoseFile {
    std::string name;  // file name, which sets the order of the set
    nlohmann::ordered_json json;
};

std::vector<PoseFile> MakeNoVehiclePoses(const Skeleton& skeleton);

}  // namespace dolls
