// The puzzle database: three level tables, one per collection ("tablefen1".."tablefen3"),
// each with the columns _id, FEN, title, level and flag in that order, and since
// version 2 the mate length "mate" after them (the moves Red has to mate in). These functions
// run the catalogue's statements on an open connection. Table names come only from the
// fixed list below and every value is a bound parameter, so no outside text reaches SQL.
#pragma once

#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "Data/ChallengeView.h"

namespace challenge {

constexpr int kCollectionCount = 3;
constexpr int kMaxLevelsPerCollection = 5000;
// A title longer than this (characters) is cut: it is shown on one line of the list.
constexpr size_t kMaxTitleChars = 100;

// "tablefen1".."tablefen3" for collections 0..2, else null.
const char* LevelTable(int collection);
// The collection titles, in index order (UTF-8).
const char* CollectionTitle(int collection);

// What CheckDatabase found.
enum class DbHealth {
    kSound,       // the three tables with their columns, and SQLite finds no damage
    kDamaged,     // not a database, damaged pages, or a table or column missing
    kUnreadable,  // could not be checked now (busy, no permission, out of memory): not proof of damage
};
// Checks an open connection: PRAGMA quick_check, then each level table's columns
// (_id, fen, title, level, flag in that order, any further ones allowed). `why`
// receives a short reason for the log.
DbHealth CheckDatabase(sqlite3* db, std::string* why);

// The database version ("PRAGMA user_version"): a newer packaged database replaces the
// player's copy. From the bytes of a file (its header) or from an open connection; -1
// when it cannot be read (not an SQLite file, a failed statement).
int DatabaseVersion(const std::string& fileBytes);
int DatabaseVersion(sqlite3* db);

// The player's copy rebuilt from the packaged database: the package's levels, each one
// solved when `old` has a solved level with the same FEN (in any collection), the others
// not. On success `out` holds the new file and `levels` the number of levels of each
// collection; false when `old` cannot be read or the package is no sound puzzle database.
bool BuildUpgrade(sqlite3* old, const std::string& packaged, std::string& out, int levels[kCollectionCount]);

// Runs `work` (which answers an SQLite code) as one transaction: committed when it
// answers SQLITE_OK, else rolled back, so a change of several rows lands whole or not
// at all, even when the game is stopped in the middle. SQLITE_OK when committed.
int InTransaction(sqlite3* db, const std::function<int()>& work);

// Fills rows with the collection's levels in table order (at most limit rows), titles
// cut to kMaxTitleChars, with their mate lengths when the table has the column.
bool LoadLevels(sqlite3* db, int collection, std::vector<datamanager::TagChallengeView>& rows,
                int limit = kMaxLevelsPerCollection);
// FEN text of a level; false when the row does not exist or the query fails.
bool GetLevelFEN(sqlite3* db, int collection, int level, std::string& fen);
// SQLITE_OK when the statement ran (also when no row matched), else the SQLite error code.
int SetLevelFlag(sqlite3* db, int collection, int level, int flag);
// SQLITE_OK with the highest level number; SQLITE_NOTFOUND for an empty table.
int GetMaxLevel(sqlite3* db, int collection, int& maxLevel);
// Adds one level row (_id, FEN, title, grade, flag); SQLITE_OK when it was stored.
int InsertLevel(sqlite3* db, int collection, int id, const std::string& fen, const std::string& title,
                const std::string& grade, int flag);

}  // namespace challenge
