#pragma once
#include <memory>
#include <string>

namespace zv {

class GameObject;
class Transform;

// The base of everything that lives in a scene: a name, an id, and a lifetime that
// weak references watch.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& Name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }
    int GetInstanceID() const { return _instanceId; }
    std::weak_ptr<const void> LifeToken() const { return _life; }

    // True once Destroy was asked for (the object goes away at the end of the current phase).
    bool IsDestroying() const { return _destroying; }

    // Destroys a game object (with its children) or a component at the end of the current
    // phase, or after `delay` seconds of scaled time.
    static void Destroy(Object* object, float delay = 0.0f);
    // Destroys at once. Never call it on an object whose sequence is running.
    static void DestroyImmediate(Object* object);
    // Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    // A copy of an object tree, named "<name>(Clone)", below `parent` (none: at the root).
    static GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
    static GameObject* Instantiate(GameObject* original, const struct Vector3& position,
                                   const struct Quaternion& rotation, Transform* parent = nullptr);

protected:
    std::string _name;

private:
    friend class Engine;
    std::shared_ptr<const int> _life;
    int _instanceId;
    bool _destroying = false;
};

}  // namespace zv
