#pragma once
// A typed stored preference: one entry of the preference store bound to an in-memory value
// with a default. Constructing one reads the entry; Set and Add change only the memory;
// Save writes the entry and flushes the whole store; Revert reads the entry again. In
// scrambled mode the key and the value's text form are both scrambled and the value is
// stored as text whatever its type.
//
// A stored entry that cannot be read (another kind, a text that does not unscramble or
// parse) is logged and reads as the default; the next Save overwrites it.
#include <string>
#include <string_view>
#include <utility>

#include "game/data/PrefScramble.h"
#include "game/data/StoredEntry.h"

namespace zorvane {

template <class T>
class BasePlayerPref {
  public:
    virtual ~BasePlayerPref() = default;

    const std::string& Key() const { return _key; }
    const T& Value() const { return _value; }
    const T& Default() const { return _default; }
    bool IsUsingCrypt() const { return _isUsingCrypt; }

    // Changes the value in memory only.
    virtual void Set(T value) { _value = std::move(value); }
    // The stored value, or the default when there is none (or it cannot be read).
    virtual T GetFromFile() const = 0;
    // The kinds write their entry first; the base flushes the whole store to disk.
    virtual void Save() { StoredEntry::Flush(); }

    // Drops every change made in memory since the last save.
    void Revert() { _value = GetFromFile(); }
    void SetAndSave(T value) {
        Set(std::move(value));
        Save();
    }

    static std::string Encrypt(std::string_view plainText) { return PrefScramble::Encrypt(plainText); }
    // The empty text for a text that is not a scramble.
    static std::string Decrypt(std::string_view base64EncodedData) {
        return PrefScramble::TryDecrypt(base64EncodedData).value_or(std::string());
    }

  protected:
    BasePlayerPref(std::string key, bool useCrypt, T defaultValue)
        : _key(std::move(key)), _default(std::move(defaultValue)), _isUsingCrypt(useCrypt) {}
    BasePlayerPref(const BasePlayerPref&) = default;
    BasePlayerPref& operator=(const BasePlayerPref&) = default;

    void SetValueField(T value) { _value = std::move(value); }

  private:
    std::string _key;
    T _value{};
    T _default{};
    bool _isUsingCrypt = false;
};

}  // namespace zorvane
