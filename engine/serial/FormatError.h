#pragma once
// The one error the object-graph reader, writer and decoder raise: a file that is not a
// well-formed graph of the expected types, or a graph that cannot be written.
#include <stdexcept>
#include <string>

namespace zv::serial {

class FormatError : public std::runtime_error {
  public:
    explicit FormatError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace zv::serial
