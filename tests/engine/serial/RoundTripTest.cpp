/*
 * Checks that graphs survive being written and read back, and that the bytes follow the format
 * exactly. KitchenSink builds one large graph in memory; tests pass it through Writer::Write and
 * Reader::Read and compare the result by Dump, by bytes, or value by value through Decoder.
 * Another test spells out the expected bytes of a small graph, so that a mistake shared by writer
 * and reader cannot hide. The rest cover shared class descriptions, refused graphs, null roots,
 * maps keyed by enumerations, dates and type names.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ByteBuilder.h"
#include "GraphDump.h"
#include "engine/serial/Decoder.h"
#include "engine/serial/FormatError.h"
#include "engine/serial/Reader.h"
#include "engine/serial/SystemCollections.h"
#include "engine/serial/Writer.h"

namespace zv::serial {
namespace {

using test::ByteBuilder;
using test::Dump;

constexpr std::string_view kLib = "Vornlib, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// A graph with every kind of value, array shape and record the format has.
Graph KitchenSink() {
    Graph g;
    const std::string lib(kLib);
    const uint32_t inner = g.AddShape(
        {"Inner", lib, {"a", "b"}, {MemberType::Primitive(PrimitiveType::Int32), MemberType::String()}});
    const uint32_t other = g.AddShape({"Other", lib, {"back"}, {MemberType::Object()}});
    // An empty type list describes a class by its member names alone. System.Untyped below also
    // has an empty library, so both kinds of class are covered without member types.
    const uint32_t untyped = g.AddShape({"Untyped", lib, {"n", "t"}, {}});
    const uint32_t sysUntyped = g.AddShape({"System.Untyped", {}, {"v"}, {}});

    std::vector<std::string> names;
    std::vector<MemberType> types;
    std::vector<Value> values;
    // Names, types and values are parallel lists: one call adds one entry to each, so index i
    // means the same member in all three. The root's shape can be added only after the last call,
    // and the order of calls matters to the patching at the end.
    auto add = [&](std::string n, MemberType t, Value v) {
        names.push_back(std::move(n));
        types.push_back(std::move(t));
        values.push_back(v);
    };
    auto prim = [](PrimitiveType p) { return MemberType::Primitive(p); };
    add("boolean", prim(PrimitiveType::Boolean), Value::Boolean(true));
    add("byte", prim(PrimitiveType::Byte), Value::Byte(200));
    add("sbyte", prim(PrimitiveType::SByte), Value::SByte(-5));
    // This character takes two bytes in UTF-8 and the next, U+1F600, takes four and does not fit
    // in 16 bits. A Value holds the whole code point, not a half of a pair.
    add("char", prim(PrimitiveType::Char), Value::Char(U'Ж'));
    add("charWide", prim(PrimitiveType::Char), Value::Char(U'\U0001F600'));
    // Decimals are kept as text, so the trailing zero of -12.50 has to survive as well as the
    // number.
    add("decimal", prim(PrimitiveType::Decimal), g.AddDecimal("-12.50"));
    add("double", prim(PrimitiveType::Double), Value::Double(3.25));
    add("int16", prim(PrimitiveType::Int16), Value::Int16(-300));
    // Written as a subtraction because 2147483648 does not fit in an int, so the lowest value
    // cannot be had by negating an int literal.
    add("int32", prim(PrimitiveType::Int32), Value::Int32(-2147483647 - 1));
    add("int64", prim(PrimitiveType::Int64), Value::Int64(-1234567890123LL));
    add("uint16", prim(PrimitiveType::UInt16), Value::UInt16(65535));
    // 4000000000 is above the largest Int32, so reading it as signed would show.
    add("uint32", prim(PrimitiveType::UInt32), Value::UInt32(4000000000u));
    add("uint64", prim(PrimitiveType::UInt64), Value::UInt64(~0ull));
    add("single", prim(PrimitiveType::Single), Value::Single(1.5f));
    // Ticks are 100 nanoseconds, so 36000000000 of them are 3600 seconds and the value is minus
    // one hour.
    add("timespan", prim(PrimitiveType::TimeSpan), Value::TimeSpan(-36000000000LL));
    add("date", prim(PrimitiveType::DateTime), Value::Date({637000000000000000LL, DateTimeKind::Local}));
    add("text", MemberType::String(), g.String("Привет"));
    // The same text a second time must give a reference to the first, not a second string;
    // ValuesReadBackExactly compares the two members.
    add("sameText", MemberType::String(), g.String("Привет"));
    add("nothing", MemberType::String(), Value::Null());
    // The member is declared as Object, so the value has to carry its own primitive kind in the
    // file.
    add("boxed", MemberType::Object(), Value::Single(2.5f));
    add("boxedText", MemberType::Object(), g.String("boxed"));
    // The last argument, true, marks a value-type object, which is written inline where it is
    // used. A second Inner follows so that a later object of an already described class is covered
    // too.
    add("inner", MemberType::Class("Inner", lib),
        Value::Ref(g.AddClass(inner, {Value::Int32(1), g.String("x")}, true)));
    add("inner2", MemberType::Class("Inner", lib),
        Value::Ref(g.AddClass(inner, {Value::Int32(2), Value::Null()}, true)));
    // The node id is kept because the objects array below refers to the same byte array, which
    // makes it shared.
    const NodeId bytes = g.AddPrimitiveArray(PrimitiveType::Byte, std::vector<uint8_t>{0, 1, 2, 255});
    add("bytes", MemberType::PrimitiveArray(PrimitiveType::Byte), Value::Ref(bytes));
    // An empty array is not the same as a null member. The vector type is spelled out because
    // AddPrimitiveArray takes raw bytes or values, and bare braces would not say which.
    add("noBytes", MemberType::PrimitiveArray(PrimitiveType::Byte),
        Value::Ref(g.AddPrimitiveArray(PrimitiveType::Byte, std::vector<uint8_t>{})));
    // One character takes one byte in UTF-8 and the other two, so the elements of this array
    // differ in width.
    add("chars", MemberType::PrimitiveArray(PrimitiveType::Char),
        Value::Ref(g.AddPrimitiveArray(PrimitiveType::Char, {Value::Char('a'), Value::Char(U'ё')})));
    add("decimals", MemberType::PrimitiveArray(PrimitiveType::Decimal),
        Value::Ref(g.AddPrimitiveArray(PrimitiveType::Decimal, {g.AddDecimal("1"), g.AddDecimal("0.001")})));
    add("doubles", MemberType::PrimitiveArray(PrimitiveType::Double),
        Value::Ref(g.AddPrimitiveArray(PrimitiveType::Double, {Value::Double(-0.5), Value::Double(1e300)})));
    // Two nulls in a row make a short run. The resize then adds 300 default values, more than a
    // one-byte count can express, since that ends at 255. The closing "a" repeats the first
    // element and so becomes a reference.
    std::vector<Value> strings = {g.String("a"), Value::Null(), Value::Null(), g.String("b")};
    strings.resize(strings.size() + 300);
    strings.push_back(g.String("a"));
    add("strings", MemberType::StringArray(), Value::Ref(g.AddValueArray(MemberType::String(), strings)));
    // One array mixes a boxed number, a text, a null, a value-type object and a shared array.
    // Element 3 is a placeholder, since the root it must refer to does not exist yet.
    const NodeId objects = g.AddValueArray(
        MemberType::Object(),
        {Value::Int32(5), g.String("x"), Value::Null(), Value::Ref(0) /* patched below */,
         Value::Ref(g.AddClass(inner, {Value::Int32(3), g.String("y")}, true)), Value::Ref(bytes)});
    add("objects", MemberType::ObjectArray(), Value::Ref(objects));

    ArrayNode grid;
    grid.shape = ArrayShape::Rectangular;
    // Two rows of three make six elements, so packed must end up with 6 * 4 = 24 bytes.
    grid.lengths = {2, 3};
    grid.element = prim(PrimitiveType::Int32);
    for (int32_t i = 0; i < 6; ++i) {
        grid.packed.resize(grid.packed.size() + 4);
        // The address is taken after the resize, which may move the buffer. Element i starts at
        // byte 4 * i, so the last one, 5, fills bytes 20 to 23.
        std::memcpy(grid.packed.data() + 4 * i, &i, 4);
    }
    add("grid", MemberType::SystemClass("System.Int32[,]"), Value::Ref(g.AddArray(grid)));
    ArrayNode offset;
    offset.shape = ArrayShape::SingleOffset;
    offset.lengths = {2};
    // With a lower bound of 5 and a length of 2 the valid indexes are 5 and 6, which is what the
    // texts say.
    offset.lowerBounds = {5};
    offset.element = MemberType::String();
    offset.items = {g.String("five"), g.String("six")};
    add("offset", MemberType::SystemClass("System.String[*]"), Value::Ref(g.AddArray(offset)));
    ArrayNode cube;
    cube.shape = ArrayShape::RectangularOffset;
    // The lengths multiply to 1 * 2 * 1 = 2, so exactly two items are needed. With these lower
    // bounds they sit at (-1, 0, 7) and (-1, 1, 7), one of the bounds being negative.
    cube.lengths = {1, 2, 1};
    cube.lowerBounds = {-1, 0, 7};
    cube.element = MemberType::Object();
    cube.items = {Value::Int64(9), Value::Null()};
    add("cube", MemberType::SystemClass("System.Object[,,]"), Value::Ref(g.AddArray(cube)));
    ArrayNode jagged;
    jagged.shape = ArrayShape::Jagged;
    jagged.lengths = {3};
    jagged.element = MemberType::PrimitiveArray(PrimitiveType::Int32);
    // The three elements are a filled array, a null and an empty array, which must stay distinct
    // after reading.
    jagged.items = {Value::Ref(g.AddPrimitiveArray(PrimitiveType::Int32, {Value::Int32(1), Value::Int32(2)})),
                    Value::Null(),
                    Value::Ref(g.AddPrimitiveArray(PrimitiveType::Int32, std::vector<uint8_t>{}))};
    add("jagged", MemberType::SystemClass("System.Int32[][]"), Value::Ref(g.AddArray(jagged)));
    add("list", SystemList::FieldType(MemberType::String()),
        Value::Ref(SystemList::Add(g, MemberType::String(), {g.String("x"), g.String("y"), g.String("z")})));
    add("ints", SystemList::FieldType(prim(PrimitiveType::Int32)),
        Value::Ref(SystemList::Add(g, prim(PrimitiveType::Int32), {Value::Int32(7)})));
    add("dict", SystemDictionary::FieldType(MemberType::String(), prim(PrimitiveType::Int32)),
        Value::Ref(
            SystemDictionary::Add(g, MemberType::String(), prim(PrimitiveType::Int32),
                                  {{g.String("one"), Value::Int32(1)}, {g.String("two"), Value::Int32(2)}})));
    add("emptyDict", SystemDictionary::FieldType(MemberType::String(), prim(PrimitiveType::Boolean)),
        Value::Ref(SystemDictionary::Add(g, MemberType::String(), prim(PrimitiveType::Boolean), {})));
    add("type", SystemTypeReference::FieldType(), Value::Ref(SystemTypeReference::Add(g, {"Vehicle", lib})));
    // The object's only member is a placeholder that gets the root's id later. This entry must
    // stay third from the end, because the patching finds it by that position.
    add("other", MemberType::Class("Other", lib), Value::Ref(g.AddClass(other, {Value::Ref(0)})));
    add("untyped", MemberType::Object(), Value::Ref(g.AddClass(untyped, {Value::Int32(4), g.String("t")})));
    add("sysUntyped", MemberType::Object(), Value::Ref(g.AddClass(sysUntyped, {Value::Double(0.25)})));

    // The shape is made last, when the lists are complete. The root follows from it, so objects
    // that refer back to the root have to be changed afterwards.
    const uint32_t thing = g.AddShape({"Thing", lib, names, types});
    const NodeId root = g.AddClass(thing, values);
    g.root = root;
    // Close the two cycles back to the root.
    g.MutableArrayAt(objects)->items[3] = Value::Ref(root);
    // Counting from the end, sysUntyped is 1, untyped is 2 and other is 3. A new member added
    // after "other" would make this pick the wrong object, so the 3 must change with it.
    const NodeId otherNode = g.MutableMembers(root)[names.size() - 3].Node();
    g.MutableMembers(otherNode)[0] = Value::Ref(root);
    return g;
}

