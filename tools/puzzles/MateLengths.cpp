// Mate lengths for an existing puzzle database, from the recorded solutions.
#include "MateLengths.h"

#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "Analyse.h"
#include "Platform/SafeFile.h"

namespace puzzles {
namespace {

// Copies a puzzle database, fills each level's mate column in the copy and raises the version, all
// within one SQLite transaction. AddMateLengths first loads the recorded solutions into a map
// keyed by table name and level number, then FillTable looks up each database row there and
// replays its moves. A helper that fails returns false, and the first reason goes into the shared
// error string, which ends the run before the commit.
struct Solution {
    std::string fen;
    std::vector<std::string> pv;
};
using Solutions = std::map<std::pair<std::string, int>, Solution>;

// Lines of table, level number, title, FEN and the moves, tab-separated.
bool ReadSolutions(const std::string& path, Solutions& out) {
    // Four tab-ended fields are required, so a blank line rejects the whole file. The moves field
    // may be missing: the solution then has no moves, and its replay later gives length 0. A
    // repeated table and level number replaces the earlier entry.
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string table, id, title, fen, moves;
        if (!std::getline(fields, table, '\t') || !std::getline(fields, id, '\t') ||
            !std::getline(fields, title, '\t') || !std::getline(fields, fen, '\t'))
            return false;
        std::getline(fields, moves);
        Solution solution{fen, {}};
        std::istringstream words(moves);
        for (std::string move; words >> move;) solution.pv.push_back(move);
        out[{table, std::atoi(id.c_str())}] = solution;
    }
    return true;
}

// An empty source counts as a failure, because inserting a stream buffer that yields no characters
// sets failbit on out.
bool CopyFile(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
    return in && out.good();
}

bool Exec(sqlite3* db, const std::string& sql) {
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool HasColumn(sqlite3* db, const std::string& table, const char* column) {
    sqlite3_stmt* info = nullptr;
    bool found = false;
    // Table names cannot be bound as SQL parameters, hence the concatenation. Column 1 of each
    // table_info row is the column's name, compared without case as SQLite itself does.
    if (sqlite3_prepare_v2(db, ("pragma table_info(" + table + ")").c_str(), -1, &info, nullptr) ==
        SQLITE_OK) {
        while (!found && sqlite3_step(info) == SQLITE_ROW)
            found = sqlite3_stricmp(reinterpret_cast<const char*>(sqlite3_column_text(info, 1)), column) == 0;
    }
    sqlite3_finalize(info);
    return found;
}

int Version(sqlite3* db) {
    sqlite3_stmt* pragma = nullptr;
    int version = -1;
    if (sqlite3_prepare_v2(db, "pragma user_version", -1, &pragma, nullptr) == SQLITE_OK &&
        sqlite3_step(pragma) == SQLITE_ROW)
        version = sqlite3_column_int(pragma, 0);
    sqlite3_finalize(pragma);
    return version;
}

// The lengths of one table, checked against the solutions; false with the reason.
bool FillTable(sqlite3* db, const std::string& table, const Solutions& solutions, std::string& error) {
    // SQLite accepts a new "not null" column only with a non-null default. A column that already
    // exists is kept and its values are overwritten below.
    if (!HasColumn(db, table, "mate") &&
        !Exec(db, "alter table " + table + " add column mate integer not null default 0")) {
        error = table + ": cannot add the column: " + sqlite3_errmsg(db);
        return false;
    }
    // All rows are collected first, so no select is still open on the table while it is being
    // updated.
    std::vector<std::pair<int, std::string>> rows;
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, ("select _id, fen from " + table).c_str(), -1, &select, nullptr) !=
        SQLITE_OK) {
        error = table + ": " + sqlite3_errmsg(db);
        return false;
    }
    while (sqlite3_step(select) == SQLITE_ROW)
        rows.emplace_back(sqlite3_column_int(select, 0),
                          reinterpret_cast<const char*>(sqlite3_column_text(select, 1)));
    sqlite3_finalize(select);

    std::map<int, int> lengths;
    sqlite3_stmt* update = nullptr;
    bool ok = sqlite3_prepare_v2(db, ("update " + table + " set mate=? where _id=?").c_str(), -1, &update,
                                 nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < rows.size(); ++i) {
        const auto& [id, fen] = rows[i];
        const std::string where = table + " " + std::to_string(id);
        const auto found = solutions.find({table, id});
        // Replays from the database's own FEN; five recorded half-moves that end in mate give (5 +
        // 1) / 2 = 3.
        const int length = found == solutions.end() ? 0 : ReplayedMateLength(fen, found->second.pv);
        if (found == solutions.end())
            error = where + ": no recorded solution";
        else if (found->second.fen != fen)
            error = where + ": the solution is for another position";
        else if (length == 0)
            error = where + ": the solution does not mate in our rules";
        // Relies on error being empty on entry, since leftover text would stop the loop at the
        // first row.
        ok = error.empty();
        // The reset matters: SQLite refuses new bindings on a statement that has been stepped but
        // not reset.
        ok = ok && sqlite3_bind_int(update, 1, length) == SQLITE_OK &&
             sqlite3_bind_int(update, 2, id) == SQLITE_OK && sqlite3_step(update) == SQLITE_DONE &&
             sqlite3_reset(update) == SQLITE_OK;
        ++lengths[length];
    }
    sqlite3_finalize(update);
    if (!ok) {
        if (error.empty()) error = table + ": " + sqlite3_errmsg(db);
        return false;
    }
    std::printf("%s: %zu levels, mate length:", table.c_str(), rows.size());
    for (const auto& [length, count] : lengths) std::printf(" %d:%d", length, count);
    std::printf("\n");
    return true;
}

}  // namespace

bool AddMateLengths(const std::string& database, const std::string& solutionsPath, int version,
                    std::string& error) {
    Solutions solutions;
    if (!ReadSolutions(solutionsPath, solutions)) {
        error = "cannot read " + solutionsPath;
        return false;
    }
    return platform::replaceThroughTemporary(database, [&](const std::string& temp) {
        if (!CopyFile(database, temp)) {
            error = "cannot copy " + database;
            return false;
        }
        sqlite3* db = nullptr;
        // Without SQLITE_OPEN_CREATE, a missing copy is an error instead of a new empty database.
        bool ok = sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
        const int current = ok ? Version(db) : -1;
        // An equal version is refused too: with 4 stored, 5 is the lowest accepted.
        if (ok && version <= current) {
            error = "the version must be newer than " + std::to_string(current);
            ok = false;
        }
        // user_version is part of the transaction, so the lengths and the version take effect
        // together; closing without the commit rolls both back.
        ok = ok && Exec(db, "begin");
        for (int t = 1; ok && t <= 3; ++t)
            ok = FillTable(db, "tablefen" + std::to_string(t), solutions, error);
        ok = ok && Exec(db, "pragma user_version = " + std::to_string(version)) && Exec(db, "commit");
        // The message belongs to the connection, so it must be read before the close.
        if (!ok && error.empty()) error = sqlite3_errmsg(db);
        // The close comes first in the expression so that it also runs when ok is already false.
        return sqlite3_close(db) == SQLITE_OK && ok;
    });
}

}  // namespace puzzles
