// The platform's own object-graph serializer is the reference for the game's stored files:
// what the game writes, the platform reads field for field, and what the platform writes
// (in each form its collections can take), the game reads field for field.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <variant>

#include "engine/serial/Reader.h"
#include "engine/storage/DataFolder.h"
#include "game/data/BackupManager.h"
#include "game/data/CustomLevelsManager.h"
#include "game/data/StoredGraph.h"
#include "game/replay/ReplayManager.h"
#include "tests/game/editor/StoredFileTestSupport.h"
#include "tests/interop/FieldDump.h"
#include "tests/interop/PlatformSerializer.h"
#include "tests/support/TestEngine.h"

namespace zorvane::interop {
namespace {

namespace fs = std::filesystem;
using zv::serial::TypeReference;

// Types the sample curves name: the first three from the engine library, the other three from the
// game's own. kTransform has to stay first, since the two after it copy its assembly name and the
// constants of one source file are initialized in the order they are defined.
const TypeReference kTransform{"Transform", "ZvEngine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"};
const TypeReference kSprite{"SpriteRenderer", kTransform.assemblyName};
const TypeReference kCamera{"Camera", kTransform.assemblyName};
const TypeReference kWheel{"VehicleWheel", std::string(kGameLibrary)};
const TypeReference kVehicle{"Vehicle", std::string(kGameLibrary)};
const TypeReference kScore{"ScoreReplayElement", std::string(kGameLibrary)};

// Values for the form argument of PlatformSerializer::Write. ExpectGameReads goes through all
// three; the tests that call Write themselves use "grown" alone.
const char* const kForms[] = {"grown", "exact", "spare"};

float FromBits(uint32_t bits) {
    // Copying the bytes keeps a NaN's payload; reading the integer through a float pointer would
    // be undefined behaviour.
    float f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// Singles a file must carry bit for bit.
const float kOddSingles[] = {-0.0f,
                             std::numeric_limits<float>::infinity(),
                             -std::numeric_limits<float>::infinity(),
                             FromBits(0x7fc00001),  // a quiet NaN with a payload
                             std::numeric_limits<float>::denorm_min(),
                             std::numeric_limits<float>::max(),
                             std::numeric_limits<float>::lowest(),
                             0.1f};

// --- the records ---

CustomLevel RichLevel() {
    CustomLevel level("Горка Смерти 2 😀");
    std::vector<PlacedLevelItem> items;
    const char* names[] = {"Ramp", "Saw", "Трамплин", "Spring", "Ramp", "Bomb", "Ящик", "Loop", "Fan"};
    // Nine items take the eight kOddSingles in turn, the ninth starting again with -0. The integer
    // field runs from -2 for item 0 to 6 for item 8, except that items 3 and 4 take the two limits
    // of int. "Ramp" occurs twice, so a repeated string is covered as well.
    for (int i = 0; i < 9; ++i) {
        const float f = static_cast<float>(i);
        items.push_back({names[i],
                         {f * 3.5f - 10, -f / 3, 0.1f * f},
                         {0, 0, f * 40 - 180},
                         {1 + f / 8, 1, kOddSingles[i % 8]},
                         i == 3 ? INT_MAX : i == 4 ? INT_MIN : i - 2,
                         i % 2 == 0,
                         false});
    }
    level.FillLevelItems(items, false);
    level.Update(level.Name(), test::ThumbnailPng());
    level.StickmanZonePosition = {3, 8, 0.1f};
    level.CameraPosition = {-12.25f, 4.5f, -100};
    level.CameraOrtho = 7.25f;
    return level;
}

// Four items fill the list's first capacity exactly, with no empty place after them.
CustomLevel FullListLevel() {
    CustomLevel level("Four");
    std::vector<PlacedLevelItem> items;
    // Item i takes odd singles i and i + 4, so the four items use each of the eight once. Only
    // item 2 has its last flag set.
    for (int i = 0; i < 4; ++i)
        items.push_back({"Saw", {kOddSingles[i], kOddSingles[i + 4], 0}, {}, {1, 1, 1}, 1, true, i == 2});
    level.FillLevelItems(items, false);
    // The picture is an empty array here, not an absent one; a null picture is among the
    // PlatformOnlyCases.
    level.Update("Four", std::vector<uint8_t>{});
    return level;
}

// Each text becomes a SCOPED_TRACE note, so that a failure tells which sample it came from. The
// levels differ in what they hold: nine items with a picture, nothing added after construction,
// and four items with an empty picture.
std::vector<std::pair<std::string, CustomLevel>> SampleLevels() {
    return {{"many items and a thumbnail", RichLevel()},
            {"as constructed", CustomLevel("Пусто")},
            {"a full list and an empty picture", FullListLevel()}};
}

// Past 127 bytes, so that its stored length takes two bytes.
std::string LongText() {
    std::string s;
    // Of the 150 turns, 15 add a space and 135 add two Cyrillic letters of two bytes each: 15 +
    // 540 = 555 bytes in UTF-8, though only 285 characters. A length counted in characters would
    // therefore show up as an error.
    for (int i = 0; i < 150; ++i) s += i % 10 == 9 ? " " : "Жж";
    return s;
}

Replay RichReplay() {
    const CustomLevel level = RichLevel();
    Replay replay(&level);
    // The three getters below refer to this local variable, so all keys have to be added before
    // the function returns.
    float value = 0;
    ReplayCurve x("Doll/Body/Head", kTransform, "localPosition.x", [&value] { return value; });
    ReplayCurve spin("Vehicle/Колесо 1", kWheel, "_angularSpeed", [&value] { return -value; });
    ReplayCurve alpha("Doll/Body/Head", kSprite, "color.a", [&value] { return value / 100; });
    // AddKey is called 2000 times on x, five times on spin (at i = 0, 400, 800, 1200 and 1600) and
    // three times on alpha, whose times are -0, infinity and minus infinity. value is set before
    // the calls, since the getters look at it.
    for (int i = 0; i < 2000; ++i) {
        value = static_cast<float>(i) * 0.37f;
        x.AddKey(static_cast<float>(i) / 15);
        if (i % 400 == 0) spin.AddKey(static_cast<float>(i) / 15);
        if (i < 3) alpha.AddKey(kOddSingles[i]);
    }
    // The curves are put in after their keys were added. x, which has a type, comes first, and
    // that decides how the platform declares the type member (see kVariants). The last four get no
    // keys, and the very last is left as its default constructor makes it.
    replay.Curves() = {x,
                       spin,
                       alpha,
                       ReplayCurve("Main Camera", kCamera, "orthographicSize", nullptr),
                       ReplayCurve("Score", kScore, "_score", nullptr),
                       ReplayCurve("Vehicle", kVehicle, "_broken", nullptr),
                       ReplayCurve()};
    // The last value of an event can be a string, a single, an integer or nothing, and each kind
    // occurs here. The list also has an event with empty texts, a string whose length takes two
    // bytes, and a NaN as time with -0 as value.
    replay.Events() = {{0.5f, "Doll/Body/Head", "ShowDamage", std::string("12.5_1;2;0")},
                       {0.75f, "Doll", "Scream", 0.8f},
                       {1.0f, "Doll", "SlowMo", std::monostate{}},
                       {1.5f, "Level/1 Saw", "PlayActive", 3},
                       {1.75f, "Level/2 Bomb", "Explode", INT_MIN},
                       {2.0f, "Доска", "Play", std::string("Привет 😀")},
                       {2.5f, "", "", std::string()},
                       {2.75f, "Doll", "Say", LongText()},
                       {kOddSingles[3], "Doll", "Scream", kOddSingles[0]}};
    return replay;
}

DismountData RichRecord() {
    DismountData record("Stickman", "CustomГорка Смерти 2", 2, "Bike",
                        std::vector<std::string>{"Bomb", "", "Пружина", "Spring"}, INT_MAX);
    // The inner lists have 3, 0, 1, 3 and 1 entries, so one that is empty lies between filled
    // ones. There are five of them beside four prop names, so a reader that mixed up the two
    // counts would be noticed.
    record.SpawnedIds = std::vector<std::vector<int32_t>>{{0, 2, 1}, {}, {7}, {INT_MIN, -1, INT_MAX}, {5}};
    return record;
}

std::vector<std::pair<std::string, std::pair<Replay, DismountData>>> SampleReplays() {
    // bare has no list of prop names at all, while empty has one without entries. The two must
    // stay apart through writing and reading: one is null in the file, the other a list of length
    // 0.
    DismountData bare("", "Level 1", 0, "", std::nullopt, 0);
    DismountData empty("Ninja", "Level 3", 7, "None", std::vector<std::string>{}, -5);
    empty.SpawnedIds = std::vector<std::vector<int32_t>>{};
    return {{"a custom level's run", {RichReplay(), RichRecord()}},
            {"nothing recorded, no props and no spawners", {Replay(), bare}},
            {"empty collections", {Replay(), empty}}};
}

Backup RichBackup() {
    Backup backup(123456, 17, 0.625f, 98765);
    // The value is false for names that begin with S, here "Spring" and "Stickman", and true for
    // the other six, so both values are stored.
    for (const char* item : {"Bomb", "Spring", "Stickman", "Ninja", "Ящик", "Level 1", "Bike", "LevelEditor"})
        backup.ItemBuyStatus().TryAdd(item, item[0] != 'S');
    backup.Customlevels() = {RichLevel(), CustomLevel("Пусто"), FullListLevel()};
    backup.LevelsRecords().TryAdd("CustomГорка Смерти 2 😀", 4200);
    backup.LevelsRecords().TryAdd("CustomПусто", 0);
    backup.LevelsRecords().TryAdd("Level 1", INT_MAX);
    backup.LevelsRecords().TryAdd("Level 2", -1);
    // Both replay maps get the same three keys. Under "missing" they hold nullopt, so the key has
    // to survive with a null value and must not be dropped.
    backup.Replays().TryAdd("лучший", RichReplay());
    backup.Replays().TryAdd("missing", std::nullopt);
    backup.Replays().TryAdd("plain", Replay());
    backup.ReplaysData().TryAdd("лучший", RichRecord());
    backup.ReplaysData().TryAdd("missing", std::nullopt);
    backup.ReplaysData().TryAdd("plain", DismountData("", "Level 2", 1, "", std::nullopt, 12));
    // Each statistic gets a value of its own: -3000, -2000, -1000, 0, 1000 and so on in the order
    // of AllStatistics. Two values that changed places would therefore show as a difference.
    int value = -3;
    for (const StatisticsName stat : AllStatistics()) backup.Statistics().emplace_back(stat, value++ * 1000);
    return backup;
}

// The first backup adds to each of the six collections; the second keeps them as the constructor
// leaves them.
std::vector<std::pair<std::string, Backup>> SampleBackups() {
    return {{"a well-played game", RichBackup()}, {"a first start", Backup(0, 0, 0, 0)}};
}


// What a stored graph declares: each class with its library, members and member types (and
// whether its objects are written inline, as value types are), and each kind of array.
std::set<std::string> Declarations(const std::string& file) {
    using zv::serial::BinaryType;
    const zv::serial::Graph g = test::ReadRaw(file);
    const auto typeName = [](const zv::serial::MemberType& t) {
        // Indexed by the numeric value of BinaryType, so the order of these names has to follow
        // the enumeration. The & 7 keeps the index within the eight entries.
        static const char* kKinds[] = {"primitive", "string", "object", "system class",
                                       "class",     "object[]", "string[]", "primitive[]"};
        std::string s = kKinds[static_cast<int>(t.kind) & 7];
        if (t.kind == BinaryType::Primitive || t.kind == BinaryType::PrimitiveArray)
            s += " " + std::string(zv::serial::PrimitiveSystemName(t.primitive));
        if (!t.className.empty()) s += " " + t.className;
        if (!t.library.empty()) s += " (" + t.library + ")";
        return s;
    };
    std::set<std::string> out;
    // Goes through all nodes by number and skips those that are neither a class nor an array. The
    // results go into a set, so neither the number of objects of a class nor their order in the
    // file matters to the comparison.
    for (size_t n = 0; n < g.NodeCount(); ++n) {
        if (const zv::serial::ClassNode* c = g.ClassAt(static_cast<zv::serial::NodeId>(n))) {
            const zv::serial::ClassShape& shape = g.Shape(c->shape);
            // Gives texts such as "class Name (library), inline: member [type]". Member order is
            // part of the text, so the same members in another order count as another declaration.
            // Members without recorded types are listed by name only.
            std::string s = "class " + shape.name + (shape.IsSystem() ? "" : " (" + shape.library + ")") +
                            (c->valueType ? ", inline" : "") + ":";
            for (size_t i = 0; i < shape.memberNames.size(); ++i) {
                s += " " + shape.memberNames[i];
                if (shape.HasTypes()) s += " [" + typeName(shape.memberTypes[i]) + "]";
            }
            out.insert(s);
        } else if (const zv::serial::ArrayNode* a = g.ArrayAt(static_cast<zv::serial::NodeId>(n))) {
            // The lengths themselves are left out and only their number is given, so arrays that
            // differ merely in size or spare capacity count as the same declaration.
            out.insert("array (shape " + std::to_string(static_cast<int>(a->shape)) + ", rank " +
                       std::to_string(a->lengths.size()) + ") of " + typeName(a->element));
        }
    }
    return out;
}

// Where the platform declares a thing in one of two ways and the game writes the other; the
// platform reads both, and so does the game.
struct Variant {
    const char* theirs;
    const char* ours;
};
const Variant kVariants[] = {
    // A type reference member is declared by the holder class when the first curve of the
    // file has a type, and as "System.Type" (what the game always writes) when it has none.
    {"<Type>k__BackingField [system class System.UnitySerializationHolder]",
     "<Type>k__BackingField [system class System.Type]"},
    // The comparer of a map keyed by an enumeration of int: newer versions of the platform
    // write EnumEqualityComparer, older ones only know ObjectEqualityComparer.
    {"System.Collections.Generic.EnumEqualityComparer`1", "System.Collections.Generic.ObjectEqualityComparer`1"},
};

// Rewrites a declaration from the platform's file into the wording the game uses. A text with none
// of the known variants comes back unchanged, so any other difference still fails the test.
std::string OurVariant(std::string declaration) {
    for (const Variant& v : kVariants) {
        // Replaces every occurrence, searching from the start each time. An entry's ours must
        // therefore not contain its theirs, or this loop would not end.
        for (size_t at; (at = declaration.find(v.theirs)) != std::string::npos;)
            declaration.replace(at, std::strlen(v.theirs), v.ours);
    }
    return declaration;
}

// --- the game's side ---

enum class Kind { Level, Replay, Record, Backup };
using Stored = std::variant<CustomLevel, Replay, DismountData, Backup>;

// The class name the platform-side program gets as its kind argument; it also labels failures in
// the declaration test.
const char* PlatformName(Kind kind) {
    switch (kind) {
        case Kind::Level:
            return "CustomLevel";
        case Kind::Replay:
            return "Replay";
        case Kind::Record:
            return "DismountData";
        default:
            return "Backup";
    }
}

// Inside this namespace a plain Dump(level) finds this function, which hides the overloads of
// FieldDump.h, and the argument is converted to a Stored. The interop:: in the call below selects
// those overloads; without it s would be turned into a Stored again and the call would recurse
// without end.
Json Dump(const Stored& stored) {
    return std::visit([](const auto& s) { return interop::Dump(s); }, stored);
}

struct GameRead {
    std::optional<Stored> stored;  // none: refused, the reason in error
    std::string error;
};

// Gives each test the platform's serializer and a data folder of its own under /tmp, so the game's
// loaders and writers work on files made by the test. The previous data folder is put back
// afterwards.
class StoredFilesInterop : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        bool missing = false;
        platform = PlatformSerializer::Get(&why, &missing);
        if (!platform) {
            // Both branches leave SetUp before _root is set. A machine without mono skips the
            // tests, whereas a program that does not compile fails them.
            if (missing) GTEST_SKIP() << "the interoperability test cannot run here: " << why;
            FAIL() << why;
        }
        char tmpl[] = "/tmp/zv-interop-XXXXXX";
        _root = mkdtemp(tmpl);
        // Four folders deep, so that the backup beside the data folder's fourth parent is ours.
        _previousData = zv::DataFolder::Path();
        ASSERT_TRUE(zv::DataFolder::Set(_root + "/home/share/zorvane/files"));
        BackupManager::ResetForTests();
        fs::create_directories(CustomLevelsManager::Folder());
    }

