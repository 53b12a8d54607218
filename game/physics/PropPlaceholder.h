#pragma once
// A prop slot of a level: a place where the player may put a prop before the run. Its
// first child is the marker the player taps; showing and hiding the slot grows and shrinks
// the marker.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace zv {
class SpriteRenderer;
class Transform;
}  // namespace zv

namespace zorvane {

class Level;

class PropPlaceholder : public zv::Component {
    ZV_COMPONENT(PropPlaceholder, zv::Component)
public:
    // The marker's alpha while the slot shows.
    static constexpr float kPointerAlpha = 0.6275f;

    zorvane::Level* Level() const { return _level.Get(); }
    int Index() const { return _index; }
    zv::SpriteRenderer* PointerSprite() const { return _pointerSprite.Get(); }
    zv::Transform* Child() const { return _child.Get(); }
    zv::Vector3 ChildScale() const { return _childScale; }

    void Init(zorvane::Level* level, int index);
    // Grows the marker in (after a short delay) and shows the slot.
    void Show();
    // Shrinks the marker and hides the slot when it is gone.
    void Hide();

    void Awake() override;
    void Start() override;
    // A tap on the slot's collider.
    void OnMouseUpAsButton() override;

private:
    zv::Ref<zorvane::Level> _level;
    int _index = 0;
    zv::Ref<zv::Transform> _child;
    zv::Vector3 _childScale{1, 1, 1};
    zv::Ref<zv::SpriteRenderer> _pointerSprite;
};

}  // namespace zorvane
