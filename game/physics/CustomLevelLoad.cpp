#include "game/physics/CustomLevelLoad.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/data/CustomLevel.h"
#include "game/physics/Level.h"
#include "game/physics/LevelItem.h"

namespace zorvane {

using namespace zv;

namespace {

constexpr std::string_view kEditorItems = "LevelEditorItemsNew/";

// An item of the level file made into its editor item, or none (logged) when the file names
// no item of the palette. A name never leaves the palette's folder.
GameObject* MakeItem(const std::string& levelName, const std::string& itemName) {
    GameObject* made = nullptr;
    if (!itemName.empty() && itemName.find_first_of("/\\") == std::string::npos)
        made = Resources::Instantiate(std::string(kEditorItems) + itemName);
    if (!made) {
        Log::Warning("Custom level " + levelName + ": there is no editor item \"" + itemName +
                     "\"; it is left out");
        return nullptr;
    }
    const LevelItem* item = made->GetComponent<LevelItem>();
    if (!item || !item->Content()) {
        Log::Warning("Custom level " + levelName + ": the template of \"" + itemName +
                     "\" is not an editor item with content; it is left out");
        made->SetActive(false);
        Object::Destroy(made);
        return nullptr;
    }
    return made;
}

}  // namespace

Level* LoadCustomLevel(const CustomLevel& custom, Transform* floor) {
    // The level gathers its prop slots and spawners now, while its object is empty: a custom
    // level has none, whatever its items hold.
    GameObject* root = GameObject::Create("Custom" + custom.Name());
    Level* level = root->AddComponent<Level>();

    for (size_t i = 0; i < custom.LevelItemsInfo().size(); ++i) {
        const LevelItemInfo& info = custom.LevelItemsInfo()[i];
        GameObject* made = MakeItem(custom.Name(), info.Name());
        if (!made) continue;
        LevelItem* item = made->GetComponent<LevelItem>();
        item->SetItem(info.Speed(), info.Position().ToVector3(), info.Rotation().ToVector3(),
                      info.Scale().ToVector3());

        // Named by the item's place in the list, skipped items included, so that the paths of
        // the level's objects stay the same from one load to the next.
        Transform* content = item->Content();
        GameObject* contentObject = content->GetGameObject();
        contentObject->SetName(std::to_string(i + 1) + " " + contentObject->Name());
        content->SetParent(root->GetTransform(), true);
        for (Rigidbody* body : contentObject->GetComponentsInChildren<Rigidbody>()) {
            body->isKinematic = info.IsKinematic();
            body->interpolation = RigidbodyInterpolation::Interpolate;
        }
        for (Collider* collider : contentObject->GetComponentsInChildren<Collider>())
            collider->SetEnabled(true);

        // Only the content stays; the shell must not pick or overlap anything meanwhile.
        made->SetActive(false);
        Object::Destroy(made);
    }

    Transform* t = root->GetTransform();
    const CustomVector3& zone = custom.StickmanZonePosition;
    t->SetPosition(t->Position() + Vector3(-zone.X, -(zone.Y - 5), 0));
    if (floor) floor->SetPosition(floor->Position() + t->Position());
    return level;
}

}  // namespace zorvane
