#pragma once
// A readable, canonical text of a graph from its root, for comparing graphs in tests: texts
// by value, value-type objects inline, other shared objects by the order first seen.
#include <string>

#include "engine/serial/Graph.h"

namespace zv::serial::test {

std::string Dump(const Graph& graph);

}  // namespace zv::serial::test
