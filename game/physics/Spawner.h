#pragma once
// A level point that drops a number of random bodies after the push (crates, bricks,
// barrels from the sky), and rebuilds the same bodies for a replay from the indexes it drew.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"
#include "engine/core/Vector2.h"

namespace zorvane {

class Spawner : public zv::Component {
    ZV_COMPONENT(Spawner, zv::Component)
public:
    // Draws a template index for every body, starts dropping them one after another and
    // returns the indexes at once.
    std::vector<int> Spawn();
    // Every body of `ids` at the spawner's own point, kinematic (the replay moves them).
    void SpawnForReplay(const std::vector<int>& ids);

    const std::vector<int>& Ids() const { return _ids; }
    const std::vector<std::string>& Prefabs() const { return _prefabs; }
    int Amount() const { return _amount; }

private:
    zv::Sequence SpawnRoutine(std::vector<int> ids);
    zv::GameObject* MakeBody(int templateIndex, int number, const zv::Vector3& position);

    std::vector<int> _ids;
    // Width and height of the drop area, centred on the spawner.
    zv::Vector2 _zone{1, 1};
    // The body templates to choose from, by resource path.
    std::vector<std::string> _prefabs;
    float _minStartSpeed = 0;
    float _maxStartSpeed = 10;
    int _amount = 10;
    float _minDelay = 0;
    float _maxDelay = 1;
};

}  // namespace zorvane
