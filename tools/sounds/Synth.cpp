/*
 * Generates and shapes sound one sample at a time, then finishes and combines whole buffers. A
 * recipe typically steps a phase or noise source, passes the value through a filter and multiplies
 * it by an envelope. Noise, phases and filters remember their last values, so each voice needs its
 * own objects, stepped once per sample in order. Envelopes and wave shapes keep no state and
 * depend only on their arguments.
 */
#include "tools/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace sounds {

// A nonzero state never becomes zero under these shifts, and the constructor replaces seed 0,
// which would stick at zero for ever.
float Noise::Next() {
    _s ^= _s << 13;
    _s ^= _s >> 17;
    _s ^= _s << 5;
    return static_cast<float>(_s) / 2147483648.0f - 1.0f;
}

float Phase::Step(float hz) {
    _p += hz / kRate;
    _p -= std::floor(_p);
    return _p;
}

float Sine(float phase) {
    return std::sin(2.0f * kPi * phase);
}

namespace {
// Rounds off a jump within one sample either side of the wrap. With dt 0.01, phases 0.995 and
// 0.005 give 0.25 and -0.25, so Saw returns 0.74 and -0.74 instead of 0.99 and -0.99.
float PolyBlep(float t, float dt) {
    if (dt <= 0) return 0;
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0;
}
}  // namespace

float Saw(float phase, float dt) {
    return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
}

float Square(float phase, float dt) {
    float v = phase < 0.5f ? 1.0f : -1.0f;
    v += PolyBlep(phase, dt);
    // Moves the falling edge at 0.5 to phase 0, where PolyBlep expects its jump.
    float shifted = phase + 0.5f;
    shifted -= std::floor(shifted);
    v -= PolyBlep(shifted, dt);
    return v;
}

float Triangle(float phase) {
    return 1.0f - 4.0f * std::fabs(phase - 0.5f);
}

float LowPass::Step(float x, float cutoffHz) {
    // The clamp keeps the factor between 0 and 1, so the output moves towards the input without
    // overshooting.
    const float a = 1.0f - std::exp(-2.0f * kPi * std::clamp(cutoffHz, 1.0f, kRate * 0.49f) / kRate);
    _y += a * (x - _y);
    return _y;
}

float HighPass::Step(float x, float cutoffHz) {
    return x - _lp.Step(x, cutoffHz);
}

float BandPass::Step(float x, float centreHz, float q) {
    const float w = 2.0f * kPi * std::clamp(centreHz, 20.0f, kRate * 0.45f) / kRate;
    const float alpha = std::sin(w) / (2.0f * std::max(0.1f, q));
    const float a0 = 1.0f + alpha;
    const float b0 = alpha / a0, b2 = -alpha / a0;
    const float a1 = -2.0f * std::cos(w) / a0, a2 = (1.0f - alpha) / a0;
    const float y = b0 * x + b2 * _x2 - a1 * _y1 - a2 * _y2;
    _x2 = _x1;
    _x1 = x;
    _y2 = _y1;
    _y1 = y;
    return y;
}

float Decay(int i, float seconds) {
    return std::exp(-static_cast<float>(i) / (seconds * kRate));
}

float Attack(int i, float seconds) {
    const float n = seconds * kRate;
    return n <= 0 ? 1.0f : std::min(1.0f, static_cast<float>(i) / n);
}

float AttackDecay(int i, float attack, float decay) {
    const int a = Samples(attack);
    // Decay counts from the end of the attack, so it takes over at full level: an attack of 0.002
    // s hands over at sample 44.
    return i < a ? Attack(i, attack) : Decay(i - a, decay);
}

void Finish(Buffer& b, float peak, bool fadeEdges) {
    float top = 0;
    for (float v : b) top = std::max(top, std::fabs(v));
    if (top > 0) {
        for (float& v : b) v *= peak / top;
    }
    if (!fadeEdges) return;
    // A very short fade in keeps a hit's attack; a longer one out hides where the sound was cut.
    const int in = std::min<int>(Samples(0.001f), static_cast<int>(b.size() / 2));
    // Half the length at most, so the two fades can't overlap in a very short clip.
    const int out = std::min<int>(Samples(0.004f), static_cast<int>(b.size() / 2));
    for (int i = 0; i < in; ++i) b[static_cast<size_t>(i)] *= static_cast<float>(i) / in;
    for (int i = 0; i < out; ++i) b[b.size() - 1 - static_cast<size_t>(i)] *= static_cast<float>(i) / out;
}

void LoopCrossfade(Buffer& b, float seconds) {
    const size_t n = std::min(b.size() / 2, static_cast<size_t>(Samples(seconds)));
    if (n == 0) return;
    // The last n samples fade out over the first n, which fade in; then the tail is dropped.
    for (size_t i = 0; i < n; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(n);
        const float head = b[i], tail = b[b.size() - n + i];
        // Square-root gains keep the power even. The first sample becomes the old tail's first,
        // which directly follows the new last sample, so the wave carries on across the join.
        b[i] = head * std::sqrt(g) + tail * std::sqrt(1.0f - g);
    }
    b.resize(b.size() - n);
}

void MixInto(Buffer& dst, const Buffer& src, int at, float gain) {
    if (at < 0) return;
    const size_t end = static_cast<size_t>(at) + src.size();
    if (dst.size() < end) dst.resize(end, 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[static_cast<size_t>(at) + i] += src[i] * gain;
}

float SoftClip(float x) {
    return std::tanh(x);
}

// A plucked string (Karplus-Strong).
Buffer Pluck(float hz, float seconds, uint32_t seed, float brightness) {
    Noise n(seed);
    const int period = std::max(2, static_cast<int>(kRate / hz + 0.5f));
    std::vector<float> line(static_cast<size_t>(period));
    for (float& v : line) v = n.Next();
    Buffer b(static_cast<size_t>(Samples(seconds)));
    size_t idx = 0;
    for (float& out : b) {
        const float cur = line[idx];
        const float next = line[(idx + 1) % line.size()];
        // Each trip round the line loses 0.4% and blends neighbours, so high partials die first
        // and the noise settles into a tone.
        const float avg = 0.996f * (brightness * cur + (1 - brightness) * next);
        out = cur;
        line[idx] = avg;
        idx = (idx + 1) % line.size();
    }
    return b;
}

}  // namespace sounds
