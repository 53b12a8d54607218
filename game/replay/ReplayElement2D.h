#pragma once
// The base of elements that record values of their own rather than the object's placement:
// it carries the same settings as ReplayElement and adds no curve itself.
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