TEST(SerialRoundTrip, EveryKindOfValueAndArraySurvivesWriteAndRead) {
    const Graph g = KitchenSink();
    const std::string bytes = Writer::Write(g);
    const Graph back = Reader::Read(bytes, {});
    // The dump compares what the graphs mean, whatever their internal node numbers are.
    EXPECT_EQ(Dump(back), Dump(g));
    // Writing what was read gives the same bytes: the reader keeps everything the writer needs.
    EXPECT_EQ(Writer::Write(back), bytes);
}

TEST(SerialRoundTrip, ValuesReadBackExactly) {
    const Graph back = Reader::Read(Writer::Write(KitchenSink()), {});
    // The budget of 1 << 20, about a million, is far more than these lookups need, so a failure
    // here points to the values and not to the limit.
    Decoder d(back, 1 << 20);
    const ClassView root = d.Class(d.Root(), "Thing", kLib);
    EXPECT_EQ(root.Int32("int32"), -2147483647 - 1);
    EXPECT_EQ(root.Member("uint64").Bits(), ~0ull);
    EXPECT_EQ(root.Member("char").Bits(), static_cast<uint64_t>(U'Ж'));
    EXPECT_EQ(root.Member("charWide").Bits(), static_cast<uint64_t>(U'\U0001F600'));
    EXPECT_EQ(back.DecimalText(root.Member("decimal")), "-12.50");
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(root.Date("date"), (DateTime{637000000000000000LL, DateTimeKind::Local}));
    EXPECT_EQ(root.String("text"), "Привет");
    EXPECT_EQ(root.Member("text"), root.Member("sameText"));  // one string, referred to twice
    EXPECT_FALSE(root.StringOrNull("nothing"));
    EXPECT_FLOAT_EQ(d.Single(root.Member("boxed")), 2.5f);
    EXPECT_EQ(d.ByteArray(root.Member("bytes")), (std::vector<uint8_t>{0, 1, 2, 255}));
    const auto list = SystemList::Read(d, root.Member("list"), MemberType::String());
    // ASSERT stops the test here, because the lines below look inside the list and would be
    // invalid without one.
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 3u);
    EXPECT_EQ(d.String((*list)[2]), "z");
    const auto dict = SystemDictionary::Read(d, root.Member("dict"), MemberType::String(),
                                             MemberType::Primitive(PrimitiveType::Int32));
    ASSERT_TRUE(dict);
    ASSERT_EQ(dict->size(), 2u);
    EXPECT_EQ(d.String((*dict)[1].first), "two");
    EXPECT_EQ(d.Int32((*dict)[1].second), 2);
    const auto empty = SystemDictionary::Read(d, root.Member("emptyDict"), MemberType::String(),
                                              MemberType::Primitive(PrimitiveType::Boolean));
    // The map must be there and hold nothing; a null in its place would fail this check.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    const auto type = SystemTypeReference::Read(d, root.Member("type"));
    ASSERT_TRUE(type);
    EXPECT_EQ(type->fullName, "Vehicle");
    EXPECT_EQ(type->assemblyName, kLib);
}

