#pragma once
// Counts the bytes this test program holds on the heap (every operator new of the process
// goes through it), so tests can show that reading a hostile file stays within a bound.
#include <cstddef>

namespace zv::serial::test {

class AllocationMeter {
  public:
    AllocationMeter();
    // The most bytes held at once since the meter was made, beyond those held at its start.
    size_t PeakBytes() const;

  private:
    size_t _base;
};

}  // namespace zv::serial::test