    void TearDown() override {
        // An empty _root means SetUp stopped early and changed nothing. Going on would set the
        // data folder to a _previousData that was never filled in.
        if (_root.empty()) return;
        zv::DataFolder::Set(_previousData);
        BackupManager::ResetForTests();
        std::error_code ec;
        fs::remove_all(_root, ec);
    }

    // The "Run" in these names has to match the name that Read and the tests pass to
    // ReplayManager. For a level the file name is free, since the loader is asked for the whole
    // folder and not for one file.
    static std::string File(Kind kind) {
        switch (kind) {
            case Kind::Level:
                return CustomLevelsManager::Folder() + "/Level.lvl";
            case Kind::Replay:
                return zv::DataFolder::File("Run.rpl");
            case Kind::Record:
                return zv::DataFolder::File("Run.add");
            default:
                return BackupManager::Path();
        }
    }

    // Has to run before each new sample or form: the level loader reads the whole folder, and a
    // file left from an earlier round could be read in place of one that was not written. Files
    // that do not exist are no error here.
    static void ClearFiles() {
        std::error_code ec;
        fs::remove_all(CustomLevelsManager::Folder(), ec);
        fs::create_directories(CustomLevelsManager::Folder());
        for (const Kind k : {Kind::Replay, Kind::Record, Kind::Backup}) fs::remove(File(k), ec);
    }

