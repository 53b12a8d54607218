/*
 * Describes component types at run time so that objects can be created, filled from Json and
 * called by name. ZV_REGISTER forces StaticType to run during static initialization; that calls
 * TypeRegistry::Define, which registers the base first, stores the TypeInfo and hands a
 * TypeBuilder to the type's Describe. The builder wraps member pointers in lambdas that take a
 * plain Component&, so later callers need only the TypeInfo and not the concrete class.
 */
#pragma once
// Component types by name: a factory, the fields a template may set, and the methods
// that may be called by name (delayed calls, replay events, messages).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/FieldTraits.h"
#include "engine/core/MethodArg.h"

namespace zv {

class Component;

class TypeInfo {
public:
    // The two functions recover the concrete type with an unchecked static_cast, so the component
    // passed must be of the type that declared the field, or derived from it.
    struct Field {
        std::string name;
        std::function<void(Component&, const Json&, FieldContext&)> read;
        std::function<Json(const Component&, FieldContext&)> write;
    };
    struct Method {
        std::string name;
        // Takes an argument even for methods without one; their wrapper ignores it.
        std::function<void(Component&, const MethodArg&)> call;
    };

    TypeInfo(std::string name, const TypeInfo* base) : _name(std::move(name)), _base(base) {}

    const std::string& Name() const { return _name; }
    const TypeInfo* Base() const { return _base; }
    bool IsA(const TypeInfo& other) const;
    // A new component of this type, or nullptr for an abstract type.
    std::unique_ptr<Component> Create() const { return _factory ? _factory() : nullptr; }

    // Searched in this type, then its bases.
    const Field* FindField(std::string_view name) const;
    const Method* FindMethod(std::string_view name) const;
    // Every field, bases first.
    std::vector<const Field*> AllFields() const;

    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();

private:
    template <class T>
    friend class TypeBuilder;
    friend class TypeRegistry;
    std::string _name;
    // Null only at the root of the chain, which is what ends the searches through the bases.
    const TypeInfo* _base;
    // Left empty when the type is abstract or has no default constructor; Create then returns
    // nullptr.
    std::function<std::unique_ptr<Component>()> _factory;
    std::vector<Field> _fields;
    std::vector<Method> _methods;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    template <class M>
    TypeBuilder& Field(const char* name, M T::*member) {
        // The lambdas capture just the member pointer, not a component, so one entry serves all
        // instances of T.
        _info._fields.push_back(
            {name,
             [member](Component& c, const Json& j, FieldContext& ctx) {
                 FieldTraits<M>::Read(static_cast<T&>(c).*member, j, ctx);
             },
             [member](const Component& c, FieldContext& ctx) {
                 return FieldTraits<M>::Write(static_cast<const T&>(c).*member, ctx);
             }});
        // Returns the builder so that Describe can chain its calls.
        return *this;
    }

    // A field reached through a getter and a setter.
    template <class V>
    TypeBuilder& Property(const char* name, V (T::*get)() const, void (T::*set)(V)) {
        using Plain = std::remove_cvref_t<V>;
        _info._fields.push_back({name,
                                 [set](Component& c, const Json& j, FieldContext& ctx) {
                                     // Starts from a default value, not from the getter, so the
                                     // setter receives that default wherever Read assigns nothing.
                                     // Plain drops const and reference, letting a setter that
                                     // takes const V& work with a local.
                                     Plain v{};
                                     FieldTraits<Plain>::Read(v, j, ctx);
                                     (static_cast<T&>(c).*set)(v);
                                 },
                                 [get](const Component& c, FieldContext& ctx) {
                                     return FieldTraits<Plain>::Write((static_cast<const T&>(c).*get)(), ctx);
                                 }});
        return *this;
    }

