#pragma once
// The slot machine that the end of a run may offer over a frozen world: when it first
// becomes active it draws its outcome; after a rewarded ad it pulls its lever, runs its reels
// for a few seconds of real time, stops them all on the outcome's symbol, shows the result
// and hands the outcome to the game-scene controller (Game::addImpact). Everything it does
// runs on real time, since the world stands still (time scale 0) while it is open.
//
// Outcomes: 0 thunder, 1 the coin jackpot, 2 black hole, 3 missile rain, 4 bomb rain.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace zv {
class AudioClip;
class AudioSource;
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace zv

namespace zorvane {

class Row;

class SlotMachineController : public zv::Component {
    ZV_COMPONENT(SlotMachineController, zv::Component)
  public:
    static constexpr int kOutcomes = 5;
    static constexpr int kJackpot = 1;
    // How often each outcome comes up (they add up to 1).
    static constexpr std::array<float, kOutcomes> kWeights{0.23f, 0.08f, 0.23f, 0.23f, 0.23f};
    // How far every reel travels in its last pass to stop on the outcome's symbol; the
    // strips repeat every kStripCycle units.
    static constexpr std::array<float, kOutcomes> kLastPassOffsets{930, 750, 550, 345, 170};
    static constexpr float kStripCycle = 930;
    // A reel's local y when it starts; the symbol of an outcome sits on its strip at
    // kLastPassOffsets[n] - kReelStartY, so that it stops in the middle of the window.
    static constexpr float kReelStartY = 460;
    static constexpr float kPassSeconds = 0.5f;
    static constexpr int kFullPasses = 5;
    static constexpr float kReelStagger = 0.2f;
    static constexpr float kLeverSeconds = 0.3f;
    static constexpr const char* kOfferText =
        "Watch ad and Spin to get a <color=yellow>SUPRISE EFFECT</color>";

    // The outcome for a uniform value v in [0, 1]: the first whose running sum of weights is
    // above v, else the last. In single precision, as the weights are.
    static int Draw(float v);
    static const char* ResultText(int outcome);

    // When set, every machine stops on this outcome instead of drawing one (tests).
    static inline std::optional<int> ForcedOutcome;

    // The reels' start notification; the reels listen, nothing raises it.
    static inline zv::Action OnStart;

    // Set on the scene object.
    std::vector<zv::Ref<Row>> rows;
    zv::Ref<zv::Transform> handle;
    zv::Ref<zv::GameObject> _board;
    zv::Ref<zv::GameObject> _goldLight;
    zv::Ref<zv::Button> _watchAdutton;
    zv::Ref<zv::Text> _advertiseText;
    zv::Ref<zv::AudioSource> _slotMachineAS;
    zv::Ref<zv::AudioSource> _handleAS;
    std::shared_ptr<zv::AudioClip> _slotMachineAC;
    std::shared_ptr<zv::AudioClip> _slotMachineJackPot;
    zv::Ref<zv::GameObject> _LineFX, _CoinRainFX, _BangEndGameFX;
    zv::Ref<zv::Image> _coinSpawnPoint;
    zv::Ref<zv::GameObject> _coinIcon;

    // The outcome drawn when the machine first became active (-1 before).
    int n = -1;

    // Pulls the lever and runs the reels (after the rewarded ad). Only once per machine.
    void StartSpinning();
    // Shrinks the board away (on scaled time: it waits while the world is frozen) and hides
    // the machine at the end.
    void turnOffSlotMachine();
    void turnOnSlotMachine();
    void OnCloseButtonClick();

    bool IsSpinning() const { return _spinning; }
    bool HasSpun() const { return _spun; }

    void OnEnable() override;

  private:
    void FirstActivation();
    zv::Sequence Lever();
    zv::Sequence Reels();
    zv::Sequence Motion(zv::Ref<Row> row);
    void SetSpinSound(float speedFactor);
    void ShowResult();

    bool _activated = false;
    bool _spinning = false;
    bool _spun = false;
};

}  // namespace zorvane