    // Reads the kind's file with the game's own loader for it.
    static GameRead Read(Kind kind) {
        GameRead r;
        switch (kind) {
            case Kind::Level: {
                // LoadLevels hands back only the levels, so the reason for a refusal is taken from
                // the log lines caught meanwhile. Anything but exactly one level counts as a
                // failed read; without log lines the count becomes the error.
                zv::test::LogCapture log;
                std::vector<CustomLevel> levels = CustomLevelsManager::LoadLevels();
                if (levels.size() == 1) {
                    r.stored = std::move(levels[0]);
                } else {
                    for (const auto& [level, line] : log.Lines()) r.error += line + "\n";
                    if (r.error.empty()) r.error = std::to_string(levels.size()) + " levels were read";
                }
                break;
            }
            case Kind::Replay:
                if (auto replay = ReplayManager::LoadReplay("Run", &r.error)) r.stored = std::move(*replay);
                break;
            case Kind::Record:
                if (auto record = ReplayManager::LoadReplayAdditionalData("Run", &r.error))
                    r.stored = std::move(*record);
                break;
            case Kind::Backup:
                if (auto backup = BackupManager::ReadBackup(&r.error)) r.stored = std::move(*backup);
                break;
        }
        return r;
    }

    // Writes the record into the kind's file with the game's own writer.
    static void Write(Kind kind, const Stored& stored) {
        zv::serial::Graph graph;
        // ToGraph adds the record's nodes to the graph and returns a reference to them, whose node
        // becomes the root. The visit picks the ToGraph of the type that stored holds.
        std::visit([&](const auto& s) { graph.root = s.ToGraph(graph).Node(); }, stored);
        std::string error;
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(StoredGraph::Write(File(kind), graph, &error)) << error;
    }

