/*
 * Assigns ids to engine objects and passes lifetime requests on to the current Engine, ignoring
 * null pointers. Copies are built by ObjectTree and then renamed, so anything run during the build
 * still sees the original's name.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"

namespace zv {

namespace {
// Ids start at 1; the atomic counter keeps them distinct even when objects are made on several
// threads.
std::atomic<int> g_nextInstanceId{1};
}

// The token's value is unused: only its lifetime counts, ending with the object's members and so
// expiring the weak pointers.
Object::Object() : _life(std::make_shared<const int>(0)), _instanceId(g_nextInstanceId++) {}
Object::~Object() = default;

void Object::Destroy(Object* object, float delay) {
    if (!object) return;
    Engine::Current().RequestDestroy(object, delay);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    Engine::Current().DestroyNow(object);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    Engine::Current().MarkPersistent(object);
}

GameObject* Object::Instantiate(GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    GameObject* copy = ObjectTree::Clone(*original, parent);
    if (copy) copy->SetName(original->Name() + "(Clone)");
    return copy;
}

GameObject* Object::Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    if (!original) return nullptr;
    GameObject* copy = ObjectTree::Clone(*original, parent, &position, &rotation);
    if (copy) copy->SetName(original->Name() + "(Clone)");
    return copy;
}

}  // namespace zv
