#pragma once
// One goal of the ladder: its kind, the amount to reach, the coins it pays, and whether the
// amount must be reached within one run. The description is built in the current language
// when the goal is made.
#include <string>

#include "game/data/GoalType.h"

namespace zorvane {

class Goal {
  public:
    // A Velocity goal is always a within-one-run goal. `additional` is the body-area word of
    // a bone goal ("Leg", "Arm", "Spine", "Head"), empty for none.
    Goal(int reward, GoalType type, int amount, bool inOneDismount, std::string additional = {});

    int Reward() const { return _reward; }
    GoalType Type() const { return _type; }
    int Amount() const { return _amount; }
    bool InOneDismount() const { return _inOneDismount; }
    const std::string& Additional() const { return _additional; }
    const std::string& Description() const { return _description; }

    // Whether the stored goal progress (App's UserData.GoalValue), rounded half to even,
    // reaches the amount.
    bool CheckForComplete() const;
    // "(p / amount)" with p the stored progress rounded half to even and held in 0..amount.
    std::string GetAmountDescription() const;

    // The same for a given progress value.
    bool IsCompleteAt(float progress) const;
    std::string AmountDescriptionAt(float progress) const;

  private:
    std::string BuildDescription() const;

    int _reward;
    GoalType _type;
    int _amount;
    bool _inOneDismount;
    std::string _additional;
    std::string _description;
};

}  // namespace zorvane
