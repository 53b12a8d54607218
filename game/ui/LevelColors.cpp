/*
 * Reads the player's colour choices and writes them onto live scene objects. Apply treats its two
 * arguments separately: the camera gets its background even without a level, while the ground,
 * floor and dust share one ground colour and need a level. Missing objects are skipped, so it can
 * run on a partly built scene.
 */
#include "game/ui/LevelColors.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/App.h"
#include "game/data/UserData.h"
#include "game/physics/Ground.h"
#include "game/physics/ParticleElement.h"
#include "game/physics/ParticlesManager.h"

namespace zorvane {

namespace {

// Clamps the stored index into the table: in a table of 10, -1 gives row 0 and 12 gives row 9. The
// table must have at least one row, as std::clamp needs its bounds in order.
const zv::Color& Row(const App::ColorTable& table, int index) {
    return table[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(table.size()) - 1))];
}

// Bumpers and pistons are grounds with a look of their own. They are looked up by their
// registered names, so levels colour the same before and after those traps exist.
bool KeepsOwnColor(const zv::GameObject& object) {
    for (const char* name : {"Bouncy", "Piston"}) {
        const zv::TypeInfo* type = zv::TypeInfo::Find(name);
        if (type && object.GetComponent(*type)) return true;
    }
    return false;
}

}  // namespace

void LevelColors::Apply(zv::Camera* cam, zv::Transform* level) {
    zorvane::UserData& user = App::UserData();
    if (cam) cam->backgroundColor = Row(App::BackGroundColors(), user.BackGroundColor().Value());
    if (!level) return;

    const zv::Color c = Row(App::GroundColors(), user.GroundColor().Value());
    for (Ground* ground : level->GetGameObject()->GetComponentsInChildren<Ground>()) {
        zv::GameObject* object = ground->GetGameObject();
        if (KeepsOwnColor(*object)) continue;
        if (auto* sprite = object->GetComponent<zv::SpriteRenderer>()) sprite->color = c;
    }

    // Found by name and not through the level, so the floor may sit outside the level's hierarchy.
    zv::GameObject* floor = zv::GameObject::Find("floor");
    zv::SpriteRenderer* floorSprite = floor ? floor->GetComponent<zv::SpriteRenderer>() : nullptr;
    if (floorSprite) floorSprite->color = c;
    else zv::Log::Warning("The scene has no \"floor\" with a sprite to colour");

    for (const char* name : {"Dust", "WheelDust"}) {
        ParticleElement* element = ParticlesManager::Get(name);
        zv::ParticleSystem* particles = element ? element->Particle() : nullptr;
        if (!particles) continue;
        // Computed from the ground colour, not from the current start colour, so applying twice
        // does not brighten it further. A channel of 0.3 becomes 0.6, one above 0.5 passes 1, and
        // the effect keeps its own alpha.
        particles->startColor = zv::Color{2 * c.r, 2 * c.g, 2 * c.b, particles->startColor.a};
    }
}

}  // namespace zorvane
