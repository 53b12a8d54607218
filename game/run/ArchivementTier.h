#pragma once
// One tier of an achievement: the count to reach and the coins paid when it is claimed. Each
// achievement's tiers are a resource of their own ("Archivements/<tier class>"), a list of
// objects holding the target under the class's own field name and "coinGift".
#include <string>
#include <vector>

namespace zorvane {

struct ArchivementTier {
    int target = 0;
    int coinGift = 0;
};

// The tiers of one achievement, in order. An entry without a positive whole target or with
// a negative gift is left out, and a missing or unreadable file gives no tiers; both are
// logged.
std::vector<ArchivementTier> LoadArchivementTiers(const std::string& tierClass,
                                                  const std::string& targetField);

}  // namespace zorvane
