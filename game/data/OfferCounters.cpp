#include "game/data/OfferCounters.h"

#include <algorithm>

#include "game/data/App.h"
#include "game/data/StoredEntry.h"
#include "game/data/UserData.h"

namespace zorvane {

RewardGame OfferCounters::CurrentReward() {
    const int kind = StoredEntry::ReadInt("CurrentReward").value_or(0);
    return kind >= 0 && kind <= static_cast<int>(RewardGame::FreeProp) ? static_cast<RewardGame>(kind)
                                                                       : RewardGame::None;
}
void OfferCounters::SetCurrentReward(RewardGame kind) {
    StoredEntry::WriteInt("CurrentReward", static_cast<int>(kind));
}

int OfferCounters::CountPlayReward() {
    return StoredEntry::ReadInt("CountPlayReward").value_or(0);
}
void OfferCounters::SetCountPlayReward(int runs) {
    StoredEntry::WriteInt("CountPlayReward", runs);
}

std::string OfferCounters::VehicleNameReward() {
    return StoredEntry::ReadString("VehicleNameReward").value_or("");
}
void OfferCounters::SetVehicleNameReward(const std::string& name) {
    StoredEntry::WriteString("VehicleNameReward", name);
}
std::string OfferCounters::DollNameReward() {
    return StoredEntry::ReadString("DollNameReward").value_or("");
}
void OfferCounters::SetDollNameReward(const std::string& name) {
    StoredEntry::WriteString("DollNameReward", name);
}

int OfferCounters::hsCoin() {
    return StoredEntry::ReadInt("hsCoin").value_or(2);
}
void OfferCounters::SetHsCoin(int multiplier) {
    StoredEntry::WriteInt("hsCoin", multiplier);
}
int OfferCounters::plusCoin() {
    return StoredEntry::ReadInt("plusCoin").value_or(500);
}
void OfferCounters::SetPlusCoin(int coins) {
    StoredEntry::WriteInt("plusCoin", coins);
}
int OfferCounters::hsBreakBone() {
    return StoredEntry::ReadInt("hsBreakBone").value_or(10);
}
void OfferCounters::SetHsBreakBone(int multiplier) {
    StoredEntry::WriteInt("hsBreakBone", multiplier);
}

namespace {
constexpr const char* kLentKey = "TrialUnlocked";
}

std::vector<std::string> OfferCounters::Lent() {
    std::vector<std::string> out;
    const std::string all = StoredEntry::ReadString(kLentKey).value_or("");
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

void OfferCounters::Lend(const std::string& item) {
    const std::vector<std::string> lent = Lent();
    if (item.empty() || std::find(lent.begin(), lent.end(), item) != lent.end()) return;
    std::string all = StoredEntry::ReadString(kLentKey).value_or("");
    if (!all.empty()) all += '\n';
    StoredEntry::WriteString(kLentKey, all + item);
}

void OfferCounters::ClearLent() {
    StoredEntry::WriteString(kLentKey, "");
}

bool OfferCounters::TakenBackOrDue(const std::string& chosen, const std::string& trialItem) {
    if (chosen.empty() || chosen != trialItem) return false;
    const std::vector<std::string> lent = Lent();
    const bool lentNow = std::find(lent.begin(), lent.end(), chosen) != lent.end();
    return lentNow || !App::UserData().GetItemBuyStatus(chosen);
}

int OfferCounters::CurrentTryHeroReward() {
    return StoredEntry::ReadInt("CurrentTryHeroReward").value_or(0);
}
void OfferCounters::SetCurrentTryHeroReward(int pushes) {
    StoredEntry::WriteInt("CurrentTryHeroReward", pushes);
}

std::string OfferCounters::CurrentTryingHero() {
    return StoredEntry::ReadString("CurrentTryingHero").value_or("");
}
void OfferCounters::SetCurrentTryingHero(const std::string& name) {
    StoredEntry::WriteString("CurrentTryingHero", name);
}

}  // namespace zorvane
