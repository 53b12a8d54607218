/*
 * Carries a curve's value to a named property of a component, and reads such a property back. A
 * registered binding comes first, then, for parts, the Transform properties, and last the
 * component's registered fields as JSON. Parts are laid over the current value, so a single driven
 * axis leaves the others alone. The registry is one map for the whole process behind a mutex,
 * which is held during lookup and registration but not while a setter or getter runs.
 */
#include "engine/anim/AnimationBindings.h"

#include <map>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/core/FieldAccess.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"

namespace zv {

namespace {

struct Binding {
    AnimationBindings::Setter set;
    AnimationBindings::Getter get;
};

struct Registry {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, Binding, std::less<>> bindings;
};
// Built on first use, so bindings can be registered during static initialisation, whatever order
// that runs in.
Registry& TheRegistry() {
    static Registry r;
    return r;
}

// The binding registered for the component's type or the nearest of its bases.
std::optional<Binding> Find(const Component& c, const std::string& property) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Goes from the type itself up through its bases, so a derived type's binding hides one of the
    // same name on a base.
    for (const TypeInfo* t = &c.GetType(); t; t = t->Base()) {
        // Returned by value: the caller runs its copy after the lock is released, so a setter may
        // itself call Register without a deadlock.
        if (auto it = r.bindings.find({t->Name(), property}); it != r.bindings.end()) return it->second;
    }
    return std::nullopt;
}

// Gives -1 for a letter that names no part. `colour` is only ever set to true here, so the caller
// must start it at false.
int PartIndex(char c, bool* colour) {
    switch (c) {
        case 'x':
            return 0;
        case 'y':
            return 1;
        case 'z':
            return 2;
        case 'w':
            return 3;
        case 'r':
            *colour = true;
            return 0;
        case 'g':
            *colour = true;
            return 1;
        case 'b':
            *colour = true;
            return 2;
        case 'a':
            *colour = true;
            return 3;
        default:
            return -1;
    }
}

template <class V>
V Override(V v, const AnimationBindings::Parts& parts, int count) {
    // With (1, 2, 3) and only part 1 set to 5 the result is (1, 5, 3). Parts from `count` on are
    // ignored.
    for (int i = 0; i < count; ++i) {
        if (parts[static_cast<size_t>(i)]) v[i] = *parts[static_cast<size_t>(i)];
    }
    return v;
}

// False means only that `base` is none of the names below, which sends WriteParts on to the
// registered fields.
bool WriteTransform(Transform& t, const std::string& base, const AnimationBindings::Parts& parts) {
    if (base == "localPosition") {
        t.SetLocalPosition(Override(t.LocalPosition(), parts, 3));
    } else if (base == "localScale") {
        t.SetLocalScale(Override(t.LocalScale(), parts, 3));
    } else if (base == "localEulerAngles") {
        t.SetLocalEulerAngles(Override(t.LocalEulerAngles(), parts, 3));
    } else if (base == "localRotation") {
        Quaternion q = t.LocalRotation();
        float* f[4] = {&q.x, &q.y, &q.z, &q.w};
        for (size_t i = 0; i < 4; ++i) {
            if (parts[i]) *f[i] = *parts[i];
        }
        // Sampled parts of a unit quaternion, normalised; nothing left to turn by otherwise.
        if (Quaternion::Dot(q, q) < 1e-12f) return true;
        t.SetLocalRotation(q);
    } else {
        return false;
    }
    return true;
}

// `part` must be 0 to 3, which is what SplitPart yields; a fourth part of a three-part property
// gives nothing.
std::optional<float> ReadTransform(const Transform& t, const std::string& base, int part) {
    if (base == "localPosition" && part < 3) return t.LocalPosition()[part];
    if (base == "localScale" && part < 3) return t.LocalScale()[part];
    if (base == "localEulerAngles" && part < 3) return t.LocalEulerAngles()[part];
    if (base == "localRotation") {
        const Quaternion q = t.LocalRotation();
        const float f[4] = {q.x, q.y, q.z, q.w};
        return f[part];
    }
    return std::nullopt;
}

}  // namespace

