#pragma once
// The coin wallet: the one place through which the coin balance changes during play, with
// the coin counter it owns. A rise is shown (count-up and coin sound) and stored 1.2 s of
// real time after it, so that it lands with the coin animation; the balance in memory changes
// at once so the next change builds on it; any other change is shown and stored at once.
// A rise still waiting is stored at once when the game is paused or quits, so no coins are
// lost. A persistent single instance: later copies remove themselves.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace zv {
class AudioClip;
class AudioSource;
}  // namespace zv

namespace zorvane {

class DynamicText;

class GuiShop : public zv::Component {
    ZV_COMPONENT(GuiShop, zv::Component)
  public:
    static constexpr float kRiseDelay = 1.2f;
    static GuiShop* instance() { return s_instance.Get(); }

    // Set on the scene object.
    zv::Ref<DynamicText> _coinsText;
    zv::Ref<zv::AudioSource> coinAudio;
    std::shared_ptr<zv::AudioClip> addCoinAudio;

    // The number the counter aims at.
    int Coins() const;
    // Hands the wallet the new balance (the balance plus a reward, or minus a price).
    void SetCoins(int value);
    // Shows the stored balance at once, without a count or a sound: for a balance written
    // around the wallet (a backup restored, the hidden tap code).
    void ShowBalance();
    // The new balance through the wallet when there is one, else stored directly.
    static void SetBalance(int value);
    // After a purchase with coins, refreshes the look of the list that is open.
    void CheckValueData();
    void PlayAudioSource();
    // Rises whose delay has not run out yet.
    int PendingRises() const { return _pendingRises; }
    DynamicText* CoinsText() const { return _coinsText.Get(); }

    // The selection window's refresh after a purchase (set by the window while it exists).
    static inline std::function<void()> windowRefresh;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    static void ResetForTests() { s_instance = nullptr; }

  private:
    zv::Sequence Rise();
    void FlushPending();

    static inline zv::Ref<GuiShop> s_instance;
    int oldCoin = 0;
    bool canPlaySound = false;
    int _pendingRises = 0;
};

}  // namespace zorvane
