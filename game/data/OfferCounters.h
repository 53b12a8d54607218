#pragma once
// The stored state of the trial offers and of the try-a-hero offer that a run reads and
// moves (plain entries, written without a flush): which trial is active and how many runs it
// has left, its coin multiplier and bonus, the pushes counted toward the try-a-hero offer and
// the character it lends for one run. The offer screens own these values; the run counts
// its pushes into them and the end screen reads the coin figures.
#include <string>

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
    // "hsCoin": the coin multiplier of MultiCoin, default 2.
    static int hsCoin();
    // "plusCoin": the coin bonus of PlusCoin, default 500.
    static int plusCoin();
    // "CurrentTryHeroReward": pushes counted toward the try-a-hero offer, default 0.
    static int CurrentTryHeroReward();
    static void SetCurrentTryHeroReward(int pushes);
    // "CurrentTryingHero": the character lent for one run, empty when none.
    static std::string CurrentTryingHero();
    static void SetCurrentTryingHero(const std::string& name);
};

}  // namespace zorvane
