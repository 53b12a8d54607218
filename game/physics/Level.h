#pragma once
// The root of a level: of every built-in level template ("LevelsNew/<name>") and of every
// loaded custom level. It gathers the prop slots and spawners below it when it is made,
// places the mystery box and starts the spawners at the push, and holds what the game scene
// and the level list read of it: the props view of the camera, the reward item, the start
// point of the online opponent and the figures shown on the level card.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/data/BaseShopElement.h"

namespace zv {
class GameObject;
class Transform;
}  // namespace zv

namespace zorvane {

class PropPlaceholder;
class Spawner;

class Level : public BaseShopElement {
    ZV_COMPONENT(Level, BaseShopElement)
public:
    // The level made last; none once it is destroyed.
    static Level* Instance() { return s_instance.Get(); }
    // The template indexes each spawner drew at the last push, one array per spawner.
    static std::vector<std::vector<int>>& SpawnIds() { return s_spawnIds; }

    // The object's name without "(Clone)": the key of the level record. (Read from the object
    // each time: a template's copy is renamed only after it has been built.)
    const std::string& Name() const override;

    // Every prop slot below the level, in hierarchy order; slot i has index i.
    std::vector<zv::Ref<PropPlaceholder>> PropPlaceholders;
    // Every spawner below the level, in hierarchy order.
    std::vector<zv::Ref<Spawner>> Spawners;
    // Raised when a prop slot is tapped.
    zv::Event<PropPlaceholder*> PropPlaceholderClick;
    // Prop slots accept a tap (the item dial's closing sets it back).
    bool canClick = true;

    // --- template settings ---
    // The level's reward item; its object name is the item's name.
    zv::Ref<zv::GameObject> RewardVehicle;
    // The template of the mystery box placed at the push ("" for none).
    std::string MysteryBox;
    // Where the mystery box may be placed.
    std::vector<zv::Ref<zv::Transform>> MysteryBoxSpawnPoint;
    // The start point set aside for the opponent of the online match.
    zv::Ref<zv::Transform> positionFake;
    // Shown on the level card.
    float PropLocation = 0;
    float BestScoreTXT = 0;
    float LevelComplex = 0;

    zv::Vector2 CameraPropsPosition() const { return _cameraPropsPosition; }
    float CameraPropsOrtho() const { return _cameraPropsOrtho; }

    // The mystery box made at the last push, or none.
    zv::GameObject* MysteryBoxObject() const { return _mysteryBox.Get(); }

    void SetPropPlaceholdersVisibility(bool isVisible);
    // A tap on a slot: tells the listeners, opens the item dial and hides the slots, once
    // until the dial closes.
    void PerformPropPlaceholderClick(PropPlaceholder* propPlaceholder);
    // The push: the mystery box and the spawners (nothing in the online and sandbox modes).
    void Spawn();
    // The replay scene: each spawner rebuilds its bodies from its entry of `spawnIds`.
    void SpawnForReplay(const std::vector<std::vector<int>>* spawnIds);

    void Awake() override;
    void OnDestroy() override;

private:
    static inline zv::Ref<Level> s_instance;
    static inline std::vector<std::vector<int>> s_spawnIds;

    mutable std::string _objectName;
    mutable std::string _levelName;
    zv::Ref<zv::GameObject> _mysteryBox;
    zv::Vector2 _cameraPropsPosition;
    float _cameraPropsOrtho = 5;
};

}  // namespace zorvane
