#pragma once
// How one property of one recorded object changed over a run: the object's path below the
// recorder, the component type and property that playback drives, and the samples.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/SystemCollections.h"
#include "game/data/ReplayKey.h"

namespace zorvane {

class ReplayCurve {
  public:
    ReplayCurve() = default;
    ReplayCurve(std::string gameObjectPath, zv::serial::TypeReference type, std::string propertyName,
                std::function<float()> getter);

    std::string GameObjectPath;
    // The component type whose property the curve drives; none only in damaged recordings.
    std::optional<zv::serial::TypeReference> Type;
    std::string PropertyName;
    std::vector<ReplayKey> Keys;

    // Appends a key of this time and the value the getter reads now.
    void AddKey(float time);

    // Compares the stored parts (the getter is not stored).
    bool operator==(const ReplayCurve& o) const {
        return GameObjectPath == o.GameObjectPath && Type == o.Type && PropertyName == o.PropertyName &&
               Keys == o.Keys;
    }

    static constexpr std::string_view kStoredName = "ReplaySystem.Models.ReplayCurve";
    static zv::serial::MemberType StoredType();
    zv::serial::Value ToGraph(zv::serial::Graph& graph) const;
    static ReplayCurve FromGraph(zv::serial::Decoder& decoder, const zv::serial::Value& value);
    static void AllowTypes(zv::serial::TypeAllowList& allowed);

  private:
    std::function<float()> _getter;
};

}  // namespace zorvane
