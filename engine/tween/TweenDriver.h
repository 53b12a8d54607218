#pragma once
// What a tween moves: reads the start when the tween starts and writes each eased step.
#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace zv::detail {

// One step of a tween.
struct TweenPoint {
    float eased;  // share of the way from start to end (beyond 1 for overshoot and increments)
    float raw;    // share of the current loop's time, 0 to 1
    bool atEnd;   // the tween's last step
};

class TweenDriver {
  public:
    virtual ~TweenDriver() = default;
    // Reads the start (and the end of a from-tween); false when the value cannot be read.
    virtual bool Begin() = 0;
    virtual void Apply(const TweenPoint& point) = 0;

    // The given value is an offset from the value held when the tween starts.
    bool relative = false;
    // The given value is the start; the tween ends at the value held when it starts.
    bool from = false;
};

// Arithmetic on the value types a tween can move.
inline float Mix(float start, float change, float f) {
    return start + change * f;
}
inline Vector2 Mix(const Vector2& start, const Vector2& change, float f) {
    return start + change * f;
}
inline Vector3 Mix(const Vector3& start, const Vector3& change, float f) {
    return start + change * f;
}
inline Color Mix(const Color& start, const Color& change, float f) {
    return {start.r + change.r * f, start.g + change.g * f, start.b + change.b * f, start.a + change.a * f};
}
inline float Sum(float a, float b) {
    return a + b;
}
inline Vector2 Sum(const Vector2& a, const Vector2& b) {
    return a + b;
}
inline Vector3 Sum(const Vector3& a, const Vector3& b) {
    return a + b;
}
inline Color Sum(const Color& a, const Color& b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float Diff(float a, float b) {
    return a - b;
}
inline Vector2 Diff(const Vector2& a, const Vector2& b) {
    return a - b;
}
inline Vector3 Diff(const Vector3& a, const Vector3& b) {
    return a - b;
}
inline Color Diff(const Color& a, const Color& b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

// A value reached through a getter and a setter.
template <class T>
class ValueDriver final : public TweenDriver {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    // `value` is the end of a to-tween or the start of a from-tween.
    ValueDriver(Getter get, Setter set, const T& value)
        : _get(std::move(get)), _set(std::move(set)), _value(value) {}

    bool Begin() override {
        const T current = _get();
        const T given = relative ? Sum(current, _value) : _value;
        _start = from ? given : current;
        _change = from ? Diff(current, given) : Diff(given, current);
        return true;
    }
    void Apply(const TweenPoint& p) override { _set(Mix(_start, _change, p.eased)); }

  private:
    Getter _get;
    Setter _set;
    T _value;
    T _start{};
    T _change{};
};

}  // namespace zv::detail