// The exact bytes of a small graph: header, library, a class with its member names and
// types, a repeated text as a reference, a struct inline, a null, then the byte array and
// the list (with its capacity-long items array and null run) after the object, and the end.
TEST(SerialWriter, WritesTheRecordsInTheFormatsOrderAndLayout) {
    Graph g;
    const std::string lib(kLib);
    const uint32_t vec =
        g.AddShape({"Vec", lib, {"<X>k__BackingField"}, {MemberType::Primitive(PrimitiveType::Single)}});
    const MemberType listType = SystemList::FieldType(MemberType::String());
    const uint32_t box = g.AddShape(
        {"Box",
         lib,
         {"<Name>k__BackingField", "<Again>k__BackingField", "<Count>k__BackingField", "<Pos>k__BackingField",
          "<Data>k__BackingField", "<Tags>k__BackingField", "<Nothing>k__BackingField"},
         {MemberType::String(), MemberType::String(), MemberType::Primitive(PrimitiveType::Int32),
          MemberType::Class("Vec", lib), MemberType::PrimitiveArray(PrimitiveType::Byte), listType,
          MemberType::Object()}});
    // Ids in the file are given in the order the writer first meets things: root 1, the library 2,
    // the text 3, Vec 4, the byte array 5, the list 6, then the list's items array 7 and its text
    // 8.
    g.root = g.AddClass(
        box,
        {g.String("Σ"), g.String("Σ"), Value::Int32(7), Value::Ref(g.AddClass(vec, {Value::Single(1)}, true)),
         Value::Ref(g.AddPrimitiveArray(PrimitiveType::Byte, std::vector<uint8_t>{1, 2})),
         Value::Ref(SystemList::Add(g, MemberType::String(), {g.String("x")})), Value::Null()});

    const std::string listName =
        "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]]";
    ByteBuilder b;
    b.Header(1).Library(2, kLib);
    b.U8(5).I32(1).Str("Box").I32(7);
    for (const char* m :
         {"<Name>k__BackingField", "<Again>k__BackingField", "<Count>k__BackingField", "<Pos>k__BackingField",
          "<Data>k__BackingField", "<Tags>k__BackingField", "<Nothing>k__BackingField"})
        b.Str(m);
    // One byte for each of the seven members: 1 is a text, 0 a primitive, 4 a class of a library,
    // 7 a primitive array, 3 a system class and 2 any object.
    b.U8(1).U8(1).U8(0).U8(4).U8(7).U8(3).U8(2);    // member kinds
    // Only four of the seven kinds need more detail, given in member order. Texts and plain
    // objects add nothing, so the two texts at the start and the last member have no entry.
    b.U8(8).Str("Vec").I32(2).U8(2).Str(listName);  // Int32; Vec of library 2; bytes; the list class
    b.I32(2);                                       // the class's library
    b.U8(6).I32(3).Str("Σ");                        // the text
    b.U8(9).I32(3);                                 // the same text again
    // The value stands without a record kind or type, because the class description already
    // declares it as Int32.
    b.I32(7);                                       // Count, untyped
    // The inline object takes id 4 although nothing refers to it, so the later ids depend on its
    // being counted.
    b.U8(5).I32(4).Str("Vec").I32(1).Str("<X>k__BackingField").U8(0).U8(11).I32(2).F32(1);  // inline struct
    // Id 5 is given out here, at the first mention; the array's own record follows once the root
    // is complete.
    b.U8(9).I32(5);                            // Data, written later
    b.U8(9).I32(6);                            // Tags, written later
    b.U8(10);                                  // Nothing
    b.U8(15).I32(5).I32(2).U8(2).U8(1).U8(2);  // the byte array
    // A system class has no library id, so the member values follow directly after the types. Kind
    // 6 is a text array, and the two counters are primitives of type 8, Int32.
    b.U8(4)
        .I32(6)
        .Str(listName)
        .I32(3)
        .Str("_items")
        .Str("_size")
        .Str("_version")
        .U8(6)
        .U8(0)
        .U8(0)
        .U8(8)
        .U8(8);
    // The items array gets id 7 only now, since 5 and 6 were already taken while the root was
    // written.
    b.U8(9).I32(7).I32(1).I32(1);          // _items, _size, _version
    b.U8(17).I32(7).I32(4);                // a text array as long as the capacity
    // One text and a run of three nulls add up to the four elements announced. The size of 1 in
    // the list says how many of them count.
    b.U8(6).I32(8).Str("x").U8(13).U8(3);  // one text, then a run of three nulls
    b.End();
    EXPECT_EQ(Writer::Write(g), b.bytes);
    // And the reader takes those bytes back to the same graph.
    EXPECT_EQ(Dump(Reader::Read(b.bytes, {})), Dump(g));
}

