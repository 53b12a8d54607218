/*
 * Plays the coin shower of a reward on one pile object whose children are the coins. Start records
 * the resting place and rotation of the coins, and CountCoins puts them back there before each
 * run, because the previous run left them at the counter. The tweens of a run are all queued at
 * once with growing delays, while EndCounting separately waits and then lets the next request in.
 */
#include "game/ui/RewardManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectTree.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace zorvane {

using namespace zv;

ZV_REGISTER(RewardManager) {
    t.Field("coinsAmount", &RewardManager::coinsAmount);
}

void RewardManager::Awake() {
    if (s_instance) {
        // The flag tells OnEnable to leave the scene objects alone on a copy that is about to be
        // destroyed.
        _duplicate = true;
        Object::Destroy(GetGameObject());
        return;
    }
    s_instance = this;
    Object::DontDestroyOnLoad(GetGameObject());
}

void RewardManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the surviving instance.
    if (s_instance.Get() == this) s_instance = nullptr;
}

void RewardManager::OnEnable() {
    if (_duplicate) return;
    // The pile is searched for only while none is held; the two end points are looked up at every
    // enable.
    if (!pileOfCoins) pileOfCoins = GameObject::Find("Coin_Pile_Parent");
    if (GameObject* start = GameObject::Find("Coin_Pile_Start"))
        startPoint = start->GetComponent<RectTransform>();
    if (GameObject* end = GameObject::Find("Coin_Pile_End")) endPoint = end->GetComponent<RectTransform>();
}

void RewardManager::Start() {
    if (coinsAmount == 0) coinsAmount = 10;
    initialPos.assign(static_cast<size_t>(coinsAmount), Vector2{});
    initialRotation.assign(static_cast<size_t>(coinsAmount), Quaternion::Identity());
    GameObject* pile = pileOfCoins.Get();
    if (!pile) return;
    const auto coins = pile->ChildObjects();
    // Bounded by both counts: with 10 slots and 12 children, the last two coins are neither
    // recorded nor animated.
    for (size_t i = 0; i < coins.size() && i < initialPos.size(); ++i) {
        if (auto* rt = coins[i]->GetComponent<RectTransform>()) initialPos[i] = rt->AnchoredPosition();
        initialRotation[i] = coins[i]->GetTransform()->LocalRotation();
    }
}

void RewardManager::CountCoins(RectTransform* from) {
    if (isCountingCoins) return;
    GameObject* pile = pileOfCoins.Get();
    if (!pile) return;
    isCountingCoins = true;
    startPoint = from;
    // Anchored positions are relative to the pile, so moving it takes all the coins along.
    if (from) pile->GetTransform()->SetPosition(from->GetTransform()->Position());
    const auto coins = pile->ChildObjects();
    const size_t n = std::min(coins.size(), initialPos.size());
    for (size_t i = 0; i < n; ++i) {
        if (auto* rt = coins[i]->GetComponent<RectTransform>()) rt->SetAnchoredPosition(initialPos[i]);
        coins[i]->GetTransform()->SetLocalRotation(initialRotation[i]);
    }
    pile->SetActive(true);

    for (size_t i = 0; i < n; ++i) {
        Transform* coin = coins[i]->GetTransform();
        auto* rt = coins[i]->GetComponent<RectTransform>();
        // Coin 3 has d = 0.3: it grows from 0.3 s, flies from 0.8 to 1.6 s and shrinks from 1.8 s.
        const float d = 0.1f * static_cast<float>(i);
        Tweens::Scale(coin, 1.0f, 0.3f).SetDelay(d).SetEase(Ease::BackOut).SetUpdate(UpdateType::Unscaled);
        if (rt && endPoint) {
            // The counter's place in the coin's parent space, where anchored positions count from.
            const Vector3 endWorld = endPoint->GetTransform()->Position();
            const Vector3 local = coin->Parent()->InverseTransformPoint(endWorld);
            // The target is worked out once, here, so a counter that moves during the flight is
            // not followed.
            const Vector2 target = Vector2{local.x, local.y} - rt->AnchorReference();
            Tweens::ToVector2(
                coin, "position", [rt] { return rt->AnchoredPosition(); },
                [rt](const Vector2& v) { rt->SetAnchoredPosition(v); }, target, 0.8f)
                .SetDelay(d + 0.5f)
                .SetEase(Ease::BackIn)
                .SetUpdate(UpdateType::Unscaled);
        }
        Tweens::LocalRotate(coin, Vector3{0, 0, 0}, 0.5f)
            .SetDelay(d + 0.5f)
            .SetEase(Ease::Flash)
            .SetUpdate(UpdateType::Unscaled);
        Tweens::Scale(coin, 0.0f, 0.3f)
            .SetDelay(d + 1.5f)
            .SetEase(Ease::BackOut)
            .SetUpdate(UpdateType::Unscaled);
    }
    StartSequence(EndCounting(0.1f * static_cast<float>(n) + 1.0f));
}

Sequence RewardManager::EndCounting(float after) {
    // Real time, like the unscaled tweens, so a stopped time scale cannot hold the flag.
    co_await WaitRealSeconds(after);
    isCountingCoins = false;
    startPoint = nullptr;
}

}  // namespace zorvane
