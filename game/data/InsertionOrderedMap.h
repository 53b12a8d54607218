#pragma once
// A map from text to a value that enumerates its entries in the order they were added.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace zorvane {

template <class V>
class InsertionOrderedMap {
  public:
    using Entry = std::pair<std::string, V>;

    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    const V* Find(const std::string& key) const {
        auto it =
            std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
        return it == _entries.end() ? nullptr : &it->second;
    }
    V* Find(const std::string& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
    // Adds at the end; false (and nothing added) when the key is present.
    bool TryAdd(std::string key, V value) {
        if (Contains(key)) return false;
        _entries.emplace_back(std::move(key), std::move(value));
        return true;
    }
    bool Remove(const std::string& key) {
        return std::erase_if(_entries, [&](const Entry& e) { return e.first == key; }) > 0;
    }
    void Clear() { _entries.clear(); }
    size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    const std::vector<Entry>& Entries() const { return _entries; }

  private:
    std::vector<Entry> _entries;
};

}  // namespace zorvane
