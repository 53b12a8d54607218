/*
 * Turns a tween's normalised time (0 at the start, 1 at the end) into eased progress, and
 * translates between eases and their names. Evaluate is the hub: it settles the optional
 * parameters, then computes the simple curves in place and hands bounce, elastic and flash to the
 * helpers above it. FromName reduces loosely written text to the spelling of one table, which Name
 * reads the other way. Nothing here keeps state, so calls may come in any order.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cctype>
#include <cmath>
#include <utility>

#include "engine/core/Mathf.h"

namespace zv {

namespace {

constexpr float kPi = Mathf::PI;

// Four parabolas of equal steepness, the later ones shifted to their own low point. Since n = d *
// d, each arc meets 1 at its border: at t = 2/d the second gives n * (0.5/d)^2 + 0.75 = 0.25 +
// 0.75. Changing one constant alone opens a jump between arcs.
float BounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic with amplitude a (at least 1) and period p, the out form; the others derive from it.
float ElasticOut(float t, float a, float p) {
    if (t <= 0.0f) return 0.0f;
    // The decaying wave is still up to a/1024 away from 1 here, so the end is pinned to land
    // exactly.
    if (t >= 1.0f) return 1.0f;
    // The phase shift that makes the wave start at 0: at t = 0 the sine is -1/a, and a * (-1/a) +
    // 1 = 0. A quarter period does this for a = 1; asin has no result for 1/a above 1, hence the
    // branch.
    const float s = a <= 1.0f ? p / 4.0f : p / (2.0f * kPi) * std::asin(1.0f / a);
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / p) + 1.0f;
}
// Equals 1 - ElasticOut(1 - t) when a is 1; with a larger a the phase differs, so one cannot
// simply replace the other.
float ElasticIn(float t, float a, float p) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float s = a <= 1.0f ? p / 4.0f : p / (2.0f * kPi) * std::asin(1.0f / a);
    const float u = t - 1.0f;
    return -(a * std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * kPi) / p));
}
// Each half gets its own stretched time from 0 to 1, and both meet at 0.5. The period counts in
// that stretched time.
float ElasticInOut(float t, float a, float p) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (t < 0.5f) return ElasticIn(t * 2.0f, a, p) * 0.5f;
    return ElasticOut(t * 2.0f - 1.0f, a, p) * 0.5f + 0.5f;
}

// The quadratic shapes are functions of their own because Flash takes its shape as a pointer.
float QuadIn(float t) {
    return t * t;
}
float QuadOut(float t) {
    return 1.0f - (1.0f - t) * (1.0f - t);
}
float QuadInOut(float t) {
    return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
}

// Splits the time into equal legs that run alternately up and down, each shaped on its own. With 4
// legs and Identity, t = 0.3 gives pos 1.2, so leg 1 (falling) at 0.2, and the result is 0.8. An
// odd count ends at 1, an even one back at 0.
float Flash(float t, int legs, float (*shape)(float)) {
    if (t <= 0.0f) return 0.0f;
    legs = legs < 1 ? 1 : legs;
    if (t >= 1.0f) return legs % 2 == 1 ? 1.0f : 0.0f;
    const float pos = t * static_cast<float>(legs);
    // Just below t = 1 the product can round up to `legs`; the cap keeps that in the last leg.
    const int leg = std::min(static_cast<int>(pos), legs - 1);
    const float u = shape(pos - static_cast<float>(leg));
    return leg % 2 == 0 ? u : 1.0f - u;
}
float Identity(float t) {
    return t;
}

// An ease without an entry cannot be found by FromName, and Name calls it "Linear". The size must
// match the entries: a spare slot would hold a null name, which Lower cannot take.
constexpr std::array<std::pair<Ease, const char*>, 35> kNames{{
    {Ease::Linear, "Linear"},           {Ease::SineIn, "SineIn"},
    {Ease::SineOut, "SineOut"},         {Ease::SineInOut, "SineInOut"},
    {Ease::QuadIn, "QuadIn"},           {Ease::QuadOut, "QuadOut"},
    {Ease::QuadInOut, "QuadInOut"},     {Ease::CubicIn, "CubicIn"},
    {Ease::CubicOut, "CubicOut"},       {Ease::CubicInOut, "CubicInOut"},
    {Ease::QuartIn, "QuartIn"},         {Ease::QuartOut, "QuartOut"},
    {Ease::QuartInOut, "QuartInOut"},   {Ease::QuintIn, "QuintIn"},
    {Ease::QuintOut, "QuintOut"},       {Ease::QuintInOut, "QuintInOut"},
    {Ease::ExpoIn, "ExpoIn"},           {Ease::ExpoOut, "ExpoOut"},
    {Ease::ExpoInOut, "ExpoInOut"},     {Ease::CircIn, "CircIn"},
    {Ease::CircOut, "CircOut"},         {Ease::CircInOut, "CircInOut"},
    {Ease::BackIn, "BackIn"},           {Ease::BackOut, "BackOut"},
    {Ease::BackInOut, "BackInOut"},     {Ease::ElasticIn, "ElasticIn"},
    {Ease::ElasticOut, "ElasticOut"},   {Ease::ElasticInOut, "ElasticInOut"},
    {Ease::BounceIn, "BounceIn"},       {Ease::BounceOut, "BounceOut"},
    {Ease::BounceInOut, "BounceInOut"}, {Ease::Flash, "Flash"},
    {Ease::FlashIn, "FlashIn"},         {Ease::FlashOut, "FlashOut"},
    {Ease::FlashInOut, "FlashInOut"},
}};

// Drops everything but letters and digits, so "In-Out Cubic" and "in_out_cubic" both become
// "inoutcubic".
std::string Lower(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
    }
    return out;
}

bool StartsWith(const std::string& s, std::string_view prefix) {
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

// `overshoot` has a meaning for each family: the pull of Back, the amplitude of Elastic (raised to
// at least 1), the leg count of Flash (rounded). So 2.6 means 3 legs to Flash. Other families
// ignore it. t is not clamped here; Linear passes values outside 0 to 1 straight through.
float Easing::Evaluate(Ease ease, float t, std::optional<float> overshoot, std::optional<float> period) {
    const float back = overshoot.value_or(kBackOvershoot);
    const float amplitude = std::max(1.0f, overshoot.value_or(1.0f));
    const int legs = overshoot ? static_cast<int>(std::lround(*overshoot)) : kFlashLegs;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::SineIn:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::SineOut:
            return std::sin(t * kPi / 2.0f);
        case Ease::SineInOut:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::QuadIn:
            return QuadIn(t);
        case Ease::QuadOut:
            return QuadOut(t);
        case Ease::QuadInOut:
            return QuadInOut(t);
        case Ease::CubicIn:
            return t * t * t;
        case Ease::CubicOut:
            return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::CubicInOut:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
        case Ease::QuartIn:
            return t * t * t * t;
        case Ease::QuartOut:
            return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::QuartInOut:
            return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
        case Ease::QuintIn:
            return t * t * t * t * t;
        case Ease::QuintOut:
            return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::QuintInOut:
            return t < 0.5f ? 16.0f * t * t * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
        case Ease::ExpoIn:
            // The bare formula gives 2^-10 at t = 0, not 0, so the start is pinned; ExpoOut pins
            // its end likewise.
            return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::ExpoOut:
            return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::ExpoInOut:
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::CircIn:
            // The max keeps a t slightly past 1 from taking the root of a negative number.
            return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
        case Ease::CircOut:
            return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
        case Ease::CircInOut:
            return t < 0.5f
                       ? (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) / 2.0f
                       : (std::sqrt(std::max(0.0f, 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f))) + 1.0f) / 2.0f;
        case Ease::BackIn:
            return (back + 1.0f) * t * t * t - back * t * t;
        case Ease::BackOut: {
            const float u = t - 1.0f;
            return 1.0f + (back + 1.0f) * u * u * u + back * u * u;
        }
        case Ease::BackInOut: {
            // Each half is scaled by 0.5, which would halve the dip as well; the larger factor
            // makes up for it. With back = 1.70158 the dip stays near 0.1, as in BackIn.
            const float c = back * 1.525f;
            return t < 0.5f
                       ? (std::pow(2.0f * t, 2.0f) * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                       : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c + 1.0f) * (t * 2.0f - 2.0f) + c) + 2.0f) /
                             2.0f;
        }
        case Ease::ElasticIn:
            return ElasticIn(t, amplitude, period.value_or(kElasticPeriod));
        case Ease::ElasticOut:
            return ElasticOut(t, amplitude, period.value_or(kElasticPeriod));
        case Ease::ElasticInOut:
            // Each half runs at double speed, so the default period is lengthened; a period given
            // by the caller is used as it is.
            return ElasticInOut(t, amplitude, period.value_or(kElasticPeriod * 1.5f));
        case Ease::BounceIn:
            return 1.0f - BounceOut(1.0f - t);
        case Ease::BounceOut:
            return BounceOut(t);
        case Ease::BounceInOut:
            return t < 0.5f ? (1.0f - BounceOut(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + BounceOut(2.0f * t - 1.0f)) / 2.0f;
        case Ease::Flash:
            return Flash(t, legs, Identity);
        case Ease::FlashIn:
            return Flash(t, legs, QuadIn);
        case Ease::FlashOut:
            return Flash(t, legs, QuadOut);
        case Ease::FlashInOut:
            return Flash(t, legs, QuadInOut);
    }
    return t;
}

std::optional<Ease> Easing::FromName(std::string_view name) {
    std::string s = Lower(name);
    // A bare "ease" is left whole and matches nothing.
    if (StartsWith(s, "ease") && s.size() > 4) s = s.substr(4);
    // Long family names as prose writes them.
    static constexpr std::pair<std::string_view, std::string_view> kLong[] = {
        {"exponential", "expo"}, {"quadratic", "quad"},  {"quartic", "quart"}, {"quintic", "quint"},
        {"circular", "circ"},    {"sinusoidal", "sine"}, {"cubical", "cubic"},
    };
    for (const auto& [from, to] : kLong) {
        if (const auto at = s.find(from); at != std::string::npos) s.replace(at, from.size(), to);
    }
    // "InCubic" / "InOutCubic" become "CubicIn" / "CubicInOut".
    for (std::string_view dir : {"inout", "in", "out"}) {
        // The direction moves to the back only if the remainder is a known family, tested by its
        // "in" form: "outquad" leaves "quad", "quadin" exists, so it becomes "quadout". "inlinear"
        // stays as it is and finds no match.
        if (StartsWith(s, dir) && s.size() > dir.size()) {
            const std::string rest = s.substr(dir.size());
            bool family = false;
            for (const auto& [e, n] : kNames) family = family || Lower(n) == rest + "in";
            if (family) {
                s = rest + std::string(dir);
                break;
            }
        }
    }
    for (const auto& [e, n] : kNames) {
        if (Lower(n) == s) return e;
    }
    return std::nullopt;
}

const char* Easing::Name(Ease ease) {
    for (const auto& [e, n] : kNames) {
        if (e == ease) return n;
    }
    return "Linear";
}

}  // namespace zv
