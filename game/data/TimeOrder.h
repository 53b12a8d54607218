#pragma once
// Orders records by their time of saving: the replay index oldest first, the custom-level
// list newest first. A record's Time may be a field or a getter; records that are missing
// come first in the oldest-first order and last in the newest-first one. Equal times keep
// their order.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/data/InsertionOrderedMap.h"

namespace zorvane::TimeOrder {

template <class T>
auto TimeOf(const T& x) {
    if constexpr (requires { x.Time(); })
        return x.Time();
    else
        return x.Time;
}

// Rebuilds the map in ascending time: the pairs are copied out, sorted and added back.
template <class Record>
void OldestFirst(InsertionOrderedMap<std::shared_ptr<Record>>& index) {
    std::vector<std::pair<std::string, std::shared_ptr<Record>>> list(index.begin(), index.end());
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (!a.second || !b.second) return !a.second && b.second;
        return TimeOf(*a.second) < TimeOf(*b.second);
    });
    index.Clear();
    for (auto& [name, record] : list) index.TryAdd(std::move(name), std::move(record));
}

template <class Record>
void NewestFirst(std::vector<std::shared_ptr<Record>>& list) {
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        if (!a || !b) return a && !b;
        return TimeOf(*b) < TimeOf(*a);
    });
}

}  // namespace zorvane::TimeOrder
