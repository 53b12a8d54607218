#pragma once
// One language of the text table: an id ("en"), a display name ("English") and its texts by
// key (exact, case-sensitive keys, kept in insertion order).
#include <string>
#include <unordered_map>
#include <vector>

namespace zorvane {

class SlLanguage {
  public:
    SlLanguage(std::string id, std::string name) : _id(std::move(id)), _name(std::move(name)) {}

    const std::string& Id() const { return _id; }
    const std::string& Name() const { return _name; }

    // The text of the key; the key itself when the table lacks it.
    std::string GetValue(const std::string& key) const;
    // The form of a counted word for `number`: a value holds its forms separated by ","
    // (many, one, few); see PluralForm.
    std::string GetValue(const std::string& key, int number) const;
    void SetValue(const std::string& key, std::string value);
    void RemoveKey(const std::string& key);
    std::vector<std::string> GetKeys() const;
    bool HasKey(const std::string& key) const { return _data.count(key) > 0; }

    // The plural rule shared by every language: the "one" form for counts ending in 1, the
    // "few" form for counts ending in 2-4, the "many" form otherwise and for 5-20 in the last
    // two digits; a value with fewer forms falls back to the first.
    static std::string PluralForm(const std::string& value, int number);

  private:
    std::string _id;
    std::string _name;
    std::unordered_map<std::string, std::string> _data;
    std::vector<std::string> _order;
};

}  // namespace zorvane
