#pragma once
// Moves every audio source on once a frame, by the frame's real time.
#include "engine/core/EngineSystem.h"

namespace zv {

class AudioSystem final : public EngineSystem {
  public:
    static AudioSystem& Current();
    void OnFrameBegin() override;
    void OnRender() override;
};

}  // namespace zv
