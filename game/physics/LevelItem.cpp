/*
 * Runs the shell of an editor item: it tells a tap from a drag, tracks the other items that
 * overlap it and passes a clamped speed to the traps in its tree. Awake stops the content's
 * physics and applies the default speed. The overlap calls only edit the list of colliders; Update
 * prunes that list and turns it into the state of the marker. A press opens a possible tap, Update
 * withdraws it when the pointer strays, and the release raises the event if it is still open.
 */
#include "game/physics/LevelItem.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/picking/ColliderPointer.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(LevelItem) {
    t.Field("CurrentSpeed", &LevelItem::CurrentSpeed)
        .Field("_order", &LevelItem::_order)
        .Field("_isAspect", &LevelItem::_isAspect)
        .Field("_isIntersectable", &LevelItem::_isIntersectable)
        .Field("_isRotatable", &LevelItem::_isRotatable)
        .Field("_isScalable", &LevelItem::_isScalable)
        .Field("_isStickmanZone", &LevelItem::_isStickmanZone)
        .Field("_isKinematic", &LevelItem::_isKinematic)
        .Field("_defaultSpeed", &LevelItem::_defaultSpeed)
        .Field("_maxSpeed", &LevelItem::_maxSpeed)
        .Field("_speedMultiplier", &LevelItem::_speedMultiplier)
        .Field("_content", &LevelItem::_content)
        .Field("_intersectedSprite", &LevelItem::_intersectedSprite)
        .Field("_isAllowParticles", &LevelItem::_isAllowParticles)
        .Method("SetCurrentSpeed", &LevelItem::SetCurrentSpeed);
}

namespace {

// Field values written from code, outside any template.
class DirectFields final : public FieldContext {
  public:
    GameObject* ResolveObject(const Json&) override { return nullptr; }
    // Deferred work runs at once, as no later loading stage follows here. Objects resolve to null,
    // which is enough for the plain numbers written through this context.
    void Defer(std::function<void()> fn) override { fn(); }
    Json RefOf(const GameObject*) const override { return nullptr; }
};

// The first component of the named type on an active object of the tree, depth first.
Component* FindInTree(GameObject* object, std::string_view typeName) {
    // An inactive object ends the search of its whole branch, so a trap below it is not found.
    if (!object || !object->ActiveInHierarchy()) return nullptr;
    if (Component* c = object->GetComponent(typeName)) return c;
    for (GameObject* child : object->ChildObjects()) {
        if (Component* c = FindInTree(child, typeName)) return c;
    }
    return nullptr;
}

// The traps are reached by their registered fields, so that an item whose trap type is not
// in this build still works; the first of the names that the type has is set.
void SetTrapRate(GameObject* root, std::string_view typeName, std::initializer_list<std::string_view> fields,
                 float rate) {
    Component* trap = FindInTree(root, typeName);
    if (!trap) return;
    for (const std::string_view name : fields) {
        // A type that has both names gets the rate only in the one listed first, because the
        // function returns after one write.
        if (const TypeInfo::Field* field = trap->GetType().FindField(name)) {
            DirectFields context;
            field->read(*trap, Json(rate), context);
            return;
        }
    }
}

}  // namespace

const std::string& LevelItem::Name() const {
    static const std::string kClone = "(Clone)";
    const std::string& objectName = GetGameObject()->Name();
    // The object's name is compared on each call, so a rename after the item was made refreshes
    // the cached name.
    if (objectName != _objectName || _name.empty()) {
        _objectName = objectName;
        _name = objectName;
        for (size_t at = _name.find(kClone); at != std::string::npos; at = _name.find(kClone))
            _name.erase(at, kClone.size());
    }
    return _name;
}

void LevelItem::Awake() {
    Collider = GetComponent<zv::Collider>();
    // In the editor the content neither collides nor falls (a trap's own template, wrapped by
    // its item, has its colliders on); a played level switches them on again.
    if (Transform* content = _content.Get()) {
        for (zv::Collider* c : content->GetGameObject()->GetComponentsInChildren<zv::Collider>(true)) c->SetEnabled(false);
        for (Rigidbody* body : content->GetGameObject()->GetComponentsInChildren<Rigidbody>(true)) body->isKinematic = true;
    }
    SetCurrentSpeed(_defaultSpeed);
    ColliderPointer::Current();  // taps on the shell need the pointer on colliders
}

