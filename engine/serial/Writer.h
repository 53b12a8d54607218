#pragma once
// Writes an object graph in the binary format: the header, library records before the first
// class of each library, full class records for the first object of each class and short
// ones (ClassWithId) after that, value-type objects inline and every other object after the
// object that first refers to it, strings once (later uses refer back), runs of nulls in
// arrays as one record, and the end record.
#include <string>

#include "engine/serial/Graph.h"

namespace zv::serial {

class Writer {
  public:
    // The file's bytes. Raises FormatError when the graph is inconsistent (a member value
    // that does not fit its declared type, a reference to a missing node).
    static std::string Write(const Graph& graph);
};

}  // namespace zv::serial
