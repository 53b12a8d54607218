#pragma once
// Making tweens, and the operations on every tween of a target.
//
// Each call starts a tween on the current engine and returns its handle for settings
// (see Tween.h). The tween starts on its first update: when made during a frame, in that
// frame's tween pass, the frame's own time not counted. Tweens made for a target end when
// it is destroyed; a new tween of a property (the key given, or the transform property)
// replaces the one already running on the same target (Tweens::SetReplaceSameProperty).
//
// Property keys of the transform calls: "position" (world and local moves), "position.x",
// "position.y", "position.z", "scale", "scale.x" ..., "rotation"; the shakes use the key of
// what they shake.
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenChain.h"
#include "engine/tween/TweenTypes.h"

namespace zv {

class Object;
class Component;
class Transform;

class Tweens {
  public:
    // Transforms.
    static Tween Move(Transform* transform, const Vector3& to, float duration);
    static Tween MoveX(Transform* transform, float to, float duration);
    static Tween MoveY(Transform* transform, float to, float duration);
    static Tween MoveZ(Transform* transform, float to, float duration);
    static Tween LocalMove(Transform* transform, const Vector3& to, float duration);
    static Tween LocalMoveX(Transform* transform, float to, float duration);
    static Tween LocalMoveY(Transform* transform, float to, float duration);
    static Tween LocalMoveZ(Transform* transform, float to, float duration);
    // Local scale.
    static Tween Scale(Transform* transform, const Vector3& to, float duration);
    static Tween Scale(Transform* transform, float to, float duration);
    static Tween ScaleX(Transform* transform, float to, float duration);
    static Tween ScaleY(Transform* transform, float to, float duration);
    // Euler angles in degrees, world or local.
    static Tween Rotate(Transform* transform, const Vector3& euler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* transform, const Vector3& euler, float duration,
                             RotateMode mode = RotateMode::Fast);
    // Random offsets of up to `strength` per axis around the local pose held at the start,
    // shrinking to nothing over the duration when `fadeOut`; the pose is restored at the end.
    static Tween ShakePosition(Transform* transform, float duration, const Vector3& strength,
                               bool fadeOut = true);
    static Tween ShakeRotation(Transform* transform, float duration, const Vector3& strength,
                               bool fadeOut = true);
    static Tween ShakeScale(Transform* transform, float duration, const Vector3& strength,
                            bool fadeOut = true);

    // A registered field of a component by name (its type's ZV_REGISTER Field or Property):
    // a number (an integer field takes the eased value rounded half to even) or a vector.
    // Nothing (an inert handle, with a warning) when the field does not exist or holds
    // something else. The key is the field's name.
    static Tween Field(Component* component, const std::string& field, float to, float duration);
    static Tween FieldVector3(Component* component, const std::string& field, const Vector3& to,
                              float duration);

    // Any value through a getter and a setter. `target` (may be nullptr) is what the tween
    // belongs to and dies with; `key` names the property for the replacement rule ("" for
    // none). The closures must stay valid while `target` lives.
    static Tween ToFloat(Object* target, std::string key, std::function<float()> get,
                         std::function<void(float)> set, float to, float duration);
    // Eased as a number, written rounded half to even.
    static Tween ToInt(Object* target, std::string key, std::function<int()> get,
                       std::function<void(int)> set, int to, float duration);
    static Tween ToVector2(Object* target, std::string key, std::function<Vector2()> get,
                           std::function<void(const Vector2&)> set, const Vector2& to, float duration);
    static Tween ToVector3(Object* target, std::string key, std::function<Vector3()> get,
                           std::function<void(const Vector3&)> set, const Vector3& to, float duration);
    static Tween ToColor(Object* target, std::string key, std::function<Color()> get,
                         std::function<void(const Color&)> set, const Color& to, float duration);
    // Only the alpha of a colour; red, green and blue are read again at every step.
    static Tween ToAlpha(Object* target, std::string key, std::function<Color()> get,
                         std::function<void(const Color&)> set, float alpha, float duration);

    // The `color` member of a picture, a label or a sprite (its whole colour, or only its
    // alpha), under the property key "color".
    template <class C>
    static Tween ColorOf(C* target, const Color& to, float duration) {
        return ToColor(
            target, "color", [target] { return target->color; }, [target](const Color& c) { target->color = c; },
            to, duration);
    }
    template <class C>
    static Tween AlphaOf(C* target, float alpha, float duration) {
        return ToAlpha(
            target, "color", [target] { return target->color; }, [target](const Color& c) { target->color = c; },
            alpha, duration);
    }

    // A float property of an object by its getter and setter, e.g.
    //   Tweens::ToFloat(doll, "TimeScale", &Doll::TimeScale, &Doll::SetTimeScale, 1.0f, 1.0f)
    template <class C>
    static Tween ToFloat(C* target, std::string key, float (C::*get)() const, void (C::*set)(float), float to,
                         float duration) {
        return ToFloat(
            target, std::move(key), [target, get] { return (target->*get)(); },
            [target, set](float v) { (target->*set)(v); }, to, duration);
    }

    // An empty chain to append to (see TweenChain.h).
    static TweenChain Chain();

    // Every tween and chain of `target` (or of the components of the game object `target`);
    // each returns how many it touched.
    static int Kill(const Object* target, bool complete = false);
    static int Complete(const Object* target);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    static bool IsTweening(const Object* target);
    static void KillAll(bool complete = false);
    static int ActiveCount();

    // Process-wide options: a tween starting on a property that another running tween of the
    // same target drives ends that one (on by default); what the tween system logs.
    static void SetReplaceSameProperty(bool replace);
    static void SetLogLevel(TweenLogLevel level);
};

}  // namespace zv