void LevelItem::Start() {
    if (!_isAllowParticles) StartSequence(StillParticles());
}

Sequence LevelItem::StillParticles() {
    co_await EndOfFrame();
    // The objects are gathered first and switched off afterwards. Switching one off inside the
    // loop would make the particle systems below it inactive too, and the check would then leave
    // them out.
    std::vector<GameObject*> stilled;
    for (ParticleSystem* particles : GetComponentsInChildren<ParticleSystem>()) {
        if (particles->IsActiveAndEnabled()) stilled.push_back(particles->GetGameObject());
    }
    for (GameObject* go : stilled) go->SetActive(false);
}

void LevelItem::Update() {
    // The distance is taken straight from the press: a move from (100, 100) to (106, 108) is
    // exactly 10 pixels and still allows a tap. Once the limit is passed the flag stays off until
    // the next press, even if the pointer comes back.
    if (_canClick && Vector2::Distance(Input::MousePosition(), _startMousePosition) > kTapSlop) _canClick = false;
    // A destroyed item sends no end of its overlap; one stale entry goes each frame.
    const auto stale = std::find_if(_collidersEnter.begin(), _collidersEnter.end(),
                                    [](const Ref<zv::Collider>& c) { return !c.Get(); });
    if (stale != _collidersEnter.end()) _collidersEnter.erase(stale);
    // The marker follows the list, so with two overlapping items it stays on until both have left
    // it.
    SetIsIntersected(!_collidersEnter.empty());
}

void LevelItem::OnOverlapStart(zv::Collider* other) {
    if (_isIntersectable || !other) return;
    if (!other->GetGameObject()->GetComponent<LevelItem>()) return;
    const bool listed = std::any_of(_collidersEnter.begin(), _collidersEnter.end(),
                                    [other](const Ref<zv::Collider>& c) { return c.Get() == other; });
    if (!listed) _collidersEnter.emplace_back(other);
}

void LevelItem::OnOverlapEnd(zv::Collider* other) {
    if (_isIntersectable) return;
    std::erase_if(_collidersEnter, [other](const Ref<zv::Collider>& c) { return c.Get() == other; });
}

void LevelItem::OnMouseDown() {
    _canClick = true;
    _startMousePosition = Input::MousePosition();
}

void LevelItem::OnMouseUpAsButton() {
    if (!OnLevelItemClicked.Empty() && _canClick) OnLevelItemClicked.Invoke(this);
}

void LevelItem::SetIsIntersected(bool intersected) {
    _isIntersected = intersected;
    if (_isIntersectable) return;
    // The marker is switched only when its state differs, since Update comes through here each
    // frame.
    if (GameObject* marker = _intersectedSprite.Get(); marker && marker->ActiveSelf() != intersected)
        marker->SetActive(intersected);
}

void LevelItem::SetCurrentSpeed(int speed) {
    // The absolute value keeps the bounds of the clamp in order when the maximum is negative. With
    // a maximum of 5, a multiplier of 2 and a requested speed of -8, CurrentSpeed becomes -5 and
    // the rate -10. A maximum of 0 holds the speed at 0.
    const int bound = std::abs(_maxSpeed);
    CurrentSpeed = std::clamp(speed, -bound, bound);
    const float rate = _speedMultiplier * static_cast<float>(CurrentSpeed);
    SetTrapRate(GetGameObject(), "Saw", {"_rotateSpeed", "RotateSpeed"}, rate);
    SetTrapRate(GetGameObject(), "AngularVelocity", {"_velocity", "Velocity"}, rate);
}

void LevelItem::SetItem(int speed, const Vector3& position, const Vector3& rotation, const Vector3& scale) {
    Transform* t = GetTransform();
    t->SetPosition(position);
    t->SetEulerAngles(rotation);
    t->SetLocalScale(scale);
    SetCurrentSpeed(speed);
    // Applies the stored flag to the marker again; the overlap list itself is next read in Update.
    SetIsIntersected(_isIntersected);
}

}  // namespace zorvane
