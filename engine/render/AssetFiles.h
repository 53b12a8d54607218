#pragma once
// Reading asset files: through the resources folder (by path, without case) or from disk.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldTraits.h"

namespace zv {

class AssetFiles {
  public:
    // The whole file at a resource path, trying `extensions` when the path has none.
    // `found` receives the resource path with the extension it was found with.
    static std::optional<std::vector<uint8_t>> Read(const std::string& path,
                                                    const std::vector<std::string>& extensions,
                                                    std::string* found = nullptr);
    static std::optional<std::vector<uint8_t>> ReadFile(const std::string& file);
    // Writes through a temporary file in the same folder and a rename.
    static bool WriteFileAtomically(const std::string& file, const std::vector<uint8_t>& data);
    static std::string Lower(std::string_view s);
};

// Assets made at run time have no path; references to them inside a tree (copies of live
// objects) name them by id while they are alive.
template <class T>
class LiveAssets {
  public:
    static Json Remember(const std::shared_ptr<T>& asset) {
        std::lock_guard lock(Mutex());
        auto& map = Map();
        if (map.size() >= PruneAt()) {
            std::erase_if(map, [](const auto& e) { return e.second.expired(); });
            PruneAt() = std::max<size_t>(64, map.size() * 2);
        }
        map[asset->Id()] = asset;
        return Json{{"asset", asset->Id()}};
    }
    static std::shared_ptr<T> Find(const Json& j) {
        if (!j.is_object() || !j.contains("asset") || !j["asset"].is_number_unsigned()) return nullptr;
        std::lock_guard lock(Mutex());
        auto it = Map().find(j["asset"].get<uint64_t>());
        return it == Map().end() ? nullptr : it->second.lock();
    }

  private:
    static std::unordered_map<uint64_t, std::weak_ptr<T>>& Map() {
        static std::unordered_map<uint64_t, std::weak_ptr<T>> map;
        return map;
    }
    static size_t& PruneAt() {
        static size_t at = 64;
        return at;
    }
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
};

uint64_t NextAssetId();

}  // namespace zv
