#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/MethodArg.h"
#include "engine/core/Object.h"

namespace zv {

class Component;
class Transform;
class TypeInfo;

class GameObject final : public Object {
public:
    // A new active object, at the root of the active scene or below `parent`.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    Transform* GetTransform() const { return _transform; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) out.push_back(t);
        }
        return out;
    }
    Component* GetComponent(const TypeInfo& type) const;
    Component* GetComponent(std::string_view typeName) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    // This object and its descendants, depth first, in child order.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (GameObject* child : ChildObjects()) {
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    // This object, then its ancestors.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->ParentObject()) {
            if (T* t = g->GetComponent<T>()) return t;
        }
        return nullptr;
    }

    void SetActive(bool active);
    bool ActiveSelf() const { return _activeSelf; }
    // Its own flag and every ancestor's are on. The answer is kept until an active flag or a
    // parent changes anywhere: the frame asks it of every component in every phase.
    bool ActiveInHierarchy() const {
        if (_activeVersion == s_hierarchyVersion) return _activeInHierarchy;
        return ComputeActiveInHierarchy();
    }
    // An active flag or a parent changed: every kept answer of ActiveInHierarchy lapses.
    static void HierarchyChanged() { ++s_hierarchyVersion; }

    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    // The scene this object belongs to (that of its root).
    int SceneHandle() const;

    // First active object with that name, in creation order; a name with "/" is a path from a root.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    // Calls the method of that name on every component that has it; false when none has.
    bool SendMessage(std::string_view method, const MethodArg& arg = {});

    std::vector<GameObject*> ChildObjects() const;
    GameObject* ParentObject() const;

private:
    friend class Engine;
    friend class Component;
    friend class Transform;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    static bool IsGone(const Component* c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy()) return;
        for (const auto& c : _components) {
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) out.push_back(t);
        }
        for (GameObject* child : ChildObjects()) child->CollectInChildren<T>(out, includeInactive);
    }

    bool ComputeActiveInHierarchy() const;

    std::vector<std::unique_ptr<Component>> _components;
    Transform* _transform = nullptr;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _persistent = false;
    mutable bool _activeInHierarchy = true;
    mutable unsigned _activeVersion = 0;
    static inline unsigned s_hierarchyVersion = 1;
    int _scene = 0;
    size_t _engineIndex = 0;
};

}  // namespace zv
