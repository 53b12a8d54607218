/*
 * Plays one coin clip many times over as a timed sequence, with random pitch, volume and pauses.
 * Each call starts a sequence of its own, and overlapping ones share the same audio source.
 */
#include "game/ui/CoinRain.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(CoinRain) {
    t.Field("_coinRainAS", &CoinRain::_coinRainAS)
        .Field("_coinRainAC", &CoinRain::_coinRainAC)
        .Field("_coinCount", &CoinRain::_coinCount)
        .Field("_minInterval", &CoinRain::_minInterval)
        .Field("_maxInterval", &CoinRain::_maxInterval)
        .Field("_minPitch", &CoinRain::_minPitch)
        .Field("_maxPitch", &CoinRain::_maxPitch)
        .Field("_randomVolumeVariation", &CoinRain::_randomVolumeVariation)
        .Method("playCoinRainSFX", &CoinRain::playCoinRainSFX);
}

void CoinRain::Start() {
    playCoinRainSFX();
}

void CoinRain::playCoinRainSFX() {
    StartSequence(Rain());
}

Sequence CoinRain::Rain() {
    for (int i = 0; i < _coinCount; ++i) {
        // Fetched anew on each pass, since the source may disappear during a wait.
        if (AudioSource* source = _coinRainAS.Get()) {
            source->pitch = Random::Range(_minPitch, _maxPitch);
            // The variation only lowers the volume: with 0.1 it lies between 0.9 and 1.
            source->volume = 1.0f - Random::Range(0.0f, _randomVolumeVariation);
            if (_coinRainAC && source->IsActiveAndEnabled()) source->PlayOneShot(_coinRainAC);
        }
        // With the default fields the 100 waits take between 1 and 10 seconds in total.
        co_await WaitRealSeconds(Random::Range(_minInterval, _maxInterval));
    }
}

}  // namespace zorvane
