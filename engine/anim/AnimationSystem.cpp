/*
 * Registered animations sit in one list of references; each frame drops the dead ones, then ticks
 * a snapshot of the rest by the same delta time.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace zv {

AnimationSystem& AnimationSystem::Get() {
    return Engine::Current().GetOrAddSystem<AnimationSystem>();
}

void AnimationSystem::Register(Animation* animation) {
    _animations.emplace_back(animation);
}

void AnimationSystem::OnTweens() {
    std::erase_if(_animations, [](const Ref<Animation>& a) { return !a; });
    const float dt = Time::DeltaTime();
    // A copy: events may add animations (they play from the next frame).
    const auto animations = _animations;
    for (const Ref<Animation>& a : animations) {
        // Checked at each turn, as an event from an earlier Tick may have destroyed or disabled
        // this one.
        if (Animation* anim = a.Get(); anim && !anim->IsDestroying() && anim->IsActiveAndEnabled())
            anim->Tick(dt);
    }
}

}  // namespace zv
