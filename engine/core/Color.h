/*
 * Holds a colour in two forms, floats that can be mixed and scaled and four bytes for a compact
 * copy, with a conversion each way. The float operators do not clamp, so a product can leave 0..1;
 * ToColor32 clamps on the way to bytes.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Mathf.h"

namespace zv {

// Declared ahead because ToColor32 returns it; that function's body has to wait until both types
// are complete.
struct Color32;

// Linear RGBA in [0, 1].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    // From 0..255 components.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        // Nothing is clamped here: 128 gives about 0.502 and 510 gives 2.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // "#rrggbb", "#rrggbbaa" or a colour name ("red", "white" ...).
    static std::optional<Color> Parse(std::string_view text);

    static Color Lerp(const Color& x, const Color& y, float t) {
        // A t of 1.5 acts like 1, so the mix does not run past y.
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Alpha is multiplied along with the colours, here and in the scaling below.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Compares floats exactly, so colours that differ by rounding are unequal.
    constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    Color32 ToColor32() const;
};

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color32& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr Color ToColor() const { return Color::FromBytes(r, g, b, a); }
};

inline Color32 Color::ToColor32() const {
    // Adding 0.5 makes the cast round to the nearest byte: 0.5 becomes 127.5, then 128.
    auto byte = [](float v) { return static_cast<uint8_t>(Mathf::Clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {byte(r), byte(g), byte(b), byte(a)};
}

}  // namespace zv
