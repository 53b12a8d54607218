#pragma once
// One registered field of a component, read and written by name as a tree value
// (a number, a boolean, an array for vectors and colours). Tweens and animation clips
// drive fields this way.
#include <optional>
#include <string_view>

#include "engine/core/FieldTraits.h"

namespace zv {

class Component;

class FieldAccess {
  public:
    // The field's current value, or nothing when the type registers no such field.
    static std::optional<Json> Get(const Component& component, std::string_view field);
    // Writes the field; false when there is no such field or the value has the wrong shape.
    static bool Set(Component& component, std::string_view field, const Json& value);
    static bool Has(const Component& component, std::string_view field);
};

}  // namespace zv
