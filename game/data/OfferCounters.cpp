/*
 * Passes each offer value straight to and from its stored entry. Nothing is cached here, so a
 * getter reads the store on every call and falls back to its default when the entry is absent. The
 * quoted keys are part of the saved data and must be the same in a getter and its setter.
 */
#include "game/data/OfferCounters.h"

#include "game/data/StoredEntry.h"

namespace zorvane {

RewardGame OfferCounters::CurrentReward() {
    const int kind = StoredEntry::ReadInt("CurrentReward").value_or(0);
    // A stored number outside the enum, such as -1 or 7, becomes None instead of an invalid enum
    // value. FreeProp is the upper bound, so a kind added after it must replace it here.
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

int OfferCounters::hsCoin() {
    return StoredEntry::ReadInt("hsCoin").value_or(2);
}
int OfferCounters::plusCoin() {
    return StoredEntry::ReadInt("plusCoin").value_or(500);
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
