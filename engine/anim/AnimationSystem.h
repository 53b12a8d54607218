#pragma once
// Plays every Animation of the engine once a frame, after the frame's sequences (with the
// tweens), on scaled time, while the component is enabled and its object active.
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace zv {

class Animation;

class AnimationSystem final : public EngineSystem {
  public:
    static AnimationSystem& Get();
    void Register(Animation* animation);
    void OnTweens() override;

  private:
    std::vector<Ref<Animation>> _animations;
};

}  // namespace zv
