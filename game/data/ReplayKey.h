#pragma once
// One sample of a replay curve: seconds since the recording started, and the value.
#include "engine/serial/Decoder.h"
#include "engine/serial/Graph.h"

namespace zorvane {

struct ReplayKey {
    float Time = 0;
    float Value = 0;

    constexpr ReplayKey() = default;
    constexpr ReplayKey(float time, float value) : Time(time), Value(value) {}
    bool operator==(const ReplayKey&) const = default;

    static constexpr std::string_view kStoredName = "ReplaySystem.Models.ReplayKey";
    static zv::serial::MemberType StoredType();
    static uint32_t StoredShape(zv::serial::Graph& graph);
    // A value type: stored inline in the key array.
    zv::serial::Value ToGraph(zv::serial::Graph& graph, uint32_t shape) const;
    static ReplayKey FromGraph(zv::serial::Decoder& decoder, const zv::serial::Value& value);
};

}  // namespace zorvane