TEST(SerialWriter, LaterObjectsOfAClassShareItsDescription) {
    Graph g;
    const uint32_t p =
        g.AddShape({"P", std::string(kLib), {"v"}, {MemberType::Primitive(PrimitiveType::Int32)}});
    std::vector<Value> items;
    // The three objects are value types, so they are written inside the list's items array, one
    // after another.
    for (int i = 0; i < 3; ++i) items.push_back(Value::Ref(g.AddClass(p, {Value::Int32(i)}, true)));
    g.root = SystemList::Add(g, MemberType::Class("P", std::string(kLib)), items);
    const std::string bytes = Writer::Write(g);
    // The reader makes one class description per full class record: the list's and one for
    // all three "P" objects (the later two are short records that point at the first).
    const Graph back = Reader::Read(bytes, {});
    // Had each "P" repeated its full description, the count would be four: the list and three
    // times "P".
    EXPECT_EQ(back.ShapeCount(), 2u);
    EXPECT_EQ(Dump(Reader::Read(bytes, {})), Dump(g));
}

TEST(SerialWriter, RejectsAGraphWhoseValuesDoNotFitTheirTypes) {
    Graph g;
    const uint32_t s =
        g.AddShape({"S", std::string(kLib), {"n"}, {MemberType::Primitive(PrimitiveType::Int32)}});
    // Adding the object does not throw although a Single is put in an Int32 member; the mismatch
    // is found when the graph is written.
    g.root = g.AddClass(s, {Value::Single(1)});
    EXPECT_THROW(Writer::Write(g), FormatError);
    Graph dangling;
    const uint32_t t = dangling.AddShape({"T", std::string(kLib), {"o"}, {MemberType::Object()}});
    // The graph has a single node, so 99 refers to nothing. The member's type, Object, would
    // accept a reference, so only the missing node can cause the error.
    dangling.root = dangling.AddClass(t, {Value::Ref(99)});
    EXPECT_THROW(Writer::Write(dangling), FormatError);
}

