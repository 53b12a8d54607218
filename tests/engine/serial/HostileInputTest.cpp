/*
 * Gives the reader damaged, oversized and disallowed object-graph bytes and checks that they end
 * in a FormatError, with memory bounded by the input's size in the tests that measure it. Cases
 * builds the bytes by hand, often through BoxWith, which puts value records into the single member
 * of a root class. Sample makes a valid file for other tests to cut short or damage. The last
 * tests read well-formed graphs and use Decoder, whose budget stops walks over cycles and shared
 * objects, and whose accessors refuse a wrong kind, class or member name.
 */
#include <gtest/gtest.h>

#include "AllocationMeter.h"
#include "ByteBuilder.h"
#include "engine/serial/Decoder.h"
#include "engine/serial/FormatError.h"
#include "engine/serial/Reader.h"
#include "engine/serial/SystemCollections.h"
#include "engine/serial/Writer.h"

namespace zv::serial {
namespace {

using test::AllocationMeter;
using test::ByteBuilder;

constexpr std::string_view kLib = "Vornlib, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// A root class "Box" of the game's library with one object member, the value bytes given.
ByteBuilder BoxWith(const std::string& valueRecords) {
    // Object 1 is the root and 2 is the library's id, so value records start their own ids at 3.
    // No end record is added: a caller that wants a complete file appends End() itself.
    ByteBuilder b;
    b.Header(1).Library(2, kLib);
    b.U8(5).I32(1).Str("Box").I32(1).Str("v").U8(2).I32(2);
    b.Raw(valueRecords);
    return b;
}

// A class is allowed by its name and library together, so the same name from another library is
// still refused.
TypeAllowList BoxOnly() {
    TypeAllowList a;
    a.Add("Box", kLib);
    return a;
}

struct HostileCase {
    const char* name;
    std::string bytes;
    const char* error;  // a part of the message the reader gives
};

std::vector<HostileCase> Cases() {
    std::vector<HostileCase> cases;
    cases.push_back({"empty file", "", "ends too early"});
    cases.push_back({"not a graph", "PNG\x89garbage", "not an object-graph file"});
    {
        // The header is spelled out because its fourth field, the major version, must be 2 here.
        ByteBuilder b;
        b.U8(0).I32(1).I32(-1).I32(2).I32(0).End();
        cases.push_back({"unknown version", b.bytes, "unknown format version"});
    }
    // The byte 0x0A is a null record, so the object itself is complete and only the end of the
    // file is lacking.
    cases.push_back({"no end record", BoxWith(std::string("\x0a", 1)).bytes, "ends too early"});
    {
        ByteBuilder v;
        // Each length byte gives seven bits, lowest first, and a set top bit means more follow.
        // Four bytes of 0x80 add nothing and the fifth adds 8 << 28, which is 2^31.
        v.U8(6).I32(3).U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x08);  // a text of 2^31 bytes
        cases.push_back({"text length of 2^31", BoxWith(v.bytes).End().bytes, "past 2^31"});
    }
    {
        ByteBuilder v;
        // Here the length is one below the limit, so it passes the 2^31 check and has to be
        // compared with the few bytes that remain.
        v.U8(6).I32(3).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).Raw("abc");  // 2^31 - 1 bytes
        cases.push_back({"text past the end", BoxWith(v.bytes).End().bytes, "past the end of the file"});
    }
    {
        ByteBuilder v;
        // As a signed 32-bit number this length is -2^31, so it must be refused before it is used
        // as a size.
        v.U8(15).I32(3).I32(static_cast<int32_t>(0x80000000u)).U8(2);
        cases.push_back({"array length of 2^31", BoxWith(v.bytes).End().bytes, "negative array length"});
    }
    {
        ByteBuilder v;
        // The length is a legal positive number, but at four bytes for each Int32 it would need
        // about 8 GiB while the file holds one element.
        v.U8(15).I32(3).I32(0x7FFFFFFF).U8(8).I32(1);
        cases.push_back(
            {"primitive array past the end", BoxWith(v.bytes).End().bytes, "past the end of the file"});
    }
    {
        ByteBuilder v;
        // The run fills the array exactly, so the records agree with each other. Only weighing the
        // length against the file's size can refuse it.
        v.U8(16).I32(3).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF);  // 2^31-1 nulls in five bytes
        cases.push_back(
            {"array of 2^31 nulls", BoxWith(v.bytes).End().bytes, "larger than the file can hold"});
    }
    {
        ByteBuilder v;
        // Both lengths fit in 32 bits, but 0x10000 * 0x8000 is 2^16 * 2^15 = 2^31, so the product
        // has to be checked without overflowing.
        v.U8(7).I32(3).U8(2).I32(2).I32(0x10000).I32(0x8000).U8(0).U8(8);
        cases.push_back({"rectangular 2^31 elements", BoxWith(v.bytes).End().bytes, "more than 2^31"});
    }
    {
        ByteBuilder v;
        // The lengths multiply to a single element, so the size is harmless and the error must
        // come from the rank.
        v.U8(7).I32(3).U8(0).I32(3).I32(1).I32(1).I32(1).U8(2);
        cases.push_back({"one-dimensional shape of rank 3", BoxWith(v.bytes).End().bytes, "rank 3"});
    }
    {
        ByteBuilder v;
        // The array has two elements and the run claims three nulls.
        v.U8(16).I32(3).I32(2).U8(13).U8(3);
        cases.push_back(
            {"null run past its array", BoxWith(v.bytes).End().bytes, "past the end of its array"});
    }
    cases.push_back(
        {"null run in a class", BoxWith(std::string("\x0d\x02", 2)).End().bytes, "outside an array"});
    {
        ByteBuilder b;
        // The file stops right after the count, so the count must be refused before room is made
        // for that many names.
        b.Header(1).Library(2, kLib).U8(5).I32(1).Str("Box").I32(0x7FFFFFFF);
        cases.push_back({"member count of 2^31-1", b.bytes, "member count past the end"});
    }
    {
        ByteBuilder v;
        // A reference may come before its object, so a missing id shows only when the rest of the
        // file has been read.
        v.U8(9).I32(42);
        cases.push_back({"reference to a missing id", BoxWith(v.bytes).End().bytes, "does not hold"});
    }
    {
        ByteBuilder v;
        // A short record carries its own id, 3, and the id of an earlier object whose class
        // description it reuses. No object 77 came before.
        v.U8(1).I32(3).I32(77).U8(10);
        cases.push_back(
            {"short record of a missing class", BoxWith(v.bytes).End().bytes, "missing class 77"});
    }
    {
        ByteBuilder v;
        v.U8(6).I32(1).Str("same id as the root");
        cases.push_back({"two objects with one id", BoxWith(v.bytes).End().bytes, "two objects with id 1"});
    }
    {
        ByteBuilder b;
        b.Header(1).U8(5).I32(1).Str("Box").I32(0).I32(9).End();
        cases.push_back({"undeclared library", b.bytes, "not declared"});
    }
    {
        ByteBuilder b;
        b.Header(1).Library(2, kLib).Library(2, kLib).End();
        cases.push_back({"two libraries with one id", b.bytes, "two libraries"});
    }
    {
        ByteBuilder v;
        // 0xC3 opens a two-byte sequence, but 0x28 is not a continuation byte, which would lie in
        // 0x80 to 0xBF.
        v.U8(6).I32(3).Str("\xC3\x28");
        cases.push_back({"text that is not UTF-8", BoxWith(v.bytes).End().bytes, "not UTF-8"});
    }
    cases.push_back({"unknown record", BoxWith(std::string("\x63", 1)).End().bytes, "record kind 99"});
    {
        ByteBuilder b;
        b.Header(1).U8(21).End();
        cases.push_back({"remoting call", b.bytes, "remoting call"});
    }
    {
        ByteBuilder v;
        v.U8(8).U8(18).Str("boxed text");
        cases.push_back({"boxed value of kind String", BoxWith(v.bytes).End().bytes, "no primitive kind"});
    }
    {
        ByteBuilder b;
        b.Header(1).Library(2, kLib).U8(5).I32(1).Str("Box").I32(1).Str("v").U8(9).I32(2);
        cases.push_back({"unknown member kind", b.bytes, "member kind 9"});
    }
    {
        // A foreign class name inside an allowed root.
        ByteBuilder b;
        // The member's value is null, so no object of the foreign class exists. Its name in the
        // member's type is enough for the refusal.
        b.Header(1).Library(2, kLib).U8(5).I32(1).Str("Box").I32(1).Str("v").U8(3).Str(
            "System.Diagnostics.Process");
        b.I32(2).U8(10).End();
        cases.push_back({"foreign member type", b.bytes, "System.Diagnostics.Process"});
    }
    {
        ByteBuilder v;
        v.U8(4).I32(3).Str("System.IO.FileInfo").I32(0);
        cases.push_back({"foreign object", BoxWith(v.bytes).End().bytes, "System.IO.FileInfo"});
    }
    {
        // The allowed class name, but from another library.
        ByteBuilder b;
        b.Header(1).Library(2, "Evil, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
        b.U8(5).I32(1).Str("Box").I32(0).I32(2).End();
        cases.push_back({"allowed name in a foreign library", b.bytes, "not expected"});
    }
    {
        ByteBuilder b;
        b.Header(1).Library(2, kLib).U8(5).I32(1).Str("Other").I32(0).I32(2).End();
        TypeAllowList a;
        cases.push_back({"wrong root type", b.bytes, "not expected"});
    }
    {
        // Deep nesting: a class whose one member is another of its kind, ten thousand deep.
        ByteBuilder b;
        b.Header(1).Library(2, kLib).U8(5).I32(1).Str("Box").I32(1).Str("v").U8(4).Str("Box").I32(2).I32(2);
        // Each short record takes nine bytes and is the value of the one before it, so about 90 KB
        // asks for ten thousand levels. The null then closes the innermost object.
        for (int i = 0; i < 10000; ++i) b.U8(1).I32(3 + i).I32(1);
        b.U8(10).End();
        cases.push_back({"deep nesting", b.bytes, "nested too deeply"});
    }
    return cases;
}

