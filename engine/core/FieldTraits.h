#pragma once
// How a component field's value is read from and written to a tree description
// (templates and copies of objects use the same form). Modules that define asset types
// add their own specialisations next to the type.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace zv {

using Json = nlohmann::json;

class GameObject;
class Component;
class Transform;

// What a field needs from the tree being built or captured.
class FieldContext {
public:
    virtual ~FieldContext() = default;
    // An object named by a path below the tree's root ("" is the root, "a/b" a descendant),
    // or by {"id": n} for an object outside the tree. nullptr when there is none.
    virtual GameObject* ResolveObject(const Json& ref) = 0;
    // Runs `fn` once every object of the tree exists (references are set this way).
    virtual void Defer(std::function<void()> fn) = 0;
    // The description of a reference to `object` from inside the tree.
    virtual Json RefOf(const GameObject* object) const = 0;
};

// Thrown (and caught by the tree builder, which logs it) on a value of the wrong shape.
struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static void Read(bool& v, const Json& j, FieldContext&) {
        if (j.is_boolean()) v = j.get<bool>();
        else if (j.is_number()) v = j.get<double>() != 0.0;
        else throw FieldError("expected a boolean");
    }
    static Json Write(const bool& v, FieldContext&) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static void Read(T& v, const Json& j, FieldContext&) {
        if (!j.is_number()) throw FieldError("expected a number");
        v = j.get<T>();
    }
    static Json Write(const T& v, FieldContext&) { return v; }
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(T& v, const Json& j, FieldContext&) {
        if (!j.is_number_integer()) throw FieldError("expected an integer");
        v = static_cast<T>(j.get<long long>());
    }
    static Json Write(const T& v, FieldContext&) { return static_cast<long long>(v); }
};

template <>
struct FieldTraits<std::string> {
    static void Read(std::string& v, const Json& j, FieldContext&) {
        if (!j.is_string()) throw FieldError("expected a text");
        v = j.get<std::string>();
    }
    static Json Write(const std::string& v, FieldContext&) { return v; }
};

namespace detail {
inline float JsonFloat(const Json& j, size_t i) {
    if (!j.is_array() || i >= j.size() || !j[i].is_number()) throw FieldError("expected an array of numbers");
    return j[i].get<float>();
}
}  // namespace detail

template <>
struct FieldTraits<Vector2> {
    static void Read(Vector2& v, const Json& j, FieldContext&) { v = {detail::JsonFloat(j, 0), detail::JsonFloat(j, 1)}; }
    static Json Write(const Vector2& v, FieldContext&) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldTraits<Vector3> {
    static void Read(Vector3& v, const Json& j, FieldContext&) {
        v = {detail::JsonFloat(j, 0), detail::JsonFloat(j, 1), j.size() > 2 ? detail::JsonFloat(j, 2) : 0.0f};
    }
    static Json Write(const Vector3& v, FieldContext&) { return Json::array({v.x, v.y, v.z}); }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<Quaternion> {
    static void Read(Quaternion& v, const Json& j, FieldContext& c) {
        Vector3 e;
        FieldTraits<Vector3>::Read(e, j, c);
        v = Quaternion::Euler(e);
    }
    static Json Write(const Quaternion& v, FieldContext& c) { return FieldTraits<Vector3>::Write(v.EulerAngles(), c); }
};

// Colours as [r, g, b, a] in 0..1 or as "#rrggbb[aa]".
template <>
struct FieldTraits<Color> {
    static void Read(Color& v, const Json& j, FieldContext&) {
        if (j.is_string()) {
            const auto c = Color::Parse(j.get<std::string>());
            if (!c) throw FieldError("not a colour: " + j.get<std::string>());
            v = *c;
            return;
        }
        v = {detail::JsonFloat(j, 0), detail::JsonFloat(j, 1), detail::JsonFloat(j, 2),
             j.size() > 3 ? detail::JsonFloat(j, 3) : 1.0f};
    }
    static Json Write(const Color& v, FieldContext&) { return Json::array({v.r, v.g, v.b, v.a}); }
};

template <>
struct FieldTraits<Rect> {
    static void Read(Rect& v, const Json& j, FieldContext&) {
        v = {detail::JsonFloat(j, 0), detail::JsonFloat(j, 1), detail::JsonFloat(j, 2), detail::JsonFloat(j, 3)};
    }
    static Json Write(const Rect& v, FieldContext&) { return Json::array({v.x, v.y, v.width, v.height}); }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Read(std::vector<T>& v, const Json& j, FieldContext& c) {
        if (!j.is_array()) throw FieldError("expected an array");
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldTraits<T>::Read(v[i], j[i], c);
    }
    static Json Write(const std::vector<T>& v, FieldContext& c) {
        Json out = Json::array();
        for (const T& e : v) out.push_back(FieldTraits<T>::Write(e, c));
        return out;
    }
};

// A reference to an object of the tree, or to one of its components by type.
// Defined in ObjectTree.h, which knows game objects.
template <class T>
struct FieldTraits<Ref<T>>;

}  // namespace zv
