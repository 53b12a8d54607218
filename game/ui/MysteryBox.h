#pragma once
// A mystery box: the one placed in a level at the push, and each box of the box screen. In
// a level, the doll touching it (an object tagged "Player" entering its trigger) marks the
// run (`collectedInRun`, once: the game-scene controller's TurnOnMysteryBox) and hides the box's
// visible part. Both kinds wobble: a swell and a shake to each side, again and again while
// `CanRunAnim` holds, in scaled time.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class Collider;
class GameObject;
}  // namespace zv

namespace zorvane {

class MysteryBox : public zv::Component {
    ZV_COMPONENT(MysteryBox, zv::Component)
  public:
    bool CanRunAnim = true;
    // The visible part of the box in a level.
    zv::Ref<zv::GameObject> BoxHolder;
    // Told when the doll collects a box in a level (the game-scene controller sets it; it
    // marks the run); empty outside a run.
    static inline std::function<void()> collectedInRun;

    bool IsCollected() const { return _collected; }

    void RunAnimation();
    // Stops the wobble where it stands: tweens stopped, scale 1.
    void StopAnimation();

    void Start() override;
    void OnTriggerEnter(zv::Collider* other) override;
    void OnDestroy() override;

  private:
    zv::Sequence Wobble();
    zv::SequenceHandle _wobble;
    bool _collected = false;
};

}  // namespace zorvane