TEST(SerialRoundTrip, ANullRootIsReadOnlyWhereAllowed) {
    // A new graph has no root, and writing it still gives a file. Whether that file may be read
    // depends on allowNullRoot, which is off by default.
    Graph g;
    const std::string bytes = Writer::Write(g);
    ReadOptions allow;
    allow.allowNullRoot = true;
    EXPECT_EQ(Reader::Read(bytes, allow).root, kNoNode);
    EXPECT_THROW(Reader::Read(bytes, {}), FormatError);
}

// A map keyed by an enumeration names its comparer by the platform's version: older ones
// write ObjectEqualityComparer (what we write), newer ones EnumEqualityComparer. Both read.
TEST(SerialRoundTrip, AMapKeyedByAnEnumerationReadsWithEitherComparer) {
    const MemberType key = MemberType::Class("StatisticsName", std::string(kLib));
    const MemberType value = MemberType::Primitive(PrimitiveType::Int32);
    TypeAllowList allowed;
    allowed.Add("Holder", kLib).Add("StatisticsName", kLib);
    // The last argument, true, says that the key is an enumeration, so the names of both comparers
    // have to be allowed along with the map's own types.
    SystemDictionary::Allow(allowed, key, value, true);
    const std::vector<std::string> comparers = SystemDictionary::Comparers(key, true);
    ASSERT_EQ(comparers.size(), 2u);
    // The first comparer in the list must be the one written by default.
    EXPECT_EQ(comparers[0], SystemDictionary::DefaultComparer(key, true));
    EXPECT_NE(comparers[1].find("System.Collections.Generic.EnumEqualityComparer`1[[StatisticsName, Vornlib"),
              std::string::npos);
    for (const std::string& comparer : comparers) {
        SCOPED_TRACE(comparer);
        Graph g;
        // An enumeration value is stored as a value-type object with one number in a member called
        // value__, so the key 3 becomes a small object and not a bare Int32.
        const uint32_t enumShape = g.AddShape({"StatisticsName", std::string(kLib), {"value__"}, {value}});
        const NodeId map = SystemDictionary::Add(
            g, key, value, {{Value::Ref(g.AddClass(enumShape, {Value::Int32(3)}, true)), Value::Int32(-7)}},
            comparer);
        const uint32_t holder =
            g.AddShape({"Holder", std::string(kLib), {"map"}, {SystemDictionary::FieldType(key, value)}});
        g.root = g.AddClass(holder, {Value::Ref(map)});
        ReadOptions options;
        options.allowed = &allowed;
        // Reading under the allow list is the point here: an unlisted comparer name would raise a
        // FormatError, and SCOPED_TRACE shows which comparer was in use.
        const Graph back = Reader::Read(Writer::Write(g), options);
        Decoder d(back, 1 << 20);
        const auto entries = SystemDictionary::Read(d, d.Class(d.Root(), "Holder", kLib).Member("map"), key, value);
        ASSERT_TRUE(entries);
        ASSERT_EQ(entries->size(), 1u);
        // The key has to be opened as an object to reach its number, while the value is a plain
        // Int32.
        EXPECT_EQ(d.Class((*entries)[0].first, "StatisticsName", kLib).Int32("value__"), 3);
        EXPECT_EQ(d.Int32((*entries)[0].second), -7);
    }
}

