#pragma once
// The trial offer's stored state: which trial is offered or running, how many runs it has
// left, what it lends and by how much it raises the run's coins. Plain entries of the
// preference store (written without a flush), so a trial spans scene reloads and restarts.
// The trial screen draws and applies the offers; the run counts the trial's runs at each
// push and reads the coin multiplier and bonus, the doll the bone-break multiplier.
#include <string>
#include <vector>

namespace zorvane {

enum class RewardGame {
    None = 0,
    TrialVehicle = 1,
    TrialDoll = 2,
    MultiCoin = 3,
    PlusCoin = 4,
    BreakBoneCoin = 5,
    FreeProp = 6,
};

class TrialReward {
  public:
    static RewardGame CurrentReward();  // "CurrentReward", default 0
    static void CurrentReward(RewardGame v);
    static int CountPlayReward();  // "CountPlayReward", runs left, default 0
    static void CountPlayReward(int v);
    static std::string VehicleNameReward();  // "VehicleNameReward"
    static void VehicleNameReward(const std::string& v);
    static std::string DollNameReward();  // "DollNameReward"
    static void DollNameReward(const std::string& v);
    static int hsCoin();  // "hsCoin", coin multiplier of MultiCoin, default 2
    static void hsCoin(int v);
    static int plusCoin();  // "plusCoin", extra coins of PlusCoin, default 500
    static void plusCoin(int v);
    static int hsBreakBone();  // "hsBreakBone", bone-break multiplier, default 10
    static void hsBreakBone(int v);

    // What the running trial made owned that was not owned before ("TrialUnlocked"): the
    // trial's end takes back these and nothing else, so an item the player owns of their
    // own is never locked by it.
    static std::vector<std::string> Lent();
    static void Lend(const std::string& item);
    static void ClearLent();

    // A built-in run's coins in the normal mode, as the running trial changes them: times
    // `hsCoin` under MultiCoin, plus `plusCoin` under PlusCoin (before the end screen
    // doubles them).
    static int RunCoins(int coins);
};

}  // namespace zorvane
