#pragma once
// The ears of the scene. Its volume and pause act on every sound of the game.
#include "engine/core/Component.h"

namespace zv {

class AudioListener : public Component {
    ZV_COMPONENT(AudioListener, Component)
  public:
    // Master volume, 0..1.
    static float Volume();
    static void SetVolume(float volume);
    // While paused every sound holds still.
    static bool Paused();
    static void SetPaused(bool paused);
};

}  // namespace zv
