/*
 * Writes an object graph as text so that tests can compare graphs as strings. Starting at the
 * root, Node and Val call each other down through members and elements and append to one string.
 * Classes and arrays are numbered by first visit, so node ids never show in the result.
 */
#include "GraphDump.h"

#include <unordered_map>

namespace zv::serial::test {

namespace {
class Dumper {
  public:
    explicit Dumper(const Graph& g) : _g(g) {}

    std::string Run() {
        if (_g.root == kNoNode) return "null";
        Node(_g.root);
        return _out;
    }

  private:
    void Val(const Value& v) {
        if (v.IsNull()) {
            _out += "null";
        } else if (v.IsPrimitive()) {
            _out += std::to_string(static_cast<int>(v.Type())) + ":";
            // Other primitives are written as raw bits, which avoids any rounding from number
            // formatting.
            _out += v.Type() == PrimitiveType::Decimal ? std::string(_g.DecimalText(v))
                                                       : std::to_string(v.Bits());
        } else {
            Node(v.Node());
        }
    }

    void Type(const MemberType& t) {
        _out += std::to_string(static_cast<int>(t.kind)) + "/" +
                std::to_string(static_cast<int>(t.primitive)) + "/" + t.className + "/" + t.library;
    }

    void Node(NodeId n) {
        if (const StringNode* s = _g.StringAt(n)) {
            _out += "\"" + s->text + "\"";
            return;
        }
        const ClassNode* c = _g.ClassAt(n);
        // Structs are values without identity, so they get no number and are written out at each
        // place, as strings are above.
        if (!(c && c->valueType)) {
            // The size is read before the insertion, so numbers start at 0. Meeting the first
            // object again writes "#0", which keeps sharing visible and ends cycles.
            auto [it, fresh] = _seen.try_emplace(n, _seen.size());
            if (!fresh) {
                _out += '#';
                _out += std::to_string(it->second);
                return;
            }
        }
        if (c) {
            const ClassShape& s = _g.Shape(c->shape);
            _out += (c->valueType ? "struct " : "class ") + s.name + "@" + s.library + "{";
            for (size_t i = 0; i < _g.Members(*c).size(); ++i) {
                _out += s.memberNames[i] + ":";
                if (s.HasTypes()) Type(s.memberTypes[i]);
                _out += "=";
                Val(_g.Members(*c)[i]);
                _out += ";";
            }
            _out += "}";
            return;
        }
        // Neither a string nor a class, so the node must be an array; the pointer is not checked.
        const ArrayNode& a = *_g.ArrayAt(n);
        _out += "array" + std::to_string(static_cast<int>(a.shape)) + "[";
        for (int32_t l : a.lengths) _out += std::to_string(l) + ",";
        _out += "|";
        for (int32_t l : a.lowerBounds) _out += std::to_string(l) + ",";
        _out += "]";
        Type(a.element);
        _out += "(";
        for (size_t i = 0; i < a.Count(); ++i) {
            Val(a.At(i));
            _out += ",";
        }
        _out += ")";
    }

    const Graph& _g;
    std::string _out;
    std::unordered_map<NodeId, size_t> _seen;
};
}  // namespace

std::string Dump(const Graph& graph) {
    // A new Dumper for each call starts the numbering afresh.
    return Dumper(graph).Run();
}

}  // namespace zv::serial::test
