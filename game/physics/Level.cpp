/*
 * Gathers the prop slots and spawners of a level, passes slot taps on to the listeners and sets
 * off the random parts of the level at the push. Awake fills both lists, so it has to run before
 * the other operations find anything. Spawn stores what each spawner returns in a static list, and
 * SpawnForReplay hands such entries back by index, so a recording fits only a level whose spawners
 * come in the same order.
 */
#include "game/physics/Level.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "game/data/GameData.h"
#include "game/physics/PropPlaceholder.h"
#include "game/physics/Spawner.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(Level) {
    t.Field("RewardVehicle", &Level::RewardVehicle)
        .Field("MysteryBox", &Level::MysteryBox)
        .Field("MysteryBoxSpawnPoint", &Level::MysteryBoxSpawnPoint)
        .Field("positionFake", &Level::positionFake)
        .Field("PropLocation", &Level::PropLocation)
        .Field("BestScoreTXT", &Level::BestScoreTXT)
        .Field("LevelComplex", &Level::LevelComplex)
        .Field("canClick", &Level::canClick)
        .Field("_cameraPropsPosition", &Level::_cameraPropsPosition)
        .Field("_cameraPropsOrtho", &Level::_cameraPropsOrtho)
        .Method("Spawn", &Level::Spawn);
}

namespace {

std::string WithoutClone(std::string name) {
    static const std::string kClone = "(Clone)";
    // The search starts over after each removal, so repeated suffixes go too: "Box(Clone)(Clone)"
    // becomes "Box".
    for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone)) name.erase(at, kClone.size());
    return name;
}

// The item dial belongs to the menus; it is reached by its registered operations, so the
// level works in scenes without one (the editor, tests).
void OpenItemDial() {
    if (!Engine::Exists()) return;
    for (const auto& object : Engine::Current().Objects()) {
        if (!object || object->IsDestroying()) continue;
        if (Component* dial = object->GetComponent("Prev")) {
            dial->CallMethod("SetActiveAnim", MethodArg{1});
            dial->CallMethod("PlayTurnOnChildElementAnimation");
            return;
        }
    }
}

}  // namespace

const std::string& Level::Name() const {
    const std::string& objectName = GetGameObject()->Name();
    // The stripped name is rebuilt only when the object's name has changed or nothing is cached
    // yet; other calls return the stored string.
    if (objectName != _objectName || _levelName.empty()) {
        _objectName = objectName;
        _levelName = WithoutClone(objectName);
    }
    return _levelName;
}

void Level::Awake() {
    s_instance = this;

    PropPlaceholders.clear();
    for (PropPlaceholder* slot : GetComponentsInChildren<PropPlaceholder>(true)) PropPlaceholders.emplace_back(slot);
    Spawners.clear();
    for (Spawner* spawner : GetComponentsInChildren<Spawner>(true)) Spawners.emplace_back(spawner);

    for (size_t i = 0; i < PropPlaceholders.size(); ++i) {
        if (PropPlaceholder* slot = PropPlaceholders[i].Get()) slot->Init(this, static_cast<int>(i));
    }
}

void Level::OnDestroy() {
    // A newer level may have taken the instance in its own Awake while this one was still alive,
    // so only the level that holds it may clear it.
    if (s_instance.Get() == this) s_instance = nullptr;
}

void Level::SetPropPlaceholdersVisibility(bool isVisible) {
    for (const Ref<PropPlaceholder>& ref : PropPlaceholders) {
        PropPlaceholder* slot = ref.Get();
        if (!slot) continue;
        if (isVisible) slot->Show();
        else slot->Hide();
    }
}

void Level::PerformPropPlaceholderClick(PropPlaceholder* propPlaceholder) {
    // A tap that nobody listens to is dropped before canClick is cleared, so the slots keep
    // accepting taps.
    if (PropPlaceholderClick.Empty() || !canClick) return;
    // Cleared before the listeners run, so that a second tap arriving during the call is refused
    // by the check above.
    canClick = false;
    PropPlaceholderClick.Invoke(propPlaceholder);
    OpenItemDial();
    SetPropPlaceholdersVisibility(false);
}

void Level::Spawn() {
    if (GameData::mode == GameMode::OnlineFake || GameData::mode == GameMode::CheatMode) return;

    if (!MysteryBox.empty()) {
        const int count = static_cast<int>(MysteryBoxSpawnPoint.size());
        if (count == 0) {
            Log::Warning("Level " + Name() + " has a mystery box but no place for it");
        } else {
            // The index relies on Range leaving out its upper bound: with three points it has to
            // be 0, 1 or 2.
            const int index = Random::Range(0, count);
            Transform* point = MysteryBoxSpawnPoint[static_cast<size_t>(index)].Get();
            if (!point) {
                Log::Warning("Level " + Name() + ": mystery-box point " + std::to_string(index) + " is gone");
            } else if (GameObject* box = Resources::Instantiate(MysteryBox, GetTransform())) {
                box->GetTransform()->SetPosition(point->Position());
                _mysteryBox = box;
            }
        }
    }

    s_spawnIds.clear();
    Log::Message("Spawn");
    for (const Ref<Spawner>& ref : Spawners) {
        if (Spawner* spawner = ref.Get()) s_spawnIds.push_back(spawner->Spawn());
        else s_spawnIds.emplace_back();
    }
}

void Level::SpawnForReplay(const std::vector<std::vector<int>>* spawnIds) {
    Log::Message("Spawn");
    if (!spawnIds) return;
    s_spawnIds = *spawnIds;
    // The loop ends with the shorter list, so spawners without a recorded entry make nothing and
    // surplus entries are ignored.
    for (size_t i = 0; i < Spawners.size() && i < s_spawnIds.size(); ++i) {
        if (Spawner* spawner = Spawners[i].Get()) spawner->SpawnForReplay(s_spawnIds[i]);
    }
}

}  // namespace zorvane
