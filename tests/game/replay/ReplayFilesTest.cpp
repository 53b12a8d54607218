/*
 * Checks how replays, and the records that may go with them, are written to a data folder and read
 * back. Most tests open a TempDataFolder, save the shared sample replay and sample record through
 * the static calls of ReplayManager, and then compare the reloaded objects or look at the files
 * themselves. A replay goes to a .rpl file and its record to an .add file of the same corrected
 * name. The damage tests bypass saving: they put bytes or a patched serial graph straight into the
 * folder and load that. The manager is given no path, so the folder object has to exist before the
 * first save and outlive the last load.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/serial/Writer.h"
#include "engine/storage/DataFolder.h"
#include "game/data/StoredGraph.h"
#include "game/replay/ReplayManager.h"
#include "tests/game/editor/StoredFileTestSupport.h"
#include "tests/support/TestEngine.h"

namespace zorvane {
namespace {

using namespace zv;
using test::TempDataFolder;

// A curve names its component type together with the library that holds it. The sample takes one
// type from the engine's library and one from the game's, so both kinds of reference go through
// the files.
const serial::TypeReference kTransform{"Transform",
                                       "ZvEngine, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"};
const serial::TypeReference kWheel{"VehicleWheel", std::string(kGameLibrary)};

// The getters capture a local by reference, so keys can be added only in here. Callers work with
// the stored keys and must not call AddKey on the curves they get back.
Replay SampleReplay(const CustomLevel* level = nullptr, int keysPerCurve = 30) {
    Replay replay(level);
    float value = 0;
    ReplayCurve x("Doll/Body/Head", kTransform, "localPosition.x", [&value] { return value; });
    ReplayCurve spin("Vehicle/Wheel 1", kWheel, "_angularSpeed", [&value] { return -value; });
    for (int i = 0; i < keysPerCurve; ++i) {
        // Set before the AddKey calls, which read it through the getters. For i = 4 the value is
        // 1.0, so x gets 1.0 and spin gets -1.0, both at time 4/15.
        value = static_cast<float>(i) * 0.25f;
        x.AddKey(static_cast<float>(i) / 15);
        spin.AddKey(static_cast<float>(i) / 15);
    }
    replay.Curves() = {x, spin, ReplayCurve()};  // the last one empty, as read from a bare recording
    // Tests find these by index: 1 carries the float, 2 has no parameter, 3 the int and 4 the
    // non-ASCII text. Append new events rather than inserting them.
    replay.Events() = {{0.5f, "Doll/Body/Head", "ShowDamage", std::string("12.5_1;2;0")},
                       {0.75f, "Doll", "Scream", 0.8f},
                       {1.0f, "Doll", "SlowMo", std::monostate{}},
                       {1.5f, "Level/1 Saw", "PlayActive", 3},
                       {2.0f, "Доска", "Play", std::string("Привет")}};
    return replay;
}

// The empty prop name sits between two real ones, so a reader that drops empty strings would shift
// "Spring" and fail the comparison. No time is passed in, so compare with the object that was
// saved, not with a second call.
DismountData SampleData() {
    DismountData data("Stickman", "CustomГорка", 2, "Bike", std::vector<std::string>{"Bomb", "", "Spring"},
                      12345);
    // The empty list in the middle has to keep its place: {7} belongs to index 2, not 1.
    data.SpawnedIds = std::vector<std::vector<int32_t>>{{0, 2, 1}, {}, {7}};
    return data;
}

TEST(Replay, AReplayOfACustomLevelKeepsItWithoutPictureOrTime) {
    CustomLevel level("Hill");
    // Gives the source level a picture. Without it the check for a missing image would pass even
    // if the replay copied everything.
    level.Update("Hill", test::ThumbnailPng());
    level.FillLevelItems({{"Saw", {1, 2, 0}, {}, {1, 1, 1}, 3, false, false}}, false);
    const Replay replay(&level);
    ASSERT_TRUE(replay.CustomLevel());
    EXPECT_FALSE(replay.CustomLevel()->Image());
    EXPECT_TRUE(replay.CustomLevel()->Time().IsZero());
    EXPECT_EQ(replay.CustomLevel()->Name(), "Hill");
    EXPECT_EQ(replay.CustomLevel()->LevelItemsInfo(), level.LevelItemsInfo());
    EXPECT_FALSE(Replay().CustomLevel());
}

// The getter runs inside AddKey and not at construction. The variable is 1.5 at the first key and
// 2.5 at the second, so a curve that sampled once would hold 1.5 twice.
TEST(ReplayCurve, AddKeyReadsTheGetterNow) {
    float v = 1.5f;
    ReplayCurve c("a/b", kTransform, "localScale.y", [&v] { return v; });
    c.AddKey(0);
    v = 2.5f;
    c.AddKey(0.1f);
    EXPECT_EQ(c.Keys, (std::vector<ReplayKey>{{0, 1.5f}, {0.1f, 2.5f}}));
}

// Covers three shapes: a replay on a custom level with a full record, one on a built-in level with
// a bare record, and an empty replay saved with no record.
TEST(ReplayManager, ReplaysAndRecordsRoundTripThroughTheirFiles) {
    TempDataFolder folder;
    CustomLevel level("Горка");
    level.FillLevelItems({{"Saw", {1, 2, 0}, {0, 0, 90}, {1, 1, 1}, 3, true, false}}, false);
    const Replay onCustom = SampleReplay(&level);
    const Replay onBuiltIn = SampleReplay();
    const Replay empty;
    const DismountData data = SampleData();
    DismountData bare("", "Level 1", 0, "", std::nullopt, 0);  // no vehicle, no props, no spawners

    ASSERT_TRUE(ReplayManager::SaveReplay("custom", &onCustom, &data));
    ASSERT_TRUE(ReplayManager::SaveReplay("builtin", &onBuiltIn, &bare));
    ASSERT_TRUE(ReplayManager::SaveReplay("empty", &empty));

    // A failed load gives an empty result, which is unequal to any saved object, so these
    // comparisons also prove that the loads succeeded.
    EXPECT_EQ(ReplayManager::LoadReplay("custom"), onCustom);
    EXPECT_EQ(ReplayManager::LoadReplay("builtin"), onBuiltIn);
    EXPECT_EQ(ReplayManager::LoadReplay("empty"), empty);
    EXPECT_EQ(ReplayManager::LoadReplayAdditionalData("custom"), data);
    EXPECT_EQ(ReplayManager::LoadReplayAdditionalData("builtin"), bare);
    EXPECT_FALSE(ReplayManager::LoadReplayAdditionalData("empty"));

    // Single fields are checked again without relying on the equality operators of Replay and
    // DismountData: a member those operators skipped would otherwise be lost unnoticed.
    const auto loaded = ReplayManager::LoadReplay("custom");
    ASSERT_TRUE(loaded && loaded->CustomLevel());
    EXPECT_EQ(loaded->CustomLevel()->LevelItemsInfo().at(0).Name(), "Saw");
    EXPECT_EQ(std::get<int>(loaded->Events()[3].MethodParameter), 3);
    EXPECT_EQ(std::get<std::string>(loaded->Events()[4].MethodParameter), "Привет");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(loaded->Events()[2].MethodParameter));
    EXPECT_EQ(loaded->Curves()[0].Type, kTransform);
    EXPECT_FALSE(loaded->Curves()[2].Type);
    const auto record = ReplayManager::LoadReplayAdditionalData("custom");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->Time(), data.Time());
    EXPECT_EQ(record->Time().kind, DateTimeKind::Local);
    EXPECT_EQ(record->PropNames(), (std::vector<std::string>{"Bomb", "", "Spring"}));
    EXPECT_EQ(record->SpawnedIds, data.SpawnedIds);
}

// Each call corrects the name it is given, so callers may pass what the player typed. "best run!"
// and "best? run" both lose their sign and become "best run", which is the name used for the files
// and the log lines.
TEST(ReplayManager, FileNamesComeFromTheCorrectedName) {
    TempDataFolder folder;
    zv::test::LogCapture logs;
    const Replay replay = SampleReplay();
    const DismountData data = SampleData();
    ASSERT_TRUE(ReplayManager::SaveReplay("best run!", &replay, &data));
    EXPECT_TRUE(logs.Contains("SAVE REPLAY best run"));
    EXPECT_TRUE(logs.Contains("Save replay success"));
    EXPECT_TRUE(std::filesystem::exists(folder.File("best run.rpl")));
    EXPECT_TRUE(std::filesystem::exists(folder.File("best run.add")));
    EXPECT_TRUE(ReplayManager::CheckReplayExist("best run!"));
    EXPECT_TRUE(ReplayManager::CheckReplayExist("best run"));
    EXPECT_TRUE(ReplayManager::CheckReplayAdditionalDataExist("best? run"));

    // Empties the capture so that the messages checked next come from loading and not from the
    // save above.
    logs.Clear();
    ASSERT_TRUE(ReplayManager::LoadReplay("best run!"));
    EXPECT_TRUE(logs.Contains("LOAD REPLAY best run"));
    EXPECT_TRUE(logs.Contains("Load file binary Replay"));
    ASSERT_TRUE(ReplayManager::LoadReplayAdditionalData("best run"));
    EXPECT_TRUE(logs.Contains("LOAD REPLAY ADDITIONAL DATA best run"));

    ReplayManager::DeleteReplay("best-run");  // corrects to another name: nothing happens
    EXPECT_TRUE(ReplayManager::CheckReplayExist("best run"));
    // Deleting removes the pair: the record goes along with the replay, and the raw spelling is
    // enough to find both.
    ReplayManager::DeleteReplay("best run!");
    EXPECT_TRUE(logs.Contains("DELETE REPLAY best run"));
    EXPECT_FALSE(ReplayManager::CheckReplayExist("best run"));
    EXPECT_FALSE(ReplayManager::CheckReplayAdditionalDataExist("best run"));
}

// The record argument may be left out, and then no .add file may appear, not even an empty one.
// LoadReplaysIndex reports a missing record differently from an unreadable one.
TEST(ReplayManager, SavingWithoutARecordWritesOnlyTheReplay) {
    TempDataFolder folder;
    const Replay replay = SampleReplay();
    ASSERT_TRUE(ReplayManager::SaveReplay("solo", &replay));
    EXPECT_TRUE(std::filesystem::exists(folder.File("solo.rpl")));
    EXPECT_FALSE(std::filesystem::exists(folder.File("solo.add")));
}

// A save is refused for a null replay and for names that have nothing left after correction. Each
// refusal returns false and logs exactly one exception.
TEST(ReplayManager, SavesThatCannotBeMadeAreRefused) {
    TempDataFolder folder;
    const Replay replay = SampleReplay();
    struct Case {
        const char* name;
        const Replay* replay;
    };
    for (const Case& c :
         {Case{"no replay", nullptr}, Case{"!!!", &replay}, Case{"   ", &replay}, Case{"", &replay}}) {
        // A new capture for each case, so the count of one belongs to this case alone.
        zv::test::LogCapture logs;
        EXPECT_FALSE(ReplayManager::SaveReplay(c.name, c.replay)) << c.name;
        EXPECT_EQ(logs.Count(LogLevel::Exception), 1u) << c.name;
        EXPECT_FALSE(ReplayManager::CheckReplayExist(c.name));
    }
    // Looks at the whole folder because a name corrected to nothing could otherwise leave a file
    // called just ".rpl", which the checks by name would not show.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

// The .rpl file decides whether there is anything to delete. When it is gone, DeleteReplay does
// nothing, and a lone .add file stays.
TEST(ReplayManager, DeletingAReplayWithoutItsFileLeavesTheRecord) {
    TempDataFolder folder;
    const Replay replay = SampleReplay();
    const DismountData data = SampleData();
    ASSERT_TRUE(ReplayManager::SaveReplay("half", &replay, &data));
    std::filesystem::remove(folder.File("half.rpl"));
    ReplayManager::DeleteReplay("half");
    EXPECT_TRUE(std::filesystem::exists(folder.File("half.add")));
}

TEST(ReplayManager, NamesListOnlyReplayFilesOfTheFolder) {
    TempDataFolder folder;
    const Replay replay = SampleReplay();
    const DismountData data = SampleData();
    // Saved as b, then a, while the expected list is a, b: the names come back sorted, whatever
    // order the directory gives them in.
    ASSERT_TRUE(ReplayManager::SaveReplay("b", &replay, &data));
    ASSERT_TRUE(ReplayManager::SaveReplay("a", &replay));
    test::WriteBytes(folder.File("c.add"), "record only");
    std::filesystem::create_directory(folder.File("sub"));
    test::WriteBytes(folder.File("sub/d.rpl"), "in a sub-folder");
    // A directory with the right extension is still not a replay, so the listing has to check the
    // kind of entry as well as its name.
    std::filesystem::create_directory(folder.File("e.rpl"));
    test::WriteBytes(folder.File("f.rpl.old"), "another extension");
    EXPECT_EQ(ReplayManager::LoadReplaysNames(), (std::vector<std::string>{"a", "b"}));
}

// A missing and a damaged file both give an empty result; the error text tells them apart. It is
// cleared for a missing file and filled for a damaged one.
TEST(ReplayManager, MissingAndDamagedFiles) {
    TempDataFolder folder;
    {
        zv::test::LogCapture logs;
        // Starts with text in it, so the check below shows that the loads clear it rather than
        // leave it alone.
        std::string error = "unchanged";
        EXPECT_FALSE(ReplayManager::LoadReplay("nothing", &error));
        EXPECT_FALSE(ReplayManager::LoadReplayAdditionalData("nothing", &error));
        EXPECT_TRUE(error.empty());
        EXPECT_TRUE(logs.Lines().empty());  // a missing file logs nothing
    }
    // The length is given because the bytes begin with a zero; read as a C string they would make
    // an empty file.
    test::WriteBytes(folder.File("broken.rpl"), std::string("\x00\x01\x02", 3));
    const Replay replay = SampleReplay();
    {
        // A record file that holds a replay: another type, so a failure, not "no record".
        serial::Graph g;
        g.root = replay.ToGraph(g).Node();
        test::WriteBytes(folder.File("swapped.add"), serial::Writer::Write(g));
        // The same bytes under the replay's extension load well at the end of the test, which
        // shows that only the type was wrong for a record.
        test::WriteBytes(folder.File("swapped.rpl"), serial::Writer::Write(g));
    }
    zv::test::LogCapture logs;
    std::string error;
    EXPECT_FALSE(ReplayManager::LoadReplay("broken", &error));
    // The message names the replay, the offset and the reason. Of the three bytes two remain at
    // offset 1, too few for what has to be read there.
    EXPECT_NE(error.find("Could not load replay broken: at byte 1: the file ends too early"),
              std::string::npos)
        << error;
    EXPECT_FALSE(ReplayManager::LoadReplayAdditionalData("swapped", &error));
    EXPECT_NE(error.find("not expected"), std::string::npos) << error;
    // A lower bound: one error for each failed load, with room for another layer to log the same
    // failure too.
    EXPECT_GE(logs.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(ReplayManager::LoadReplay("swapped"));
}

// Three replays are saved but only one can be listed with its record. The other two are skipped
// with a message each, and neither stops the index from being built.
TEST(ReplayManager, TheIndexSkipsReplaysWithoutAReadableRecord) {
    TempDataFolder folder;
    const Replay replay = SampleReplay();
    const DismountData data = SampleData();
    ASSERT_TRUE(ReplayManager::SaveReplay("good", &replay, &data));
    ASSERT_TRUE(ReplayManager::SaveReplay("no record", &replay));
    ASSERT_TRUE(ReplayManager::SaveReplay("bad record", &replay, &data));
    const std::string whole = test::ReadBytes(folder.File("bad record.add"));
    // Cuts off only the last three bytes, so the record still starts correctly and the damage
    // shows only when it is read through to its end.
    test::WriteBytes(folder.File("bad record.add"), whole.substr(0, whole.size() - 3));
    zv::test::LogCapture logs;
    const auto index = ReplayManager::LoadReplaysIndex();
    ASSERT_EQ(index.size(), 1u);
    EXPECT_EQ(index[0].first, "good");
    EXPECT_EQ(index[0].second, data);
    EXPECT_TRUE(logs.Contains("Replay no record has no record"));
    EXPECT_TRUE(logs.Contains("Could not load the record of replay bad record"));
    // The files stay for the player to delete.
    EXPECT_TRUE(std::filesystem::exists(folder.File("bad record.rpl")));
}

// Overwriting "run" fails part way, and afterwards the folder has to look as if the second save
// had never been tried.
TEST(ReplayManager, AFailedWriteIsReportedAndKeepsThePreviousFiles) {
    TempDataFolder folder;
    const Replay small = SampleReplay(nullptr, 2);
    const DismountData data = SampleData();
    ASSERT_TRUE(ReplayManager::SaveReplay("run", &small, &data));
    const std::string before = test::ReadBytes(folder.File("run.rpl"));
    // The limit lets the old file fit with 512 bytes to spare. The big replay has two curves of
    // 5000 keys, and at two floats a key that alone is 80,000 bytes. The lambda reports through
    // its return code, 0 meaning that the save was refused and logged.
    const int code = test::RunWithFileSizeLimit(before.size() + 512, [] {
        const Replay big = SampleReplay(nullptr, 5000);
        zv::test::LogCapture logs;
        const bool saved = ReplayManager::SaveReplay("run", &big);
        return !saved && logs.Contains("Could not save replay run") ? 0 : 1;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(test::ReadBytes(folder.File("run.rpl")), before);
    EXPECT_EQ(ReplayManager::LoadReplay("run"), small);
    // Exactly run.rpl and run.add: a temporary or half-written file left behind would make it
    // three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 2);
}

TEST(ReplayManager, ASharedCurveCannotMultiplyMemory) {
    // Twenty thousand references to one curve of twenty thousand keys: 400 million keys if
    // decoded naively, from a file of a few hundred kilobytes.
    TempDataFolder folder;
    serial::Graph g;
    Replay replay;
    ReplayCurve curve("a", kTransform, "x", nullptr);
    // Two floats a key make 160 kB for the one curve, but 3.2 GB if it were copied for each of the
    // 20,000 places.
    for (int i = 0; i < 20000; ++i) curve.Keys.emplace_back(static_cast<float>(i), 1.0f);
    replay.Curves() = {curve};
    // Builds a valid graph with a single curve first and then patches it, so everything but the
    // repeated reference is as the normal save path makes it.
    g.root = replay.ToGraph(g).Node();
    // Point every place of the curve list at the one curve.
    const serial::NodeId list = g.Members(*g.ClassAt(g.root))[0].Node();
    serial::ArrayNode& items = *g.MutableArrayAt(g.Members(*g.ClassAt(list))[0].Node());
    // Copied out first, because assign replaces the elements of the very vector this value lives
    // in.
    const serial::Value one = items.items[0];
    items.items.assign(20000, one);
    // The array's length and the list's own size, member 1 below, must both agree with the new
    // item count. Otherwise the load could fail over the mismatch and never reach the repetition.
    items.lengths = {20000};
    g.MutableMembers(list)[1] = serial::Value::Int32(20000);
    test::WriteBytes(folder.File("bomb.rpl"), serial::Writer::Write(g));
    std::string error;
    EXPECT_FALSE(ReplayManager::LoadReplay("bomb", &error));
    EXPECT_NE(error.find("too many times"), std::string::npos) << error;
}

// Round trips would still pass if writer and reader changed together, so this pins the names,
// member order and types inside the files. Members are fetched by index, which makes the order of
// the expected name lists part of the format.
TEST(ReplayManager, TheFilesHoldTheStoredForm) {
    TempDataFolder folder;
    CustomLevel level("Hill");
    const Replay replay = SampleReplay(&level);
    const DismountData data = SampleData();
    ASSERT_TRUE(ReplayManager::SaveReplay("form", &replay, &data));

    // Reads the graph without turning it into a Replay, so what is checked is what the file holds.
    const serial::Graph g = test::ReadRaw(folder.File("form.rpl"));
    const serial::ClassNode& root = *g.ClassAt(g.root);
    EXPECT_EQ(g.Shape(root.shape).name, "ReplaySystem.Models.Replay");
    EXPECT_EQ(g.Shape(root.shape).library, kGameLibrary);
    EXPECT_EQ(g.Shape(root.shape).memberNames,
              (std::vector<std::string>{"<Curves>k__BackingField", "<Events>k__BackingField",
                                        "<CustomLevel>k__BackingField"}));
    const serial::ClassNode& curves = *g.ClassAt(g.Members(root)[0].Node());
    EXPECT_EQ(g.Shape(curves.shape).name,
              "System.Collections.Generic.List`1[[ReplaySystem.Models.ReplayCurve, Vornlib, Version=0.0.0.0, "
              "Culture=neutral, PublicKeyToken=null]]");
    // A list is stored as an object whose member 0 is the item array, hence the extra step from
    // the list through its array to the first curve.
    const serial::ClassNode& curve = *g.ClassAt(g.ArrayAt(g.Members(curves)[0].Node())->At(0).Node());
    EXPECT_EQ(g.Shape(curve.shape).memberNames,
              (std::vector<std::string>{"<GameObjectPath>k__BackingField", "<Type>k__BackingField",
                                        "<PropertyName>k__BackingField", "<Keys>k__BackingField"}));
    // The member is declared as System.Type, while the object found in it is a holder that gives
    // the type by its name and assembly.
    EXPECT_EQ(g.Shape(curve.shape).memberTypes[1], serial::MemberType::SystemClass("System.Type"));
    const serial::ClassNode& holder = *g.ClassAt(g.Members(curve)[1].Node());
    EXPECT_EQ(g.Shape(holder.shape).name, "System.UnitySerializationHolder");
    EXPECT_EQ(g.Shape(holder.shape).memberNames,
              (std::vector<std::string>{"Data", "UnityType", "AssemblyName"}));
    EXPECT_EQ(g.StringAt(g.Members(holder)[0].Node())->text, "Transform");
    EXPECT_EQ(g.Members(holder)[1].AsInt32(), 4);
    const serial::ClassNode& keys = *g.ClassAt(g.Members(curve)[3].Node());
    const serial::ClassNode& key = *g.ClassAt(g.ArrayAt(g.Members(keys)[0].Node())->At(0).Node());
    EXPECT_TRUE(key.valueType);
    EXPECT_EQ(g.Shape(key.shape).name, "ReplaySystem.Models.ReplayKey");
    EXPECT_EQ(g.Shape(key.shape).memberNames, (std::vector<std::string>{"Time", "Value"}));
    const serial::ClassNode& events = *g.ClassAt(g.Members(root)[1].Node());
    // Event 1 is "Scream" with 0.8f. The member is declared as a plain object, so the value has to
    // bring its own primitive type, and the float must not turn into a double.
    const serial::ClassNode& event = *g.ClassAt(g.ArrayAt(g.Members(events)[0].Node())->At(1).Node());
    EXPECT_EQ(g.Shape(event.shape).memberNames,
              (std::vector<std::string>{"<Time>k__BackingField", "<GameObjectPath>k__BackingField",
                                        "<MethodName>k__BackingField", "<MethodParameter>k__BackingField"}));
    EXPECT_EQ(g.Shape(event.shape).memberTypes[3].kind, serial::BinaryType::Object);
    EXPECT_EQ(g.Members(event)[3].Type(), serial::PrimitiveType::Single);  // a boxed float
    const serial::ClassNode& copy = *g.ClassAt(g.Members(root)[2].Node());
    EXPECT_EQ(g.Shape(copy.shape).name, "CustomLevel");
    EXPECT_TRUE(g.Members(copy)[1].IsNull());  // no picture
    EXPECT_EQ(g.Members(copy)[2].Bits(), 0u);  // the zero date

    const serial::Graph d = test::ReadRaw(folder.File("form.add"));
    const serial::ClassNode& record = *d.ClassAt(d.root);
    EXPECT_EQ(d.Shape(record.shape).name, "DismountData");
    EXPECT_EQ(d.Shape(record.shape).memberNames,
              (std::vector<std::string>{"<Time>k__BackingField", "<DollName>k__BackingField",
                                        "<LevelName>k__BackingField", "<PoseIndex>k__BackingField",
                                        "<VehicleName>k__BackingField", "<PropNames>k__BackingField",
                                        "<Score>k__BackingField", "<SpawnedIds>k__BackingField"}));
    EXPECT_EQ(d.Shape(record.shape).memberTypes[5].kind, serial::BinaryType::StringArray);
    const serial::ClassNode& spawned = *d.ClassAt(d.Members(record)[7].Node());
    EXPECT_EQ(
        d.Shape(spawned.shape).name,
        "System.Collections.Generic.List`1[[System.Int32[], mscorlib, Version=4.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]]");
    // The lists of spawned ids are an array of int arrays, each with its own length, here 3, 0 and
    // 1.
    const serial::ArrayNode& arrays = *d.ArrayAt(d.Members(spawned)[0].Node());
    EXPECT_EQ(arrays.shape, serial::ArrayShape::Jagged);
    EXPECT_EQ(arrays.element, serial::MemberType::PrimitiveArray(serial::PrimitiveType::Int32));
}

}  // namespace
}  // namespace zorvane
