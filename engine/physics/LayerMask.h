#pragma once
// The 32 object layers by name, and masks of layers for queries.
#include <initializer_list>
#include <string>
#include <string_view>

namespace zv {

class LayerMask {
  public:
    static constexpr int kLayerCount = 32;
    static constexpr int kAllLayers = -1;
    static constexpr int kIgnoreRaycastLayer = 2;
    // Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    // Layer 0 is "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; the game names others.
    static void SetLayerName(int layer, std::string name);
    static const std::string& LayerToName(int layer);
    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // A mask of the named layers; unknown names are skipped.
    static int GetMask(std::initializer_list<std::string_view> names);
    static constexpr bool Contains(int mask, int layer) {
        return layer >= 0 && layer < kLayerCount && (mask & (1 << layer)) != 0;
    }
};

}  // namespace zv
