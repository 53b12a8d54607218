// The watch-ad unlock table: 64 items, each with a stored counter of watched ads, the
// number of ads that unlocks it (base target) and the target the unlocked test compares
// with (stored target). Each operation looks the name up in its own row order with its own
// test per row (equal, or contains), stopping at the first row that passes; the orders put
// "Fit Ball" before "Ball" and "3 TNT" and "TNT Wall" before "TNT".
#include <algorithm>
#include <array>
#include <string_view>

#include "game/data/GameData.h"
#include "game/data/StoredEntry.h"

namespace zorvane {

namespace {

// E passes when the name equals the row's text, C when the name contains it.
enum Test : char { E = 'E', C = 'C' };

// One unlockable item. Each of the four tests serves one operation: `count` for GetRewardCount,
// `add` for SetRewardCount, `target` for GetRewardCountBase and `done` for CanUseItemReward.
struct Row {
    std::string_view text;
    const char* counterKey;
    Test count, add, target, done;
    int baseTarget;
    // Only the starting value: it is copied into g_storedTargets, which can change at run time,
    // while baseTarget is read straight from the table.
    int storedTarget;
};

// Sizes the table, the four orders and the targets. A new row needs this number raised and its row
// number added to each order.
constexpr int kRows = 64;

// Rows 1-2 and 19-32 vehicles, 3-18 characters, 33-46 levels, 47-64 props.
constexpr std::array<Row, kRows> kTable = {{
    {"Bed", "numberRewardBedVehicle", E, C, C, C, 5, 5},
    {"Chair", "numberRewardChairVehicle", E, C, C, C, 3, 3},
    {"Red Man", "numberRewardRedMan", C, C, C, C, 7, 7},
    {"Purple Guy", "numberRewardPurpleGuy", C, C, C, C, 9, 9},
    {"Mr. Cap", "numberRewardMrCap", C, C, C, C, 3, 3},
    {"Head Bat", "numberRewardHeadBat", C, C, C, C, 1, 1},
    {"Game Prisoner", "numberRewardGamePrisoner", C, C, C, C, 3, 3},
    {"Prison Guard", "numberRewardPrisonGuard", C, C, C, C, 3, 3},
    {"Head Cam", "numberRewardHeadCam", C, C, C, C, 5, 5},
    {"Mr. President", "numberRewardMrPresident", C, C, C, C, 9, 9},
    {"Strongest Man", "numberRewardStrongestMan", C, C, C, C, 12, 12},
    {"Monkey Guy", "numberRewardMonkeyGuy", C, C, C, C, 15, 15},
    {"Grey Noir", "numberRewardGreyNoir", C, C, C, C, 15, 15},
    {"HouseLander", "numberRewardHouseLander", C, C, C, C, 15, 100},
    {"Mecha Knight", "numberRewardMegaBatMen", C, C, C, C, 15, 15},
    {"Spoodie", "numberRewardNoHomeMan", C, C, C, C, 15, 15},
    {"Supre Men", "numberRewardOmniMen", C, C, C, C, 15, 15},
    {"Steel Men", "numberRewardManOfIron", C, C, C, C, 15, 15},
    {"Shop Cart", "numberRewardShopCartVehicle", C, C, E, E, 1, 1},
    {"Fit Ball", "numberRewardFitBallVehicle", C, C, E, C, 5, 1},
    {"Jeep 2", "numberRewardJeep2Vehicle", E, E, E, E, 9, 9},
    {"Jeep", "numberRewardJeepVehicle", E, E, E, E, 9, 9},
    {"Scooter", "numberRewardScooterVehicle", C, C, E, E, 3, 3},
    {"Bike", "numberRewardBikeVehicle", E, E, E, E, 7, 7},
    {"Moped", "numberRewardMopedVehicle", C, E, E, E, 7, 7},
    {"Sport Car 2", "numberRewardSportCar2Vehicle", E, E, E, E, 12, 12},
    {"Truck", "numberRewardTruckVehicle", C, E, E, E, 15, 15},
    {"Rocket", "numberRewardRocketVehicle", E, E, E, E, 18, 18},
    {"Skate", "numberRewardSkateVehicle", C, E, E, E, 5, 5},
    {"Sport Car", "numberRewardSportCarVehicle", E, E, E, E, 12, 12},
    {"Rocket Bike", "numberRewardRocketBikeVehicle", E, E, E, E, 18, 18},
    {"Sport Bike", "numberRewardSportBikeVehicle", E, E, E, E, 9, 9},
    {"2. Rat Hole", "numberRewardRateHoleMap", C, C, C, C, 1, 1},
    {"3. Torture Room", "numberRewardTortureRoomMap", C, C, C, C, 3, 3},
    {"4. Slide Box", "numberRewardSlideBoxMap", C, C, C, C, 5, 5},
    {"5. Race To Fall", "numberRewardRaceToFallMap", C, C, C, C, 5, 5},
    {"6. Big Stair", "numberRewardBigStairMap", C, C, C, C, 7, 7},
    {"7. Space Dash", "numberRewardSpaceDashMap", C, C, C, C, 7, 7},
    {"8. Spin to win", "numberRewardSpinToWinMap", C, C, C, C, 9, 9},
    {"9. Over Speed", "numberRewardOverSpeedMap", C, C, C, C, 9, 9},
    {"10. Slide Hill", "numberRewardSlideHillMap", C, C, C, C, 12, 12},
    {"11. Brick Dance", "numberRewardBrickDanceMap", C, C, C, C, 12, 12},
    {"12. Brick Grave", "numberRewardBrickGraveMap", C, C, C, C, 15, 15},
    {"13. Fall Two Fate", "numberRewardFallTwoFateMap", C, C, C, C, 15, 15},
    {"14. To the moon", "numberRewardToTheMoonMap", C, C, C, C, 18, 18},
    {"15. The bug", "numberRewardTheBugMap", C, C, C, C, 20, 20},
    {"Cement Brick", "numberRewardCementBrick", C, C, C, C, 1, 1},
    {"Speed Boost", "numberRewardSpeedBoost", C, C, C, C, 9, 9},
    {"3 TNT", "numberReward3TNT", C, C, C, C, 9, 9},
    {"Tesla Tower", "numberRewardSTeslaTower", C, C, C, C, 18, 18},
    {"Steam", "numberRewardSteam", C, C, C, C, 9, 9},
    {"Shuriken Tower", "numberRewardShurikenTower", C, C, C, C, 15, 15},
    {"Missle Turret", "numberRewardMissleTurret", C, C, C, C, 20, 20},
    {"Arrow Turret", "numberRewardArrowTurret", C, C, C, C, 12, 12},
    {"Ball", "numberRewardBall", C, C, C, C, 3, 3},
    {"Big Ramp", "numberRewardBigRamp", C, C, C, C, 5, 5},
    {"Bomb Turrel", "numberRewardBombTurrel", C, C, C, C, 18, 18},
    {"Brick Wall", "numberRewardBrickWall", C, C, C, C, 1, 1},
    {"Canon Turret", "numberRewardCanonTurret", C, C, C, C, 15, 15},
    {"Medium Ramp", "numberRewardMediumRamp", C, C, C, C, 3, 3},
    {"Saw", "numberRewardSaw", C, C, C, C, 7, 7},
    {"Small Ramp", "numberRewardSmallRamp", C, C, C, C, 1, 1},
    {"TNT Wall", "numberRewardTNTWall", C, C, C, C, 5, 5},
    {"TNT", "numberRewardTNT", C, C, C, C, 3, 3},
}};

// Row orders (1-based row numbers) of the four operations.
template <size_t N>
constexpr std::array<int, kRows> Order(const std::array<std::pair<int, int>, N>& ranges) {
    // Ranges include both ends: {6, 19} then {23, 23} fills slots 0 to 13 with 6 to 19 and slot 14
    // with 23. The ranges must add up to 64 numbers. Too many would fail to compile, as the orders
    // are constexpr; too few would leave zeros, which FindRow would turn into an index outside the
    // table.
    std::array<int, kRows> out{};
    size_t k = 0;
    for (const auto& [from, to] : ranges) {
        for (int r = from; r <= to; ++r) out[k++] = r;
    }
    return out;
}

// Position matters where one row's text lies inside another's and the test is "contains". A search
// for "TNT Wall" must reach row 63 before row 64, or "TNT" would pass first and its counter would
// be read instead.
constexpr auto kCountOrder =
    Order<9>({{{6, 19}, {23, 23}, {20, 20}, {24, 24}, {25, 25}, {21, 21}, {22, 22}, {26, 64}, {1, 5}}});
// Row 20 (Fit Ball) comes with {20, 22}, well before row 55 (Ball) in the last range, so an ad
// watched for the first is not added to the second.
constexpr auto kAddOrder = Order<11>({{{1, 12},
                                       {19, 19},
                                       {13, 18},
                                       {23, 23},
                                       {24, 24},
                                       {20, 22},
                                       {25, 43},
                                       {46, 46},
                                       {44, 44},
                                       {45, 45},
                                       {47, 64}}});
// Table order is enough here: row 20 already precedes 55, and rows 49 and 63 precede 64. "Rocket"
// may stand before "Rocket Bike" because its test is equality.
constexpr auto kTargetOrder = Order<1>({{{1, 64}}});
// Lists each row once: 1 + 16 + 1 + 1 + 1 + 1 + 1 + 2 + 40 = 64.
constexpr auto kDoneOrder =
    Order<9>({{{1, 1}, {3, 18}, {2, 2}, {20, 20}, {19, 19}, {23, 23}, {24, 24}, {21, 22}, {25, 64}}});

// Slot i holds the target of row i + 1. Being constexpr, it lets g_storedTargets be filled before
// any run-time initialiser in another file can use it.
constexpr std::array<int, kRows> InitialTargets() {
    std::array<int, kRows> t{};
    for (size_t i = 0; i < kRows; ++i) t[i] = kTable[i].storedTarget;
    return t;
}
// The live targets, indexed from 0. StoredTarget hands out references into this array,
// CanUseItemReward compares with it and ResetStoredTargets refills it.
std::array<int, kRows> g_storedTargets = InitialTargets();

// The name must contain the text, not the reverse: "Fit Ball" passes a "contains" test for "Ball",
// but "Ball" does not pass one for "Fit Ball". Case counts in both tests.
bool Passes(Test test, std::string_view name, std::string_view text) {
    return test == E ? name == text : name.find(text) != std::string_view::npos;
}

// The first row (0-based) of `order` whose test of this operation passes, or -1.
int FindRow(std::string_view name, const std::array<int, kRows>& order, Test Row::*test) {
    // Orders hold row numbers from 1, while the result is an index from 0. With kCountOrder, "Fit
    // Ball" fails rows 6 to 19 and 23, passes row 20 and returns 19.
    for (const int r : order) {
        const Row& row = kTable[static_cast<size_t>(r - 1)];
        // `test` points to one of the four Test members, so a single search serves all the
        // operations.
        if (Passes(row.*test, name, row.text)) return r - 1;
    }
    return -1;
}

// Takes the index from 0 that FindRow returns, and does not check it; callers rule out -1 first.
// An item with no stored entry counts as 0.
int Counter(int index) {
    return StoredEntry::ReadInt(kTable[static_cast<size_t>(index)].counterKey).value_or(0);
}

// Strips blanks of six kinds from both ends, then drops the spaces inside: "8. Spin to win "
// becomes "8.Spintowin". A tab inside the text stays, and case is kept.
std::string Normalise(std::string_view s) {
    auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    std::string out;
    for (const char c : s) {
        if (c != ' ') out += c;
    }
    return out;
}

}  // namespace

// Also runs while the static lists in the class are being initialised, so it relies on literals
// alone and not on other run-time state. The stray blank in "8. Spin to win " does no harm, as
// GetRewardInList normalises both sides.
std::vector<std::string> GameData::InitialRewardList(CurrentReward kind) {
    switch (kind) {
        case CurrentReward::Level:
            return {"2. Rat Hole",     "3. Torture Room", "4. Slide Box",    "5. Race To Fall",
                    "6. Big Stair",    "7. Space Dash",   "8. Spin to win ", "9. Over Speed",
                    "10. Slide Hill",  "11. Brick Dance", "12. Brick Grave", "13. Fall Two Fate",
                    "14. To the moon", "15. The bug"};
        case CurrentReward::Character:
            return {"Game Prisoner", "Head Bat",     "Mr. Cap",       "Purple Guy",    "Red Man",
                    "Prison Guard",  "Head Cam",     "Mr. President", "Strongest Man", "Monkey Guy",
                    "House Lander",  "Mega Bat Men", "No Home Man",   "Omni Men",      "Man Of Iron"};
        case CurrentReward::Vehicle:
            return {"Shop Cart", "Scooter",   "Bike",       "Moped",      "Sport Car 2", "Truck",
                    "Rocket",    "Bed",       "Chair",      "Fit Ball",   "Jeep 2",      "Jeep",
                    "Skate",     "Sport Car", "Sport Bike", "Rocket Bike"};
        case CurrentReward::Prop:
            return {"Cement Brick",  "Speed Boost",  "3 TNT", "Tesla Tower", "Steam",       "Shuriken Tower",
                    "Missle Turret", "Arrow Turret", "Ball",  "Big Ramp",    "Bomb Turrel", "Brick Wall",
                    "Canon Turret",  "Medium Ramp",  "Saw",   "Small Ramp",  "TNT Wall",    "TNT"};
        case CurrentReward::None:
            break;
    }
    return {};
}

int GameData::GetRewardCount(const std::string& name) {
    const int row = FindRow(name, kCountOrder, &Row::count);
    return row < 0 ? 0 : Counter(row);
}

void GameData::SetRewardCount(const std::string& name) {
    const int row = FindRow(name, kAddOrder, &Row::add);
    if (row < 0) return;
    // Reads and writes the same key, so a first ad stores 1. The lookup uses `add` and its own
    // order, separately from the one in GetRewardCount.
    StoredEntry::WriteInt(kTable[static_cast<size_t>(row)].counterKey, Counter(row) + 1);
}

// Answers from the constant table, so a target changed through StoredTarget does not alter this
// result.
int GameData::GetRewardCountBase(const std::string& name) {
    const int row = FindRow(name, kTargetOrder, &Row::target);
    return row < 0 ? 0 : kTable[static_cast<size_t>(row)].baseTarget;
}

// With "Scooter" and a target of 3, a counter of 2 gives false and 3 gives true; the comparison is
// equality, so 4 gives false.
bool GameData::CanUseItemReward(const std::string& name) {
    const int row = FindRow(name, kDoneOrder, &Row::done);
    return row >= 0 && Counter(row) == g_storedTargets[static_cast<size_t>(row)];
}

bool GameData::GetRewardInList(const std::string& name, CurrentReward kind) {
    // A pointer to the live list, so nothing is copied and changes made to the public lists take
    // effect at once.
    const std::vector<std::string>* list = nullptr;
    switch (kind) {
        case CurrentReward::Level:
            list = &listRewardMap;
            break;
        case CurrentReward::Character:
            list = &listRewardCharacter;
            break;
        case CurrentReward::Vehicle:
            list = &listRewardVehicle;
            break;
        case CurrentReward::Prop:
            list = &listRewardProp;
            break;
        case CurrentReward::None:
            return false;
    }
    // The pointer is still null for a kind outside the enumerators. Names containing "Speed Stick"
    // are refused for every kind, before any list is searched.
    if (!list || name.find("Speed Stick") != std::string::npos) return false;
    const std::string wanted = Normalise(name);
    // Compares whole normalised names, unlike the "contains" tests of the table: "Fit Ball"
    // matches "FitBall" but not "Ball".
    return std::any_of(list->begin(), list->end(),
                       [&](const std::string& e) { return Normalise(e) == wanted; });
}

int GameData::RewardRowCount() {
    return kRows;
}

const char* GameData::RewardCounterKey(int row) {
    // Rows count from 1 here, so 0 and 65 are both outside and give an empty key instead of an
    // index past the table.
    return row >= 1 && row <= kRows ? kTable[static_cast<size_t>(row - 1)].counterKey : "";
}

int GameData::RewardCounter(int row) {
    // Checks the range before converting to the index from 0 that Counter expects.
    return row >= 1 && row <= kRows ? Counter(row - 1) : 0;
}

int& GameData::StoredTarget(int row) {
    static int none = 0;
    // An outside row gets a shared dummy, set back to 0 on each such call, so a write through the
    // reference never reaches a real target and does not show up in the next call.
    if (row < 1 || row > kRows) return none = 0;
    return g_storedTargets[static_cast<size_t>(row - 1)];
}

// Undoes changes made through StoredTarget; the watched-ad counters in the store are not touched.
void GameData::ResetStoredTargets() {
    g_storedTargets = InitialTargets();
}

}  // namespace zorvane
