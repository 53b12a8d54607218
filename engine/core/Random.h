#pragma once
// The game's random numbers: xorshift128, seeded by an integer, so that every build
// on every toolchain draws the same sequence from the same seed.
#include <cstdint>

namespace zv {

class Rng {
public:
    struct State {
        uint32_t s0 = 0, s1 = 0, s2 = 0, s3 = 0;
        bool operator==(const State&) const = default;
    };

    explicit Rng(int32_t seed = 0) { InitState(seed); }

    void InitState(int32_t seed);
    State GetState() const { return _state; }
    void SetState(const State& state) { _state = state; }

    uint32_t NextUInt();
    // In [0, 1], both ends included.
    float Value();
    // min <= r < max; returns min when max <= min.
    int32_t Range(int32_t min, int32_t max);
    // min <= r <= max.
    float Range(float min, float max);

private:
    State _state;
};

// The process-wide generator that game code draws from.
class Random {
public:
    static void InitState(int32_t seed) { Shared().InitState(seed); }
    static Rng::State GetState() { return Shared().GetState(); }
    static void SetState(const Rng::State& s) { Shared().SetState(s); }
    static float Value() { return Shared().Value(); }
    static int32_t Range(int32_t min, int32_t max) { return Shared().Range(min, max); }
    static float Range(float min, float max) { return Shared().Range(min, max); }
    static Rng& Shared();
};

}  // namespace zv
