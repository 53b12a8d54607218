#pragma once
// A named event of a replay: at this time, call this method on the object at this path,
// with one optional parameter (a number, a text or nothing).
#include <string>

#include "engine/core/MethodArg.h"
#include "engine/serial/Decoder.h"
#include "engine/serial/Graph.h"
#include "engine/serial/Reader.h"

namespace zorvane {

class ReplayEvent {
  public:
    ReplayEvent() = default;
    ReplayEvent(float time, std::string gameObjectPath, std::string methodName,
                zv::MethodArg methodParameter);

    float Time = 0;
    std::string GameObjectPath;
    std::string MethodName;
    zv::MethodArg MethodParameter;

    bool operator==(const ReplayEvent&) const = default;

    static constexpr std::string_view kStoredName = "ReplaySystem.Models.ReplayEvent";
    static zv::serial::MemberType StoredType();
    zv::serial::Value ToGraph(zv::serial::Graph& graph) const;
    static ReplayEvent FromGraph(zv::serial::Decoder& decoder, const zv::serial::Value& value);
    static void AllowTypes(zv::serial::TypeAllowList& allowed);
};

}  // namespace zorvane
