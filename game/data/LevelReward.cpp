/*
 * Works out what a level's reward item is worth, how far it has been earned and which picture
 * shows it, with the item's name as the only input. The same text is compared with fixed names,
 * used as the key of the stored progress and appended to the icon folders, so it must match
 * exactly in all three uses.
 */
#include "game/data/LevelReward.h"

#include <array>

#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "game/data/StoredEntry.h"

namespace zorvane {

namespace {
// Where a reward's icon may be, in this order.
constexpr std::array<const char*, 5> kIconFolders = {"VehicleIconsNew/", "propiconsNew1/", "leveliconsNew/",
                                                     "dolliconsNew/", "goldRewardicons/"};
// Must be spelled exactly as in kIconFolders, because FindIcon compares the texts.
constexpr const char* kLevelIconFolder = "leveliconsNew/";
}  // namespace

int LevelReward::CoinPack(const std::string& itemName) {
    if (itemName == "10000 Coin") return 10000;
    if (itemName == "25000 Coin") return 25000;
    if (itemName == "50000 Coin") return 50000;
    if (itemName == "100000 Coin") return 100000;
    return 0;
}

// The steps divide 100 evenly: 25 fills it in four runs, 20 in five and 10 in ten.
int LevelReward::ProgressStep(const std::string& itemName) {
    for (const char* name : {"10000 Coin", "3. Torture Room", "Scooter", "Prison Guard", "3 TNT"}) {
        if (itemName == name) return 25;
    }
    for (const char* name : {"25000 Coin", "8. Spin to win", "Head Cam", "Steam", "Moped"}) {
        if (itemName == name) return 20;
    }
    return 10;
}

int LevelReward::Progress(const std::string& itemName) {
    return StoredEntry::ReadInt(itemName).value_or(0);
}

int LevelReward::Advance(const std::string& itemName) {
    int progress = Progress(itemName);
    // A finished item is neither raised nor written again.
    if (progress <= 99) {
        progress += ProgressStep(itemName);
        StoredEntry::WriteInt(itemName, progress);
    }
    return progress;
}

LevelReward::Icon LevelReward::FindIcon(const std::string& itemName) {
    for (const char* folder : kIconFolders) {
        const std::string path = std::string(folder) + itemName;
        // A file that exists but does not load as a sprite does not end the search; the next
        // folder is tried.
        if (!zv::Resources::FindFile(path, {".png", ".json"})) continue;
        if (auto sprite = zv::Sprite::Load(path))
            return {std::move(sprite), std::string(folder) == kLevelIconFolder};
    }
    return {};
}

}  // namespace zorvane