void AnimationBindings::Register(const std::string& typeName, const std::string& property, Setter set,
                                 Getter get) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // A getter left out is stored as an empty function, which Read tests for before calling.
    r.bindings[{typeName, property}] = {std::move(set), std::move(get)};
}

std::optional<std::pair<std::string, int>> AnimationBindings::SplitPart(const std::string& property,
                                                                        bool* colour) {
    bool isColour = false;
    // The shortest name with a part is like "p.x". The size test comes first because size() - 2
    // would wrap round on a shorter string.
    if (property.size() < 3 || property[property.size() - 2] != '.') return std::nullopt;
    const int index = PartIndex(property.back(), &isColour);
    if (index < 0) return std::nullopt;
    if (colour) *colour = isColour;
    // "localPosition.x" has 15 characters, so the first 13 are the base and the index is 0.
    return std::make_pair(property.substr(0, property.size() - 2), index);
}

bool AnimationBindings::WriteScalar(Component& c, const std::string& property, float value) {
    if (auto b = Find(c, property); b && b->set) {
        b->set(c, value);
        return true;
    }
    // With no setter, the field's current JSON value tells its type, and the float is converted to
    // match.
    const auto current = FieldAccess::Get(c, property);
    if (!current) return false;
    // A curve rising from 0 to 1 turns the field on when it reaches 0.5.
    if (current->is_boolean()) return FieldAccess::Set(c, property, value >= 0.5f);
    // Must come before is_number(), which is true of integers as well; 2.7 is stored as 3.
    if (current->is_number_integer()) return FieldAccess::Set(c, property, Mathf::RoundToInt(value));
    if (current->is_number()) return FieldAccess::Set(c, property, value);
    return false;
}

bool AnimationBindings::WriteParts(Component& c, const std::string& base, const Parts& parts, bool colour) {
    static constexpr char kVector[] = "xyzw";
    static constexpr char kColour[] = "rgba";
    // Parts registered one by one.
    bool anyRegistered = false;
    for (size_t i = 0; i < 4; ++i) {
        if (!parts[i]) continue;
        const std::string name = base + "." + (colour ? kColour[i] : kVector[i]);
        if (auto b = Find(c, name); b && b->set) {
            b->set(c, *parts[i]);
            anyRegistered = true;
        }
    }
    if (anyRegistered) return true;
    if (auto* t = dynamic_cast<Transform*>(&c)) {
        if (WriteTransform(*t, base, parts)) return true;
    }
    auto current = FieldAccess::Get(c, base);
    if (!current || !current->is_array()) return false;
    // The parts go into a copy that is stored at the end, so a part that doesn't fit leaves the
    // field untouched: x and z on an array of two numbers returns false with x unwritten.
    Json value = *current;
    for (size_t i = 0; i < 4; ++i) {
        if (!parts[i]) continue;
        if (i >= value.size() || !value[i].is_number()) return false;
        value[i] = *parts[i];
    }
    return FieldAccess::Set(c, base, value);
}

std::optional<float> AnimationBindings::Read(const Component& c, const std::string& property) {
    if (auto b = Find(c, property); b && b->get) return b->get(c);
    bool colour = false;
    if (auto split = SplitPart(property, &colour)) {
        if (auto* t = dynamic_cast<const Transform*>(&c)) {
            if (auto v = ReadTransform(*t, split->first, split->second)) return v;
        }
        // A name that ends like a part is read only as a part; the lookup by whole name below is
        // not tried for it.
        const auto j = FieldAccess::Get(c, split->first);
        const auto i = static_cast<size_t>(split->second);
        if (j && j->is_array() && i < j->size() && (*j)[i].is_number()) return (*j)[i].get<float>();
        return std::nullopt;
    }
    const auto j = FieldAccess::Get(c, property);
    if (j && j->is_boolean()) return j->get<bool>() ? 1.0f : 0.0f;
    if (j && j->is_number()) return j->get<float>();
    return std::nullopt;
}

}  // namespace zv