TEST(SerialDateTime, StoredFormAndCalendar) {
    const DateTime zero;
    // A default date has zero ticks and a kind whose bits are zero, so the stored form is zero as
    // well.
    EXPECT_EQ(zero.ToBinary(), 0u);
    EXPECT_EQ(zero.ToString(), "0001-01-01 00:00:00");
    EXPECT_EQ(DateTime::FromUnixSeconds(0, DateTimeKind::Utc).ToString(), "1970-01-01 00:00:00");
    // 951782400 is midnight on 29 February 2000, a leap day in a century year divisible by 400.
    // The added 3661 seconds are one hour, one minute and one second.
    EXPECT_EQ(DateTime::FromUnixSeconds(951782400 + 3661, DateTimeKind::Utc).ToString(),
              "2000-02-29 01:01:01");
    const DateTime local{637000000000000000LL, DateTimeKind::Local};
    // The top two bits of the stored form hold the kind, and 2 means local time.
    EXPECT_EQ(local.ToBinary() >> 62, 2u);
    EXPECT_EQ(DateTime::FromBinary(local.ToBinary()), local);
    // Setting both top bits gives 3, which must also be read as local time.
    EXPECT_EQ(DateTime::FromBinary(local.ToBinary() | (3ull << 62)).kind, DateTimeKind::Local);
    const DateTime now = DateTime::Now();
    EXPECT_EQ(now.kind, DateTimeKind::Local);
    // 1.6e9 seconds falls in September 2020, so this fails on a machine whose clock is set
    // earlier. It catches a wrong epoch or a wrong tick size in Now.
    EXPECT_GT(now.ticks, DateTime::FromUnixSeconds(1.6e9, DateTimeKind::Local).ticks);
}

