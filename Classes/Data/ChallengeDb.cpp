// The catalogue's SQLite statements, each prepared with bound values and finalised
// on every path through a small owner of the statement handle.
#include "Data/ChallengeDb.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <set>

#include "Util/Tool.h"

namespace challenge {
namespace {

// Indexed by collection number, in step with kTitles. SQLite can't bind a table name as a
// parameter, so these names are pasted into the SQL text while ids, limits and flags are bound.
const char* const kTables[kCollectionCount] = {"tablefen1", "tablefen2", "tablefen3"};
// Zero-based, so this is the sixth column, just past the five that CheckDatabase requires.
constexpr int kMateColumn = 5;
const char* const kTitles[kCollectionCount] = {"杀法大全", "适情雅趣", "象棋路边摊"};

// Copying is disabled because two owners would finalise the same handle twice. The result code
// starts as SQLITE_MISUSE, so a null connection leaves a statement that is not ok() and still has
// an error to report.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) {
        if (db) m_code = sqlite3_prepare_v2(db, sql.c_str(), -1, &m_stmt, nullptr);
    }
    // Finalising a null handle does nothing, so a failed prepare needs no test here.
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool ok() const { return m_stmt != nullptr && m_code == SQLITE_OK; }
    // SQLite reports success with a null handle when the text holds no statement. Turning that
    // into SQLITE_MISUSE keeps a caller that returns code() after a failed ok() from reporting
    // SQLITE_OK.
    int code() const { return m_code == SQLITE_OK && !m_stmt ? SQLITE_MISUSE : m_code; }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
    int m_code = SQLITE_MISUSE;
};

// A NULL column becomes an empty string, since a std::string can't be built from a null pointer.
// The text is copied because SQLite's pointer lasts only until the statement is stepped again or
// finalised.
std::string Text(sqlite3_stmt* stmt, int column) {
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

DbHealth CheckDatabase(sqlite3* db, std::string* why) {
    auto answer = [why](DbHealth health, const std::string& reason) {
        if (why) *why = reason;
        return health;
    };
    // Codes that say the file itself is bad; any other failure may pass.
    auto failure = [&](int code, const std::string& what) {
        const bool damage = code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT;
        return answer(damage ? DbHealth::kDamaged : DbHealth::kUnreadable,
                      what + ": " + sqlite3_errstr(code));
    };
    if (!db) return answer(DbHealth::kUnreadable, "no connection");
    {
        Statement check(db, "PRAGMA quick_check");
        if (!check.ok()) return failure(check.code(), "quick_check");
        const int step = sqlite3_step(check.get());
        if (step != SQLITE_ROW) return failure(step, "quick_check");
        const std::string verdict = Text(check.get(), 0);
        if (verdict != "ok") return answer(DbHealth::kDamaged, "quick_check: " + verdict);
    }
    static const char* const kColumns[] = {"_id", "fen", "title", "level", "flag"};
    for (const char* table : kTables) {
        // table_info gives one row for each column in table order, with the name in result column
        // 1, and no rows for a missing table.
        Statement info(db, std::string("PRAGMA table_info(") + table + ")");
        if (!info.ok()) return failure(info.code(), table);
        size_t column = 0;
        int step;
        // The step comes before the count test, so after five matches a sixth step still runs: it
        // ends the loop with SQLITE_DONE, or with SQLITE_ROW when the table has further columns,
        // which are accepted. If the third name differs, the loop breaks with column at 2 and the
        // reason names "title".
        while ((step = sqlite3_step(info.get())) == SQLITE_ROW && column < std::size(kColumns)) {
            if (sqlite3_stricmp(Text(info.get(), 1).c_str(), kColumns[column]) != 0) break;
            ++column;
        }
        // Tested before the column count, so a read that failed part way is reported by its own
        // code and not as a missing column.
        if (step != SQLITE_ROW && step != SQLITE_DONE) return failure(step, table);
        if (column < std::size(kColumns)) {
            return answer(DbHealth::kDamaged, std::string(table) +
                                                  (column == 0 ? ": no such table" : ": no column ") +
                                                  (column == 0 ? "" : kColumns[column]));
        }
    }
    return answer(DbHealth::kSound, "ok");
}

int DatabaseVersion(const std::string& fileBytes) {
    // The header: 16 bytes of magic text, the user version big-endian at offset 60.
    static const char kMagic[] = "SQLite format 3";
    // sizeof counts the terminating zero, so all 16 bytes are compared. The size test comes first
    // and keeps both this comparison and the read at offset 60 inside the string.
    if (fileBytes.size() < 100 || std::memcmp(fileBytes.data(), kMagic, sizeof kMagic) != 0) return -1;
    uint32_t version = 0;
    // The cast stops bytes from 0x80 up being sign-extended into the higher bits. Bytes 0, 0, 1, 2
    // give 1 * 256 + 2 = 258.
    for (int i = 60; i < 64; ++i) version = version << 8 | static_cast<unsigned char>(fileBytes[i]);
    return static_cast<int32_t>(version);
}

int DatabaseVersion(sqlite3* db) {
    Statement pragma(db, "PRAGMA user_version");
    if (!pragma.ok() || sqlite3_step(pragma.get()) != SQLITE_ROW) return -1;
    return sqlite3_column_int(pragma.get(), 0);
}

namespace {

// FEN (column 1) of every level whose flag (column 4) is 1, in all collections.
bool SolvedFens(sqlite3* db, std::set<std::string>& fens) {
    for (const char* table : kTables) {
        Statement select(db, std::string("select * from ") + table);
        if (!select.ok()) return false;
        int step;
        while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
            // A NULL or non-numeric flag converts to 0 and so counts as unsolved. The set folds
            // together a FEN solved in several collections.
            if (std::atoi(Text(select.get(), 4).c_str()) == 1) fens.insert(Text(select.get(), 1));
        }
        if (step != SQLITE_DONE) return false;
    }
    return true;
}

// Marks the levels whose FEN is in `fens` solved and counts the levels of the collection.
bool MarkSolved(sqlite3* db, int collection, const std::set<std::string>& fens, int& levels) {
    // Ids are gathered first and the select is finalised at the end of its block, so the updates
    // never change a table that is still being read.
    std::vector<int> solved;
    levels = 0;
    {
        Statement select(db, std::string("select * from ") + kTables[collection]);
        if (!select.ok()) return false;
        int step;
        while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
            ++levels;
            // Matching goes by FEN and not by id, so progress survives when the packaged data
            // renumbers a level or moves it to another collection.
            if (fens.count(Text(select.get(), 1))) solved.push_back(sqlite3_column_int(select.get(), 0));
        }
        if (step != SQLITE_DONE) return false;
    }
    for (int id : solved) {
        if (SetLevelFlag(db, collection, id, 1) != SQLITE_OK) return false;
    }
    return true;
}

