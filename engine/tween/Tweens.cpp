/*
 * Turns requests such as "move this transform" into running tweens. Most calls reduce to a getter,
 * a setter and an end value, which StartValue wraps in a driver; rotations and shakes bring
 * drivers of their own. Start then puts the driver in a core, adds it to the TweenSystem and
 * returns the handle. Requests rejected here log a message or warning, subject to the log level
 * for missing transforms, and return an empty handle. The operations on existing tweens forward to
 * the system if there is one.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Component.h"
#include "engine/core/FieldAccess.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/tween/ChainCore.h"
#include "engine/tween/RotationDriver.h"
#include "engine/tween/ShakeDriver.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenSystem.h"

namespace zv {

namespace {

// Common end of the calls that make a single tween. The target is set before the core is added, so
// the system never holds it without its owner.
Tween Start(Object* target, std::unique_ptr<detail::TweenDriver> driver, float duration, std::string key) {
    auto core = std::make_shared<detail::TweenCore>(std::move(driver), duration, std::move(key));
    core->SetTarget(target);
    TweenSystem::Get().Add(core);
    return Tween(core);
}

// Callers spell out T because it cannot be deduced from a lambda passed as a std::function. The
// target may be null, but both closures must be callable.
template <class T>
Tween StartValue(Object* target, std::string key, std::function<T()> get, std::function<void(const T&)> set,
                 const T& to, float duration) {
    if (!get || !set) {
        Log::Error("A tween needs both a getter and a setter");
        return {};
    }
    return Start(target, std::make_unique<detail::ValueDriver<T>>(std::move(get), std::move(set), to),
                 duration, std::move(key));
}

bool Missing(const Transform* t) {
    if (t) return false;
    // The warning is dropped at level Errors, but the result is still true, so callers return an
    // empty handle either way.
    if (TweenSystem::LogLevel() != TweenLogLevel::Errors)
        Log::Warning("A tween was asked for a missing transform");
    return true;
}

// One axis of a transform's vector: the other axes are read again at every step.
Tween Axis(Transform* t, const char* key, int axis, float to, float duration,
           Vector3 (Transform::*get)() const, void (Transform::*set)(const Vector3&)) {
    if (Missing(t)) return {};
    // The closures hold a Ref and test it at each call, because the transform may be destroyed
    // while the tween still exists.
    Ref<Transform> ref(t);
    return StartValue<float>(
        t, key, [ref, axis, get] { return ref ? ((*ref).*get)()[axis] : 0.0f; },
        [ref, axis, get, set](const float& v) {
            if (!ref) return;
            // Only one component is replaced, so tweens of different axes can run side by side:
            // writing x = 3 while the position is (1, 5, 0) gives (3, 5, 0).
            Vector3 p = ((*ref).*get)();
            p[axis] = v;
            ((*ref).*set)(p);
        },
        to, duration);
}

// Writes all three axes at every step, unlike Axis, so changes made to the vector by other code in
// between are overwritten.
Tween WholeVector(Transform* t, const char* key, const Vector3& to, float duration,
                  Vector3 (Transform::*get)() const, void (Transform::*set)(const Vector3&)) {
    if (Missing(t)) return {};
    Ref<Transform> ref(t);
    return StartValue<Vector3>(
        t, key, [ref, get] { return ref ? ((*ref).*get)() : Vector3{}; },
        [ref, set](const Vector3& v) {
            if (ref) ((*ref).*set)(v);
        },
        to, duration);
}

Tween Shake(Transform* t, const char* key, detail::ShakeDriver::Kind kind, float duration,
            const Vector3& strength, bool fadeOut) {
    if (Missing(t)) return {};
    Tween tween = Start(
        t,
        std::make_unique<detail::ShakeDriver>(t, kind, strength, fadeOut, TweenSystem::Get().ShakeRandom()),
        duration, key);
    // Callers can still choose another ease on the returned handle.
    return tween.SetEase(Ease::Linear);
}

// The field's value as a float, when it is a number.
std::optional<float> FieldNumber(const Component& c, const std::string& field) {
    const auto j = FieldAccess::Get(c, field);
    if (!j || !j->is_number()) return std::nullopt;
    return j->get<float>();
}

// Does not consult the log level, so these warnings appear even at Errors. A null component is
// allowed and named "nothing".
void WarnField(const Component* c, const std::string& field, const char* what) {
    Log::Warning("Can't tween " + field + " of " + (c ? c->GetType().Name() : std::string("nothing")) + ": " +
                 what);
}

}  // namespace

Tween Tweens::Move(Transform* t, const Vector3& to, float d) {
    return WholeVector(t, "position", to, d, &Transform::Position, &Transform::SetPosition);
}
Tween Tweens::MoveX(Transform* t, float to, float d) {
    return Axis(t, "position.x", 0, to, d, &Transform::Position, &Transform::SetPosition);
}
Tween Tweens::MoveY(Transform* t, float to, float d) {
    return Axis(t, "position.y", 1, to, d, &Transform::Position, &Transform::SetPosition);
}
Tween Tweens::MoveZ(Transform* t, float to, float d) {
    return Axis(t, "position.z", 2, to, d, &Transform::Position, &Transform::SetPosition);
}
// Shares its key with Move although it reads and writes the local position, so with the
// replacement rule on, either one ends the other when it starts. LocalMoveX likewise ends a
// running Move or MoveX, but not a MoveY.
Tween Tweens::LocalMove(Transform* t, const Vector3& to, float d) {
    return WholeVector(t, "position", to, d, &Transform::LocalPosition, &Transform::SetLocalPosition);
}
Tween Tweens::LocalMoveX(Transform* t, float to, float d) {
    return Axis(t, "position.x", 0, to, d, &Transform::LocalPosition, &Transform::SetLocalPosition);
}
Tween Tweens::LocalMoveY(Transform* t, float to, float d) {
    return Axis(t, "position.y", 1, to, d, &Transform::LocalPosition, &Transform::SetLocalPosition);
}
Tween Tweens::LocalMoveZ(Transform* t, float to, float d) {
    return Axis(t, "position.z", 2, to, d, &Transform::LocalPosition, &Transform::SetLocalPosition);
}
Tween Tweens::Scale(Transform* t, const Vector3& to, float d) {
    return WholeVector(t, "scale", to, d, &Transform::LocalScale, &Transform::SetLocalScale);
}
// Each axis goes to the same value: 2 becomes (2, 2, 2), so a non-uniform scale ends up uniform.
Tween Tweens::Scale(Transform* t, float to, float d) {
    return Scale(t, Vector3{to, to, to}, d);
}
Tween Tweens::ScaleX(Transform* t, float to, float d) {
    return Axis(t, "scale.x", 0, to, d, &Transform::LocalScale, &Transform::SetLocalScale);
}
Tween Tweens::ScaleY(Transform* t, float to, float d) {
    return Axis(t, "scale.y", 1, to, d, &Transform::LocalScale, &Transform::SetLocalScale);
}

// The driver's flag is false for world and true for local angles. Both use the key "rotation", so
// they replace each other and also a running ShakeRotation.
Tween Tweens::Rotate(Transform* t, const Vector3& euler, float d, RotateMode mode) {
    if (Missing(t)) return {};
    return Start(t, std::make_unique<detail::RotationDriver>(t, euler, false, mode), d, "rotation");
}
Tween Tweens::LocalRotate(Transform* t, const Vector3& euler, float d, RotateMode mode) {
    if (Missing(t)) return {};
    return Start(t, std::make_unique<detail::RotationDriver>(t, euler, true, mode), d, "rotation");
}

// The key "position" also matches the single-axis keys, so a starting shake ends running moves of
// the transform, and a starting move ends the shake.
Tween Tweens::ShakePosition(Transform* t, float d, const Vector3& strength, bool fadeOut) {
    return Shake(t, "position", detail::ShakeDriver::Kind::Position, d, strength, fadeOut);
}
Tween Tweens::ShakeRotation(Transform* t, float d, const Vector3& strength, bool fadeOut) {
    return Shake(t, "rotation", detail::ShakeDriver::Kind::Rotation, d, strength, fadeOut);
}
Tween Tweens::ShakeScale(Transform* t, float d, const Vector3& strength, bool fadeOut) {
    return Shake(t, "scale", detail::ShakeDriver::Kind::Scale, d, strength, fadeOut);
}

Tween Tweens::Field(Component* c, const std::string& field, float to, float d) {
    if (!c) {
        WarnField(c, field, "no component");
        return {};
    }
    const auto j = FieldAccess::Get(*c, field);
    if (!j || !j->is_number()) {
        WarnField(c, field, j ? "not a number" : "no such field");
        return {};
    }
    // Decided once from the field's present value, so that each write keeps the kind of number the
    // field held: an eased 2.6 is stored as 3 in an integer field and as 2.6 in a float one.
    const bool integer = j->is_number_integer();
    Ref<Component> ref(c);
    // The checks above hold only for now. Should the component or the field's number be gone
    // later, the getter gives 0 instead of failing.
    return StartValue<float>(
        c, field, [ref, field] { return ref ? FieldNumber(*ref, field).value_or(0.0f) : 0.0f; },
        [ref, field, integer](const float& v) {
            if (!ref) return;
            FieldAccess::Set(*ref, field, integer ? Json(Mathf::RoundToInt(v)) : Json(v));
        },
        to, d);
}

Tween Tweens::FieldVector3(Component* c, const std::string& field, const Vector3& to, float d) {
    if (!c) {
        WarnField(c, field, "no component");
        return {};
    }
    // Accepts an array of at least two entries, all numbers: [1, 2] reads as (1, 2, 0), and
    // entries after the third are ignored. The name is captured by value because the getter keeps
    // a copy of this lambda after the call returns.
    const auto read = [field](const Component& comp) -> std::optional<Vector3> {
        const auto j = FieldAccess::Get(comp, field);
        if (!j || !j->is_array() || j->size() < 2) return std::nullopt;
        for (const auto& e : *j) {
            if (!e.is_number()) return std::nullopt;
        }
        return Vector3{(*j)[0].get<float>(), (*j)[1].get<float>(),
                       j->size() > 2 ? (*j)[2].get<float>() : 0.0f};
    };
    // A trial read, so that an unsuitable field is reported now and not while the tween runs.
    if (!read(*c)) {
        WarnField(c, field, FieldAccess::Has(*c, field) ? "not a vector" : "no such field");
        return {};
    }
    Ref<Component> ref(c);
    return StartValue<Vector3>(
        c, field, [ref, read] { return ref ? read(*ref).value_or(Vector3{}) : Vector3{}; },
        [ref, field](const Vector3& v) {
            if (ref) FieldAccess::Set(*ref, field, Json::array({v.x, v.y, v.z}));
        },
        to, d);
}

Tween Tweens::ToFloat(Object* target, std::string key, std::function<float()> get,
                      std::function<void(float)> set, float to, float d) {
    // An empty setter must be passed on as null. Wrapped in the lambda below it would count as
    // callable, pass the check in StartValue and throw when first called.
    if (!set) return StartValue<float>(target, std::move(key), std::move(get), nullptr, to, d);
    return StartValue<float>(
        target, std::move(key), std::move(get), [set = std::move(set)](const float& v) { set(v); }, to, d);
}

Tween Tweens::ToInt(Object* target, std::string key, std::function<int()> get, std::function<void(int)> set,
                    int to, float d) {
    // Both closures get wrapped below, so both are checked here; the nulls make StartValue log the
    // error and return an empty handle.
    if (!get || !set) return StartValue<float>(target, std::move(key), nullptr, nullptr, 0.0f, d);
    // The tween runs on floats, which hold whole numbers exactly only up to 16777216 in size.
    return StartValue<float>(
        target, std::move(key), [get = std::move(get)] { return static_cast<float>(get()); },
        [set = std::move(set)](const float& v) { set(Mathf::RoundToInt(v)); }, static_cast<float>(to), d);
}

Tween Tweens::ToVector2(Object* target, std::string key, std::function<Vector2()> get,
                        std::function<void(const Vector2&)> set, const Vector2& to, float d) {
    return StartValue<Vector2>(target, std::move(key), std::move(get), std::move(set), to, d);
}

Tween Tweens::ToVector3(Object* target, std::string key, std::function<Vector3()> get,
                        std::function<void(const Vector3&)> set, const Vector3& to, float d) {
    return StartValue<Vector3>(target, std::move(key), std::move(get), std::move(set), to, d);
}

Tween Tweens::ToColor(Object* target, std::string key, std::function<Color()> get,
                      std::function<void(const Color&)> set, const Color& to, float d) {
    return StartValue<Color>(target, std::move(key), std::move(get), std::move(set), to, d);
}

Tween Tweens::ToAlpha(Object* target, std::string key, std::function<Color()> get,
                      std::function<void(const Color&)> set, float alpha, float d) {
    if (!get || !set) return StartValue<float>(target, std::move(key), nullptr, nullptr, 0.0f, d);
    // The getter is copied into both closures, not moved, since the setter calls it as well: it
    // fetches the current colour and changes only the alpha, so a tint applied meanwhile survives.
    return StartValue<float>(
        target, std::move(key), [get] { return get().a; },
        [get, set = std::move(set)](const float& a) { set(get().WithAlpha(a)); }, alpha, d);
}

// The chain joins the system at once, still empty and with no target set here.
TweenChain Tweens::Chain() {
    auto core = std::make_shared<detail::ChainCore>();
    TweenSystem::Get().Add(core);
    return TweenChain(core);
}

// Uses Find, not Get, so that a call without an engine or before the first tween returns 0 and
// creates nothing. The operations below do the same.
int Tweens::Kill(const Object* target, bool complete) {
    TweenSystem* s = TweenSystem::Find();
    return s ? s->Kill(target, complete) : 0;
}
int Tweens::Complete(const Object* target) {
    return Kill(target, true);
}
int Tweens::Pause(const Object* target) {
    TweenSystem* s = TweenSystem::Find();
    return s ? s->Pause(target) : 0;
}
int Tweens::Play(const Object* target) {
    TweenSystem* s = TweenSystem::Find();
    return s ? s->Play(target) : 0;
}
bool Tweens::IsTweening(const Object* target) {
    TweenSystem* s = TweenSystem::Find();
    return s && s->IsTweening(target);
}
void Tweens::KillAll(bool complete) {
    if (TweenSystem* s = TweenSystem::Find()) s->KillAll(complete);
}
int Tweens::ActiveCount() {
    TweenSystem* s = TweenSystem::Find();
    return s ? s->ActiveCount() : 0;
}

void Tweens::SetReplaceSameProperty(bool replace) {
    TweenSystem::SetReplaceSameProperty(replace);
}
void Tweens::SetLogLevel(TweenLogLevel level) {
    TweenSystem::SetLogLevel(level);
}

}  // namespace zv
