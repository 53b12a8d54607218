#pragma once
// A thing that can be placed in a custom level: the root of every editor item template
// ("LevelEditorItemsNew/<name>"). Its own object is a shell with a collider for picking and
// overlap checks in the editor; its child `_content` holds the real level objects, which are
// all that remains of the item when a stored level is played (LoadCustomLevel).
//
// It reports taps (a press and a release over its collider, the pointer staying within
// 10 pixels), keeps the list of other items' shells that overlap its own (the editor finds
// them, ItemOverlaps) and shows its marker while there are any, and in the editor stills
// its particle effects unless it may keep them.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace zv {
class Collider;
class GameObject;
class Transform;
}  // namespace zv

namespace zorvane {

class LevelItem : public zv::Component {
    ZV_COMPONENT(LevelItem, zv::Component)
  public:
    // Raised on a tap on the item.
    zv::Event<LevelItem*> OnLevelItemClicked;

    int CurrentSpeed = 0;
    // The collider of the item's own object, taken when the item is made.
    zv::Ref<zv::Collider> Collider;

    // The object's name without any "(Clone)": the template's name, the key of the palette
    // and of the stored item record.
    const std::string& Name() const override;

    int Order() const { return _order; }
    bool IsAspect() const { return _isAspect; }
    bool IsIntersectable() const { return _isIntersectable; }
    bool IsRotatable() const { return _isRotatable; }
    bool IsScalable() const { return _isScalable; }
    bool IsStickmanZone() const { return _isStickmanZone; }
    bool IsKinematic() const { return _isKinematic; }
    int DefaultSpeed() const { return _defaultSpeed; }
    int MaxSpeed() const { return _maxSpeed; }
    zv::Transform* Content() const { return _content.Get(); }

    bool IsIntersected() const { return _isIntersected; }
    // Shows the overlap marker while true (never for an intersectable item).
    void SetIsIntersected(bool intersected);

    // Clamps the speed to [-max, max] and gives the first saw below the item its rotation
    // speed, and the first rotor its velocity: multiplier x speed.
    void SetCurrentSpeed(int speed);
    // World position, world Euler angles (degrees), local scale, then the speed.
    void SetItem(int speed, const zv::Vector3& position, const zv::Vector3& rotation,
                 const zv::Vector3& scale);

    // Another item's shell began or stopped overlapping this one's. Only shells of items
    // count, and an intersectable item tracks nothing.
    void OnOverlapStart(zv::Collider* other);
    void OnOverlapEnd(zv::Collider* other);
    const std::vector<zv::Ref<zv::Collider>>& CollidersEnter() const { return _collidersEnter; }
    // The press on the item may still become a tap.
    bool CanClick() const { return _canClick; }
    bool IsAllowParticles() const { return _isAllowParticles; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnMouseDown() override;
    void OnMouseUpAsButton() override;

    // Pixels the pointer may move from the press for the release still to be a tap.
    static constexpr float kTapSlop = 10.0f;

  private:
    zv::Sequence StillParticles();

    int _order = 0;
    bool _isAspect = false;
    bool _isIntersectable = false;
    bool _isRotatable = true;
    bool _isScalable = true;
    bool _isStickmanZone = false;
    bool _isKinematic = false;
    int _defaultSpeed = 0;
    int _maxSpeed = 0;
    float _speedMultiplier = 1;
    zv::Ref<zv::Transform> _content;
    zv::Ref<zv::GameObject> _intersectedSprite;
    bool _isAllowParticles = false;
    std::vector<zv::Ref<zv::Collider>> _collidersEnter;
    bool _isIntersected = false;
    zv::Vector2 _startMousePosition;
    bool _canClick = false;

    mutable std::string _objectName;
    mutable std::string _name;
};

}  // namespace zorvane
