/*
 * Reads typed values out of a graph, throwing FormatError as soon as something is not what the
 * caller asked for. A caller gets a ClassView from Class or ClassOrNull, and the view finds a
 * member by name and passes its value back to the Decoder for the type check. Reads of objects,
 * texts and arrays also pay from a budget shared by the whole Decoder, so repeated reads of one
 * shared object are paid for each time.
 */
#include "engine/serial/Decoder.h"

#include "engine/serial/FormatError.h"

namespace zv::serial {

namespace {
const char* KindName(PrimitiveType t) {
    const std::string_view n = PrimitiveSystemName(t);
    return n.empty() ? "no value" : n.data();
}
}  // namespace

bool ClassView::Has(std::string_view name) const {
    return Shape().MemberIndex(name) >= 0;
}

const Value& ClassView::Member(std::string_view name) const {
    const int i = Shape().MemberIndex(name);
    // Fail does not return, so the index is known to be non-negative when it is cast below.
    if (i < 0) Decoder::Fail(Shape().name + " has no member " + std::string(name));
    return _members[static_cast<size_t>(i)];
}

// This getter and those below make two checks: Member fails on an unknown name, then the Decoder
// fails on a value of another type.
bool ClassView::Boolean(std::string_view name) const {
    return _d.Boolean(Member(name));
}
int32_t ClassView::Int32(std::string_view name) const {
    return _d.Int32(Member(name));
}
int64_t ClassView::Int64(std::string_view name) const {
    return _d.Int64(Member(name));
}
float ClassView::Single(std::string_view name) const {
    return _d.Single(Member(name));
}
double ClassView::Double(std::string_view name) const {
    return _d.Double(Member(name));
}
zv::DateTime ClassView::Date(std::string_view name) const {
    return _d.Date(Member(name));
}
std::string ClassView::String(std::string_view name) const {
    return _d.String(Member(name));
}
std::optional<std::string> ClassView::StringOrNull(std::string_view name) const {
    return _d.StringOrNull(Member(name));
}

void Decoder::Fail(const std::string& what) {
    throw FormatError(what);
}

void Decoder::Charge(size_t units) {
    // Compared before subtracting, because the unsigned budget would wrap to a huge number. A
    // 1000-byte file gets 1000 * 4 + 65536 = 69536 units; a text of 4000 bytes costs 1001, so it
    // can be read 69 times and the 70th read fails.
    if (units > _budget) Fail("the file refers to the same objects too many times");
    _budget -= units;
}

ClassView Decoder::Class(const Value& v, std::string_view name, std::string_view library) {
    auto c = ClassOrNull(v, name, library);
    if (!c) Fail("a " + std::string(name) + " is missing");
    return *c;
}

std::optional<ClassView> Decoder::ClassOrNull(const Value& v, std::string_view name,
                                              std::string_view library) {
    // Null is accepted before any charge, so absent objects cost nothing.
    if (v.IsNull()) return std::nullopt;
    const ClassNode* c = v.IsReference() ? _graph.ClassAt(v.Node()) : nullptr;
    if (!c) Fail("expected a " + std::string(name) + ", found another kind of value");
    const ClassShape& shape = _graph.Shape(c->shape);
    // Shapes of system classes carry an empty library name, so a caller may pass either
    // kSystemLibrary or an empty string for them.
    const std::string_view wantLibrary = library == kSystemLibrary ? std::string_view() : library;
    if (shape.name != name || shape.library != wantLibrary)
        Fail("expected a " + std::string(name) + ", found a " + shape.name);
    // Costs one unit plus one per member: a class with 9 members takes 10. The view returned keeps
    // a reference to this Decoder and must not outlive it.
    Charge(1 + shape.memberNames.size());
    return ClassView(*this, shape, _graph.Members(*c));
}

std::string Decoder::String(const Value& v) {
    auto s = StringOrNull(v);
    if (!s) Fail("a text is missing");
    return std::move(*s);
}

std::optional<std::string> Decoder::StringOrNull(const Value& v) {
    if (v.IsNull()) return std::nullopt;
    // A decimal primitive carries a node id too, that of its text, so the test for a reference
    // comes before the node is looked up.
    const StringNode* s = v.IsReference() ? _graph.StringAt(v.Node()) : nullptr;
    if (!s) Fail("expected a text, found another kind of value");
    Charge(1 + s->text.size() / 4);
    return s->text;
}

const ArrayNode& Decoder::Array(const Value& v) {
    const ArrayNode* a = ArrayOrNull(v);
    if (!a) Fail("an array is missing");
    return *a;
}

const ArrayNode* Decoder::ArrayOrNull(const Value& v) {
    if (v.IsNull()) return nullptr;
    const ArrayNode* a = v.IsReference() ? _graph.ArrayAt(v.Node()) : nullptr;
    if (!a) Fail("expected an array, found another kind of value");
    // Packed data costs one unit per two bytes, other arrays one per item. The added 1 makes
    // reading an empty array cost something as well.
    Charge(1 + (a->IsPacked() ? a->packed.size() / 2 : a->items.size()));
    return a;
}

std::vector<Value> Decoder::Elements(const Value& v, const MemberType& element) {
    const ArrayNode& a = Array(v);
    // A file may leave the lower bounds out, which counts as starting at 0.
    const bool zeroBased = a.lowerBounds.empty() || (a.lowerBounds.size() == 1 && a.lowerBounds[0] == 0);
    if (a.lengths.size() != 1 || !zeroBased) Fail("expected a one-dimensional array");
    // Arrays of classes name their element class; the decoder checks each element itself.
    const bool sameKind =
        a.element.kind == element.kind ||
        ((a.element.kind == BinaryType::Class || a.element.kind == BinaryType::SystemClass) &&
         (element.kind == BinaryType::Class || element.kind == BinaryType::SystemClass));
    // The class names are not compared, so the caller should pass each element through Class with
    // the name it expects.
    if (!sameKind || a.element.primitive != element.primitive) Fail("an array of another element type");
    // Each packed element is about to grow into a full Value, hence a second charge. 100 packed
    // Int32 values cost 1 + 200 in Array and 100 here, 301 in all.
    if (a.IsPacked()) Charge(a.Count());
    std::vector<Value> out;
    out.reserve(a.Count());
    for (size_t i = 0; i < a.Count(); ++i) out.push_back(a.At(i));
    return out;
}

std::vector<uint8_t> Decoder::ByteArray(const Value& v) {
    const ArrayNode& a = Array(v);
    if (a.lengths.size() != 1 || a.element != MemberType::Primitive(PrimitiveType::Byte))
        Fail("expected an array of bytes");
    // The bytes are copied out, so the result stays good after the graph is gone.
    return a.packed;
}

void Decoder::Expect(const Value& v, PrimitiveType type) const {
    // The type must match exactly, with no widening: an Int32 is refused where an Int64 is
    // expected. Code that reads a member must name the type it was stored with.
    if (!v.IsPrimitive() || v.Type() != type)
        Fail(std::string("expected a ") + KindName(type) + ", found " +
             (v.IsPrimitive() ? KindName(v.Type())
              : v.IsNull()    ? "null"
                              : "an object"));
}

bool Decoder::Boolean(const Value& v) {
    Expect(v, PrimitiveType::Boolean);
    return v.AsBoolean();
}
int32_t Decoder::Int32(const Value& v) {
    Expect(v, PrimitiveType::Int32);
    return v.AsInt32();
}
int64_t Decoder::Int64(const Value& v) {
    Expect(v, PrimitiveType::Int64);
    return v.AsInt64();
}
float Decoder::Single(const Value& v) {
    Expect(v, PrimitiveType::Single);
    return v.AsSingle();
}
double Decoder::Double(const Value& v) {
    Expect(v, PrimitiveType::Double);
    return v.AsDouble();
}
zv::DateTime Decoder::Date(const Value& v) {
    Expect(v, PrimitiveType::DateTime);
    return v.AsDateTime();
}

}  // namespace zv::serial
