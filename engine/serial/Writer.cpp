/*
 * Walks an object graph breadth first and turns it into one byte string. Run gives the root an id
 * and queues it, then WriteObject writes queued nodes until none are left. While members and
 * elements are written, ValueRecord decides what happens to each node they point at: strings and
 * value types are written on the spot, other objects get an id, a reference record and a place in
 * the queue. Libraries, strings and objects draw their ids from one counter. An exception leaves
 * no partial result, since the bytes are handed over only at the end of Run.
 */
#include "engine/serial/Writer.h"

#include <cstring>
#include <deque>
#include <unordered_map>

#include "engine/serial/FormatError.h"

namespace zv::serial {

namespace {

// Appends to one growing byte string and knows nothing of the graph. Nothing already written is
// ever changed, so a record's parts must be appended in their final order.
class Output {
  public:
    std::string bytes;

    void Byte(uint8_t v) { bytes.push_back(static_cast<char>(v)); }
    void Record(RecordType t) { Byte(static_cast<uint8_t>(t)); }
    void Int32(int32_t v) { Raw(&v, 4); }
    // Copies bytes in memory order. Int32 and PrimitiveBits pass numbers through here, so on a
    // little-endian machine the low byte comes first.
    void Raw(const void* data, size_t n) { bytes.append(static_cast<const char*>(data), n); }
    // The length goes first, seven bits to a byte with the low bits first, and the top bit says
    // that another byte follows. A length of 300 gives 0xAC (44 with the top bit set) and then
    // 0x02. The length counts bytes, not characters.
    void LengthPrefixed(std::string_view s) {
        if (s.size() > 0x7FFF'FFFFu) throw FormatError("string too long to store");
        uint32_t n = static_cast<uint32_t>(s.size());
        // The body runs at least once, so an empty string still gets its single zero length byte.
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            Byte(b);
        } while (n);
        bytes.append(s);
    }
    // Writes one code point in one to four bytes, with no length before it. U+20AC takes the
    // three-byte branch and becomes 0xE2 0x82 0xAC.
    void Utf8(char32_t c) {
        if (c < 0x80) {
            Byte(static_cast<uint8_t>(c));
        } else if (c < 0x800) {
            Byte(static_cast<uint8_t>(0xC0 | (c >> 6)));
            Byte(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            Byte(static_cast<uint8_t>(0xE0 | (c >> 12)));
            Byte(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            Byte(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        } else if (c < 0x110000) {
            Byte(static_cast<uint8_t>(0xF0 | (c >> 18)));
            Byte(static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F)));
            Byte(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
            Byte(static_cast<uint8_t>(0x80 | (c & 0x3F)));
        } else {
            throw FormatError("a Char value outside Unicode");
        }
    }
};

// Holds the state of a single write. Run moves the output away and leaves the ids assigned, so an
// instance serves for one call.
class GraphWriter {
  public:
    explicit GraphWriter(const Graph& g)
        : _g(g), _fileIds(g.NodeCount(), 0), _shapeFirstId(g.ShapeCount(), 0) {}

    std::string Run() {
        _out.bytes.reserve(4096);
        _out.Record(RecordType::SerializedStreamHeader);
        const bool nullRoot = _g.root == kNoNode;
        if (!nullRoot && _g.root >= _g.NodeCount()) throw FormatError("the root is not in the graph");
        // This is the root's id, written before the id is drawn. It holds because the counter
        // starts at 1 and the root is the first to call NextId.
        _out.Int32(nullRoot ? 0 : 1);
        _out.Int32(-1);
        _out.Int32(1);
        _out.Int32(0);
        if (nullRoot) {
            _out.Record(RecordType::ObjectNull);
        } else {
            _fileIds[_g.root] = NextId();
            _queue.push_back(_g.root);
            // WriteObject may add to the queue while this loop runs. A node enters once, because
            // its id is set when it is queued and ValueRecord queues only nodes whose id is still
            // 0.
            while (!_queue.empty()) {
                const NodeId n = _queue.front();
                _queue.pop_front();
                WriteObject(n, _fileIds[n]);
            }
        }
        _out.Record(RecordType::MessageEnd);
        return std::move(_out.bytes);
    }

  private:
    // The check comes before the increment, so the counter cannot overflow; the highest id given
    // out is 0x7FFFFFFE.
    int32_t NextId() {
        if (_nextId == 0x7FFF'FFFF) throw FormatError("too many objects to store");
        return _nextId++;
    }

    // Looks a library up by name and, at its first use, writes its record straight to the output.
    // It must therefore run before the caller starts its own record, or the library record would
    // land in the middle of it.
    int32_t LibraryId(const std::string& library) {
        auto it = _libraries.find(library);
        if (it != _libraries.end()) return it->second;
        const int32_t id = NextId();
        _out.Record(RecordType::BinaryLibrary);
        _out.Int32(id);
        _out.LengthPrefixed(library);
        _libraries.emplace(library, id);
        return id;
    }

    // Gets a member or element type's library written ahead of the record that names it. TypeInfo
    // relies on this when it looks the id up.
    void EnsureLibraries(const MemberType& t) {
        if (t.kind == BinaryType::Class) LibraryId(t.library);
    }

    // Ids are assigned before this call. The string case is reached only when the root itself is a
    // string, since ValueRecord never queues strings.
    void WriteObject(NodeId n, int32_t id) {
        if (const ClassNode* c = _g.ClassAt(n)) return WriteClass(*c, id);
        if (const ArrayNode* a = _g.ArrayAt(n)) return WriteArray(*a, id);
        _out.Record(RecordType::BinaryObjectString);
        _out.Int32(id);
        _out.LengthPrefixed(_g.StringAt(n)->text);
    }

    // Writes the detail that a kind byte alone cannot give: the primitive type, the class name, or
    // the class name with its library id. The remaining kinds add nothing.
    void TypeInfo(const MemberType& t) {
        switch (t.kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                if (!IsValuePrimitive(t.primitive)) throw FormatError("a member of no primitive kind");
                _out.Byte(static_cast<uint8_t>(t.primitive));
                break;
            case BinaryType::SystemClass:
                _out.LengthPrefixed(t.className);
                break;
            case BinaryType::Class:
                _out.LengthPrefixed(t.className);
                // The lookup throws if the library has no id yet, so EnsureLibraries has to come
                // first.
                _out.Int32(_libraries.at(t.library));
                break;
            default:
                break;
        }
    }

    // The first object of a shape carries the full description, and later ones name that object's
    // id instead. If the first has id 1 and another of the same shape has id 5, the second starts
    // with ClassWithId, 5, 1 and goes straight on to its member values.
    void WriteClass(const ClassNode& c, int32_t id) {
        const ClassShape& shape = _g.Shape(c.shape);
        const std::span<const Value> members = _g.Members(c);
        if (members.size() != shape.memberNames.size())
            throw FormatError("class " + shape.name + ": wrong number of member values");
        const bool typed = shape.HasTypes();
        // A reference into the table, so that setting it below records the shape as described. The
        // table never changes size, which keeps the reference valid through nested calls.
        int32_t& first = _shapeFirstId[c.shape];
        if (first != 0) {
            _out.Record(RecordType::ClassWithId);
            _out.Int32(id);
            _out.Int32(first);
        } else {
            // Library records for the class and for its member types must all be out before the
            // class record begins.
            int32_t libraryId = 0;
            if (!shape.IsSystem()) libraryId = LibraryId(shape.library);
            if (typed) {
                for (const MemberType& t : shape.memberTypes) EnsureLibraries(t);
            }
            if (shape.IsSystem()) {
                _out.Record(typed ? RecordType::SystemClassWithMembersAndTypes
                                  : RecordType::SystemClassWithMembers);
            } else {
                _out.Record(typed ? RecordType::ClassWithMembersAndTypes : RecordType::ClassWithMembers);
            }
            _out.Int32(id);
            _out.LengthPrefixed(shape.name);
            _out.Int32(static_cast<int32_t>(shape.memberNames.size()));
            for (const std::string& m : shape.memberNames) _out.LengthPrefixed(m);
            if (typed) {
                // Two passes: the kind bytes of all members come first, then the details of those
                // that have any.
                for (const MemberType& t : shape.memberTypes) _out.Byte(static_cast<uint8_t>(t.kind));
                for (const MemberType& t : shape.memberTypes) TypeInfo(t);
            }
            if (!shape.IsSystem()) _out.Int32(libraryId);
            // Set before the members are written, so an inline value of the same shape among them
            // can already use the short form.
            first = id;
        }
        for (size_t i = 0; i < members.size(); ++i) {
            const Value& v = members[i];
            if (typed && shape.memberTypes[i].kind == BinaryType::Primitive) {
                // A member declared primitive is written as bare bytes with no type of its own, so
                // its value must match the declared type exactly.
                if (!v.IsPrimitive() || v.Type() != shape.memberTypes[i].primitive)
                    throw FormatError("class " + shape.name + ": member " + shape.memberNames[i] +
                                      " does not hold its primitive kind");
                PrimitiveBits(v);
            } else {
                ValueRecord(v, shape.name);
            }
        }
    }

    // Writes a value without its type, which the caller has already put in the output or declared
    // in a shape or array header. Char and Decimal vary in length; the others take their fixed
    // size.
    void PrimitiveBits(const Value& v) {
        const PrimitiveType t = v.Type();
        if (t == PrimitiveType::Char) return _out.Utf8(static_cast<char32_t>(v.Bits()));
        if (t == PrimitiveType::Decimal) return _out.LengthPrefixed(_g.DecimalText(v));
        const size_t size = PrimitiveSize(t);
        if (size == 0) throw FormatError("a value of no primitive kind");
        const uint64_t bits = v.Bits();
        // Takes the first bytes of the 64-bit value, which are its low ones on a little-endian
        // machine: a two-byte 0x1234 gives 0x34 0x12.
        _out.Raw(&bits, size);
    }

    // A member value or array element written as a record of its own.
    void ValueRecord(const Value& v, const std::string& owner) {
        if (v.IsNull()) return _out.Record(RecordType::ObjectNull);
        if (v.IsPrimitive()) {
            if (!IsValuePrimitive(v.Type())) throw FormatError(owner + ": a value of no primitive kind");
            _out.Record(RecordType::MemberPrimitiveTyped);
            _out.Byte(static_cast<uint8_t>(v.Type()));
            return PrimitiveBits(v);
        }
        const NodeId n = v.Node();
        // Must come before the id table is indexed with this node.
        if (n >= _g.NodeCount()) throw FormatError(owner + ": a reference to a missing object");
        if (const StringNode* s = _g.StringAt(n)) {
            if (_fileIds[n] == 0) {
                // Strings are shared by text, not by node. If two nodes both hold "ok", the first
                // writes the string with a new id, and the second takes over that id and writes
                // only a reference.
                auto [it, fresh] = _strings.try_emplace(s->text, 0);
                if (fresh) {
                    it->second = NextId();
                    _fileIds[n] = it->second;
                    _out.Record(RecordType::BinaryObjectString);
                    _out.Int32(it->second);
                    _out.LengthPrefixed(s->text);
                    return;
                }
                _fileIds[n] = it->second;
            }
            return Reference(_fileIds[n]);
        }
        if (const ClassNode* c = _g.ClassAt(n); c && c->valueType) {
            // Value types are written by recursion, so one that contains itself would never end.
            // Level 256 still passes and level 257 throws.
            if (++_depth > 256) throw FormatError("value types nested too deeply");
            // A new id each time, not stored in the id table: a value type reached twice is
            // written twice and never referred to.
            WriteClass(*c, NextId());
            --_depth;
            return;
        }
        if (_fileIds[n] == 0) {
            // The id is fixed now although the object is written later. That lets references point
            // forward and lets cycles end, because a second visit finds the id and does not queue
            // the node again.
            _fileIds[n] = NextId();
            _queue.push_back(n);
        }
        Reference(_fileIds[n]);
    }

    void Reference(int32_t id) {
        _out.Record(RecordType::MemberReference);
        _out.Int32(id);
    }

    // Writes the pending nulls in the shortest record that holds the count and leaves the count at
    // 0. One null gives ObjectNull, 200 give ObjectNullMultiple256 with a byte, 300 give
    // ObjectNullMultiple with a 32-bit count, and zero writes nothing.
    void NullRun(size_t& run) {
        while (run > 0) {
            const size_t n = std::min<size_t>(run, 0x7FFF'FFFF);
            if (n == 1) {
                _out.Record(RecordType::ObjectNull);
            } else if (n < 256) {
                _out.Record(RecordType::ObjectNullMultiple256);
                _out.Byte(static_cast<uint8_t>(n));
            } else {
                _out.Record(RecordType::ObjectNullMultiple);
                _out.Int32(static_cast<int32_t>(n));
            }
            run -= n;
        }
    }

    // Writes the contents after WriteArray has written the header. Each path first checks the
    // stored amount against the count, because the header has already announced the length.
    void Elements(const ArrayNode& a) {
        const size_t count = a.Count();
        if (a.element.kind == BinaryType::Primitive) {
            if (a.IsPacked()) {
                if (a.packed.size() != count * PrimitiveSize(a.element.primitive))
                    throw FormatError("a primitive array whose bytes do not match its length");
                // Packed elements are copied as one block, with no per-element conversion.
                _out.Raw(a.packed.data(), a.packed.size());
                return;
            }
            if (a.items.size() != count) throw FormatError("an array whose elements do not match its length");
            for (const Value& v : a.items) {
                if (!v.IsPrimitive() || v.Type() != a.element.primitive)
                    throw FormatError("a primitive array element of another kind");
                PrimitiveBits(v);
            }
            return;
        }
        if (a.items.size() != count) throw FormatError("an array whose elements do not match its length");
        // Nulls are counted and written only when another element or the end follows. For null,
        // null, A, null the output is a run of two, the record for A, and a single null.
        size_t run = 0;
        static const std::string kOwner = "array";
        for (const Value& v : a.items) {
            if (v.IsNull()) {
                ++run;
                continue;
            }
            NullRun(run);
            ValueRecord(v, kOwner);
        }
        NullRun(run);
    }

    // Picks the most compact record the array fits. The three short forms store just an id, a
    // length and at most a primitive type, so they suit one-dimensional arrays that start at 0;
    // the rest use BinaryArray, which spells out shape, rank, lengths and element type.
    void WriteArray(const ArrayNode& a, int32_t id) {
        const bool zeroBased = a.lowerBounds.empty() || (a.lowerBounds.size() == 1 && a.lowerBounds[0] == 0);
        const bool single = a.shape == ArrayShape::Single && a.lengths.size() == 1 && zeroBased;
        if (a.lengths.empty()) throw FormatError("an array of no dimension");
        for (int32_t len : a.lengths) {
            if (len < 0) throw FormatError("an array of negative length");
        }
        if (single && a.element.kind == BinaryType::Primitive) {
            if (!IsValuePrimitive(a.element.primitive)) throw FormatError("an array of no primitive kind");
            _out.Record(RecordType::ArraySinglePrimitive);
            _out.Int32(id);
            _out.Int32(a.lengths[0]);
            _out.Byte(static_cast<uint8_t>(a.element.primitive));
            return Elements(a);
        }
        if (single && (a.element.kind == BinaryType::String || a.element.kind == BinaryType::Object)) {
            _out.Record(a.element.kind == BinaryType::String ? RecordType::ArraySingleString
                                                             : RecordType::ArraySingleObject);
            _out.Int32(id);
            _out.Int32(a.lengths[0]);
            return Elements(a);
        }
        // Has to precede the BinaryArray record, as the element type may name a library.
        EnsureLibraries(a.element);
        const size_t rank = a.lengths.size();
        if ((a.shape == ArrayShape::Single || a.shape == ArrayShape::Jagged ||
             a.shape == ArrayShape::SingleOffset || a.shape == ArrayShape::JaggedOffset) &&
            rank != 1)
            throw FormatError("a one-dimensional array shape with several dimensions");
        if (HasLowerBounds(a.shape) && a.lowerBounds.size() != rank)
            throw FormatError("an offset array without its lower bounds");
        _out.Record(RecordType::BinaryArray);
        _out.Int32(id);
        _out.Byte(static_cast<uint8_t>(a.shape));
        _out.Int32(static_cast<int32_t>(rank));
        for (int32_t len : a.lengths) _out.Int32(len);
        if (HasLowerBounds(a.shape)) {
            for (int32_t b : a.lowerBounds) _out.Int32(b);
        }
        _out.Byte(static_cast<uint8_t>(a.element.kind));
        TypeInfo(a.element);
        Elements(a);
    }

    const Graph& _g;
    Output _out;
    // By node, the id in the output; 0 means none has been given yet, which works because ids
    // start at 1.
    std::vector<int32_t> _fileIds;
    // By shape, the id of the object that carried its full description; 0 until one has been
    // written.
    std::vector<int32_t> _shapeFirstId;
    std::unordered_map<std::string, int32_t> _libraries;
    // Ids of the strings already written, by their text.
    std::unordered_map<std::string, int32_t> _strings;
    // Objects that have an id but whose records are still to be written.
    std::deque<NodeId> _queue;
    int32_t _nextId = 1;
    int _depth = 0;
};

}  // namespace

std::string Writer::Write(const Graph& graph) {
    // A new writer for each call, so ids start again at 1 and no library or string carries over.
    return GraphWriter(graph).Run();
}

}  // namespace zv::serial
