/*
 * Keeps one process-wide table of 32 layer names behind a mutex and turns names into indices and
 * bit masks. Lookups compare exact names from layer 0 up, so the lowest layer wins when two share
 * a name.
 */
#include "engine/physics/LayerMask.h"

#include <array>
#include <mutex>

namespace zv {

namespace {
struct Names {
    std::mutex mutex;
    std::array<std::string, LayerMask::kLayerCount> names{"Default", "TransparentFX", "Ignore Raycast",
                                                          "",        "Water",         "UI"};
};
Names& TheNames() {
    static Names n;
    return n;
}
const std::string kEmpty;
}  // namespace

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) return;
    std::lock_guard lock(TheNames().mutex);
    TheNames().names[static_cast<size_t>(layer)] = std::move(name);
}

const std::string& LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return kEmpty;
    std::lock_guard lock(TheNames().mutex);
    return TheNames().names[static_cast<size_t>(layer)];
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty string, so without this check an empty name would find layer 3.
    if (name.empty()) return -1;
    std::lock_guard lock(TheNames().mutex);
    for (int i = 0; i < kLayerCount; ++i) {
        if (TheNames().names[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // {"Water", "UI"} gives 16 | 32 = 48.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

}  // namespace zv
