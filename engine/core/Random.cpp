#include "engine/core/Random.h"

namespace zv {

void Rng::InitState(int32_t seed) {
    // Spread the seed over the four words with a fixed multiplier, as is usual for
    // xorshift generators; the state is never all zero.
    _state.s0 = static_cast<uint32_t>(seed);
    _state.s1 = _state.s0 * 1812433253u + 1u;
    _state.s2 = _state.s1 * 1812433253u + 1u;
    _state.s3 = _state.s2 * 1812433253u + 1u;
}

uint32_t Rng::NextUInt() {
    uint32_t t = _state.s0;
    t ^= t << 11;
    t ^= t >> 8;
    _state.s0 = _state.s1;
    _state.s1 = _state.s2;
    _state.s2 = _state.s3;
    _state.s3 = _state.s3 ^ (_state.s3 >> 19) ^ t ^ (t >> 8);
    return _state.s3;
}

float Rng::Value() { return static_cast<float>(NextUInt() & 0x7FFFFFu) / 8388607.0f; }

int32_t Rng::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(NextUInt() % span));
}

float Rng::Range(float min, float max) {
    const float t = Value();
    return min * (1.0f - t) + max * t;
}

Rng& Random::Shared() {
    static Rng rng(0);
    return rng;
}

}  // namespace zv
