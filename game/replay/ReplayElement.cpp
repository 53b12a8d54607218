/*
 * Turns the record flags into curves, up to fourteen when all are set and a sprite exists.
 * PrepareToRecord takes the object's path once and shares it among the curves, while each curve
 * reads its own value from the transform or sprite whenever a key is added. Awake of the base must
 * have run first, since it finds both.
 */
#include "game/replay/ReplayElement.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/replay/ReplayBindings.h"
#include "game/replay/ReplayManager.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(ReplayElement) {}

ReplayElement* ReplayElement::AddForBody(GameObject* go) {
    if (!go) return nullptr;
    // An element already on the object is returned with its flags untouched, so it may record more
    // than placement.
    if (auto* existing = go->GetComponent<ReplayElement>()) return existing;
    auto* element = go->AddComponent<ReplayElement>();
    // The flags are read in PrepareToRecord, so they must be changed before that call.
    element->_recordScale = false;
    element->_recordSpriteColor = false;
    return element;
}

void ReplayElement::PrepareToRecord() {
    // Without this a second preparation would add every curve again.
    ClearCurves();
    const std::string path = ReplayManager::GetGameObjectPath(_transform.Get());
    const Ref<Transform> t = _transform;
    const auto add = [&](const serial::TypeReference& type, const char* property, auto read) {
        // The reader outlives this call, so it copies the reference and the function instead of
        // pointing at locals.
        AddCurve(ReplayCurve(path, type, property, [t, read] { return t ? read(*t) : 0.0f; }));
    };
    const serial::TypeReference transform = ReplayBindings::EngineType("Transform");
    if (_recordPosition) {
        add(transform, "localPosition.x", [](const Transform& x) { return x.LocalPosition().x; });
        add(transform, "localPosition.y", [](const Transform& x) { return x.LocalPosition().y; });
        add(transform, "localPosition.z", [](const Transform& x) { return x.LocalPosition().z; });
    }
    if (_recordRotation) {
        // All four parts are recorded because together they make up one rotation.
        add(transform, "localRotation.x", [](const Transform& x) { return x.LocalRotation().x; });
        add(transform, "localRotation.y", [](const Transform& x) { return x.LocalRotation().y; });
        add(transform, "localRotation.z", [](const Transform& x) { return x.LocalRotation().z; });
        add(transform, "localRotation.w", [](const Transform& x) { return x.LocalRotation().w; });
    }
    if (_recordScale) {
        add(transform, "localScale.x", [](const Transform& x) { return x.LocalScale().x; });
        add(transform, "localScale.y", [](const Transform& x) { return x.LocalScale().y; });
        add(transform, "localScale.z", [](const Transform& x) { return x.LocalScale().z; });
    }
    if (_recordSpriteColor && _spriteRenderer) {
        const Ref<SpriteRenderer> sprite = _spriteRenderer;
        const serial::TypeReference type = ReplayBindings::EngineType("SpriteRenderer");
        const std::array<const char*, 4> names = {"m_Color.r", "m_Color.g", "m_Color.b", "m_Color.a"};
        for (size_t i = 0; i < names.size(); ++i) {
            // The index is captured by value, so each curve keeps its own channel after the loop
            // ends.
            AddCurve(ReplayCurve(path, type, names[i], [sprite, i] {
                if (!sprite) return 0.0f;
                const Color& c = sprite->color;
                return i == 0 ? c.r : i == 1 ? c.g : i == 2 ? c.b : c.a;
            }));
        }
    }
}

}  // namespace zorvane