    // The overloads below pick the conversion from the method's parameter type, so each registered
    // method has at most one parameter.
    TypeBuilder& Method(const char* name, void (T::*fn)()) {
        return Add(name, [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); });
    }
    TypeBuilder& Method(const char* name, void (T::*fn)(float)) {
        return Add(name, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(AsFloat(a)); });
    }
    TypeBuilder& Method(const char* name, void (T::*fn)(int)) {
        return Add(name, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(AsInt(a)); });
    }
    TypeBuilder& Method(const char* name, void (T::*fn)(bool)) {
        // Goes through AsInt, so a float is truncated first: 0.5 arrives as false, 1.0 as true.
        return Add(name, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(AsInt(a) != 0); });
    }
    TypeBuilder& Method(const char* name, void (T::*fn)(const std::string&)) {
        return Add(name, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(AsText(a)); });
    }
    TypeBuilder& Method(const char* name, void (T::*fn)(std::string)) {
        return Add(name, [fn](Component& c, const MethodArg& a) { (static_cast<T&>(c).*fn)(AsText(a)); });
    }

    static float AsFloat(const MethodArg& a);
    static int AsInt(const MethodArg& a);
    static std::string AsText(const MethodArg& a);

private:
    // Adds an entry without checking for repeats; FindMethod returns the first one with a given
    // name within a type.
    TypeBuilder& Add(const char* name, std::function<void(Component&, const MethodArg&)> fn) {
        _info._methods.push_back({name, std::move(fn)});
        return *this;
    }
    TypeInfo& _info;
};

template <class T>
float TypeBuilder<T>::AsFloat(const MethodArg& a) {
    // Numbers convert both ways between float and int; any other kind of argument gives 0 rather
    // than an error.
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    return 0.0f;
}
template <class T>
int TypeBuilder<T>::AsInt(const MethodArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    // The cast drops the fraction toward zero, so 2.9 becomes 2 and -2.9 becomes -2.
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    return 0;
}
template <class T>
std::string TypeBuilder<T>::AsText(const MethodArg& a) {
    // Only text passes through. Numbers are not formatted and give an empty string.
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
}

class TypeRegistry {
public:
    template <class T>
    static TypeInfo& Define(const char* name) {
        const TypeInfo* base = nullptr;
        // Asking for the base's StaticType registers it on demand, so the order in which source
        // files are initialized does not matter. It happens before Insert, whose mutex is not
        // recursive. Component is the root and has no Super to ask.
        if constexpr (!std::is_same_v<T, Component>) base = &T::Super::StaticType();
        TypeInfo& info = Insert(std::make_unique<TypeInfo>(name, base));
        // Checked at compile time, as make_unique<T> would not compile for an abstract type or one
        // without a default constructor.
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            info._factory = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        TypeBuilder<T> builder(info);
        // Runs after Insert has released the mutex, so Describe may itself reach the registry.
        T::Describe(builder);
        return info;
    }

private:
    static TypeInfo& Insert(std::unique_ptr<TypeInfo> info);
};

}  // namespace zv

// In a component's class: its type, its base, and the hook that describes it.
#define ZV_COMPONENT(Type, Base)                                                \
public:                                                                         \
    using Super = Base;                                                         \
    static const ::zv::TypeInfo& StaticType();                                  \
    const ::zv::TypeInfo& GetType() const override { return StaticType(); }     \
    static void Describe(::zv::TypeBuilder<Type>& t);                           \
                                                                                \
private:

// In the component's source file, followed by the body of Describe, e.g.
//   ZV_REGISTER(Saw) { t.Field("rotateSpeed", &Saw::rotateSpeed).Method("PlayIdle", &Saw::PlayIdle); }
#define ZV_REGISTER(Type)                                                                      \
    const ::zv::TypeInfo& Type::StaticType() {                                                 \
        static const ::zv::TypeInfo& info = ::zv::TypeRegistry::Define<Type>(#Type);           \
        return info;                                                                           \
    }                                                                                          \
    [[maybe_unused]] static const bool zv_registered_##Type = (Type::StaticType(), true);      \
    void Type::Describe([[maybe_unused]] ::zv::TypeBuilder<Type>& t)
