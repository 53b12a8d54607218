#pragma once
// Spells out object-graph files byte by byte, for tests that check what the writer makes
// and for hand-made damaged files.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace zv::serial::test {

class ByteBuilder {
  public:
    ByteBuilder& U8(uint8_t v) {
        bytes.push_back(static_cast<char>(v));
        return *this;
    }
    ByteBuilder& I32(int32_t v) {
        char b[4];
        std::memcpy(b, &v, 4);
        bytes.append(b, 4);
        return *this;
    }
    ByteBuilder& F32(float v) {
        char b[4];
        std::memcpy(b, &v, 4);
        bytes.append(b, 4);
        return *this;
    }
    ByteBuilder& Raw(std::string_view s) {
        bytes.append(s);
        return *this;
    }
    ByteBuilder& Str(std::string_view s) {
        uint32_t n = static_cast<uint32_t>(s.size());
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            U8(b);
        } while (n);
        bytes.append(s);
        return *this;
    }
    // The stream header with this root id.
    ByteBuilder& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    ByteBuilder& Library(int32_t id, std::string_view name) { return U8(12).I32(id).Str(name); }
    ByteBuilder& End() { return U8(11); }

    std::string bytes;
};

}  // namespace zv::serial::test
