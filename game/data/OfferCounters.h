#pragma once
// The stored state of the trial offers and of the try-a-hero offer that a run reads and
// moves (plain entries, written without a flush): which trial is active and how many runs it
// has left, what it lends, its coin multiplier and bonus and its bone-break multiplier, the
// pushes counted toward the try-a-hero offer and the character it lends for one run. The
// offer screens own these values; the run counts its pushes into them, the end screen reads
// the coin figures and the doll the bone-break multiplier.
#include <string>
#include <vector>

namespace zorvane {

// The active trial offer.
enum class RewardGame {
    None = 0,
    TrialVehicle = 1,
    TrialDoll = 2,
    MultiCoin = 3,
    PlusCoin = 4,
    BreakBoneCoin = 5,
    FreeProp = 6
};

class OfferCounters {
  public:
    // "CurrentReward", default 0 (None).
    static RewardGame CurrentReward();
    static void SetCurrentReward(RewardGame kind);
    // "CountPlayReward": the runs left in the trial, default 0.
    static int CountPlayReward();
    static void SetCountPlayReward(int runs);
    // "VehicleNameReward", "DollNameReward": the vehicle and the character a trial lends.
    static std::string VehicleNameReward();
    static void SetVehicleNameReward(const std::string& name);
    static std::string DollNameReward();
    static void SetDollNameReward(const std::string& name);
    // "hsCoin": the coin multiplier of MultiCoin, default 2.
    static int hsCoin();
    static void SetHsCoin(int multiplier);
    // "plusCoin": the coin bonus of PlusCoin, default 500.
    static int plusCoin();
    static void SetPlusCoin(int coins);
    // "hsBreakBone": the bone-break score multiplier of BreakBoneCoin, default 10.
    static int hsBreakBone();
    static void SetHsBreakBone(int multiplier);
    // "TrialUnlocked": what the running trial made owned that was not owned before. The
    // trial's end takes back these and nothing else, so an item the player owns of their own
    // is never locked by it.
    static std::vector<std::string> Lent();
    static void Lend(const std::string& item);
    static void ClearLent();
    // Whether the chosen item is an ended trial's item that is taken back or still to be: the
    // trial's own item, lent or not owned. A run after a trial leaves out only that item, never
    // one the player owns of their own.
    static bool TakenBackOrDue(const std::string& chosen, const std::string& trialItem);
    // "CurrentTryHeroReward": pushes counted toward the try-a-hero offer, default 0.
    static int CurrentTryHeroReward();
    static void SetCurrentTryHeroReward(int pushes);
    // "CurrentTryingHero": the character lent for one run, empty when none.
    static std::string CurrentTryingHero();
    static void SetCurrentTryingHero(const std::string& name);
};

}  // namespace zorvane
