#pragma once
// Particle effects by name, for any object of the scene: the manager's object carries the
// effects as children, and each manager made empties the process-wide registry and fills it
// with its own effects under their lower-cased object names. An effect whose object is gone
// counts as absent.
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zorvane {

class ParticleElement;

class ParticlesManager : public zv::Component {
    ZV_COMPONENT(ParticlesManager, zv::Component)
  public:
    // The effects of the game and replay scenes, made by each scene that emits.
    static constexpr const char* kTemplate = "Effects/ParticlesManager";

    void Awake() override;

    // The effect registered under `name` (any letter case), or none.
    static ParticleElement* Get(std::string_view name);
    // The first manager made while none was alive, or none.
    static ParticlesManager* Instance() { return s_instance.Get(); }
    static size_t Count() { return s_elements.size(); }

  private:
    static zv::Ref<ParticlesManager> s_instance;
    static std::unordered_map<std::string, zv::Ref<ParticleElement>> s_elements;
};

}  // namespace zorvane
