#pragma once
// The settings of an element that records its object (which parts of its placement and
// whether its sprite's colour, and the object's transform and sprite, found when it is
// made); it adds no curve itself. ReplayElement records what they name; the elements of
// values of their own (a wheel's spin) build on it too.
#include "engine/core/Ref.h"
#include "game/replay/BaseReplayElement.h"

namespace zv {
class SpriteRenderer;
class Transform;
}  // namespace zv

namespace zorvane {

class ReplayElement2D : public BaseReplayElement {
    ZV_COMPONENT(ReplayElement2D, BaseReplayElement)
  public:
    bool _recordPosition = true;
    bool _recordRotation = true;
    bool _recordScale = true;
    bool _recordSpriteColor = true;

    void Awake() override;

  protected:
    zv::Ref<zv::Transform> _transform;
    zv::Ref<zv::SpriteRenderer> _spriteRenderer;
};

}  // namespace zorvane
