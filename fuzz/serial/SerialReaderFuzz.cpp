// Feeds arbitrary bytes to the object-graph reader: it must give a graph or a FormatError,
// never crash, hang or take memory the input does not justify. Whatever it reads is decoded
// through the typed decoder and written again, as the game does.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/serial/Decoder.h"
#include "engine/serial/FormatError.h"
#include "engine/serial/Reader.h"
#include "engine/serial/SystemCollections.h"
#include "engine/serial/Writer.h"

using namespace zv::serial;

namespace {
constexpr std::string_view kLib = "Vornlib, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Walks every member and element the decoder lets it reach.
void Walk(Decoder& d, const Value& v, int depth) {
    if (!v.IsReference() || depth > 40) return;
    const Graph& g = d.GetGraph();
    if (const ClassNode* c = g.ClassAt(v.Node())) {
        const ClassShape& s = g.Shape(c->shape);
        const ClassView view = d.Class(v, s.name, s.library);
        for (const std::string& m : s.memberNames) Walk(d, view.Member(m), depth + 1);
    } else if (g.StringAt(v.Node())) {
        d.String(v);
    } else if (const ArrayNode* a = g.ArrayAt(v.Node())) {
        d.Array(v);
        for (size_t i = 0; i < a->Count(); ++i) Walk(d, a->At(i), depth + 1);
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Once with the level file's checks, once with none.
    static const TypeAllowList allowed = [] {
        TypeAllowList a;
        for (const char* n : {"CustomLevel", "LevelItemInfo", "CustomVector3", "Box", "P"}) a.Add(n, kLib);
        SystemList::Allow(a, MemberType::Class("LevelItemInfo", std::string(kLib)));
        SystemList::Allow(a, MemberType::String());
        SystemDictionary::Allow(a, MemberType::String(), MemberType::Primitive(PrimitiveType::Int32));
        SystemTypeReference::Allow(a);
        return a;
    }();
    ReadOptions strict;
    strict.allowed = &allowed;
    strict.allowNullRoot = true;
    ReadOptions open;
    for (const ReadOptions* options : {&strict, &open}) {
        try {
            const Graph g = Reader::Read(bytes, *options);
            Decoder d(g, Decoder::BudgetFor(size));
            try {
                Walk(d, d.Root(), 0);
            } catch (const FormatError&) {
            }
            Writer::Write(g);
        } catch (const FormatError&) {
        }
    }
    return 0;
}
