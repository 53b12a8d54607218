/*
 * Keeps a tree of local positions, rotations and scales and works out world values on demand by
 * walking the _parent links; no world value is cached, so a read costs one step per ancestor.
 * World setters convert into the parent's space and end in the local setters, which bump _version.
 * Moving a parent therefore leaves its children's _version alone. Each parent's _children holds
 * the same links from the other side, in sibling order, and SetParent changes both together.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace zv {

ZV_REGISTER(Transform) {}

void Transform::SetLocalPosition(const Vector3& p) {
    _localPosition = p;
    ++_version;
}
void Transform::SetLocalRotation(const Quaternion& r) {
    // Normalized on store, so repeated products from Rotate do not let the length drift.
    _localRotation = r.Normalized();
    ++_version;
}
void Transform::SetLocalScale(const Vector3& s) {
    _localScale = s;
    ++_version;
}

Quaternion Transform::Rotation() const {
    Quaternion r = _localRotation;
    // The parent's rotation goes on the left because it applies after the child's.
    for (const Transform* p = _parent; p; p = p->_parent) r = p->_localRotation * r;
    return r;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    Vector3 v = local;
    for (const Transform* t = this; t; t = t->_parent) {
        // Order matters: scale, then rotate, then move, level by level up to the root.
        // InverseTransformPoint undoes these in reverse.
        v = t->_localRotation * Vector3::Scale(v, t->_localScale) + t->_localPosition;
    }
    return v;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    Vector3 v = local;
    for (const Transform* t = this; t; t = t->_parent) v = t->_localRotation * Vector3::Scale(v, t->_localScale);
    return v;
}

Vector3 Transform::Position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    // Recursion reaches the root first, so the point is brought down one level at a time before
    // this level is undone.
    const Vector3 parentLocal = _parent ? _parent->InverseTransformPoint(world) : world;
    const Vector3 d = Quaternion::Inverse(_localRotation) * (parentLocal - _localPosition);
    // A zero scale axis has no inverse and yields 0. With position 10, scale 2 and no rotation,
    // world 14 becomes (14 - 10) / 2 = 2.
    auto inv = [](float s) { return s != 0.0f ? 1.0f / s : 0.0f; };
    return Vector3::Scale(d, {inv(_localScale.x), inv(_localScale.y), inv(_localScale.z)});
}

Vector3 Transform::LossyScale() const {
    Vector3 s = _localScale;
    for (const Transform* p = _parent; p; p = p->_parent) s = Vector3::Scale(s, p->_localScale);
    return s;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& r) {
    // World is parent * local, so local is inverse(parent) * world.
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->Rotation()) * r : r);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    SetPosition(p);
    SetRotation(r);
}

void Transform::Translate(const Vector3& delta, bool self) {
    // TransformDirection applies rotation only, so scale does not change the distance moved.
    SetPosition(Position() + (self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDeg, bool self) {
    const Quaternion q = Quaternion::Euler(eulerDeg);
    if (self) {
        // Multiplying on the right turns about the object's own axes; the other branch multiplies
        // on the left, about the world's.
        SetLocalRotation(_localRotation * q);
    } else {
        const Quaternion world = Rotation();
        SetRotation(q * world);
    }
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return _children[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return Engine::Current().RootSiblingIndex(this);
    const auto& c = _parent->_children;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& c = _parent->_children;
    c.erase(std::find(c.begin(), c.end(), this));
    // Clamped after the erase, against the shortened list: moving A to 2 in A, B, C leaves B, C
    // and inserts at the end.
    index = std::clamp(index, 0, static_cast<int>(c.size()));
    c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent) {
        // A transform counts as its own child here, which is how SetParent also refuses to parent
        // an object to itself.
        if (t == other) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        // For "a/b", part is "a" and path becomes "b"; the last name has no slash, so path turns
        // empty and the loop ends. An empty path returns this transform.
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : cur->_children) {
            if (!GameObject::IsGone(c) && c->GetGameObject()->Name() == part) {
                // The first match in sibling order wins; later siblings of the same name are not
                // tried if the rest of the path fails.
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // The world pose and active state must be read before the relink, as both are derived through
    // the old parent.
    const Vector3 pos = Position();
    const Quaternion rot = Rotation();
    const Vector3 scale = LossyScale();
    const bool wasActive = GetGameObject()->ActiveInHierarchy();
    if (_parent) {
        auto& c = _parent->_children;
        c.erase(std::find(c.begin(), c.end(), this));
    }
    _parent = parent;
    if (_parent) _parent->_children.push_back(this);
    GameObject::HierarchyChanged();
    if (worldPositionStays) {
        // These run after the relink, since the world setters convert through the new _parent.
        SetPosition(pos);
        SetRotation(rot);
        const Vector3 ps = _parent ? _parent->LossyScale() : Vector3::One();
        // World scale 6 under a parent of 2 gives local 3; a zero parent axis keeps the world
        // value instead of dividing.
        auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
        SetLocalScale({div(scale.x, ps.x), div(scale.y, ps.y), div(scale.z, ps.z)});
    } else {
        ++_version;
    }
    Engine::Current().OnHierarchyActiveMaybeChanged(GetGameObject(), wasActive);
}

void Transform::DetachChildren() {
    // SetParent erases from _children, so the loop walks a copy.
    const auto copy = _children;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace zv