// An in-memory database holding a copy of the file's bytes; null when SQLite refuses them.
sqlite3* OpenInMemory(const std::string& fileBytes) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // A failed open can still hand back a connection that has to be closed; closing null does
        // nothing.
        sqlite3_close(db);
        return nullptr;
    }
    const auto size = static_cast<sqlite3_int64>(fileBytes.size());
    // The buffer must come from SQLite's own allocator, because the flags below let SQLite resize
    // it and free it. For empty input the allocator returns null, and the function gives up.
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(fileBytes.size()));
    if (copy) std::memcpy(copy, fileBytes.data(), fileBytes.size());
    const unsigned flags = SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE;
    if (!copy || sqlite3_deserialize(db, "main", copy, size, size, flags) != SQLITE_OK) {
        sqlite3_close(db);  // the copy is freed with it
        return nullptr;
    }
    return db;
}

}  // namespace

// Carries the solved flags of the old database into an in-memory copy of the packaged one and
// returns that copy's bytes in `out`. The old database is only read, and `out` changes only on
// success, while `levels` may be partly filled after a failure.
bool BuildUpgrade(sqlite3* old, const std::string& packaged, std::string& out, int levels[kCollectionCount]) {
    std::set<std::string> fens;
    if (!SolvedFens(old, fens)) return false;
    sqlite3* fresh = OpenInMemory(packaged);
    if (!fresh) return false;
    bool ok = CheckDatabase(fresh, nullptr) == DbHealth::kSound &&
              sqlite3_exec(fresh, "begin", nullptr, nullptr, nullptr) == SQLITE_OK;
    // The first collection that fails ends the loop, and then neither the commit nor the
    // serialising runs.
    for (int c = 0; ok && c < kCollectionCount; ++c) ok = MarkSolved(fresh, c, fens, levels[c]);
    ok = ok && sqlite3_exec(fresh, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_int64 size = 0;
    // With flags of 0 SQLite returns a separate allocation, which is why it is copied into `out`
    // and then released with sqlite3_free.
    unsigned char* bytes = ok ? sqlite3_serialize(fresh, "main", &size, 0) : nullptr;
    if (bytes) out.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    sqlite3_free(bytes);
    sqlite3_close(fresh);
    return bytes != nullptr;
}

// The immediate begin takes the write lock up front, so a busy database is reported before `work`
// runs. `work` must not begin a transaction itself, as SQLite doesn't nest them. If the begin
// fails, nothing is rolled back, which leaves a transaction already open on the connection alone.
int InTransaction(sqlite3* db, const std::function<int()>& work) {
    if (!db) return SQLITE_MISUSE;
    int code = sqlite3_exec(db, "begin immediate", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return code;
    code = work();
    if (code == SQLITE_OK) code = sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    // Covers a failed commit as well as failed work. The rollback's own result is dropped so that
    // the caller sees the first error.
    if (code != SQLITE_OK) sqlite3_exec(db, "rollback", nullptr, nullptr, nullptr);
    return code;
}

const char* LevelTable(int collection) {
    return (collection >= 0 && collection < kCollectionCount) ? kTables[collection] : nullptr;
}

const char* CollectionTitle(int collection) {
    return (collection >= 0 && collection < kCollectionCount) ? kTitles[collection] : "";
}

// `rows` is cleared even for an unknown collection. When a read fails part way the result is
// false, but the rows read so far stay in the vector. A negative limit means no limit to SQLite.
bool LoadLevels(sqlite3* db, int collection, std::vector<datamanager::TagChallengeView>& rows, int limit) {
    rows.clear();
    const char* table = LevelTable(collection);
    if (!table) return false;
    Statement select(db, std::string("select * from ") + table + " limit 0,?");
    if (!select.ok() || sqlite3_bind_int(select.get(), 1, limit) != SQLITE_OK) return false;
    // Older databases end with "flag".
    const bool hasMate = sqlite3_column_count(select.get()) > kMateColumn &&
                         sqlite3_stricmp(sqlite3_column_name(select.get(), kMateColumn), "mate") == 0;
    int step;
    while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
        datamanager::TagChallengeView row;
        row.id = std::atoi(Text(select.get(), 0).c_str());
        row.title = Tool::ClipUTF8(Text(select.get(), 2), kMaxTitleChars);
        row.solved = std::atoi(Text(select.get(), 4).c_str()) == 1;
        // Negative values are raised to 0, and a NULL reads as 0.
        if (hasMate) row.mateLength = std::max(0, sqlite3_column_int(select.get(), kMateColumn));
        rows.push_back(std::move(row));
    }
    return step == SQLITE_DONE;
}

// `fen` is empty after every failure. A level whose FEN is NULL still returns true with an empty
// string.
bool GetLevelFEN(sqlite3* db, int collection, int level, std::string& fen) {
    fen.clear();
    const char* table = LevelTable(collection);
    if (!table) return false;
    Statement select(db, std::string("select * from ") + table + " where _id=?");
    if (!select.ok() || sqlite3_bind_int(select.get(), 1, level) != SQLITE_OK) return false;
    if (sqlite3_step(select.get()) != SQLITE_ROW) return false;
    fen = Text(select.get(), 1);
    return true;
}

int SetLevelFlag(sqlite3* db, int collection, int level, int flag) {
    const char* table = LevelTable(collection);
    if (!table) return SQLITE_MISUSE;
    Statement update(db, std::string("update ") + table + " set flag=? where _id=?");
    if (!update.ok()) return update.code();
    int code = sqlite3_bind_int(update.get(), 1, flag);
    if (code == SQLITE_OK) code = sqlite3_bind_int(update.get(), 2, level);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(update.get());
    // An update that matches no row also ends with SQLITE_DONE, so SQLITE_OK doesn't prove that
    // the level exists.
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int GetMaxLevel(sqlite3* db, int collection, int& maxLevel) {
    const char* table = LevelTable(collection);
    if (!table) return SQLITE_MISUSE;
    Statement select(db, std::string("select max(_id) AS maxid from ") + table);
    if (!select.ok()) return select.code();
    const int step = sqlite3_step(select.get());
    if (step != SQLITE_ROW) return step == SQLITE_DONE ? SQLITE_NOTFOUND : step;
    // max() over an empty table still yields one row, holding NULL. Without this test an empty
    // collection would report a highest level of 0; `maxLevel` is written only on success.
    if (sqlite3_column_type(select.get(), 0) == SQLITE_NULL) return SQLITE_NOTFOUND;
    maxLevel = sqlite3_column_int(select.get(), 0);
    return SQLITE_OK;
}

int InsertLevel(sqlite3* db, int collection, int id, const std::string& fen, const std::string& title,
                const std::string& grade, int flag) {
    const char* table = LevelTable(collection);
    if (!table) return SQLITE_MISUSE;
    // No columns are named, so the values fill the table by position and must match its column
    // count.
    Statement insert(db, std::string("insert into ") + table + " values(?,?,?,?,?)");
    if (!insert.ok()) return insert.code();
    sqlite3_stmt* stmt = insert.get();
    // Parameters are numbered from 1, unlike result columns, which start at 0. Each bind runs only
    // if the one before succeeded, so the first error is the one returned.
    int code = sqlite3_bind_int(stmt, 1, id);
    if (code == SQLITE_OK) code = sqlite3_bind_text(stmt, 2, fen.c_str(), -1, SQLITE_TRANSIENT);
    if (code == SQLITE_OK) code = sqlite3_bind_text(stmt, 3, title.c_str(), -1, SQLITE_TRANSIENT);
    if (code == SQLITE_OK) code = sqlite3_bind_text(stmt, 4, grade.c_str(), -1, SQLITE_TRANSIENT);
    if (code == SQLITE_OK) code = sqlite3_bind_int(stmt, 5, flag);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(stmt);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

}  // namespace challenge
