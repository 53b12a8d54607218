#pragma once
// Three floats that the object-graph files can hold: positions, angles and scales of custom
// levels. A value type, so each one is stored inline where it is used.
#include "engine/core/Vector3.h"
#include "engine/serial/Decoder.h"
#include "engine/serial/Graph.h"
#include "engine/serial/Reader.h"

namespace zorvane {

struct CustomVector3 {
    float X = 0;
    float Y = 0;
    float Z = 0;

    constexpr CustomVector3() = default;
    constexpr CustomVector3(float x, float y, float z) : X(x), Y(y), Z(z) {}
    explicit constexpr CustomVector3(const zv::Vector3& v) : X(v.x), Y(v.y), Z(v.z) {}
    constexpr zv::Vector3 ToVector3() const { return {X, Y, Z}; }
    bool operator==(const CustomVector3&) const = default;

    // The stored form.
    static zv::serial::MemberType StoredType();
    static uint32_t StoredShape(zv::serial::Graph& graph);
    zv::serial::Value ToGraph(zv::serial::Graph& graph) const;
    zv::serial::Value ToGraph(zv::serial::Graph& graph, uint32_t shape) const;
    static CustomVector3 FromGraph(zv::serial::Decoder& decoder, const zv::serial::Value& value);
    static void AllowTypes(zv::serial::TypeAllowList& allowed);
};

}  // namespace zorvane
