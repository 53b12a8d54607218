#pragma once
// A call that a clip makes when its playback passes a time: the method of that name
// (registered by name on the component's type) on every component of the animated object,
// with the parameter.
#include <string>

#include "engine/core/MethodArg.h"

namespace zv {

struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    MethodArg parameter;

    AnimationEvent() = default;
    AnimationEvent(float time_, std::string functionName_, MethodArg parameter_ = {})
        : time(time_), functionName(std::move(functionName_)), parameter(std::move(parameter_)) {}
};

}  // namespace zv