    // The platform reads the file and finds these fields.
    void ExpectPlatformReads(Kind kind, const std::string& file, const Json& expected) const {
        // The expected fields come from the record in memory and not from the game's reading of
        // its own file. A mistake that the game's writer and reader share would otherwise cancel
        // out.
        std::string error;
        const std::optional<Json> read = platform->Read(PlatformName(kind), file, &error);
        ASSERT_TRUE(read) << error;
        const std::string differences = Differences(expected, *read);
        EXPECT_TRUE(differences.empty()) << "the platform read other values than the game wrote:\n"
                                         << differences;
    }

    // The platform writes these fields in each form, and the game reads the same fields back.
    void ExpectGameReads(Kind kind, const Json& fields) const {
        for (const char* form : kForms) {
            SCOPED_TRACE(std::string("the platform's ") + form + " form");
            // Cleared for each form, so that what Read finds was written in this round.
            ClearFiles();
            std::string error;
            ASSERT_TRUE(platform->Write(PlatformName(kind), fields, File(kind), form, &error)) << error;
            const GameRead read = Read(kind);
            ASSERT_TRUE(read.stored) << "the game refused the platform's file: " << read.error;
            const std::string differences = Differences(fields, Dump(*read.stored));
            EXPECT_TRUE(differences.empty()) << "the game read other values than the platform wrote:\n"
                                             << differences;
        }
    }

