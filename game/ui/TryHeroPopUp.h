#pragma once
// The try-a-hero pop-up of the game scene: lends one of the five heroes the player does not
// own for one run, for a rewarded ad. It opens by itself at a scene start once four runs or
// more were counted since it last closed (unless a trial offer is due), or from the run's
// try-hero button; while it is closed the button pulses. A completed ad makes the hero owned
// and puts it into the run; the run takes it back at its end screen. With all five heroes
// owned the button and the pop-up stay hidden.
//
// The run controller wires the two calls it answers: hiding the try-hero button with the
// pop-up, and changing the run's character; they are set before the scene's build ends,
// when the pop-up makes its scene-start decisions.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/ui/ClickHooks.h"

namespace zv {
class Button;
class Image;
class Text;
class Transform;
}  // namespace zv

namespace zorvane {

class TryHeroButtonAnimation;

class TryHeroPopUp : public zv::Component {
    ZV_COMPONENT(TryHeroPopUp, zv::Component)
  public:
    static constexpr const char* kCounterKey = "CurrentTryHeroReward";
    static constexpr const char* kTryingKey = "CurrentTryingHero";

    static TryHeroPopUp* Instance() { return s_instance.Get(); }

    const std::vector<std::string> HeroesNames = {"Supre Men", "Grey Noir", "Steel Men", "Mecha Knight",
                                                  "Spoodie"};
    bool BuyAllHeroes = true;
    std::string heroName;

    // Set on the scene object.
    zv::Ref<zv::Button> _watchButton, _closeButton;
    zv::Ref<zv::Image> _heroIcon;
    zv::Ref<zv::Text> _heroVoiceLine;
    zv::Ref<zv::Transform> _tryButton;
    zv::Ref<TryHeroButtonAnimation> _tryHeroButton;

    // Wired by the run controller.
    std::function<void()> hideTryHeroButtonAndPopUp;
    std::function<void(const std::string&)> changeDoll;

    // Runs counted toward the next opening (the run adds one at each push).
    static int CurrentTryHeroReward();
    static void CurrentTryHeroReward(int runs);
    // The hero lent for the current run ("" for none).
    static std::string CurrentTryingHero();

    // The hero offered now.
    const std::string& OfferedHero() const { return _offered; }

    void TurnOnTryHeroPopUp();
    void TurnOffTryHeroPopUp();
    void LockTriedHero();

    void WatchClick();
    void CloseClick();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    // What the pop-up decides when the game scene starts (made in the scene's build).
    void SceneStart();
    bool AllHeroesOwned() const;
    void HideButtonAndPopUp();
    void ResetCounterAtFour();

    static inline zv::Ref<TryHeroPopUp> s_instance;
    std::string _offered;
    ClickHooks _hooks;
};

}  // namespace zorvane
