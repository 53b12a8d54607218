#pragma once
// The coin animation of rewards: a pile of coin images springs up at the reward's place and
// flies to the coin counter, coin after coin, on unscaled time. A request while one runs is
// dropped (the coins are paid all the same). A persistent single instance: later copies
// remove themselves. The pile and its two end points are the scene objects named
// "Coin_Pile_Parent", "Coin_Pile_Start" and "Coin_Pile_End".
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

namespace zv {
class GameObject;
class RectTransform;
}  // namespace zv

namespace zorvane {

class RewardManager : public zv::Component {
    ZV_COMPONENT(RewardManager, zv::Component)
  public:
    static RewardManager* Instance() { return s_instance.Get(); }

    // Set on the scene object (0: 10).
    int coinsAmount = 0;

    // Starts the animation at `from` (the icon of the reward being paid).
    void CountCoins(zv::RectTransform* from);
    bool IsCountingCoins() const { return isCountingCoins; }
    zv::GameObject* Pile() const { return pileOfCoins.Get(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    static void ResetForTests() { s_instance = nullptr; }

  private:
    zv::Sequence EndCounting(float after);

    static inline zv::Ref<RewardManager> s_instance;
    zv::Ref<zv::GameObject> pileOfCoins;
    zv::Ref<zv::RectTransform> startPoint;
    zv::Ref<zv::RectTransform> endPoint;
    std::vector<zv::Vector2> initialPos;
    std::vector<zv::Quaternion> initialRotation;
    bool isCountingCoins = false;
    bool _duplicate = false;
};

}  // namespace zorvane
