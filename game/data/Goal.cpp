/*
 * Turns a goal's kind and amount into a sentence once, at construction, and measures progress
 * against the amount on demand. The completion test and the "(p / amount)" text share one
 * rounding, so for a positive amount the text shows the full amount exactly when the goal counts
 * as complete. The goal holds no progress itself: the two methods without a parameter read the one
 * shared value from App and pass it on.
 */
#include "game/data/Goal.h"

#include <cmath>
#include <limits>

#include "engine/core/Mathf.h"
#include "game/data/App.h"
#include "game/data/Sl.h"
#include "game/data/UserData.h"

namespace zorvane {

namespace {

// Progress rounded half to even, held in the integer range (a huge or broken value must
// not overflow the conversion).
long long RoundedProgress(float progress) {
    // Must come before the clamp: every comparison with NaN is false, so NaN would slip through
    // both bounds into the integer cast.
    if (std::isnan(progress)) return 0;
    const double r = zv::Mathf::RoundHalfEven(static_cast<double>(progress));
    const double lo = std::numeric_limits<int>::min();
    const double hi = std::numeric_limits<int>::max();
    return static_cast<long long>(r < lo ? lo : (r > hi ? hi : r));
}

}  // namespace

// The description can be built in the initialiser list because _description is declared last in
// the class, so every field BuildDescription reads is already set. Moving it up in the header
// would break that.
Goal::Goal(int reward, GoalType type, int amount, bool inOneDismount, std::string additional)
    : _reward(reward),
      _type(type),
      _amount(amount),
      _inOneDismount(type == GoalType::Velocity ? true : inOneDismount),
      _additional(std::move(additional)),
      _description(BuildDescription()) {}

std::string Goal::BuildDescription() const {
    const std::string a = std::to_string(_amount);
    // Joins the parts with single blanks; empty parts at the front add no leading blank.
    auto words = [&](std::initializer_list<std::string> parts) {
        std::string out;
        for (const std::string& p : parts) {
            if (!out.empty()) out += ' ';
            out += p;
        }
        return out;
    };
    std::string text;
    // There is no default case, so a new GoalType needs its own case here or its text stays empty.
    switch (_type) {
        case GoalType::Score:
            text = words({Sl::GetValue("GoalScore"), a, Sl::GetValue("NPoints", _amount)});
            break;
        case GoalType::Bones:
            // The area word completes the key: "Leg" looks up "GoalBreakLeg", so each area used in
            // the ladder needs such a text.
            text = words(
                {Sl::GetValue("GoalBreak"),
                 _additional.empty() ? Sl::GetValue("GoalBones") : Sl::GetValue("GoalBreak" + _additional), a,
                 Sl::GetValue("NTimes", _amount)});
            break;
        case GoalType::Flips:
            text = words({Sl::GetValue("GoalMake"), a, Sl::GetValue("NFlips", _amount)});
            break;
        case GoalType::Air:
            text = words({Sl::GetValue("GoalAir"), a, Sl::GetValue("NSeconds", _amount)});
            break;
        case GoalType::VehicleParts:
            text = words({Sl::GetValue("GoalBreak"), a, Sl::GetValue("NVehicleParts", _amount)});
            break;
        case GoalType::ScoreWithoutVehicle:
            text = words({Sl::GetValue("GoalScore"), a, Sl::GetValue("NPoints", _amount),
                          Sl::GetValue("GoalWithoutVehicle")});
            break;
        case GoalType::Velocity:
            text = Sl::Format(Sl::GetValue("GoalVelocity"), a);
            break;
        case GoalType::TNT:
            text = Sl::Format(Sl::GetValue("GoalTNT"), a);
            break;
        case GoalType::Arrows:
            text = words({Sl::GetValue("GoalArrows"), a, Sl::GetValue("NTimes", _amount)});
            break;
        case GoalType::Saws:
            text = words({Sl::GetValue("GoalSaws"), a, Sl::GetValue("NTimes", _amount)});
            break;
        case GoalType::ScoreAlive:
            text = words(
                {Sl::GetValue("GoalScore"), a, Sl::GetValue("NPoints", _amount), Sl::GetValue("GoalAlive")});
            break;
        case GoalType::Meters:
            text = words({Sl::GetValue("GoalMeters"), a, Sl::GetValue("NMeters", _amount)});
            break;
    }
    if (_inOneDismount) {
        text += ' ';
        text += Sl::GetValue("GoalOnce");
    }
    return text;
}

bool Goal::IsCompleteAt(float progress) const {
    // With amount 4, progress 3.5 rounds to 4 and completes; with amount 3, progress 2.5 rounds to
    // 2 and does not.
    return RoundedProgress(progress) >= _amount;
}

std::string Goal::AmountDescriptionAt(float progress) const {
    long long p = RoundedProgress(progress);
    // For amount 10, progress 12.6 becomes 13 and shows as "(10 / 10)"; -3 shows as "(0 / 10)".
    if (p > _amount) p = _amount;
    if (p < 0) p = 0;
    std::string out = "(";
    out += std::to_string(p);
    out += " / ";
    out += std::to_string(_amount);
    out += ')';
    return out;
}

bool Goal::CheckForComplete() const {
    return IsCompleteAt(App::UserData().GoalValue().Value());
}

std::string Goal::GetAmountDescription() const {
    return AmountDescriptionAt(App::UserData().GoalValue().Value());
}

}  // namespace zorvane
