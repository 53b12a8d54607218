/*
 * Turns text into a scrambled form and back: Base64, reversed, then Base64 again. TryDecrypt
 * undoes the steps in the opposite order and returns nothing if either decoding fails. The decoder
 * is strict about length, alphabet and padding, which is how damaged input is noticed.
 */
#include "game/data/PrefScramble.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zorvane::PrefScramble {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

constexpr std::array<int8_t, 256> MakeDecodeTable() {
    std::array<int8_t, 256> t{};
    // -1 marks characters outside the alphabet; 0 cannot, since it is the value of 'A'.
    for (auto& v : t) v = -1;
    for (int i = 0; i < 64; ++i) t[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int8_t>(i);
    return t;
}
constexpr auto kDecode = MakeDecodeTable();
}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    // Four characters for every started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3) {
        const uint32_t n = (static_cast<uint8_t>(bytes[i]) << 16) |
                           (static_cast<uint8_t>(bytes[i + 1]) << 8) | static_cast<uint8_t>(bytes[i + 2]);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += kAlphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    // One byte fills two characters, the second padded with zero bits: "A" (65) gives 16 and 16,
    // so "QQ==".
    if (rest == 1) {
        const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += "==";
    } else if (rest == 2) {
        const uint32_t n = (static_cast<uint8_t>(bytes[i]) << 16) | (static_cast<uint8_t>(bytes[i + 1]) << 8);
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += kAlphabet[(n >> 6) & 63];
        out += '=';
    }
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    // An empty text passes this check and decodes to an empty text, not to a failure.
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<size_t>(k)];
            if (c == '=') {
                // Padding only at the end of the last group, at most two.
                if (!last || k < 2) return std::nullopt;
                ++pad;
                v[k] = 0;
                continue;
            }
            // Once padding has begun, only more padding may follow, so "QQ=A" is rejected.
            if (pad > 0) return std::nullopt;
            v[k] = kDecode[static_cast<unsigned char>(c)];
            if (v[k] < 0) return std::nullopt;
        }
        const uint32_t n = (static_cast<uint32_t>(v[0]) << 18) | (static_cast<uint32_t>(v[1]) << 12) |
                           (static_cast<uint32_t>(v[2]) << 6) | static_cast<uint32_t>(v[3]);
        out += static_cast<char>((n >> 16) & 0xFF);
        // Each '=' takes one byte off the group: "QQ==" has two and yields only "A", "QUI=" has
        // one and yields "AB".
        if (pad < 2) out += static_cast<char>((n >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(n & 0xFF);
    }
    return out;
}

// For "A" the inner text "QQ==" is reversed to "==QQ", which encodes to "PT1RUQ==".
std::string Encrypt(std::string_view plainText) {
    std::string inner = Base64Encode(plainText);
    std::reverse(inner.begin(), inner.end());
    return Base64Encode(inner);
}

std::optional<std::string> TryDecrypt(std::string_view scrambled) {
    auto inner = Base64Decode(scrambled);
    if (!inner) return std::nullopt;
    // The order must be restored before the second decoding, which accepts padding only at the
    // end.
    std::reverse(inner->begin(), inner->end());
    return Base64Decode(*inner);
}

}  // namespace zorvane::PrefScramble
