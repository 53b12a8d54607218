#pragma once
// The trial offer of the game scene. Every fifth run it offers, for a rewarded ad, one trial
// drawn at random (never the kind stored last): a vehicle or a character for two runs, a
// coin multiplier (x2 to x4) or a coin bonus (500 to 4999) for two runs, ten times the
// bone-break score for one run, or all props for one run. An accepted trial is applied at
// every scene start while it has runs left, shown in a line of the HUD, and taken back once
// its runs are used up. Its state is stored (TrialReward); the run counts its runs.
//
// What a trial lends is remembered, and its end takes back only that: an item the player
// owned before, or bought after, is never locked by a trial.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/OfferCounters.h"
#include "game/ui/ClickHooks.h"

namespace zv {
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace zv

namespace zorvane {

class RewardScreen : public zv::Component {
    ZV_COMPONENT(RewardScreen, zv::Component)
  public:
    static RewardScreen* instance() { return s_instance.Get(); }

    // Set on the scene object.
    zv::Ref<zv::GameObject> panelReward;
    zv::Ref<zv::Button> noThanksButton, getReward;
    zv::Ref<zv::Text> labelReward, labelRewardQuestion, labelText;
    zv::Ref<zv::Image> iconReward;
    std::shared_ptr<zv::Sprite> breakBone, coinImage;

    // Owned items counted in the last draw.
    int numberVehicleUnlock = 0, numberDollUnlock = 0, numberPropUnlock = 0;

    // The stored trial (see OfferCounters).
    RewardGame CurrentReward() const { return OfferCounters::CurrentReward(); }
    int CountPlayReward() const { return OfferCounters::CountPlayReward(); }
    void SetCountPlayReward(int runs) const { OfferCounters::SetCountPlayReward(runs); }

    // The snapshot of prop ownership before an all-props trial (skipped while one is stored).
    void PropsStatus();
    void ActivePanelReward(bool active);

    // The vehicle and the character a trial would lend now ("" when there is none to lend).
    static std::string TrialVehicle();
    static std::string TrialDoll();
    // The dearest item not owned, priced above 0, of the first `count` entries (the earlier
    // one of equal prices); "" when there is none.
    static std::string DearestNotOwned(const std::vector<std::string>& names, const std::vector<int>& prices,
                                       size_t count, bool logCandidates = false);
    // A kind in 1..6 other than `stored`, drawn again (then other than the one just drawn)
    // while `canOffer` finds nothing to offer for it.
    static RewardGame DrawKind(RewardGame stored, const std::function<bool(RewardGame)>& canOffer);
    // The offer's question for a kind as drawn.
    static std::string Question(RewardGame kind, const std::string& item, int amount);

    void NoThanksClick();
    void GetRewardClick();

    void Start() override;
    void OnDestroy() override;

  private:
    // Draws a kind (never the stored one) that has something to offer, stores it with its
    // runs and fills the panel.
    void DrawOffer();
    bool PrepareOffer(RewardGame kind);
    // At a scene start without an offer and after a completed ad: takes back a trial whose
    // runs are used up, else applies the running one and shows its line.
    void CheckStoredTrial();
    void EndTrial(RewardGame kind);
    void ApplyTrial(RewardGame kind);
    void Lend(const std::string& item);
    void ShowIcon(std::shared_ptr<zv::Sprite> sprite);
    // The HUD line of the running trial ("" hides it).
    void SetLine(const std::string& text);

    static inline zv::Ref<RewardScreen> s_instance;
    ClickHooks _hooks;
};

}  // namespace zorvane
