#include "game/data/TemplatePeek.h"

#include <fstream>
#include <vector>

namespace zorvane::TemplatePeek {

namespace {

// Follows the parse; builds values only inside the root's "components", and stops the
// parse once that array is complete.
class Peek final : public nlohmann::json_sax<zv::Json> {
  public:
    bool done = false;
    bool failed = false;
    zv::Json components = zv::Json::array();

    bool null() override { return Value(nullptr); }
    bool boolean(bool v) override { return Value(v); }
    bool number_integer(number_integer_t v) override { return Value(v); }
    bool number_unsigned(number_unsigned_t v) override { return Value(v); }
    bool number_float(number_float_t v, const string_t&) override { return Value(v); }
    bool string(string_t& v) override { return Value(v); }
    bool binary(binary_t& v) override { return Value(zv::Json::binary(v)); }

    bool start_object(std::size_t) override {
        if (_depth == 0) {
            _depth = 1;
            return true;
        }
        if (!Open(zv::Json::object())) ++_depth;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override {
        if (_depth == 0) {
            failed = true;  // the root must be an object
            return false;
        }
        if (_depth == 1 && _key == "components" && _stack.empty()) {
            _capturing = true;
            _stack.push_back(&components);
            return true;
        }
        if (!Open(zv::Json::array())) ++_depth;
        return true;
    }
    bool end_array() override { return Close(); }
    bool key(string_t& k) override {
        if (_capturing)
            _pendingKey = k;
        else if (_depth == 1)
            _key = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        failed = true;
        return false;
    }

  private:
    // A scalar: kept while capturing; at the root level it ends that key's value.
    template <class V>
    bool Value(V&& v) {
        if (_depth == 0) {
            failed = true;
            return false;
        }
        if (_capturing) Put(zv::Json(std::forward<V>(v)));
        return true;
    }
    void Put(zv::Json v) {
        zv::Json& top = *_stack.back();
        if (top.is_array())
            top.push_back(std::move(v));
        else
            top[_pendingKey] = std::move(v);
    }
    // A container inside the captured array; false when not capturing.
    bool Open(zv::Json empty) {
        if (!_capturing) return false;
        zv::Json& top = *_stack.back();
        zv::Json* child;
        if (top.is_array()) {
            top.push_back(std::move(empty));
            child = &top.back();
        } else {
            child = &(top[_pendingKey] = std::move(empty));
        }
        _stack.push_back(child);
        return true;
    }
    bool Close() {
        if (_capturing) {
            _stack.pop_back();
            if (_stack.empty()) {
                _capturing = false;
                done = true;
                return false;  // all that is wanted: stop here
            }
            return true;
        }
        --_depth;
        if (_depth == 0) done = true;  // the root closed without components
        return true;
    }

    int _depth = 0;  // nesting outside the captured array (1: inside the root object)
    bool _capturing = false;
    std::string _key;
    std::string _pendingKey;
    std::vector<zv::Json*> _stack;
};

}  // namespace

std::optional<zv::Json> RootComponents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    Peek peek;
    zv::Json::sax_parse(in, &peek);
    if (peek.failed || !peek.done) return std::nullopt;
    return std::move(peek.components);
}

}  // namespace zorvane::TemplatePeek
