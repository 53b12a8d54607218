#pragma once
// Process-wide game flags handed between scenes (never stored), and typed accessors over
// plain keys of the preference store: achievement tracks, the online-match name, the trial
// offer counters, the level editor's marker and the watch-ad unlock counters.
//
// Stored accessors hold nothing in memory: every read goes to the store (a missing or
// unreadable entry gives the default), every write goes to the store without a flush; the
// value reaches the disk with the next flush of the whole store.
#include <map>
#include <string>
#include <vector>

namespace zorvane {

enum class GameMode { None = 0, Normal = 1, Editor = 2, OnlineFake = 3, CheatMode = 4 };
enum class StateScreen { None = 0, Level = 1, Doll = 2, Vehicle = 3, Prop = 4 };
enum class CurrentReward { None = 0, Level = 1, Character = 2, Vehicle = 3, Prop = 4 };

class GameData {
  public:
    // ---- In memory, for the life of the process.
    static inline std::map<int, int> listProps;  // prop index in App::PropNames -> 1 owned, 0 not
    static inline int CreatNewMap = 0;
    static inline bool isCreatMapClick = false;
    static inline bool isEditMapClick = false;
    static inline std::string nameDollFake = "DollFake";
    static inline bool isCrazyTrap = false;
    static inline bool isImmortalVehicle = false;
    static inline bool isCharacterControllable = false;
    static inline bool isCharacterControl = false;
    static inline bool isUltimateSkill = false;
    static inline bool isSpawnableDoll = false;
    static inline bool isSpawnableVehicle = false;
    static inline bool isSpawnableProp = false;
    static inline bool isX2Speed = false;
    static inline GameMode mode = GameMode::Normal;
    static inline StateScreen stateScreen = StateScreen::None;
    // Template names in the resources' order, filled by the boot scene.
    static inline std::vector<std::string> listNameLevel;
    static inline std::vector<std::string> listNameDoll;
    static inline std::vector<std::string> listNameVehicle;
    static inline std::vector<std::string> listNameProp;

    // Watch-ad reward lists, by kind (compared without blanks, see GetRewardInList).
    static std::vector<std::string> InitialRewardList(CurrentReward kind);
    static inline std::vector<std::string> listRewardMap = InitialRewardList(CurrentReward::Level);
    static inline std::vector<std::string> listRewardCharacter = InitialRewardList(CurrentReward::Character);
    static inline std::vector<std::string> listRewardVehicle = InitialRewardList(CurrentReward::Vehicle);
    static inline std::vector<std::string> listRewardProp = InitialRewardList(CurrentReward::Prop);

    // ---- Achievement tracks (plain keys; progress floats, tier and claimed marker ints).
    static float totalDismount();
    static void totalDismount(float v);
    static int archiveCurrentDismount();
    static void archiveCurrentDismount(int v);
    static int getArchiveDismount();
    static void getArchiveDismount(int v);

    static float scorePoint();
    static void scorePoint(float v);
    static int archiveScorePoint();
    static void archiveScorePoint(int v);
    static int getArchiveScore();
    static void getArchiveScore(int v);

    static float breakBoneTime();
    static void breakBoneTime(float v);
    static int archiveCurrentBreakBone();
    static void archiveCurrentBreakBone(int v);
    static int getArchiveBreakBone();
    static void getArchiveBreakBone(int v);

    static float dismemberPart();
    static void dismemberPart(float v);
    static int archiveDismemberPart();
    static void archiveDismemberPart(int v);
    static int getArchiveDismemberPart();
    static void getArchiveDismemberPart(int v);

    static float onAirTime();
    static void onAirTime(float v);
    static int archiveOnAir();
    static void archiveOnAir(int v);
    static int getArchiveOnAir();
    static void getArchiveOnAir(int v);

    static float doFlip();
    static void doFlip(float v);
    static int archiveDoFlip();
    static void archiveDoFlip(int v);
    static int getArchiveDoFlip();
    static void getArchiveDoFlip(int v);

    static float breakPartVehicle();
    static void breakPartVehicle(float v);
    static int archiveBreakPartVehicle();
    static void archiveBreakPartVehicle(int v);
    static int getArchiveBreakPartVehicle();
    static void getArchiveBreakPartVehicle(int v);

    // ---- Other plain keys.
    static std::string nameDoll();  // "NameDoll", default "P1"
    static void nameDoll(const std::string& v);
    static int totalDismountCurrent();  // "TotalDismountCurrent", default 0
    static void totalDismountCurrent(int v);
    static int numberDimountCount();  // "numberDimountCountRemote", default 5
    static void numberDimountCount(int v);
    static int CreatMapEditor();  // "CreatMapEditor", default 0
    static void CreatMapEditor(int v);

    // ---- Watch-ad unlock counters (see GameDataRewards.cpp for the table of 64 items).
    // Rewarded ads watched toward the item; 0 for a name outside the table.
    static int GetRewardCount(const std::string& name);
    // One more ad watched toward the item (no flush); nothing for a name outside the table.
    static void SetRewardCount(const std::string& name);
    // The number of ads that unlocks the item; 0 outside the table.
    static int GetRewardCountBase(const std::string& name);
    // Whether the counter equals (exactly) the item's stored target; false outside the table.
    static bool CanUseItemReward(const std::string& name);
    // Whether the item takes part in watch-ad unlocking for its kind.
    static bool GetRewardInList(const std::string& name, CurrentReward kind);

    // The 64 rows by number (1..64): the counter key and the stored target, which the
    // initialisation sets and CanUseItemReward compares with.
    static int RewardRowCount();
    static const char* RewardCounterKey(int row);
    static int RewardCounter(int row);
    static int& StoredTarget(int row);

    // Puts every in-memory member back to its value at process start (the fields, the reward
    // lists and the stored targets); stored keys are left alone. For tests.
    static void ResetInMemoryState();

  private:
    static void ResetStoredTargets();
};

}  // namespace zorvane
