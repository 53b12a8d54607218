#pragma once
// How a clip's curve reaches the property it drives: a component found by its type name on
// the object at the curve's path, and a property name, which is one of
//   - a property registered here (modules add their own, e.g. a camera's "orthographic size");
//   - on Transform: "localPosition.x|y|z", "localRotation.x|y|z|w" (the quaternion),
//     "localEulerAngles.x|y|z", "localScale.x|y|z";
//   - a field registered with the component's type: a number or boolean by its name, or one
//     part of a vector or colour field as "<field>.x|y|z" or "<field>.r|g|b|a".
// Curves that drive parts of one property are written together, once per sample.
#include <array>
#include <functional>
#include <optional>
#include <string>

namespace zv {

class Component;

class AnimationBindings {
  public:
    using Setter = std::function<void(Component&, float)>;
    using Getter = std::function<float(const Component&)>;

    // A float property that clips may drive on components of `typeName` and types derived
    // from it; registering a name again replaces it.
    static void Register(const std::string& typeName, const std::string& property, Setter set,
                         Getter get = nullptr);

    // Parts 0..3 of a property ("x y z w" or "r g b a"); an unset part keeps its value.
    using Parts = std::array<std::optional<float>, 4>;

    // Writes `value` to a whole property; false when the component has none of that name.
    static bool WriteScalar(Component& component, const std::string& property, float value);
    // Writes the given parts of the property `base` ("localPosition", "m_Color" ...);
    // `colour`: the parts were named r, g, b, a.
    static bool WriteParts(Component& component, const std::string& base, const Parts& parts, bool colour);
    // The current value of a property by its full name ("localPosition.x", "_score"), if any.
    static std::optional<float> Read(const Component& component, const std::string& property);

    // Splits "localPosition.x" into "localPosition" and part 0; nothing for a plain name.
    static std::optional<std::pair<std::string, int>> SplitPart(const std::string& property,
                                                                bool* colour = nullptr);
};

}  // namespace zv
