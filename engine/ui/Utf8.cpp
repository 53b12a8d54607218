/*
 * Converts between UTF-8 and code points, and measures and changes case by code point, leaving the
 * encoding rules to utf8proc. Reading goes through Next and writing through Append; both put
 * U+FFFD in place of what they cannot convert, so callers get no error to handle.
 */
#include "engine/ui/Utf8.h"

#include <utf8proc.h>

namespace zv {

namespace {
// Decodes one code point at `i`, advancing it.
char32_t Next(std::string_view s, size_t& i) {
    utf8proc_int32_t cp = 0;
    const auto n = utf8proc_iterate(reinterpret_cast<const utf8proc_uint8_t*>(s.data() + i),
                                    static_cast<utf8proc_ssize_t>(s.size() - i), &cp);
    // Moving on by one byte even here keeps the callers' loops finite; two stray 0x80 bytes give
    // two replacement characters.
    if (n <= 0) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<size_t>(n);
    return static_cast<char32_t>(cp);
}
}  // namespace

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) out.push_back(Next(text, i));
    return out;
}

void Utf8::Append(std::string& out, char32_t cp) {
    utf8proc_uint8_t buf[4];
    const auto n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(cp), buf);
    // Values above 0x10FFFF end here. U+FFFD itself can be encoded, so the recursion goes one
    // level deep.
    if (n <= 0) {
        Append(out, 0xFFFD);
        return;
    }
    out.append(reinterpret_cast<const char*>(buf), static_cast<size_t>(n));
}

std::string Utf8::Encode(std::u32string_view cps) {
    std::string out;
    out.reserve(cps.size());
    for (char32_t c : cps) Append(out, c);
    return out;
}

size_t Utf8::Length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) Next(text, i);
    return n;
}

// Byte position where code point `index` starts: in "aéb", index 2 gives 3, as é takes two bytes.
// An index past the end gives the text's size.
size_t Utf8::Offset(std::string_view text, size_t index) {
    size_t i = 0;
    for (size_t n = 0; n < index && i < text.size(); ++n) Next(text, i);
    return i;
}

std::string Utf8::ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        Append(out, static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(Next(text, i)))));
    }
    return out;
}

std::string Utf8::ToLower(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        Append(out, static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(Next(text, i)))));
    }
    return out;
}

}  // namespace zv
