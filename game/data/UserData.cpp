/*
 * Keeps what the player has earned and chosen in the preference store. The fixed settings are
 * member objects bound to their keys once, in the constructor, while ownership flags and level
 * records go through a preference object made for the single call, so this class holds no copy of
 * them. Statistics bypass those objects and use plain entries. After a write without a flush, the
 * caller has to flush the store.
 */
#include "game/data/UserData.h"

#include <cstdint>
#include <limits>

#include "game/data/StoredEntry.h"

namespace zorvane {

// The string is the storage key, so renaming one cuts the player off from the saved value. The
// last argument is what is read while nothing is stored, such as 100 coins on a first start.
UserData::UserData()
    : _coins("Coins", true, 100),
      _goalIndex("GoalIndex", true, 0),
      _goalValue("GoalValue", true, 0.0f),
      _sound("Sound", true, true),
      _slowMo("SlowMo", true, true),
      _playedTime("PlayedTime", true, 0),
      _backGroundColor("BackGroundColor", true, 0),
      _groundColor("GroundColor", true, 0),
      _parallaxElement("ParallaxElement", true, 0),
      _gravityForce("GravityForce", true, 0.5f),
      _gameSpeed("GameSpeed", true, 0.5f),
      _crazyTrap("CrazyTrap", true, true),
      _ultimateSkills("UltimateSkills", true, true),
      _unbreakableVehicle("UnbreakableVehicle", true, false),
      _controlCharacter("ControlCharacter", true, true),
      _spawnableDoll("SpawnableDoll", true, true),
      _spawnableVehicle("SpawnableVehicle", true, true),
      _spawnableProp("SpawnableProp", true, true) {}

bool UserData::GetItemBuyStatus(const std::string& itemName) const {
    return PlayerPrefBool(BuyStatusKey(itemName), true, false).Value();
}

void UserData::SetAndSaveItemBuyStatus(const std::string& itemName, bool status) {
    PlayerPrefBool(BuyStatusKey(itemName), true, false).SetAndSave(status);
}

void UserData::SetItemBuyStatus(const std::string& itemName, bool status) {
    PlayerPrefBool pref(BuyStatusKey(itemName), true, false);
    pref.Set(status);
    // The preference object ends with this call, so the value must be written to the store before
    // returning.
    pref.Write();
}

int UserData::GetLevelRecord(const std::string& levelName) const {
    return PlayerPrefInt(RecordKey(levelName), true, 0).Value();
}

void UserData::SetAndSaveLevelRecord(const std::string& levelName, int score) {
    PlayerPrefInt(RecordKey(levelName), true, 0).SetAndSave(score);
}

void UserData::SetLevelRecord(const std::string& levelName, int score) {
    PlayerPrefInt record(RecordKey(levelName), true, 0);
    record.Set(score);
    record.Write();
}

void UserData::RemoveLevelRecord(const std::string& levelName) {
    // Records are scrambled entries, so only the scrambled delete matches them.
    StoredEntry::DeleteScrambled(RecordKey(levelName));
    StoredEntry::Flush();
}

std::string UserData::StatisticsKey(StatisticsName statName) {
    return "Statistics: " + std::string(StatisticsNameText(statName));
}

int UserData::GetStatistics(StatisticsName statName) {
    return StoredEntry::ReadInt(StatisticsKey(statName)).value_or(0);
}

void UserData::SetStatistics(StatisticsName statName, int value) {
    WriteStatistics(statName, value);
    StoredEntry::Flush();
}

void UserData::WriteStatistics(StatisticsName statName, int value) {
    StoredEntry::WriteInt(StatisticsKey(statName), value);
}

void UserData::AddStatistics(StatisticsName statName, int value) {
    // Summed wide so that a huge total stays at the integer limit instead of wrapping.
    const int64_t sum = static_cast<int64_t>(GetStatistics(statName)) + value;
    // Holds the total between 0 and 2147483647: a stored 5 with -8 added gives -3 and is kept as
    // 0, and 2147483000 plus 1000 is kept as 2147483647.
    const int64_t stored =
        sum < 0 ? 0 : (sum > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : sum);
    SetStatistics(statName, static_cast<int>(stored));
}

}  // namespace zorvane
