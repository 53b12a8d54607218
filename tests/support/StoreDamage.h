#pragma once
// Real damage to a real preference store, for the tests of what the store does with it.
// Needs SQLite (link the test program with it).
#include <sqlite3.h>

#include <fstream>
#include <string>
#include <vector>

namespace zv::test {

// The store's table pages that hold rows, left to right (in key order); empty when SQLite has
// no page statistics.
inline std::vector<long> StoreLeafPages(const std::string& file, long* pageSize) {
    std::vector<long> pages;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name = 'prefs' AND pagetype = 'leaf' ORDER BY path",
                               -1, &q, nullptr) == SQLITE_OK) {
            while (sqlite3_step(q) == SQLITE_ROW) pages.push_back(sqlite3_column_int(q, 0));
        }
        sqlite3_finalize(q);
        if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &q, nullptr) == SQLITE_OK && sqlite3_step(q) == SQLITE_ROW)
            *pageSize = sqlite3_column_int(q, 0);
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return pages;
}

// Overwrites one page of the file with bytes no page can hold.
inline void SpoilPage(const std::string& file, long page, long pageSize) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp((page - 1) * pageSize);
    const std::string junk(static_cast<size_t>(pageSize), '\xEE');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

// Entries that fill many pages and sort after every key the game uses ("~" is after the
// letters, digits and every character of a scrambled key).
inline std::string FillerKey(int i) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "~filler %05d", i);
    return buf;
}
inline std::string FillerValue(int i) {
    return std::string(300, static_cast<char>('a' + i % 26));
}

}  // namespace zv::test
