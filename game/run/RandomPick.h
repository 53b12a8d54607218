#pragma once
// Indices drawn with equal chances from lists that may be empty or hold one entry: none for an
// empty list (never an index into nothing), the one entry of a list of one.
#include <cstddef>
#include <optional>

namespace zorvane {

// Any entry of a list of `count`.
std::optional<size_t> PickAny(size_t count);
// Any entry but the last (the online match's opponent never takes the last character or
// vehicle); a list of one gives its one entry.
std::optional<size_t> PickButLast(size_t count);

}  // namespace zorvane
