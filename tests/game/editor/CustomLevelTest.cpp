/*
 * Checks how custom levels are named, filled, copied and kept in files. A typed name is corrected
 * into a file name, FillLevelItems sets the items, validity and time, and CustomLevelsManager
 * writes and reads the files in a temporary data folder. For files that a normal save would not
 * produce, the tests turn a level into a serial::Graph, change members by index, and write the
 * bytes into the level folder themselves before calling LoadLevels. Those indexes depend on the
 * member order that the last test pins down.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/serial/Writer.h"
#include "engine/storage/AtomicFile.h"
#include "game/data/CustomLevel.h"
#include "game/data/CustomLevelsManager.h"
#include "game/data/StoredGraph.h"
#include "game/data/StoredName.h"
#include "tests/game/editor/StoredFileTestSupport.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

using namespace zv;
using test::TempDataFolder;

// Gives a repeatable mix of items, with speeds running from -3 to 3. Item 4, for example, is a
// Ramp at (4, -2, 0.25) turned by 12, with speed 4 % 7 - 3 = 1 and not kinematic. FillLevelItems
// also sets the time, so two samples made with the same arguments need not be equal.
CustomLevel SampleLevel(const std::string& name, int items) {
    CustomLevel level(name);
    std::vector<PlacedLevelItem> placed;
    for (int i = 0; i < items; ++i) {
        const float f = static_cast<float>(i);
        placed.push_back({i % 2 ? "Saw" : "Ramp",
                          {f, -f * 0.5f, 0.25f},
                          {0, 0, f * 3},
                          {1, 1.5f, 1},
                          i % 7 - 3,
                          i % 3 == 0,
                          false});
    }
    level.FillLevelItems(placed, false);
    // These differ from the values of a new level, so a member lost on the way through a file
    // shows up.
    level.StickmanZonePosition = {3, 8, 0.1f};
    level.CameraPosition = {1, 2, -50};
    level.CameraOrtho = 9.5f;
    return level;
}

TEST(CorrectName, KeepsLettersDigitsAndSpacesOfAnyScript) {
    // Dropped characters leave no gap or substitute, so separators and dots vanish and a name
    // cannot form a path. Tabs and line breaks do not count as spaces. The last entry is split
    // into two literals because a hex escape takes in every hex digit after it, and b, a and d are
    // such digits.
    const std::pair<const char*, const char*> table[] = {
        {"Loop-de-loop #2", "Loopdeloop 2"},
        {"!!!", ""},
        {"", ""},
        {"Горка, часть 2!", "Горка часть 2"},
        {"../../etc/passwd", "etcpasswd"},
        {"a/b\\c:d*e?f", "abcdef"},
        {"tab\there\nnew", "tabherenew"},
        {" lead and trail ", " lead and trail "},
        {"日本語３", "日本語３"},              // letters of other scripts, a full-width decimal digit
        {"x²", "x"},                           // a superscript is not a decimal digit
        {"Ⅻ", ""},                             // nor is a Roman numeral
        {"e\xCC\x81t\xC3\xA9", "et\xC3\xA9"},  // a combining accent is dropped, a composed letter kept
        {"joy😀", "joy"},
        {"\xFF\xFE"
         "bad\xC3",
         "bad"},  // bytes that are not UTF-8
    };
    for (const auto& [in, out] : table) {
        EXPECT_EQ(StoredName::Correct(in), out) << in;
        EXPECT_EQ(CustomLevelsManager::CorrectName(in), out) << in;
    }
    // Spaces survive the correction, so a name of spaces alone is not empty and has to be turned
    // down by this separate check.
    EXPECT_FALSE(StoredName::IsUsable(""));
    EXPECT_FALSE(StoredName::IsUsable("   "));
    EXPECT_TRUE(StoredName::IsUsable(" a "));
}

std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// However long or in whatever script a name is typed, its file can be written.
TEST(CorrectName, KeepsAtMostSixtyFourCharactersAndAFileNameThatFits) {
    TempDataFolder folder;
    const std::string boldA = "\xF0\x9D\x90\x80";  // a letter that takes four bytes
    struct Case {
        std::string typed;
        std::string kept;
    };
    // Two limits apply, and the cut falls between whole characters. Forty times "ab-" leaves 80
    // letters, cut to 64, which is 32 pairs. The two-byte letter reaches 64 characters at 128
    // bytes, but the four-byte one would need 256, so it stops at 200 / 4 = 50.
    const Case cases[] = {
        {Repeat("a", 64), Repeat("a", 64)},
        {Repeat("a", 65), Repeat("a", 64)},
        {Repeat("ab-", 40), Repeat("ab", 32)},  // dropped characters do not count
        {Repeat("ж", 100), Repeat("ж", 64)},    // two bytes each
        {Repeat(boldA, 64), Repeat(boldA, 50)},  // four bytes each: 200 bytes at most
    };
    for (const Case& c : cases) {
        const std::string kept = StoredName::Correct(c.typed);
        EXPECT_EQ(kept, c.kept);
        EXPECT_LE(kept.size(), StoredName::kMaxBytes);
        // The level gets the name as typed. Saving and looking it up each correct the name on
        // their own, and both have to arrive at the same shortened file.
        CustomLevel level(c.typed);
        EXPECT_TRUE(CustomLevelsManager::SaveLevel(level)) << c.typed;
        EXPECT_TRUE(CustomLevelsManager::CheckLevelExist(c.typed));
    }
}

// Both names are compared by the file they lead to. A name is taken if that file exists, unless
// the level being renamed already owns it.
TEST(CustomLevelsManager, ANameIsTakenWhenItsFileIsAnotherStoredLevel) {
    TempDataFolder folder;
    ASSERT_TRUE(CustomLevelsManager::SaveLevel(CustomLevel("ab")));
    struct Case {
        const char* typed;
        // The present name of the level being renamed, or empty for a new level.
        const char* own;
        bool taken;
    };
    // The emoji entry is split before the b, which would otherwise be read as part of the last hex
    // escape.
    const Case cases[] = {
        {"ab", "", true},
        {"a/b", "", true},  // different names, one file
        {"a:b", "", true},
        {"a\xF0\x9F\x98\x80" "b", "", true},
        {"abc", "", false},
        {"a/b", "ab", false},   // the level's own file
        {"a:b", "a/b", false},  // the same file under another spelling
        {"ab", "Hill", true},   // a renamed level onto another one
        {"!!!", "", false},     // names no file
    };
    for (const Case& c : cases) EXPECT_EQ(CustomLevelsManager::IsNameTaken(c.typed, c.own), c.taken) << c.typed;
}

TEST(CustomLevel, NewLevelHasTheDocumentedDefaults) {
    const CustomLevel level("Hill");
    EXPECT_EQ(level.Name(), "Hill");
    EXPECT_FALSE(level.Image());
    EXPECT_TRUE(level.Time().IsZero());
    // A level with this zone is loaded without any shift, which CustomLevelLoadTest relies on.
    EXPECT_EQ(level.StickmanZonePosition, (CustomVector3{0, 5, 0.1f}));
    EXPECT_TRUE(level.LevelItemsInfo().empty());
    // A new level does not count as valid until FillLevelItems has run, although an empty item
    // list passes there.
    EXPECT_FALSE(level.IsValid);
    EXPECT_EQ(level.CameraPosition, (CustomVector3{-2, -3, -100}));
    EXPECT_EQ(level.CameraOrtho, 14.0f);
}

TEST(CustomLevel, FillLevelItemsDecidesValidity) {
    struct Case {
        bool zone;
        std::vector<bool> items;
        bool valid;
    };
    // One overlap is enough to make the level invalid, whether of the zone or of a single item in
    // the middle of the list. The number of items plays no part.
    const Case cases[] = {
        {false, {}, true},
        {true, {}, false},
        {false, {false, true, false}, false},
        {true, {false}, false},
        {false, {false, false}, true},
    };
    for (const Case& c : cases) {
        CustomLevel level("L");
        std::vector<PlacedLevelItem> placed;
        for (bool hit : c.items) placed.push_back({"Crate", {}, {}, {1, 1, 1}, 0, false, hit});
        level.FillLevelItems(placed, c.zone);
        EXPECT_EQ(level.IsValid, c.valid);
        // An invalid level still keeps its items and gets its time, so unfinished work can be
        // stored.
        EXPECT_EQ(level.LevelItemsInfo().size(), c.items.size());
        EXPECT_FALSE(level.Time().IsZero());
        EXPECT_EQ(level.Time().kind, DateTimeKind::Local);
    }
}

TEST(CustomLevel, FillLevelItemsKeepsTheEditorsOrderAndValues) {
    CustomLevel level("L");
    level.FillLevelItems({{"Saw", {1, 2, 3}, {0, 90, 45}, {2, 2, 1}, 5, true, false},
                          {"Ramp", {}, {}, {1, 1, 1}, -2, false, false}},
                         false);
    ASSERT_EQ(level.LevelItemsInfo().size(), 2u);
    // Read only before the second fill below, which replaces the items it refers to.
    const LevelItemInfo& saw = level.LevelItemsInfo()[0];
    EXPECT_EQ(saw.Name(), "Saw");
    EXPECT_EQ(saw.Position().ToVector3(), (Vector3{1, 2, 3}));
    EXPECT_EQ(saw.Rotation(), (CustomVector3{0, 90, 45}));
    EXPECT_EQ(saw.Scale(), (CustomVector3{2, 2, 1}));
    EXPECT_EQ(saw.Speed(), 5);
    EXPECT_TRUE(saw.IsKinematic());
    EXPECT_EQ(level.LevelItemsInfo()[1].Name(), "Ramp");
    // A second save replaces the items.
    level.FillLevelItems({}, false);
    EXPECT_TRUE(level.LevelItemsInfo().empty());
}

TEST(CustomLevel, CopyKeepsEverythingButTheTime) {
    CustomLevel level = SampleLevel("Hill", 3);
    level.Update("Hill", test::ThumbnailPng());
    level.IsValid = true;
    // The time differs by design, so the levels cannot be compared whole and each member is
    // checked by itself.
    const CustomLevel copy = level.CopyCustomLevel();
    EXPECT_TRUE(copy.Time().IsZero());
    EXPECT_EQ(copy.Image(), level.Image());
    EXPECT_EQ(copy.LevelItemsInfo(), level.LevelItemsInfo());
    EXPECT_EQ(copy.StickmanZonePosition, level.StickmanZonePosition);
    EXPECT_EQ(copy.CameraPosition, level.CameraPosition);
    EXPECT_EQ(copy.CameraOrtho, level.CameraOrtho);
    EXPECT_TRUE(copy.IsValid);
}

TEST(CustomLevelsManager, LevelsRoundTripThroughTheirFiles) {
    TempDataFolder folder;
    CustomLevel big = SampleLevel("Большая горка", 1000);
    big.Update(big.Name(), test::ThumbnailPng());
    big.IsValid = true;
    const CustomLevel empty("Empty");  // no items, no picture, the zero date
    CustomLevel unnamedItems = SampleLevel("Odd names", 2);
    // Replaces the two sample items with one that has an empty name and zero scale. The
    // overlapping zone makes the level invalid, so that state goes through a file too.
    unnamedItems.FillLevelItems({{"", {}, {}, {}, 0, false, false}}, true);
    const CustomLevel* levels[] = {&big, &empty, &unnamedItems};
    for (const CustomLevel* l : levels) ASSERT_TRUE(CustomLevelsManager::SaveLevel(*l));

    // The order is that of the file names and not of the saves: E comes before O, and the UTF-8
    // bytes of Cyrillic letters come after both, so the level saved first is read last.
    const std::vector<CustomLevel> loaded = CustomLevelsManager::LoadLevels();
    ASSERT_EQ(loaded.size(), 3u);
    // In file-name order: "Empty", "Odd names", then the Cyrillic name.
    EXPECT_EQ(loaded[0], empty);
    EXPECT_EQ(loaded[1], unnamedItems);
    EXPECT_EQ(loaded[2], big);
    ASSERT_TRUE(loaded[2].Image());
    EXPECT_EQ(*loaded[2].Image(), test::ThumbnailPng());
    EXPECT_EQ(loaded[2].LevelItemsInfo().size(), 1000u);
    EXPECT_TRUE(std::filesystem::exists(folder.File("CustomLevels/Большая горка.lvl")));
}

TEST(CustomLevelsManager, FileNamesComeFromTheCorrectedName) {
    TempDataFolder folder;
    zv::test::LogCapture logs;
    ASSERT_TRUE(CustomLevelsManager::SaveLevel(CustomLevel("Loop-de-loop #2")));
    EXPECT_TRUE(logs.Contains("SAVE LEVEL Loopdeloop 2"));
    EXPECT_TRUE(std::filesystem::exists(folder.File("CustomLevels/Loopdeloop 2.lvl")));
    EXPECT_TRUE(CustomLevelsManager::CheckLevelExist("Loop-de-loop #2"));
    EXPECT_TRUE(CustomLevelsManager::CheckLevelExist("Loopdeloop 2"));
    EXPECT_TRUE(CustomLevelsManager::CheckLevelExist("Loop~de~loop 2!"));  // shares the file
    // The whole corrected name has to match; the beginning of a stored name is not enough.
    EXPECT_FALSE(CustomLevelsManager::CheckLevelExist("Loopdeloop"));
    // The level keeps the name it was given; only the file name is corrected.
    EXPECT_EQ(CustomLevelsManager::LoadLevels().at(0).Name(), "Loop-de-loop #2");

    CustomLevelsManager::DeleteLevel("Loop-de-loop #2");
    EXPECT_TRUE(logs.Contains("DELETE LEVEL Loopdeloop 2"));
    EXPECT_FALSE(CustomLevelsManager::CheckLevelExist("Loopdeloop 2"));
    // The name is usable but has no file, so the call must pass quietly and leave no log line.
    CustomLevelsManager::DeleteLevel("never saved");  // nothing to do
    EXPECT_FALSE(logs.Contains("DELETE LEVEL never saved"));
}

TEST(CustomLevelsManager, NamesWithoutLettersOrDigitsAreRefused) {
    TempDataFolder folder;
    for (const char* name : {"", "!!!", "   ", " #?! "}) {
        // A new capture for each name, so that every refusal has to log an error of its own.
        zv::test::LogCapture logs;
        EXPECT_FALSE(CustomLevelsManager::SaveLevel(CustomLevel(name))) << name;
        EXPECT_GE(logs.Count(LogLevel::Error), 1u);
        EXPECT_FALSE(CustomLevelsManager::CheckLevelExist(name));
        CustomLevelsManager::DeleteLevel(name);
    }
    size_t files = 0;
    // Counts entries with any ending, so a leftover temporary file would show too. The iterator
    // throws if the folder is missing, so the folder has to exist by now even though no level was
    // stored.
    for (auto& e : std::filesystem::directory_iterator(CustomLevelsManager::Folder()))
        files += e.exists() ? 1 : 0;
    EXPECT_EQ(files, 0u);
}

TEST(CustomLevelsManager, LoadingANewFolderCreatesItAndFindsNothing) {
    TempDataFolder folder;
    // Shows that the folder is made by LoadLevels and not by the test's own setup.
    EXPECT_FALSE(std::filesystem::exists(folder.File("CustomLevels")));
    EXPECT_TRUE(CustomLevelsManager::LoadLevels().empty());
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("CustomLevels")));
}

// The list of a stored level as the framework's own serializer may write it.
TEST(CustomLevelsManager, NullEntriesOfTheItemListAreLeftOutAndANullListIsEmpty) {
    TempDataFolder folder;
    const CustomLevel sample = SampleLevel("Holes", 3);
    const std::string dir = CustomLevelsManager::Folder() + "/";
    // No level has been saved yet, so the folder has to be made before files are written into it.
    std::filesystem::create_directories(dir);
    constexpr size_t kItems = 4;  // the level's member that holds the list
    {
        serial::Graph g;
        // ToGraph adds the level's nodes to g and returns a reference to the top one, which has to
        // become the root before the graph is written.
        g.root = sample.ToGraph(g).Node();
        const serial::NodeId list = g.MutableMembers(g.root)[kItems].Node();
        const serial::ClassNode* node = g.ClassAt(list);
        const int items = g.Shape(node->shape).MemberIndex("_items");
        // Clears the middle of three items but leaves the list's stored count at 3. The reader has
        // to pass over the hole and return the first and third items in order.
        g.MutableArrayAt(g.MutableMembers(list)[static_cast<size_t>(items)].Node())->items[1] = serial::Value::Null();
        test::WriteBytes(dir + "Holes.lvl", serial::Writer::Write(g));
    }
    {
        serial::Graph g;
        g.root = SampleLevel("Bare", 3).ToGraph(g).Node();
        // Here the list itself is null, which has to read as a level without items.
        g.MutableMembers(g.root)[kItems] = serial::Value::Null();
        test::WriteBytes(dir + "Bare.lvl", serial::Writer::Write(g));
    }
    const std::vector<CustomLevel> levels = CustomLevelsManager::LoadLevels();
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].Name(), "Bare");
    EXPECT_TRUE(levels[0].LevelItemsInfo().empty());
    EXPECT_EQ(levels[1].Name(), "Holes");
    EXPECT_EQ(levels[1].LevelItemsInfo(),
              (std::vector<LevelItemInfo>{sample.LevelItemsInfo()[0], sample.LevelItemsInfo()[2]}));
}

TEST(CustomLevelsManager, ADamagedFileIsSkippedAndTheOthersLoad) {
    TempDataFolder folder;
    ASSERT_TRUE(CustomLevelsManager::SaveLevel(SampleLevel("Good", 5)));
    ASSERT_TRUE(CustomLevelsManager::SaveLevel(SampleLevel("Truncated", 5)));
    const std::string dir = CustomLevelsManager::Folder() + "/";
    const std::string whole = test::ReadBytes(dir + "Truncated.lvl");
    // Half of a real file, so it starts out well formed and breaks off partway.
    test::WriteBytes(dir + "Truncated.lvl", whole.substr(0, whole.size() / 2));
    test::WriteBytes(dir + "Garbage.lvl", "not a level at all");
    test::WriteBytes(dir + "Empty.lvl", "");
    {
        // A graph of another class.
        serial::Graph g;
        const uint32_t s = g.AddShape({"DismountData", std::string(kGameLibrary), {}, {}});
        g.root = g.AddClass(s, {});
        test::WriteBytes(dir + "Other.lvl", serial::Writer::Write(g));
    }
    {
        // A level whose stickman zone refers back to the level itself.
        serial::Graph g;
        g.root = SampleLevel("Loop", 1).ToGraph(g).Node();
        // Member 3 is the stickman zone. A reader that simply followed the reference would come
        // back to the level again and again, so it has to be turned down.
        g.MutableMembers(g.root)[3] = serial::Value::Ref(g.root);
        test::WriteBytes(dir + "Cycle.lvl", serial::Writer::Write(g));
    }
    {
        // A level that names a class no level holds.
        serial::Graph g;
        g.root = SampleLevel("Foreign", 1).ToGraph(g).Node();
        const uint32_t s = g.AddShape({"System.Diagnostics.Process", {}, {}, {}});
        const serial::Value process = serial::Value::Ref(g.AddClass(s, {}));
        // Puts the foreign object where the picture belongs, in member 1. The file is well formed,
        // so only a check of the class name or the member's type can reject it.
        g.MutableMembers(g.root)[1] = process;
        test::WriteBytes(dir + "Foreign.lvl", serial::Writer::Write(g));
    }
    // A folder with the right ending and a file with the wrong one. Neither may count as a level,
    // and neither is among the damaged files expected in the log.
    std::filesystem::create_directory(dir + "Folder.lvl");
    test::WriteBytes(dir + "Good.lvl.bak", "not listed");

    // Starts after the files are made, so it holds only what loading reports.
    zv::test::LogCapture logs;
    const std::vector<CustomLevel> levels = CustomLevelsManager::LoadLevels();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].Name(), "Good");
    EXPECT_TRUE(logs.Contains("LOAD LEVEL Good"));
    for (const char* bad :
         {"Truncated.lvl", "Garbage.lvl", "Empty.lvl", "Other.lvl", "Cycle.lvl", "Foreign.lvl"})
        EXPECT_TRUE(logs.Contains(std::string("Skipped the damaged level file ") + bad)) << bad;
    EXPECT_TRUE(logs.Contains("System.Diagnostics.Process"));
}

TEST(CustomLevelsManager, AFailedWriteIsReportedAndKeepsThePreviousFile) {
    TempDataFolder folder;
    CustomLevel level = SampleLevel("Keep", 3);
    ASSERT_TRUE(CustomLevelsManager::SaveLevel(level));
    // Kept for the byte comparison below, and its size sets the limit: 1024 bytes more than the
    // stored level takes.
    const std::string before = test::ReadBytes(CustomLevelsManager::Folder() + "/Keep.lvl");
    // The new save carries a thumbnail far larger than the process may write.
    const int code = test::RunWithFileSizeLimit(before.size() + 1024, [] {
        // Has the same name and so the same target file. It has no items, so the picture alone has
        // to push it past the limit.
        CustomLevel bigger("Keep");
        bigger.Update("Keep", test::ThumbnailPng());
        zv::test::LogCapture logs;
        const bool saved = CustomLevelsManager::SaveLevel(bigger);
        // The result is handed back as a number: 0 if the save failed and said so, 1 otherwise.
        return !saved && logs.Contains("Could not save level Keep") ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(test::ReadBytes(CustomLevelsManager::Folder() + "/Keep.lvl"), before);
    const auto levels = CustomLevelsManager::LoadLevels();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0], level);
    size_t files = 0;
    for (auto& e : std::filesystem::directory_iterator(CustomLevelsManager::Folder()))
        files += e.exists() ? 1 : 0;
    EXPECT_EQ(files, 1u);  // no temporary file left behind
}

TEST(CustomLevelsManager, ASaveIntoAnUnusableFolderFails) {
    TempDataFolder folder;
    // A plain file holds the folder's name, so the folder cannot be created.
    test::WriteBytes(folder.File("CustomLevels"), "a file where the folder should be");
    zv::test::LogCapture logs;
    EXPECT_FALSE(CustomLevelsManager::SaveLevel(SampleLevel("Nowhere", 1)));
    EXPECT_TRUE(logs.Contains("Could not save level Nowhere"));
    if (geteuid() != 0) {
        // A read-only folder (root writes anyway, so only for other users).
        std::filesystem::remove(folder.File("CustomLevels"));
        std::filesystem::create_directory(folder.File("CustomLevels"));
        std::filesystem::permissions(folder.File("CustomLevels"),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(CustomLevelsManager::SaveLevel(SampleLevel("Nowhere", 1)));
        // Gives the rights back, so that the temporary folder can be cleared away afterwards.
        std::filesystem::permissions(folder.File("CustomLevels"), std::filesystem::perms::owner_all);
    }
}

// The stored form: class and member names, member types, the game's library and the
// system list, as the files of the game have always held them.
TEST(CustomLevelsManager, TheFileHoldsTheStoredForm) {
    TempDataFolder folder;
    CustomLevel level = SampleLevel("Form", 2);
    level.Update("Form", std::vector<uint8_t>{1, 2, 3});
    ASSERT_TRUE(CustomLevelsManager::SaveLevel(level));
    const std::string path = CustomLevelsManager::Folder() + "/Form.lvl";
    const std::string bytes = test::ReadBytes(path);
    // The header, then the game's library.
    ASSERT_GT(bytes.size(), 20u);
    // The header fills bytes 0 to 16, so the library record starts at 17 with its type. A
    // four-byte id and a one-byte length follow, which puts the library's name at 18 + 4 + 1 = 23.
    EXPECT_EQ(bytes[0], 0);
    EXPECT_EQ(bytes[17], 12);
    EXPECT_EQ(bytes.substr(23, kGameLibrary.size()), kGameLibrary);

    // Reads the graph without turning it into a CustomLevel, so the names and types below are
    // those in the file.
    const serial::Graph g = test::ReadRaw(path);
    const serial::ClassNode& root = *g.ClassAt(g.root);
    const serial::ClassShape& shape = g.Shape(root.shape);
    EXPECT_EQ(shape.name, "CustomLevel");
    EXPECT_EQ(shape.library, kGameLibrary);
    // The order counts as well as the names: the types below and the tests that edit a graph go by
    // index.
    EXPECT_EQ(shape.memberNames,
              (std::vector<std::string>{"<Name>k__BackingField", "<Image>k__BackingField",
                                        "<Time>k__BackingField", "<StickmanZonePosition>k__BackingField",
                                        "<LevelItemsInfo>k__BackingField", "<IsValid>k__BackingField",
                                        "<CameraPosition>k__BackingField", "<CameraOrtho>k__BackingField"}));
    using serial::BinaryType;
    using serial::PrimitiveType;
    const std::string listName =
        "System.Collections.Generic.List`1[[LevelItemInfo, Vornlib, Version=0.0.0.0, Culture=neutral, "
        "PublicKeyToken=null]]";
    EXPECT_EQ(shape.memberTypes[0].kind, BinaryType::String);
    EXPECT_EQ(shape.memberTypes[1], serial::MemberType::PrimitiveArray(PrimitiveType::Byte));
    EXPECT_EQ(shape.memberTypes[2], serial::MemberType::Primitive(PrimitiveType::DateTime));
    EXPECT_EQ(shape.memberTypes[3], serial::MemberType::Class("CustomVector3", std::string(kGameLibrary)));
    EXPECT_EQ(shape.memberTypes[4], serial::MemberType::SystemClass(listName));
    EXPECT_EQ(shape.memberTypes[5], serial::MemberType::Primitive(PrimitiveType::Boolean));
    EXPECT_EQ(shape.memberTypes[7], serial::MemberType::Primitive(PrimitiveType::Single));
    // The zone is a struct, written inline.
    const serial::ClassNode& zone = *g.ClassAt(g.Members(root)[3].Node());
    EXPECT_TRUE(zone.valueType);
    EXPECT_EQ(g.Shape(zone.shape).memberNames,
              (std::vector<std::string>{"<X>k__BackingField", "<Y>k__BackingField", "<Z>k__BackingField"}));
    // The list: capacity-long items, count, version.
    const serial::ClassNode& list = *g.ClassAt(g.Members(root)[4].Node());
    EXPECT_EQ(g.Shape(list.shape).name, listName);
    EXPECT_TRUE(g.Shape(list.shape).IsSystem());
    EXPECT_EQ(g.Shape(list.shape).memberNames, (std::vector<std::string>{"_items", "_size", "_version"}));
    EXPECT_EQ(g.Shape(list.shape).memberTypes[0],
              serial::MemberType::Class("LevelItemInfo[]", std::string(kGameLibrary)));
    // The list holds two items in an array with room for four, so the slots after the second are
    // null. A reader has to go by this count and not by the array's length.
    EXPECT_EQ(g.Members(list)[1].AsInt32(), 2);
    const serial::ArrayNode& items = *g.ArrayAt(g.Members(list)[0].Node());
    EXPECT_EQ(items.Count(), 4u);
    EXPECT_TRUE(items.At(3).IsNull());
    const serial::ClassNode& item = *g.ClassAt(items.At(0).Node());
    // Items are objects referred to from the array, unlike the zone, which is a value held in
    // place.
    EXPECT_FALSE(item.valueType);
    EXPECT_EQ(g.Shape(item.shape).memberNames,
              (std::vector<std::string>{"<Name>k__BackingField", "<Position>k__BackingField",
                                        "<Rotation>k__BackingField", "<Scale>k__BackingField",
                                        "<Speed>k__BackingField", "<IsKinematic>k__BackingField"}));
    // The time is local, with the kind in the top bits.
    EXPECT_EQ(g.Members(root)[2].Bits() >> 62, 2u);
}

}  // namespace
}  // namespace zorvane
