#pragma once
// The player's stored progress and settings, all in scrambled preferences: coins, the
// position in the goal ladder and the progress toward the current goal, switches, colour
// choices and the sandbox settings; and, per name, ownership of items and features, the
// best score of levels, and the lifetime statistics (plain entries). One instance for the
// process, made by App.
#include <string>

#include "game/data/PlayerPrefBool.h"
#include "game/data/PlayerPrefFloat.h"
#include "game/data/PlayerPrefInt.h"
#include "game/data/StatisticsName.h"

namespace zorvane {

class UserData {
  public:
    // Reads the eighteen stored values.
    UserData();

    PlayerPrefInt& Coins() { return _coins; }
    PlayerPrefInt& GoalIndex() { return _goalIndex; }
    PlayerPrefFloat& GoalValue() { return _goalValue; }
    PlayerPrefBool& Sound() { return _sound; }
    PlayerPrefBool& SlowMo() { return _slowMo; }
    PlayerPrefInt& PlayedTime() { return _playedTime; }
    PlayerPrefInt& BackGroundColor() { return _backGroundColor; }
    PlayerPrefInt& GroundColor() { return _groundColor; }
    PlayerPrefInt& ParallaxElement() { return _parallaxElement; }
    PlayerPrefFloat& GravityForce() { return _gravityForce; }
    PlayerPrefFloat& GameSpeed() { return _gameSpeed; }
    PlayerPrefBool& CrazyTrap() { return _crazyTrap; }
    PlayerPrefBool& UltimateSkills() { return _ultimateSkills; }
    PlayerPrefBool& UnbreakableVehicle() { return _unbreakableVehicle; }
    PlayerPrefBool& ControlCharacter() { return _controlCharacter; }
    PlayerPrefBool& SpawnableDoll() { return _spawnableDoll; }
    PlayerPrefBool& SpawnableVehicle() { return _spawnableVehicle; }
    PlayerPrefBool& SpawnableProp() { return _spawnableProp; }

    // Remembered by the mystery-box screen only; not stored.
    bool BoughtAllDoll = false;
    bool BoughtAllVehicle = false;
    bool BoughtAllProp = false;

    // Ownership of an item or feature: "<name> HasBought", read from storage on every call.
    bool GetItemBuyStatus(const std::string& itemName) const;
    // Writes the ownership flag and flushes the store at once.
    void SetAndSaveItemBuyStatus(const std::string& itemName, bool status);
    // Writes the ownership flag without flushing (the start-up marks many items, then flushes once).
    void SetItemBuyStatus(const std::string& itemName, bool status);

    // Best score of a level: "<level> Record" (a custom level's name is "Custom" + its name).
    int GetLevelRecord(const std::string& levelName) const;
    // Stores the score without comparing, and flushes.
    void SetAndSaveLevelRecord(const std::string& levelName, int score);
    // The same without flushing (a backup restore writes everything, then flushes once).
    void SetLevelRecord(const std::string& levelName, int score);
    // Deletes the record's entry and flushes; a later read gives 0.
    void RemoveLevelRecord(const std::string& levelName);

    // Plain entries "Statistics: <name>", default 0; every write flushes.
    static int GetStatistics(StatisticsName statName);
    static void SetStatistics(StatisticsName statName, int value);
    // The same without flushing.
    static void WriteStatistics(StatisticsName statName, int value);
    // Adds, never storing less than 0.
    static void AddStatistics(StatisticsName statName, int value);

    static std::string BuyStatusKey(const std::string& itemName) { return itemName + " HasBought"; }
    static std::string RecordKey(const std::string& levelName) { return levelName + " Record"; }
    static std::string StatisticsKey(StatisticsName statName);

  private:
    PlayerPrefInt _coins;
    PlayerPrefInt _goalIndex;
    PlayerPrefFloat _goalValue;
    PlayerPrefBool _sound;
    PlayerPrefBool _slowMo;
    PlayerPrefInt _playedTime;
    PlayerPrefInt _backGroundColor;
    PlayerPrefInt _groundColor;
    PlayerPrefInt _parallaxElement;
    PlayerPrefFloat _gravityForce;
    PlayerPrefFloat _gameSpeed;
    PlayerPrefBool _crazyTrap;
    PlayerPrefBool _ultimateSkills;
    PlayerPrefBool _unbreakableVehicle;
    PlayerPrefBool _controlCharacter;
    PlayerPrefBool _spawnableDoll;
    PlayerPrefBool _spawnableVehicle;
    PlayerPrefBool _spawnableProp;
};

}  // namespace zorvane
