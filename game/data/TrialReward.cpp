/*
 * Keeps the trial rewards and the list of lent items as plain stored entries, with no copy in
 * memory, so a getter reads the stored value each time. An absent or damaged entry reads as the
 * getter's default. RunCoins combines the current reward with its stored amount, while Lend, Lent
 * and ClearLent share one newline-separated text.
 */
#include "game/data/TrialReward.h"

#include <algorithm>

#include "game/data/StoredEntry.h"

namespace zorvane {

namespace {
constexpr const char* kLentKey = "TrialUnlocked";

int Int(const char* key, int def) {
    return StoredEntry::ReadInt(key).value_or(def);
}
std::string Text(const char* key) {
    return StoredEntry::ReadString(key).value_or(std::string());
}
}  // namespace

RewardGame TrialReward::CurrentReward() {
    const int v = Int("CurrentReward", 0);
    // The range check keeps a stored number outside 0 to 6 from reaching callers as a RewardGame;
    // 7 or -1 reads as None.
    return v >= 0 && v <= 6 ? static_cast<RewardGame>(v) : RewardGame::None;
}
void TrialReward::CurrentReward(RewardGame v) {
    StoredEntry::WriteInt("CurrentReward", static_cast<int>(v));
}
int TrialReward::CountPlayReward() {
    return Int("CountPlayReward", 0);
}
void TrialReward::CountPlayReward(int v) {
    StoredEntry::WriteInt("CountPlayReward", v);
}
std::string TrialReward::VehicleNameReward() {
    return Text("VehicleNameReward");
}
void TrialReward::VehicleNameReward(const std::string& v) {
    StoredEntry::WriteString("VehicleNameReward", v);
}
std::string TrialReward::DollNameReward() {
    return Text("DollNameReward");
}
void TrialReward::DollNameReward(const std::string& v) {
    StoredEntry::WriteString("DollNameReward", v);
}
int TrialReward::hsCoin() {
    return Int("hsCoin", 2);
}
void TrialReward::hsCoin(int v) {
    StoredEntry::WriteInt("hsCoin", v);
}
int TrialReward::plusCoin() {
    return Int("plusCoin", 500);
}
void TrialReward::plusCoin(int v) {
    StoredEntry::WriteInt("plusCoin", v);
}
int TrialReward::hsBreakBone() {
    return Int("hsBreakBone", 10);
}
void TrialReward::hsBreakBone(int v) {
    StoredEntry::WriteInt("hsBreakBone", v);
}

// Splits at newlines and skips empty pieces, so an empty entry gives an empty list.
std::vector<std::string> TrialReward::Lent() {
    std::vector<std::string> out;
    const std::string all = Text(kLentKey);
    size_t start = 0;
    while (start < all.size()) {
        const size_t end = all.find('\n', start);
        const std::string item = all.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!item.empty()) out.push_back(item);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

// An item must not contain a newline, or it reads back as two and the duplicate test cannot find
// it.
void TrialReward::Lend(const std::string& item) {
    std::vector<std::string> lent = Lent();
    if (item.empty() || std::find(lent.begin(), lent.end(), item) != lent.end()) return;
    std::string all = Text(kLentKey);
    // The separator goes only between items, so the first one is stored alone.
    if (!all.empty()) all += '\n';
    StoredEntry::WriteString(kLentKey, all + item);
}

void TrialReward::ClearLent() {
    StoredEntry::WriteString(kLentKey, "");
}

// With the default amounts, 300 coins become 600 under MultiCoin and 800 under PlusCoin; a run of
// 0 coins gives 0 and 500.
int TrialReward::RunCoins(int coins) {
    switch (CurrentReward()) {
        case RewardGame::MultiCoin:
            return coins * hsCoin();
        case RewardGame::PlusCoin:
            return coins + plusCoin();
        default:
            return coins;
    }
}

}  // namespace zorvane
