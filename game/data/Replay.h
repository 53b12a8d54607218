#pragma once
// The recording of one run: value curves of the run's objects, named events in the order
// recorded, and a copy of the custom level (without its thumbnail) when the run was on one.
#include <optional>
#include <vector>

#include "game/data/CustomLevel.h"
#include "game/data/ReplayCurve.h"
#include "game/data/ReplayEvent.h"

namespace zorvane {

class Replay {
  public:
    // Keeps a copy of the custom level, if any, with no picture and the zero date.
    explicit Replay(const CustomLevel* customLevel = nullptr);

    std::vector<ReplayCurve>& Curves() { return _curves; }
    const std::vector<ReplayCurve>& Curves() const { return _curves; }
    std::vector<ReplayEvent>& Events() { return _events; }
    const std::vector<ReplayEvent>& Events() const { return _events; }
    const std::optional<zorvane::CustomLevel>& CustomLevel() const { return _customLevel; }

    bool operator==(const Replay&) const = default;

    static constexpr std::string_view kStoredName = "ReplaySystem.Models.Replay";
    static zv::serial::MemberType StoredType();
    zv::serial::Value ToGraph(zv::serial::Graph& graph) const;
    static Replay FromGraph(zv::serial::Decoder& decoder, const zv::serial::Value& value);
    // Every type a graph holding replays may declare.
    static void AllowTypes(zv::serial::TypeAllowList& allowed);

  private:
    std::vector<ReplayCurve> _curves;
    std::vector<ReplayEvent> _events;
    std::optional<zorvane::CustomLevel> _customLevel;
};

}  // namespace zorvane