TEST(SerialHostileInput, EachCaseGivesAClearErrorWithinBoundedMemory) {
    const TypeAllowList allowed = BoxOnly();
    ReadOptions options;
    options.allowed = &allowed;
    options.rootType = "Box";
    options.rootLibrary = std::string(kLib);
    for (const HostileCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The meter is made inside the loop, just before the read, so that the allowance is judged
        // for each case by itself.
        const AllocationMeter meter;
        try {
            Reader::Read(c.bytes, options);
            // ADD_FAILURE records the failure and lets the remaining cases run, where FAIL would
            // leave the test.
            ADD_FAILURE() << "read without error";
        } catch (const FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        // The allowance is 64 times the input plus 1 MiB: an empty file may use just under 1 MiB,
        // and the 90 KB nesting case roughly 7 MB.
        EXPECT_LT(meter.PeakBytes(), 64 * c.bytes.size() + (1u << 20));
    }
}

TEST(SerialHostileInput, TheRootMustBeOfTheExpectedClass) {
    ByteBuilder b;
    b.Header(1).Library(2, kLib).U8(5).I32(1).Str("Box").I32(0).I32(2).End();
    TypeAllowList allowed = BoxOnly();
    // Both class names are allowed, so the refusal can come only from the check of the root's
    // class.
    allowed.Add("CustomLevel", kLib);
    ReadOptions options;
    options.allowed = &allowed;
    options.rootType = "CustomLevel";
    options.rootLibrary = std::string(kLib);
    try {
        Reader::Read(b.bytes, options);
        FAIL() << "read a Box as a CustomLevel";
    } catch (const FormatError& e) {
        EXPECT_NE(std::string(e.what()).find("root object is not a CustomLevel"), std::string::npos);
    }
    // The same bytes and allow list now read, which shows that nothing else in the file was at
    // fault.
    options.rootType = "Box";
    EXPECT_NO_THROW(Reader::Read(b.bytes, options));
}

TEST(SerialHostileInput, TooManyRecordsAreRefused) {
    Graph g;
    std::vector<Value> items;
    for (int i = 0; i < 100; ++i) {
        std::string text = "s";
        // The texts must differ, because equal texts are written once and then referred to. A
        // hundred different ones give a little over 100 records, between the two limits tried
        // below.
        text += std::to_string(i);
        items.push_back(g.String(std::move(text)));
    }
    g.root = g.AddValueArray(MemberType::String(), items);
    ReadOptions options;
    options.limits.maxRecords = 50;
    EXPECT_THROW(Reader::Read(Writer::Write(g), options), FormatError);
    options.limits.maxRecords = 200;
    EXPECT_NO_THROW(Reader::Read(Writer::Write(g), options));
}

// A graph of many kinds of record, to cut short and to damage.
std::string Sample() {
    Graph g;
    const std::string lib(kLib);
    const uint32_t p = g.AddShape(
        {"P", lib, {"x", "name"}, {MemberType::Primitive(PrimitiveType::Single), MemberType::String()}});
    std::vector<Value> items;
    // Texts repeat here: i = 0, 2, 4 give "even" and 1, 3 give "odd", so the file also holds
    // references to earlier texts.
    for (int i = 0; i < 5; ++i)
        items.push_back(
            Value::Ref(g.AddClass(p, {Value::Single(i * 0.5f), g.String(i % 2 ? "odd" : "even")})));
    const uint32_t box = g.AddShape(
        {"Box",
         lib,
         {"v", "list", "bytes", "when"},
         {MemberType::Object(), SystemList::FieldType(MemberType::Class("P", lib)),
          MemberType::PrimitiveArray(PrimitiveType::Byte), MemberType::Primitive(PrimitiveType::DateTime)}});
    // The date is the current time, so two calls can give different bytes. Each test calls Sample
    // once and derives its inputs from that one string.
    g.root = g.AddClass(
        box, {g.AddDecimal("3.5"), Value::Ref(SystemList::Add(g, MemberType::Class("P", lib), items)),
              Value::Ref(g.AddPrimitiveArray(PrimitiveType::Byte, std::vector<uint8_t>(40, 7))),
              Value::Date(DateTime::Now())});
    return Writer::Write(g);
}

TEST(SerialHostileInput, EveryCutShortFileGivesAnError) {
    const std::string full = Sample();
    // The whole file must read first, or the errors expected below would prove nothing about the
    // cuts.
    ASSERT_NO_THROW(Reader::Read(full, {}));
    // The cuts run from the empty file to the one that lacks only its last byte.
    for (size_t n = 0; n < full.size(); ++n) {
        EXPECT_THROW(Reader::Read(std::string_view(full).substr(0, n), {}), FormatError) << "cut at " << n;
    }
}

TEST(SerialHostileInput, DamagedBytesNeverCrashOrGrowMemory) {
    const std::string full = Sample();
    for (size_t i = 0; i < full.size(); ++i) {
        // The values include both sides of the top bit, 0x7F and 0x80, which in a length decides
        // whether another byte follows. The last one flips a single bit, turning 0x05 into 0x15,
        // for example.
        const uint8_t replacements[] = {0x00, 0x01, 0x7F, 0x80, 0xFF, static_cast<uint8_t>(full[i] ^ 0x10)};
        for (const uint8_t replacement : replacements) {
            std::string damaged = full;
            damaged[i] = static_cast<char>(replacement);
            const AllocationMeter meter;
            // A changed byte may still give a valid file, so success and FormatError both pass.
            // Another kind of exception would fail the test.
            try {
                const Graph g = Reader::Read(damaged, {});
                // Whatever was read can be written again.
                Writer::Write(g);
            } catch (const FormatError&) {
            }
            EXPECT_LT(meter.PeakBytes(), 64 * damaged.size() + (1u << 20)) << "byte " << i;
        }
    }
}

TEST(SerialHostileInput, ACycleIsReadAndWrittenWithoutLooping) {
    // Two objects that refer to each other.
    ByteBuilder b;
    b.Header(1).Library(2, kLib);
    // The root's member refers to object 3 before that object is written, and object 3 refers back
    // to 1.
    b.U8(5).I32(1).Str("Box").I32(1).Str("v").U8(2).I32(2).U8(9).I32(3);
    b.U8(1).I32(3).I32(1).U8(9).I32(1);
    b.End();
    const Graph g = Reader::Read(b.bytes, {});
    ASSERT_EQ(g.NodeCount(), 2u);
    // The ids already follow the writer's own numbering, root 1, library 2, then 3, so the output
    // can match byte for byte.
    EXPECT_EQ(Writer::Write(g), b.bytes);
    // A walk that follows the loop ends on the decoder's budget instead of running forever.
    Decoder d(g, Decoder::BudgetFor(b.bytes.size()));
    Value v = d.Root();
    EXPECT_THROW(for (;;) v = d.Class(v, "Box", kLib).Member("v"), FormatError);
}

TEST(SerialHostileInput, SharedObjectsCannotMultiplyTheWork) {
    // Each array holds a thousand references to the next one: a billion elements to visit.
    Graph g;
    // Four arrays of a thousand elements are stored once each, so the file stays small, yet a full
    // walk would enter this innermost array a billion times.
    NodeId next = g.AddValueArray(MemberType::Object(), std::vector<Value>(1000, Value::Int32(1)));
    for (int level = 0; level < 3; ++level)
        next = g.AddValueArray(MemberType::Object(), std::vector<Value>(1000, Value::Ref(next)));
    g.root = next;
    const std::string bytes = Writer::Write(g);
    const Graph back = Reader::Read(bytes, {});
    Decoder d(back, Decoder::BudgetFor(bytes.size()));
    // The lambda receives itself as self in order to recurse. It keeps no record of arrays already
    // seen, so the decoder's budget is what ends the walk.
    const auto visit = [&](auto& self, const Value& v) -> void {
        if (!v.IsReference()) return;
        for (const Value& e : d.Elements(v, MemberType::Object())) self(self, e);
    };
    EXPECT_THROW(visit(visit, d.Root()), FormatError);
}

TEST(SerialHostileInput, DecoderChecksKindsAndClasses) {
    ByteBuilder b;
    b.Header(1)
        .Library(2, kLib)
        .U8(5)
        .I32(1)
        .Str("Box")
        .I32(1)
        .Str("v")
        .U8(2)
        .I32(2)
        .U8(6)
        .I32(3)
        .Str("text")
        .End();
    const Graph g = Reader::Read(b.bytes, {});
    Decoder d(g, 1000);
    const ClassView box = d.Class(d.Root(), "Box", kLib);
    EXPECT_THROW(d.Int32(box.Member("v")), FormatError);
    EXPECT_THROW(d.Class(box.Member("v"), "Box", kLib), FormatError);
    EXPECT_THROW(box.Member("missing"), FormatError);
    // The class name is right and only the library differs, so both must be compared.
    EXPECT_THROW(d.Class(d.Root(), "Box", "Other, Version=0.0.0.0"), FormatError);
    // The correct call comes last: it shows that the refusals above did not use up the budget or
    // spoil the decoder.
    EXPECT_EQ(d.String(box.Member("v")), "text");
}

}  // namespace
}  // namespace zv::serial