    // Not owned: points to the one static object in PlatformSerializer::Get, which outlives the
    // tests.
    const PlatformSerializer* platform = nullptr;

  private:
    std::string _root;
    std::string _previousData;
};

// --- the game writes, the platform reads ---

TEST_F(StoredFilesInterop, ThePlatformReadsEveryFieldOfTheGamesLevels) {
    for (const auto& [name, level] : SampleLevels()) {
        SCOPED_TRACE(name);
        ClearFiles();
        ASSERT_TRUE(CustomLevelsManager::SaveLevel(level));
        // SaveLevel names the file after the level, so the path is put together with CorrectName
        // and is not File(Kind::Level).
        ExpectPlatformReads(Kind::Level,
                            CustomLevelsManager::Folder() + "/" + CustomLevelsManager::CorrectName(level.Name()) +
                                ".lvl",
                            Dump(level));
    }
}

TEST_F(StoredFilesInterop, ThePlatformReadsEveryFieldOfTheGamesReplaysAndRecords) {
    for (const auto& [name, files] : SampleReplays()) {
        SCOPED_TRACE(name);
        ClearFiles();
        // One call writes both files, which the platform then reads one by one.
        ASSERT_TRUE(ReplayManager::SaveReplay("Run", &files.first, &files.second));
        ExpectPlatformReads(Kind::Replay, File(Kind::Replay), Dump(files.first));
        ExpectPlatformReads(Kind::Record, File(Kind::Record), Dump(files.second));
    }
}

TEST_F(StoredFilesInterop, ThePlatformReadsEveryFieldOfTheGamesBackups) {
    for (const auto& [name, backup] : SampleBackups()) {
        SCOPED_TRACE(name);
        ClearFiles();
        // Builds the graph and writes it directly, so the backup on disk holds just the sample's
        // values.
        Write(Kind::Backup, backup);
        ExpectPlatformReads(Kind::Backup, BackupManager::Path(), Dump(backup));
    }
}

// --- the platform writes, the game reads ---

TEST_F(StoredFilesInterop, TheGameReadsEveryFieldOfThePlatformsLevels) {
    for (const auto& [name, level] : SampleLevels()) {
        SCOPED_TRACE(name);
        // The values reach the platform as JSON, so the game's writer has no part in this
        // direction.
        ExpectGameReads(Kind::Level, Dump(level));
    }
}

TEST_F(StoredFilesInterop, TheGameReadsEveryFieldOfThePlatformsReplaysAndRecords) {
    for (const auto& [name, files] : SampleReplays()) {
        SCOPED_TRACE(name);
        // ExpectGameReads clears both files for each form, so the replay is loaded with no record
        // beside it, and the record with no replay.
        ExpectGameReads(Kind::Replay, Dump(files.first));
        ExpectGameReads(Kind::Record, Dump(files.second));
    }
}

TEST_F(StoredFilesInterop, TheGameReadsEveryFieldOfThePlatformsBackups) {
    for (const auto& [name, backup] : SampleBackups()) {
        SCOPED_TRACE(name);
        ExpectGameReads(Kind::Backup, Dump(backup));
    }
}


// --- forms only the platform writes ---

// A dump with some fields set otherwise (JSON pointers: "/LevelItemsInfo/1/Name").
Json With(Json fields, std::initializer_list<std::pair<const char*, Json>> changes) {
    // fields is a copy, so one base dump serves many cases. Assigning through a JSON pointer adds
    // a key that does not exist, so a misspelt path would add a field and leave the intended one
    // as it was.
    for (const auto& [path, value] : changes) fields[Json::json_pointer(path)] = value;
    return fields;
}

// A dump with one element of a list left out.
Json Without(Json fields, const char* list, size_t index) {
    // The elements after the removed one move up: without index 1, the former element 2 is found
    // at 1.
    fields[Json::json_pointer(list)].erase(index);
    return fields;
}

// One file the platform can write though the game would not write it that way, with what the game
// has to make of it. written and expected are equal where the game keeps the value as it is.
struct PlatformOnlyCase {
    const char* name;
    Kind kind;
    Json written;   // what the platform writes
    Json expected;  // what the game reads
    // When set, expected is not looked at, and the read has to fail with an error that contains
    // "is missing".
    bool refused = false;
};

std::vector<PlatformOnlyCase> PlatformOnlyCases() {
    // The cases start from well-filled samples, so a changed field stands among ordinary ones and
    // a reader that lost its place after it would show differences there too.
    const Json level = Dump(FullListLevel());
    const Json replay = Dump(RichReplay());
    const Json record = Dump(RichRecord());
    const Json backup = Dump(RichBackup());
    // The greatest tick count a platform date can hold, the last 100 nanoseconds of the year 9999,
    // with kind 1 for UTC.
    const Json oddTimes = With(record, {{"/Time/ticks", 3155378975999999999LL}, {"/Time/kind", 1}});
    // GoalValue is given as bits because JSON has no number for a NaN; this one has a payload that
    // must survive.
    const Json limits = With(Dump(Backup(0, 0, 0, 0)), {{"/Coins", INT_MIN},
                                                        {"/GoalIndex", INT_MAX},
                                                        {"/GoalValue", "0x7fc00001"},
                                                        {"/PlayedTime", -1}});
    // What null turns into depends on the field. Texts become empty, and so do the lists of
    // levels, replays and backups, but a level's picture and a record's two lists stay null. A
    // null entry inside a list is dropped from a level's items, makes a replay refused, and
    // becomes an empty text or list in a record.
    return {
        {"a level's null name, picture and item list", Kind::Level,
         With(level, {{"/Name", nullptr}, {"/Image", nullptr}, {"/LevelItemsInfo", nullptr}}),
         With(level, {{"/Name", ""}, {"/Image", nullptr}, {"/LevelItemsInfo", Json::array()}})},
        {"an item's null name", Kind::Level, With(level, {{"/LevelItemsInfo/2/Name", nullptr}}),
         With(level, {{"/LevelItemsInfo/2/Name", ""}})},
        {"a level saved in UTC", Kind::Level,
         With(level, {{"/Time/ticks", 630822816000000000LL}, {"/Time/kind", 1}}),
         With(level, {{"/Time/ticks", 630822816000000000LL}, {"/Time/kind", 1}})},
        // The game reads a level whose item list holds a null entry without that entry.
        {"a null entry in a level's item list", Kind::Level, With(level, {{"/LevelItemsInfo/1", nullptr}}),
         Without(level, "/LevelItemsInfo", 1)},
        {"a replay's null lists", Kind::Replay, With(replay, {{"/Curves", nullptr}, {"/Events", nullptr}}),
         With(replay, {{"/Curves", Json::array()}, {"/Events", Json::array()}})},
        {"null texts and keys in a curve and an event", Kind::Replay,
         With(replay, {{"/Curves/1/GameObjectPath", nullptr},
                       {"/Curves/1/PropertyName", nullptr},
                       {"/Curves/1/Keys", nullptr},
                       {"/Events/0/GameObjectPath", nullptr},
                       {"/Events/0/MethodName", nullptr}}),
         With(replay, {{"/Curves/1/GameObjectPath", ""},
                       {"/Curves/1/PropertyName", ""},
                       {"/Curves/1/Keys", Json::array()},
                       {"/Events/0/GameObjectPath", ""},
                       {"/Events/0/MethodName", ""}})},
        // The game refuses a replay whose curve or event list holds a null entry, whole.
        {"a null entry in a replay's curve list", Kind::Replay, With(replay, {{"/Curves/2", nullptr}}), nullptr,
         true},
        {"a null entry in a replay's event list", Kind::Replay, With(replay, {{"/Events/3", nullptr}}), nullptr,
         true},
        {"a record's null texts and lists", Kind::Record,
         With(record, {{"/DollName", nullptr},
                       {"/LevelName", nullptr},
                       {"/VehicleName", nullptr},
                       {"/PropNames", nullptr},
                       {"/SpawnedIds", nullptr}}),
         With(record, {{"/DollName", ""},
                       {"/LevelName", ""},
                       {"/VehicleName", ""},
                       {"/PropNames", nullptr},
                       {"/SpawnedIds", nullptr}})},
        {"null entries in a record's prop names and spawned lists", Kind::Record,
         With(record, {{"/PropNames/1", nullptr}, {"/SpawnedIds/2", nullptr}}),
         With(record, {{"/PropNames/1", ""}, {"/SpawnedIds/2", Json::array()}})},
        {"a record made at the last moment of the calendar, in UTC", Kind::Record, oddTimes, oddTimes},
        {"a backup's null collections", Kind::Backup,
         With(backup, {{"/ItemBuyStatus", nullptr},
                       {"/Customlevels", nullptr},
                       {"/LevelsRecords", nullptr},
                       {"/Replays", nullptr},
                       {"/ReplaysData", nullptr},
                       {"/Statistics", nullptr}}),
         With(backup, {{"/ItemBuyStatus", Json::array()},
                       {"/Customlevels", Json::array()},
                       {"/LevelsRecords", Json::array()},
                       {"/Replays", Json::array()},
                       {"/ReplaysData", Json::array()},
                       {"/Statistics", Json::array()}})},
        {"a backup's numbers at their limits", Kind::Backup, limits, limits},
    };
}

// Then the game writes what it read, and the platform reads that back the same.
TEST_F(StoredFilesInterop, TheGameReadsTheFormsOnlyThePlatformWrites) {
    for (const PlatformOnlyCase& c : PlatformOnlyCases()) {
        SCOPED_TRACE(c.name);
        ClearFiles();
        std::string error;
        ASSERT_TRUE(platform->Write(PlatformName(c.kind), c.written, File(c.kind), "grown", &error)) << error;
        const GameRead read = Read(c.kind);
        // The wording is checked too, so that a refusal for some other reason does not pass.
        // Nothing was read, so the way back is skipped.
        if (c.refused) {
            EXPECT_FALSE(read.stored) << "the game read it";
            EXPECT_NE(read.error.find("is missing"), std::string::npos) << read.error;
            continue;
        }
        // Comes before the check of stored, so that a failure prints the loader's reason. A
        // successful read must leave the error empty as well.
        ASSERT_EQ(read.error, "");
        ASSERT_TRUE(read.stored);
        const std::string differences = Differences(c.expected, Dump(*read.stored));
        EXPECT_TRUE(differences.empty()) << "the game read:\n" << differences;
        // Overwrites the platform's file with the game's. The comparison is with expected and not
        // written, since a null that the game read as empty is written back as empty.
        Write(c.kind, *read.stored);
        ExpectPlatformReads(c.kind, File(c.kind), c.expected);
    }
}

// --- both write ---

TEST_F(StoredFilesInterop, TheGameDeclaresTheClassesAndArraysThePlatformDeclares) {
    // Stored lets the four kinds share one list and one loop; each replay sample gives two
    // entries, one for the run and one for its record.
    std::vector<std::pair<Kind, Stored>> samples;
    for (auto& [name, level] : SampleLevels()) samples.emplace_back(Kind::Level, level);
    for (auto& [name, files] : SampleReplays()) {
        samples.emplace_back(Kind::Replay, files.first);
        samples.emplace_back(Kind::Record, files.second);
    }
    for (auto& [name, backup] : SampleBackups()) samples.emplace_back(Kind::Backup, backup);
    for (const auto& [kind, stored] : samples) {
        SCOPED_TRACE(PlatformName(kind));
        ClearFiles();
        Write(kind, stored);
        // Moved aside because the platform writes to the same path next, and both files are needed
        // for the comparison.
        const std::string game = File(kind) + ".game";
        fs::rename(File(kind), game);
        std::string error;
        ASSERT_TRUE(platform->Write(PlatformName(kind), Dump(stored), File(kind), "grown", &error)) << error;
        const std::set<std::string> ours = Declarations(game);
        std::set<std::string> theirs;
        // Only the platform's declarations are rewritten. If the game began to write one of the
        // platform's variants, that would show up as a difference here.
        for (std::string d : Declarations(File(kind))) theirs.insert(OurVariant(std::move(d)));
        // Both directions are collected before the check, so one failure shows a changed
        // declaration in the game's wording and in the platform's.
        std::string onlyOurs, onlyTheirs;
        for (const std::string& d : ours) {
            if (!theirs.contains(d)) onlyOurs += "  " + d + "\n";
        }
        for (const std::string& d : theirs) {
            if (!ours.contains(d)) onlyTheirs += "  " + d + "\n";
        }
        EXPECT_TRUE(onlyOurs.empty() && onlyTheirs.empty())
            << "only the game's file declares:\n" << onlyOurs << "only the platform's file declares:\n" << onlyTheirs;
    }
}

}  // namespace
}  // namespace zorvane::interop
