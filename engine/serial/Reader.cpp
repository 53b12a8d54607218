/*
 * Parses a serialized object graph from memory into a Graph in one forward pass, followed by a
 * pass that fixes references. Run checks the header and hands each top-level record to Object;
 * Object reads members and elements through Members and Elements, which come back to Object by way
 * of ValueRecord when objects are nested. Nodes are appended to the graph's pools as they are
 * completed, and Register maps their file ids to node indexes. References stay file ids until
 * Resolve runs after the last record, since an object may refer to one that comes later. Malformed
 * input, an exceeded limit or a refused type name ends the parse with a FormatError that gives the
 * byte position.
 */
#include "engine/serial/Reader.h"

#include <cstring>
#include <unordered_map>

#include "engine/serial/FormatError.h"

namespace zv::serial {

namespace {
// Joins name and library with a newline into one set key. The system library is folded into the
// empty library, so a system type gets the same key whether or not its library was spelled out.
std::string TypeKey(std::string_view name, std::string_view library) {
    if (library == kSystemLibrary) library = {};
    std::string key(name);
    key.push_back('\n');
    key.append(library);
    return key;
}

// Holds the names that need no entry in an allow list. The loop casts 1 to 16 to PrimitiveType, so
// it depends on the numeric values of that enum and must follow any change to them.
bool AlwaysAllowed(std::string_view name) {
    if (name == "System.String" || name == "System.Object") return true;
    for (int t = 1; t <= 16; ++t) {
        if (t != 4 && PrimitiveSystemName(static_cast<PrimitiveType>(t)) == name) return true;
    }
    return false;
}

// Strict check that also refuses overlong forms, surrogates, values past 0x10FFFF and sequences
// cut off by the end. Empty text is valid.
bool ValidUtf8(const uint8_t* s, size_t n) {
    size_t i = 0;
    while (i < n) {
        // Fast path over plain ASCII, eight bytes at a time.
        if (i + 8 <= n) {
            uint64_t w;
            // Copied rather than read through a cast pointer, because s + i may not be aligned for
            // a 64-bit load.
            std::memcpy(&w, s + i, 8);
            // The mask picks the top bit of each of the eight bytes, so zero means all are below
            // 0x80, whatever the byte order.
            if ((w & 0x8080'8080'8080'8080ull) == 0) {
                i += 8;
                continue;
            }
        }
        const uint8_t c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) {
            len = 2;
            cp = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            len = 3;
            cp = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        // Must come before the continuation bytes are read, or a lead byte at the very end would
        // read past the buffer.
        if (i + len > n) return false;
        for (size_t k = 1; k < len; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC starts as 0x02, becomes 0x82 and ends
            // as 0x20AC.
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // Smallest code point that needs each length, indexed by len. C0 80 decodes to 0, below
        // kMin[2] = 0x80, and is refused as overlong.
        static constexpr uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}
}  // namespace

// Goes through TypeKey, as Allows does; the two must build keys the same way or lookups would
// miss. Returns the list itself so calls can be chained.
TypeAllowList& TypeAllowList::Add(std::string_view name, std::string_view library) {
    _types.insert(TypeKey(name, library));
    return *this;
}

TypeAllowList& TypeAllowList::Add(const TypeAllowList& other) {
    _types.insert(other._types.begin(), other._types.end());
    return *this;
}

// Looks up the name that ElementTypeName gives, not the full name, so entries have to be in that
// form. The built-in names pass without an entry only for the system library; the same name from
// another library must be listed.
bool TypeAllowList::Allows(std::string_view name, std::string_view library) const {
    const std::string_view element = ElementTypeName(name);
    const bool system = library.empty() || library == kSystemLibrary;
    if (system && AlwaysAllowed(element)) return true;
    return _types.contains(TypeKey(element, library));
}

// Builds the graph record by record. References are kept as file ids while reading and
// turned into node indexes at the end, once every object the file holds is known.
class Parser {
  public:
    // Keeps a pointer into bytes and a reference to options, so both must outlive the parser.
    Parser(std::string_view bytes, const ReadOptions& options)
        : _begin(reinterpret_cast<const uint8_t*>(bytes.data())),
          _p(_begin),
          _end(_begin + bytes.size()),
          _o(options) {
        // Ties the total of array elements to the file size, because one short null-run record can
        // claim a huge number of them. With slotsPerByte at 8, a 100-byte file may have 800 + 4096
        // = 4896 elements.
        _slotLimit = options.limits.slotsPerByte * bytes.size() + 4096;
    }

    // Works once per parser: the read position is not reset and the graph is moved out at the end.
    Graph Run() {
        if (static_cast<size_t>(_end - _begin) > _o.limits.maxBytes) Fail("the file is too large");
        if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
            Fail("not an object-graph file");
        CountRecord();
        const int32_t rootId = I32();
        I32();  // header id, unused
        const int32_t major = I32();
        const int32_t minor = I32();
        if (major != 1 || minor != 0) Fail("unknown format version");
        // Room for a typical file's objects; the pools grow past it as needed.
        const size_t size = static_cast<size_t>(_end - _p);
        _g._nodes.reserve(size / 16);
        _g._classes.reserve(size / 16);
        _g._members.reserve(size / 4);
        for (;;) {
            const auto t = static_cast<RecordType>(U8());
            CountRecord();
            if (t == RecordType::MessageEnd) break;
            switch (t) {
                case RecordType::BinaryLibrary:
                    Library();
                    break;
                case RecordType::ObjectNull:
                    // A null at top level stands for the root itself, so it only fits a header
                    // whose root id is 0.
                    if (rootId != 0) Fail("a null record outside any object");
                    break;
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::BinaryObjectString:
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    // Leaves inlineValue false, so top-level objects are not marked as value
                    // types; objects read inside a member or element are.
                    Object(t);
                    break;
                case RecordType::MethodCall:
                case RecordType::MethodReturn:
                    Fail("a remoting call record, not an object graph");
                default:
                    Fail("record kind " + std::to_string(static_cast<int>(t)) + " out of place");
            }
        }
        // Has to wait for the end of the loop, because only then are the ids of later objects
        // registered.
        Resolve();
        if (rootId == 0) {
            if (!_o.allowNullRoot) Fail("the file holds no root object");
            _g.root = kNoNode;
        } else {
            _g.root = Lookup(rootId);
            if (_g.root == kNoNode) Fail("the root object " + std::to_string(rootId) + " is missing");
            CheckRoot();
        }
        // The graph is a data member, so without the explicit move it would be copied.
        return std::move(_g);
    }

  private:
    // The position is that of the read pointer when the check fails, usually just after the
    // offending field. As it does not return, callers need no value after it.
    [[noreturn]] void Fail(const std::string& what) const {
        throw FormatError("at byte " + std::to_string(_p - _begin) + ": " + what);
    }

    size_t Remaining() const { return static_cast<size_t>(_end - _p); }
    // Compares against the remaining count instead of forming _p + n, which could point past the
    // buffer for a large n.
    void Need(size_t n) const {
        if (n > Remaining()) Fail("the file ends too early");
    }
    uint8_t U8() {
        Need(1);
        return *_p++;
    }
    // Takes the four bytes in the machine's own order, so it expects a little-endian host. The
    // copy avoids an unaligned load.
    int32_t I32() {
        Need(4);
        int32_t v;
        std::memcpy(&v, _p, 4);
        _p += 4;
        return v;
    }
    // The checked form; LoadBits is for callers that have already called Need for the whole
    // stretch.
    uint64_t Bits(size_t size) {
        Need(size);
        return LoadBits(size);
    }
    // A little-endian value of 1, 2, 4 or 8 bytes known to be there.
    uint64_t LoadBits(size_t size) {
        uint64_t v = 0;
        switch (size) {
            case 1:
                v = *_p;
                break;
            case 2: {
                uint16_t x;
                std::memcpy(&x, _p, 2);
                v = x;
                break;
            }
            case 4: {
                uint32_t x;
                std::memcpy(&x, _p, 4);
                v = x;
                break;
            }
            // Sizes other than 1, 2 and 4 read eight bytes, so callers must have ruled out 0
            // beforehand.
            default:
                std::memcpy(&v, _p, 8);
                break;
        }
        _p += size;
        return v;
    }
    // Lengths and counts are stored signed; after this check a result can be cast to size_t. The
    // argument only names the field in the error.
    int32_t Count(const char* what) {
        const int32_t n = I32();
        if (n < 0) Fail(std::string("a negative ") + what);
        return n;
    }

    // The length comes in groups of seven bits, lowest first, with the top bit set while more
    // follow: AC 02 gives 44 + (2 << 7) = 300. The view points into the input and owns nothing.
    std::string_view LengthPrefixedView() {
        uint32_t len = 0;
        for (int i = 0;; ++i) {
            const uint8_t b = U8();
            // Four bytes have given 28 bits, so the fifth may add only three to stay within 31.
            // The mask also covers its continuation bit, which means the loop cannot go on to a
            // sixth byte.
            if (i == 4) {
                if (b & 0xF8) Fail("a text length past 2^31");
                len |= static_cast<uint32_t>(b) << 28;
                break;
            }
            len |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (len > Remaining()) Fail("a text of " + std::to_string(len) + " bytes past the end of the file");
        const uint8_t* s = _p;
        _p += len;
        if (!ValidUtf8(s, len)) Fail("a text that is not UTF-8");
        return {reinterpret_cast<const char*>(s), len};
    }
    std::string LengthPrefixed() { return std::string(LengthPrefixedView()); }

    // Called for the header and for each record after it, nested ones included, so the limit
    // covers the whole file.
    void CountRecord() {
        if (++_records > _o.limits.maxRecords) Fail("too many records");
    }

    // With no allow list in the options, names are not restricted. The names of both classes and
    // member types come through here.
    void CheckType(std::string_view name, std::string_view library) const {
        if (_o.allowed && !_o.allowed->Allows(name, library))
            Fail("the type \"" + std::string(name) + "\" is not expected in this file");
    }

    // Ties a file id to a node and refuses a second use of the id. Small positive ids index a
    // vector; negative or large ones go to a hash map.
    void Register(int32_t fileId, NodeId node) {
        if (fileId == 0) Fail("an object with id 0");
        // The bound keeps a single huge id from making the vector huge: in a 1000-byte file, ids
        // up to 1064 go to the vector.
        if (fileId > 0 && static_cast<size_t>(fileId) <= static_cast<size_t>(_end - _begin) + 64) {
            const auto i = static_cast<size_t>(fileId);
            if (i >= _dense.size()) _dense.resize(std::max(i + 1, _dense.size() * 2), kNoNode);
            if (_dense[i] != kNoNode) Fail("two objects with id " + std::to_string(fileId));
            _dense[i] = node;
            return;
        }
        if (!_sparse.emplace(fileId, node).second) Fail("two objects with id " + std::to_string(fileId));
    }

    NodeId Lookup(int32_t fileId) const {
        if (fileId > 0 && static_cast<size_t>(fileId) < _dense.size()) return _dense[fileId];
        auto it = _sparse.find(fileId);
        return it == _sparse.end() ? kNoNode : it->second;
    }

    // A library must be declared before the first class that names it, because LibraryName looks
    // it up at once instead of deferring it as references are.
    void Library() {
        const int32_t id = I32();
        std::string name = LengthPrefixed();
        if (id == 0) Fail("a library with id 0");
        if (!_libraries.emplace(id, std::move(name)).second)
            Fail("two libraries with id " + std::to_string(id));
    }

    const std::string& LibraryName(int32_t id) const {
        auto it = _libraries.find(id);
        if (it == _libraries.end())
            Fail("a class of library " + std::to_string(id) + ", which is not declared");
        return it->second;
    }

    // Reads the extra data that follows a kind byte: a primitive kind, a class name, or a name and
    // library id. The kind byte itself has already been consumed by the caller.
    MemberType TypeInfo(BinaryType kind) {
        MemberType t;
        t.kind = kind;
        switch (kind) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                t.primitive = static_cast<PrimitiveType>(U8());
                if (!IsValuePrimitive(t.primitive)) Fail("a member of no primitive kind");
                break;
            case BinaryType::SystemClass:
                t.className = LengthPrefixed();
                CheckType(t.className, {});
                break;
            case BinaryType::Class:
                t.className = LengthPrefixed();
                t.library = LibraryName(I32());
                // A class filed under the system library is stored like a plain system class, so
                // both spellings give equal MemberTypes.
                if (t.library == kSystemLibrary) {
                    t.kind = BinaryType::SystemClass;
                    t.library.clear();
                }
                CheckType(t.className, t.library);
                break;
            // These kinds carry no further bytes.
            case BinaryType::String:
            case BinaryType::Object:
            case BinaryType::ObjectArray:
            case BinaryType::StringArray:
                break;
            default:
                Fail("member kind " + std::to_string(static_cast<int>(kind)) + " is unknown");
        }
        return t;
    }

    // Reads a bare value; its kind comes from the class description, the array header or the byte
    // before a boxed value.
    Value Primitive(PrimitiveType type) {
        if (type == PrimitiveType::Single || type == PrimitiveType::Int32)
            return Value::FromBits(type, Bits(4));
        switch (type) {
            case PrimitiveType::Boolean:
                // Any nonzero byte becomes 1, which keeps equal booleans equal when Values are
                // compared by their bits.
                return Value::Boolean(U8() != 0);
            case PrimitiveType::Char:
                return Value::Char(Utf8Char());
            case PrimitiveType::Decimal: {
                const std::string_view text = LengthPrefixedView();
                if (text.empty() || text.size() > 64 ||
                    text.find_first_not_of("+-.0123456789Ee") != text.npos)
                    Fail("a Decimal that is not a number");
                // The text goes into a node of its own that has no file id. It is added before the
                // node of the object or array that holds it.
                return _g.AddDecimal(std::string(text));
            }
            default: {
                const size_t size = PrimitiveSize(type);
                if (size == 0) Fail("a value of no primitive kind");
                return Value::FromBits(type, Bits(size));
            }
        }
    }

    char32_t Utf8Char() {
        const uint8_t c = U8();
        if (c < 0x80) return c;
        const size_t len = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        if (len == 0) Fail("a Char that is not UTF-8");
        Need(len - 1);
        // Steps back to the lead byte so that the whole sequence is validated together.
        const uint8_t* s = _p - 1;
        if (!ValidUtf8(s, len)) Fail("a Char that is not UTF-8");
        // The shift leaves the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for lengths 2, 3
        // and 4. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        char32_t cp = c & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (s[k] & 0x3F);
        _p += len - 1;
        return cp;
    }

    // One member value or array element that is stored as a record. Runs of nulls are only
    // allowed in arrays; their length comes back in *nullRun.
    Value ValueRecord(size_t* nullRun) {
        // Only a library declaration goes round again, as it may stand in front of the value;
        // other records return or fail.
        for (;;) {
            const auto t = static_cast<RecordType>(U8());
            CountRecord();
            switch (t) {
                case RecordType::BinaryLibrary:
                    Library();
                    continue;
                case RecordType::ObjectNull:
                    return Value::Null();
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (!nullRun) Fail("a run of nulls outside an array");
                    const size_t n = t == RecordType::ObjectNullMultiple256 ? U8() : Count("null count");
                    // Zero has to be refused because Elements takes a run of 0 to mean that a
                    // single value was returned.
                    if (n == 0) Fail("an empty run of nulls");
                    *nullRun = n;
                    return Value::Null();
                }
                case RecordType::MemberReference: {
                    const int32_t id = I32();
                    if (id == 0) Fail("a reference to id 0");
                    // The target may not have been read yet, so its id is not checked here;
                    // ResolveValue does that.
                    return Unresolved(id);
                }
                case RecordType::MemberPrimitiveTyped: {
                    const auto type = static_cast<PrimitiveType>(U8());
                    if (!IsValuePrimitive(type)) Fail("a boxed value of no primitive kind");
                    return Primitive(type);
                }
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                case RecordType::BinaryObjectString:
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString: {
                    // Object, Members or Elements, and this method call one another, so this
                    // counter is what bounds the use of the stack.
                    if (++_depth > _o.limits.maxDepth) Fail("objects nested too deeply");
                    const NodeId node = Object(t, true);
                    --_depth;
                    return Value::Ref(node);
                }
                default:
                    Fail("record kind " + std::to_string(static_cast<int>(t)) + " where a value belongs");
            }
        }
    }

    // A reference by file id, turned into a node once the whole file is read.
    static Value Unresolved(int32_t fileId) {
        // PrimitiveType::Null is the mark of a file id, as Value::Ref sets None. The cast keeps
        // negative ids intact: -5 becomes 0xFFFFFFFB and is cast back to -5 when resolved.
        return Value(Value::Kind::Reference, PrimitiveType::Null, static_cast<NodeId>(fileId), 0);
    }
    static bool IsUnresolved(const Value& v) { return v.IsReference() && v.Type() == PrimitiveType::Null; }

    // Takes the last node in the graph as the one to register, so it must be called straight after
    // the object's own node is appended, with nothing added in between.
    NodeId Added(int32_t fileId) {
        const auto node = static_cast<NodeId>(_g._nodes.size() - 1);
        Register(fileId, node);
        return node;
    }

    // An object record; gives its node.
    NodeId Object(RecordType t, bool inlineValue = false) {
        switch (t) {
            case RecordType::ClassWithId: {
                const int32_t id = I32();
                const int32_t metadataId = I32();
                // Runs of objects of one class are the rule (keys of a curve, items of a list).
                if (metadataId != _lastMetadataId || _lastMetadataId == 0) {
                    auto it = _metadata.find(metadataId);
                    if (it == _metadata.end())
                        Fail("a class record naming missing class " + std::to_string(metadataId));
                    // Remembers the class just found, so that a run of such records skips the map.
                    // An id of 0 means nothing is remembered yet.
                    _lastMetadataId = metadataId;
                    _lastMetadataShape = it->second;
                }
                // The shape index is passed by value, since nested records may change
                // _lastMetadataShape while the members are read.
                Members(_lastMetadataShape, inlineValue);
                return Added(id);
            }
            case RecordType::BinaryObjectString: {
                const int32_t id = I32();
                _g.AddString(LengthPrefixed());
                return Added(id);
            }
            case RecordType::BinaryArray:
                return BinaryArray();
            case RecordType::ArraySinglePrimitive: {
                const int32_t id = I32();
                const int32_t length = Count("array length");
                const auto type = static_cast<PrimitiveType>(U8());
                if (!IsValuePrimitive(type)) Fail("an array of no primitive kind");
                ArrayNode a;
                a.lengths = {length};
                a.element = MemberType::Primitive(type);
                // Checks the length against the remaining bytes before it allocates, so a false
                // length costs no memory.
                PrimitiveElements(a, static_cast<size_t>(length));
                _g.AddArray(std::move(a));
                return Added(id);
            }
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: {
                const int32_t id = I32();
                const int32_t length = Count("array length");
                ArrayNode a;
                a.lengths = {length};
                a.element = t == RecordType::ArraySingleString ? MemberType::String() : MemberType::Object();
                AddArrayWithElements(std::move(a), static_cast<size_t>(length));
                return Added(id);
            }
            default:
                break;
        }
        // The four class records with their own description.
        const bool typed =
            t == RecordType::SystemClassWithMembersAndTypes || t == RecordType::ClassWithMembersAndTypes;
        const bool hasLibrary =
            t == RecordType::ClassWithMembers || t == RecordType::ClassWithMembersAndTypes;
        const int32_t id = I32();
        ClassShape shape;
        shape.name = LengthPrefixed();
        const int32_t count = Count("member count");
        // Each name takes at least its length byte, which makes this a valid bound on the count
        // before anything is reserved.
        if (static_cast<size_t>(count) > Remaining()) Fail("a member count past the end of the file");
        shape.memberNames.reserve(count);
        for (int32_t i = 0; i < count; ++i) shape.memberNames.push_back(LengthPrefixed());
        if (typed) {
            Need(static_cast<size_t>(count));
            std::vector<BinaryType> kinds(count);
            // The kind bytes of all members come first and their extra data follows in the same
            // order, hence two loops.
            for (int32_t i = 0; i < count; ++i) kinds[i] = static_cast<BinaryType>(U8());
            shape.memberTypes.reserve(count);
            for (int32_t i = 0; i < count; ++i) shape.memberTypes.push_back(TypeInfo(kinds[i]));
        }
        if (hasLibrary) {
            shape.library = LibraryName(I32());
            if (shape.library == kSystemLibrary) shape.library.clear();
        }
        CheckType(shape.name, shape.library);
        // Plans and shapes grow together, so one index serves both. For that reason the shape is
        // pushed directly below: AddShape could return the index of an earlier equal shape and
        // break the pairing.
        Plan& plan = _plans.emplace_back();
        plan.kinds.assign(shape.memberNames.size(), PrimitiveType::None);
        plan.flat = typed;
        for (size_t i = 0; typed && i < plan.kinds.size(); ++i) {
            const MemberType& m = shape.memberTypes[i];
            if (m.kind == BinaryType::Primitive) plan.kinds[i] = m.primitive;
            const size_t size = m.kind == BinaryType::Primitive ? PrimitiveSize(m.primitive) : 0;
            // One member without a fixed size makes the whole class not flat. Two Singles and an
            // Int32 give flat with flatBytes 12; adding a string member clears flat.
            plan.flat = plan.flat && size != 0;
            plan.flatBytes += size;
        }
        _g._shapes.push_back(std::move(shape));
        const auto shapeIndex = static_cast<uint32_t>(_g._shapes.size() - 1);
        // Must come before the members are read, because an object nested in them may be of this
        // same class and name this id, as in a linked list.
        if (!_metadata.emplace(id, shapeIndex).second)
            Fail("two class records with id " + std::to_string(id));
        Members(shapeIndex, inlineValue);
        return Added(id);
    }

    // The common case inside arrays, taken without the general dispatch: a short record of
    // the same struct of plain numbers as the one before (the keys of a curve).
    bool FlatStructRecord(ArrayNode& a) {
        // Nine bytes are the kind byte and two 4-byte ids. They are only peeked at: until every
        // test has passed nothing is consumed, so after false ValueRecord reads the same record
        // from its start.
        if (Remaining() < 9 || *_p != static_cast<uint8_t>(RecordType::ClassWithId) || _lastMetadataId == 0)
            return false;
        int32_t id, metadataId;
        std::memcpy(&id, _p + 1, 4);
        std::memcpy(&metadataId, _p + 5, 4);
        if (metadataId != _lastMetadataId) return false;
        const Plan& plan = _plans[_lastMetadataShape];
        // A record that would go too deep is left to the general path, which reports the error.
        if (!plan.flat || _depth + 1 > _o.limits.maxDepth) return false;
        _p += 9;
        CountRecord();
        Members(_lastMetadataShape, true);
        // Flat members hold no references, so the caller has nothing to note for Resolve.
        a.items.push_back(Value::Ref(Added(id)));
        return true;
    }

    // A fixed-size primitive whose bytes are known to be there.
    uint64_t LoadFixed(PrimitiveType type) {
        // Booleans are brought to 0 or 1, as in Primitive, so both paths give equal Values.
        const uint64_t v = LoadBits(PrimitiveSize(type));
        return type == PrimitiveType::Boolean ? uint64_t{v != 0} : v;
    }

    // Appends the member values and then the class node, but registers no id; the caller follows
    // with Added.
    void Members(uint32_t shapeIndex, bool inlineValue) {
        const size_t count = _plans[shapeIndex].kinds.size();
        if (_plans[shapeIndex].flat) {
            // Structs of plain numbers (curve keys, vectors): read straight into the pool.
            const Plan& plan = _plans[shapeIndex];
            // One check covers every load in the loop below, which does none of its own.
            Need(plan.flatBytes);
            const auto first = static_cast<uint32_t>(_g._members.size());
            for (const PrimitiveType p : plan.kinds) _g._members.push_back(Value::FromBits(p, LoadFixed(p)));
            _g._classes.push_back({shapeIndex, inlineValue ? 1u : 0u, first});
            _g._nodes.push_back({NodeKind::Class, static_cast<uint32_t>(_g._classes.size() - 1)});
            return;
        }
        // Every member value needs at least one byte.
        Need(count);
        // The values are gathered first and then appended whole, after any values of
        // structs nested inside them, so that each object's members stay together.
        Value local[4];
        // Up to four members fit in the local array; larger classes allocate.
        std::vector<Value> heap;
        Value* values = local;
        if (count > std::size(local)) {
            heap.resize(count);
            values = heap.data();
        }
        uint32_t refs = 0;
        for (size_t i = 0; i < count; ++i) {
            // The plan is looked up again for each member, because a nested class record can grow
            // _plans and move its contents. A reference held across ValueRecord could dangle.
            const PrimitiveType p = _plans[shapeIndex].kinds[i];
            values[i] = p != PrimitiveType::None ? Primitive(p) : ValueRecord(nullptr);
            refs += IsUnresolved(values[i]) ? 1 : 0;
        }
        // Taken only after nested objects have added their members. If a nested struct fills
        // places 10 to 12, this object starts at 13.
        const auto first = static_cast<uint32_t>(_g._members.size());
        for (size_t i = 0; i < count; ++i) _g._members.push_back(values[i]);
        for (size_t i = 0; refs > 0 && i < count; ++i) {
            if (IsUnresolved(values[i])) {
                // Stored as an index, since the pool may still move as it grows. Counting refs
                // down ends the loop after the last reference.
                _memberRefs.push_back(first + static_cast<uint32_t>(i));
                --refs;
            }
        }
        _g._classes.push_back({shapeIndex, inlineValue ? 1u : 0u, first});
        _g._nodes.push_back({NodeKind::Class, static_cast<uint32_t>(_g._classes.size() - 1)});
    }

    void PrimitiveElements(ArrayNode& a, size_t count) {
        const size_t size = PrimitiveSize(a.element.primitive);
        if (size != 0) {
            // Dividing avoids the overflow that count * size could have.
            if (count > Remaining() / size)
                Fail("an array of " + std::to_string(count) + " past the end of the file");
            a.packed.assign(_p, _p + count * size);
            _p += count * size;
            return;
        }
        // An element without a fixed size still takes at least one byte, which bounds the reserve
        // below.
        if (count > Remaining()) Fail("an array of " + std::to_string(count) + " past the end of the file");
        a.items.reserve(count);
        for (size_t i = 0; i < count; ++i) a.items.push_back(Primitive(a.element.primitive));
    }

    // Elements come first, so nodes nested in the array precede it, and the array just added is
    // the last in its pool when its index is noted.
    void AddArrayWithElements(ArrayNode a, size_t count) {
        const bool refs = Elements(a, count);
        _g.AddArray(std::move(a));
        if (refs) _arraysWithRefs.push_back(static_cast<uint32_t>(_g._arrays.size() - 1));
    }

    // Reads the elements; true when some are references still to resolve.
    bool Elements(ArrayNode& a, size_t count) {
        bool refs = false;
        // Summed over all arrays read this way, and tested before any memory is taken for the
        // elements.
        _slots += count;
        if (_slots > _slotLimit) Fail("arrays larger than the file can hold");
        // The count may exceed the bytes left when nulls come in runs, so the reserve is capped
        // and the vector grows later if needed.
        a.items.reserve(std::min(count, Remaining()));
        while (a.items.size() < count) {
            if (FlatStructRecord(a)) continue;
            size_t run = 0;
            const Value v = ValueRecord(&run);
            if (run == 0) {
                refs |= IsUnresolved(v);
                a.items.push_back(v);
                continue;
            }
            // The loop condition keeps items.size() below count, so the subtraction cannot wrap.
            // With 7 of 10 elements read, a run of 4 fails.
            if (run > count - a.items.size()) Fail("a run of nulls past the end of its array");
            // The added elements are default Values, which are nulls.
            a.items.resize(a.items.size() + run);
        }
        return refs;
    }

    NodeId BinaryArray() {
        const int32_t id = I32();
        const uint8_t shapeByte = U8();
        // Checked before the cast, so a holds one of the six shape values 0 to 5.
        if (shapeByte > 5) Fail("unknown array shape");
        ArrayNode a;
        a.shape = static_cast<ArrayShape>(shapeByte);
        const int32_t rank = I32();
        const bool oneDim = a.shape == ArrayShape::Single || a.shape == ArrayShape::Jagged ||
                            a.shape == ArrayShape::SingleOffset || a.shape == ArrayShape::JaggedOffset;
        if (rank < 1 || rank > 32 || (oneDim && rank != 1)) Fail("an array of rank " + std::to_string(rank));
        a.lengths.resize(rank);
        uint64_t total = 1;
        for (int32_t i = 0; i < rank; ++i) {
            a.lengths[i] = Count("array length");
            // Both factors are below 2^31 because total is tested on each round, so the 64-bit
            // product cannot overflow. Lengths 3 and 4 give 12; a zero length gives an empty
            // array.
            total *= static_cast<uint64_t>(a.lengths[i]);
            if (total > 0x7FFF'FFFFu) Fail("an array of more than 2^31 elements");
        }
        // Lower bounds are in the file only for the offset shapes; for the others the vector stays
        // empty.
        if (HasLowerBounds(a.shape)) {
            a.lowerBounds.resize(rank);
            for (int32_t i = 0; i < rank; ++i) a.lowerBounds[i] = I32();
        }
        a.element = TypeInfo(static_cast<BinaryType>(U8()));
        if (a.element.kind == BinaryType::Primitive) {
            PrimitiveElements(a, static_cast<size_t>(total));
            _g.AddArray(std::move(a));
        } else {
            AddArrayWithElements(std::move(a), static_cast<size_t>(total));
        }
        return Added(id);
    }

    void ResolveValue(Value& v) {
        if (!IsUnresolved(v)) return;
        const auto fileId = static_cast<int32_t>(v.Node());
        const NodeId node = Lookup(fileId);
        if (node == kNoNode)
            Fail("a reference to object " + std::to_string(fileId) + ", which the file does not hold");
        v = Value::Ref(node);
    }

    // Visits only the places noted while reading, not the whole graph. The pools no longer grow
    // here, so references into them hold.
    void Resolve() {
        for (const uint32_t i : _memberRefs) ResolveValue(_g._members[i]);
        for (const uint32_t a : _arraysWithRefs) {
            for (Value& v : _g._arrays[a].items) ResolveValue(v);
        }
    }

    // Demands an exact match of class name and library. The wanted library is normalised the way
    // shapes are, with the system library as empty. An empty rootType turns the check off.
    void CheckRoot() const {
        if (_o.rootType.empty()) return;
        const ClassNode* c = _g.ClassAt(_g.root);
        const std::string wanted = _o.rootLibrary == kSystemLibrary ? std::string() : _o.rootLibrary;
        if (!c || _g.Shape(c->shape).name != _o.rootType || _g.Shape(c->shape).library != wanted)
            Fail("the root object is not a " + _o.rootType);
    }

    const uint8_t* _begin;
    const uint8_t* _p;
    const uint8_t* _end;
    const ReadOptions& _o;
    Graph _g;
    // Node by file id; kNoNode marks an id not yet seen.
    std::vector<NodeId> _dense;
    std::unordered_map<int32_t, NodeId> _sparse;
    std::unordered_map<int32_t, std::string> _libraries;
    // Shape index by the object id of the record that described the class, which is how later
    // short records name it.
    std::unordered_map<int32_t, uint32_t> _metadata;
    // For each class shape: the primitive kind of each member stored without a record of its
    // own, or None for members stored as records.
    struct Plan {
        std::vector<PrimitiveType> kinds;
        bool flat = false;     // every member a fixed-size primitive
        size_t flatBytes = 0;  // their stored size together
    };
    // Runs parallel to the graph's shapes: entry i belongs to shape i.
    std::vector<Plan> _plans;
    std::vector<uint32_t> _memberRefs;      // places in the member pool that hold file ids
    std::vector<uint32_t> _arraysWithRefs;  // arrays whose elements include file ids
    int32_t _lastMetadataId = 0;
    uint32_t _lastMetadataShape = 0;
    size_t _records = 0;
    size_t _depth = 0;
    size_t _slots = 0;
    size_t _slotLimit = 0;
};

// Each call has a parser of its own, so no state carries over. The graph holds copies of all texts
// and may outlive bytes.
Graph Reader::Read(std::string_view bytes, const ReadOptions& options) {
    return Parser(bytes, options).Run();
}

}  // namespace zv::serial
