/*
 * Awake indexes the child effects by lower-cased object name, and the static Get looks them up the
 * same way, so callers need no manager at hand. The index is shared by the whole process and
 * belongs to the manager that woke last.
 */
#include "game/physics/ParticlesManager.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/physics/ParticleElement.h"

namespace zorvane {

using namespace zv;

Ref<ParticlesManager> ParticlesManager::s_instance;
std::unordered_map<std::string, Ref<ParticleElement>> ParticlesManager::s_elements;

ZV_REGISTER(ParticlesManager) {}

namespace {
std::string Lower(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char matters: std::tolower is undefined for negative char values.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
}  // namespace

void ParticlesManager::Awake() {
    // An older living manager stays the instance, although the index below is refilled from this
    // one.
    if (!s_instance) s_instance = this;
    s_elements.clear();
    for (ParticleElement* element : GetComponentsInChildren<ParticleElement>()) {
        const std::string key = Lower(element->GetGameObject()->Name());
        // emplace leaves an existing entry alone, so the first child with a name wins.
        if (!s_elements.emplace(key, Ref<ParticleElement>(element)).second) {
            Log::Warning("Two particle effects are named \"" + key + "\"; the first one is used");
        }
    }
}

ParticleElement* ParticlesManager::Get(std::string_view name) {
    const auto it = s_elements.find(Lower(name));
    return it == s_elements.end() ? nullptr : it->second.Get();
}

}  // namespace zorvane
