/*
 * Waits half a second after Start, then plays the thunder from a separate holder, so the sound can
 * outlast this object. The play method is also registered by name.
 */
#include "game/physics/Thunder.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ObjectTree.h"
#include "game/physics/SoundHolder.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Thunder) {
    t.Field("ThunderSFX", &Thunder::ThunderSFX).Method("PlayAndDetachThunderSFX", &Thunder::PlayAndDetachThunderSFX);
}

void Thunder::Start() {
    StartSequence(Roll());
}

Sequence Thunder::Roll() {
    co_await WaitSeconds(0.5);
    PlayAndDetachThunderSFX();
}

void Thunder::PlayAndDetachThunderSFX() {
    SoundHolder::PlayDetached(ThunderSFX.Get(), "ThunderSFXHolder");
}

}  // namespace zorvane
