#pragma once
// The keyless, reversible scramble of stored keys and values: UTF-8 bytes to Base64, the
// Base64 text reversed, and that encoded as Base64 again. It hides the player's progress
// from casual editing of the preference file; it is not protection.
#include <optional>
#include <string>
#include <string_view>

namespace zorvane::PrefScramble {

std::string Encrypt(std::string_view plainText);
// nullopt when the text is not a scramble (not Base64, or its inner text not Base64).
std::optional<std::string> TryDecrypt(std::string_view scrambled);

std::string Base64Encode(std::string_view bytes);
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace zorvane::PrefScramble
