#pragma once
// Records how its object moves, turns, grows and changes colour: the local position, the
// local rotation (the quaternion's four parts), the local scale and the colour of the
// object's own sprite, each part one curve, each switched by its flag.
#include "engine/core/Ref.h"
#include "game/replay/BaseReplayElement.h"

namespace zv {
class SpriteRenderer;
class Transform;
}  // namespace zv

namespace zorvane {

class ReplayElement : public BaseReplayElement {
    ZV_COMPONENT(ReplayElement, BaseReplayElement)
  public:
    bool _recordPosition = true;
    bool _recordRotation = true;
    bool _recordScale = true;
    bool _recordSpriteColor = true;

    // A body's element: where it is and how it is turned, nothing else.
    static ReplayElement* AddForBody(zv::GameObject* go);

    void Awake() override;
    void PrepareToRecord() override;

  private:
    zv::Ref<zv::Transform> _transform;
    zv::Ref<zv::SpriteRenderer> _spriteRenderer;
};

}  // namespace zorvane
