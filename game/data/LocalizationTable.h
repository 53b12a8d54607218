#pragma once
// The built-in text table: 200 keys, each with an English and a Russian value.
#include "game/data/SlLanguage.h"

namespace zorvane::LocalizationTable {

inline constexpr int kKeyCount = 200;

// Sets every key in table order, the English value and then the Russian one.
void Fill(SlLanguage& english, SlLanguage& russian);

}  // namespace zorvane::LocalizationTable