TEST(SerialTypes, ArraySuffixesAndGenericNames) {
    // The element name is what remains after all array suffixes are removed, whether they are
    // single, repeated or with commas.
    EXPECT_EQ(ElementTypeName("LevelItemInfo[]"), "LevelItemInfo");
    EXPECT_EQ(ElementTypeName("System.Int32[][]"), "System.Int32");
    EXPECT_EQ(ElementTypeName("System.Int32[,]"), "System.Int32");
    // The closing brackets here belong to the generic arguments and not to an array, so the name
    // must come back whole.
    EXPECT_EQ(ElementTypeName("System.Collections.Generic.List`1[[A, B]]"),
              "System.Collections.Generic.List`1[[A, B]]");
    EXPECT_EQ(SystemList::TypeName(MemberType::Class("LevelItemInfo", std::string(kLib))),
              "System.Collections.Generic.List`1[[LevelItemInfo, Vornlib, Version=0.0.0.0, Culture=neutral, "
              "PublicKeyToken=null]]");
    // An array of a system type is named with the system library, where the class above is named
    // with its own. The array suffix stays inside the argument, before the comma.
    EXPECT_EQ(
        SystemList::TypeName(MemberType::PrimitiveArray(PrimitiveType::Int32)),
        "System.Collections.Generic.List`1[[System.Int32[], mscorlib, Version=4.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]]");
}

}  // namespace
}  // namespace zv::serial
