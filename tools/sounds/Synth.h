#pragma once
// Small building blocks for making sounds: oscillators, envelopes, filters and a seeded noise
// source. Everything is mono at one sample rate and deterministic, so the same program makes
// the same files every time.
#include <cstdint>
#include <vector>

namespace sounds {

constexpr int kRate = 22050;
constexpr float kPi = 3.14159265358979f;

using Buffer = std::vector<float>;

inline int Samples(float seconds) {
    return static_cast<int>(seconds * kRate + 0.5f);
}

// xorshift noise in [-1, 1].
class Noise {
  public:
    explicit Noise(uint32_t seed) : _s(seed ? seed : 1) {}
    float Next();
    float Range(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

  private:
    uint32_t _s;
};

// A phase accumulator for a changing frequency.
class Phase {
  public:
    // Advances by one sample at `hz`; returns the phase in [0, 1).
    float Step(float hz);
    float Value() const { return _p; }

  private:
    float _p = 0;
};

float Sine(float phase);
// Band-limited saw and square (polyBLEP), phase in [0, 1), `dt` = hz / rate.
float Saw(float phase, float dt);
float Square(float phase, float dt);
float Triangle(float phase);

// One-pole filters.
class LowPass {
  public:
    float Step(float x, float cutoffHz);

  private:
    float _y = 0;
};
class HighPass {
  public:
    float Step(float x, float cutoffHz);

  private:
    LowPass _lp;
};

// A resonant band-pass (biquad), for formants and metallic tones.
class BandPass {
  public:
    float Step(float x, float centreHz, float q);

  private:
    float _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

// Envelopes over a sample index.
float Decay(int i, float seconds);   // exp(-t / seconds)
float Attack(int i, float seconds);  // 0 -> 1 over `seconds`
float AttackDecay(int i, float attack, float decay);

// Scales to a peak of `peak` and softens the first and last milliseconds against clicks.
void Finish(Buffer& b, float peak = 0.89f, bool fadeEdges = true);
// Makes the end run smoothly into the beginning by blending `seconds` of the tail into the head.
void LoopCrossfade(Buffer& b, float seconds);
// Mixes `src` into `dst` from sample `at`, at `gain`, growing `dst` when needed.
void MixInto(Buffer& dst, const Buffer& src, int at, float gain = 1.0f);
// A plucked string (Karplus-Strong); `brightness` 0..1.
Buffer Pluck(float hz, float seconds, uint32_t seed, float brightness = 0.5f);
// A soft saturation.
float SoftClip(float x);

}  // namespace sounds
