/*
 * Generates the accessors of the stored counters from two macros and puts the in-memory flags back
 * to their starting values. Each pair shares one name: called without an argument it reads, with
 * one it writes.
 */
#include "game/data/GameData.h"

#include "game/data/StoredEntry.h"

namespace zorvane {

// Each stored property is a read with its default and a write without flush.
#define ZV_STORED_FLOAT(name, key)                         \
    float GameData::name() {                               \
        return StoredEntry::ReadFloat(key).value_or(0.0f); \
    }                                                      \
    void GameData::name(float v) {                         \
        StoredEntry::WriteFloat(key, v);                   \
    }
// Takes a default because numberDimountCount reads as 5 when no entry is stored, while the other
// integers read as 0.
#define ZV_STORED_INT(name, key, def)                   \
    int GameData::name() {                              \
        return StoredEntry::ReadInt(key).value_or(def); \
    }                                                   \
    void GameData::name(int v) {                        \
        StoredEntry::WriteInt(key, v);                  \
    }

// The quoted key, not the accessor name, ties an accessor to its saved value, and the two can
// differ: numberDimountCount is kept under "numberDimountCountRemote". Changing a key would leave
// the value saved under the old one unread.
ZV_STORED_FLOAT(totalDismount, "TotalDismount")
ZV_STORED_INT(archiveCurrentDismount, "ArchiveCurrentDismount", 0)
ZV_STORED_INT(getArchiveDismount, "GetArchiveDismount", 0)

ZV_STORED_FLOAT(scorePoint, "ScorePoint")
ZV_STORED_INT(archiveScorePoint, "ArchiveScorePoint", 0)
ZV_STORED_INT(getArchiveScore, "GetArchiveScore", 0)

ZV_STORED_FLOAT(breakBoneTime, "BreakBoneTime")
ZV_STORED_INT(archiveCurrentBreakBone, "ArchiveCurrentBreakBone", 0)
ZV_STORED_INT(getArchiveBreakBone, "GetArchiveBreakBone", 0)

ZV_STORED_FLOAT(dismemberPart, "DismemberPart")
ZV_STORED_INT(archiveDismemberPart, "ArchiveDismemberPart", 0)
ZV_STORED_INT(getArchiveDismemberPart, "GetArchiveDismemberPart", 0)

ZV_STORED_FLOAT(onAirTime, "OnAirTime")
ZV_STORED_INT(archiveOnAir, "ArchiveOnAir", 0)
ZV_STORED_INT(getArchiveOnAir, "GetArchiveOnAir", 0)

ZV_STORED_FLOAT(doFlip, "DoFlip")
ZV_STORED_INT(archiveDoFlip, "ArchiveDoFlip", 0)
ZV_STORED_INT(getArchiveDoFlip, "GetArchiveDoFlip", 0)

ZV_STORED_FLOAT(breakPartVehicle, "BreakPartVehicle")
ZV_STORED_INT(archiveBreakPartVehicle, "ArchiveBreakPartVehicle", 0)
ZV_STORED_INT(getArchiveBreakPartVehicle, "GetArchiveBreakPartVehicle", 0)

ZV_STORED_INT(totalDismountCurrent, "TotalDismountCurrent", 0)
ZV_STORED_INT(numberDimountCount, "numberDimountCountRemote", 5)
ZV_STORED_INT(CreatMapEditor, "CreatMapEditor", 0)

#undef ZV_STORED_FLOAT
#undef ZV_STORED_INT

std::string GameData::nameDoll() {
    // The default is only returned, not written, so the entry stays missing until a name is set.
    return StoredEntry::ReadString("NameDoll").value_or("P1");
}
void GameData::nameDoll(const std::string& v) {
    StoredEntry::WriteString("NameDoll", v);
}

// Repeats by hand the initial values given in the class, so a new or changed in-memory member must
// be updated in both places.
void GameData::ResetInMemoryState() {
    listProps.clear();
    CreatNewMap = 0;
    isCreatMapClick = isEditMapClick = false;
    nameDollFake = "DollFake";
    isCrazyTrap = isImmortalVehicle = isCharacterControllable = isCharacterControl = false;
    isUltimateSkill = isSpawnableDoll = isSpawnableVehicle = isSpawnableProp = isX2Speed = false;
    mode = GameMode::Normal;
    stateScreen = StateScreen::None;
    listNameLevel.clear();
    listNameDoll.clear();
    listNameVehicle.clear();
    listNameProp.clear();
    // These lists start filled, so they are rebuilt by the function that first set them instead of
    // being cleared.
    listRewardMap = InitialRewardList(CurrentReward::Level);
    listRewardCharacter = InitialRewardList(CurrentReward::Character);
    listRewardVehicle = InitialRewardList(CurrentReward::Vehicle);
    listRewardProp = InitialRewardList(CurrentReward::Prop);
    // The targets sit in an array private to another source file, which only GameData's own
    // functions there can reach.
    ResetStoredTargets();
}

}  // namespace zorvane
