#pragma once
// UTF-8 text as code points, and the case mapping the interface needs (Latin and Cyrillic
// names are shown in upper case).
#include <string>
#include <string_view>
#include <vector>

namespace zv {

class Utf8 {
  public:
    // Code points of a UTF-8 text; a malformed byte becomes U+FFFD.
    static std::u32string Decode(std::string_view text);
    static std::string Encode(std::u32string_view codePoints);
    static void Append(std::string& out, char32_t codePoint);
    // Number of code points.
    static size_t Length(std::string_view text);
    // Byte offset of code point `index` (the end when past it).
    static size_t Offset(std::string_view text, size_t index);
    static std::string ToUpper(std::string_view text);
    static std::string ToLower(std::string_view text);
};

}  // namespace zv
