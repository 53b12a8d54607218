/*
 * Keeps an object's components in an owning list, works out whether it is active together with its
 * ancestors, and searches objects by name, path or tag. Creation and the list of objects belong to
 * the current Engine, which is also told of attached components and of active changes. Parent and
 * child links are read from the Transforms, so walks through the hierarchy go by way of _transform
 * and map back to objects.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace zv {

GameObject::GameObject(std::string name) { _name = std::move(name); }
// Defined here because the header only forward-declares Component, and destroying the owning
// pointers needs the complete type.
GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().NewGameObject(std::move(name), parent);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The back pointer and the list entry are both in place before the engine hears of the
    // component, so its hook sees a fully attached one.
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    Engine::Current().OnComponentAdded(raw);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    auto c = type.Create();
    if (!c) {
        Log::Error("Component type " + type.Name() + " cannot be created");
        return nullptr;
    }
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

// Lets the header's templates ask this while Component is still an incomplete type there.
bool GameObject::IsGone(const Component* c) { return c->IsDestroying(); }

Component* GameObject::GetComponent(const TypeInfo& type) const {
    for (const auto& c : _components) {
        if (!c->IsDestroying() && c->GetType().IsA(type)) return c.get();
    }
    return nullptr;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    const TypeInfo* type = TypeInfo::Find(typeName);
    return type ? GetComponent(*type) : nullptr;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    // Taken before the flag changes, so the engine can compare old and new effective state:
    // switching on a child of an inactive parent changes its flag but not its effective state.
    const bool was = ActiveInHierarchy();
    _activeSelf = active;
    // Has to come before the engine call, or ActiveInHierarchy would still return the answer kept
    // from before the change.
    HierarchyChanged();
    Engine::Current().OnHierarchyActiveMaybeChanged(this, was);
}

bool GameObject::ComputeActiveInHierarchy() const {
    bool active = true;
    for (const Transform* t = _transform; t && active; t = t->Parent())
        active = t->GetGameObject()->_activeSelf;
    _activeInHierarchy = active;
    // Matching the shared counter is what makes the kept answer valid. Versions start at 0 and the
    // counter at 1, so the first question is computed.
    _activeVersion = s_hierarchyVersion;
    return active;
}

int GameObject::SceneHandle() const {
    const Transform* t = _transform;
    while (t->Parent()) t = t->Parent();
    return t->GetGameObject()->_scene;
}

std::vector<GameObject*> GameObject::ChildObjects() const {
    std::vector<GameObject*> out;
    out.reserve(_transform->Children().size());
    for (Transform* t : _transform->Children()) out.push_back(t->GetGameObject());
    return out;
}

GameObject* GameObject::ParentObject() const {
    Transform* p = _transform->Parent();
    return p ? p->GetGameObject() : nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Engine& e = Engine::Current();
    if (nameOrPath.find('/') != std::string_view::npos) {
        // "/A/B" and "A/B" search alike: root "A", then "B" below it.
        if (nameOrPath.front() == '/') nameOrPath.remove_prefix(1);
        const size_t slash = nameOrPath.find('/');
        const std::string_view rootName = nameOrPath.substr(0, slash);
        const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : nameOrPath.substr(slash + 1);
        for (GameObject* root : e.RootObjects()) {
            if (root->IsDestroying() || root->Name() != rootName) continue;
            Transform* t = root->GetTransform()->Find(rest);
            // Roots can share a name, so one whose path leads nowhere or to an inactive object
            // does not end the search.
            if (t && t->GetGameObject()->ActiveInHierarchy()) return t->GetGameObject();
        }
        return nullptr;
    }
    for (const auto& go : e.Objects()) {
        // The active test comes last because it may have to climb the ancestors.
        if (go && !go->IsDestroying() && go->Name() == nameOrPath && go->ActiveInHierarchy()) return go.get();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& go : Engine::Current().Objects()) {
        if (go && !go->IsDestroying() && go->_tag == tag && go->ActiveInHierarchy()) return go.get();
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (const auto& go : Engine::Current().Objects()) {
        if (go && !go->IsDestroying() && go->_tag == tag && go->ActiveInHierarchy()) out.push_back(go.get());
    }
    return out;
}

bool GameObject::SendMessage(std::string_view method, const MethodArg& arg) {
    // A called method may add components and so reallocate _components, hence the walk over a
    // copy. Components added meanwhile are not called, and each reference is checked again in case
    // an earlier call destroyed its target.
    std::vector<Ref<Component>> comps;
    for (auto& c : _components) comps.emplace_back(c.get());
    bool any = false;
    for (auto& ref : comps) {
        // The call stands left of the || so that it still runs once a component has answered.
        if (Component* c = ref.Get(); c && !c->IsDestroying()) any = c->CallMethod(method, arg) || any;
    }
    return any;
}

}  // namespace zv
