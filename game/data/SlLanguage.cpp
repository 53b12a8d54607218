/*
 * Keeps a hash map for lookup beside a vector of keys for order; SetValue and RemoveKey change
 * both together, so a key present in one stands exactly once in the other. Counted lookups pass
 * the found value through PluralForm.
 */
#include "game/data/SlLanguage.h"

#include <algorithm>
#include <cstdlib>

namespace zorvane {

std::string SlLanguage::GetValue(const std::string& key) const {
    auto it = _data.find(key);
    return it == _data.end() ? key : it->second;
}

std::string SlLanguage::GetValue(const std::string& key, int number) const {
    auto it = _data.find(key);
    return it == _data.end() ? key : PluralForm(it->second, number);
}

void SlLanguage::SetValue(const std::string& key, std::string value) {
    auto [it, added] = _data.insert_or_assign(key, std::move(value));
    // Overwriting an existing key leaves its place in the order as it was.
    if (added) _order.push_back(key);
}

void SlLanguage::RemoveKey(const std::string& key) {
    if (_data.erase(key) == 0) return;
    _order.erase(std::find(_order.begin(), _order.end(), key));
}

std::vector<std::string> SlLanguage::GetKeys() const {
    return _order;
}

// With "a,b,c", 21 gives b (last digit 1), 103 gives c (remainder 3) and 12 gives a, because the
// 5-20 test comes before the last digit is judged. -1 gives b through the absolute values.
std::string SlLanguage::PluralForm(const std::string& value, int number) {
    std::vector<std::string> forms;
    size_t start = 0;
    for (;;) {
        const size_t comma = value.find(',', start);
        forms.push_back(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (forms.size() == 1) return forms[0];
    // Remainders keep the sign of the count, as truncating division gives them.
    const int m = number % 100;
    const int d = m % 10;
    const int am = std::abs(m);
    const int ad = std::abs(d);
    if (d == 0) return forms[0];
    if (am >= 5 && am <= 20) return forms[0];
    if (ad == 1 && forms.size() >= 2) return forms[1];
    if (ad >= 2 && ad <= 4 && forms.size() >= 3) return forms[2];
    return forms[0];
}

}  // namespace zorvane
