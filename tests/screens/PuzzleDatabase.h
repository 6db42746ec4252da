// A small puzzle database of our own for the screen tests: the three level tables,
// collection 0 with numbered levels on one position, some of them marked solved.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <initializer_list>
#include <string>

namespace testenv {

constexpr const char* kBareKingsFen = "4k4/9/9/9/9/9/9/9/9/4K4 w";

// Collection 0 gets `levels` rows titled "第N关" on `fen`, those in `solved` (1-based)
// marked. Its version is above any package's, so the start keeps it instead of upgrading it.
inline void MakePuzzleDatabase(const std::string& path, int levels, std::initializer_list<int> solved,
                               const std::string& fen = kBareKingsFen) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "pragma user_version=1000000", nullptr, nullptr, nullptr), SQLITE_OK);
    for (int t = 1; t <= 3; ++t) {
        const std::string sql = "create table tablefen" + std::to_string(t) +
                                " (_id integer primary key, fen text, title text, level text, flag integer)";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    for (int i = 1; i <= levels; ++i) {
        const std::string sql = "insert into tablefen1 values(" + std::to_string(i) + ", '" + fen + "', '第" +
                                std::to_string(i) + "关', '初级', 0)";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    for (int i : solved) {
        const std::string sql = "update tablefen1 set flag=1 where _id=" + std::to_string(i);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    sqlite3_close(db);
}

// The levels of collection 0 marked solved, as "1,4" (empty for none).
inline std::string SolvedLevels(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select group_concat(_id) from tablefen1 where flag=1", -1, &st, nullptr);
    std::string levels;
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        levels = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return levels;
}

}  // namespace testenv
