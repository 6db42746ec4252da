// The puzzle database that ships with the game: its structure and version, grades that
// climb with the level number, and for every row a position that loads to a legal board
// with Red to move, not in check and with a real choice of moves, no duplicate or
// mirror-image duplicate, and a recorded solution that replays to mate in our rules
// ("象棋路边摊" opening with a quiet move).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Chess/Position.h"
#include "Pgn/FENUtils.h"
#include "Util/Tool.h"

namespace {

using namespace ChessData;

// Opens the puzzle database once for the suite and reads whole tables into rows that the tests
// walk. Positions go through the game's own FEN loader and move rules, with extra limits here on
// where pieces can stand and how many there are. The recorded solutions come from a separate
// tab-separated file, matched to the rows by table name and id and replayed move by move, so the
// database and that file have to be kept in step.
const std::string kDatabase = ZERODUZ_RESOURCES_DIR "/db/chess.db";
const std::string kSolutions = ZERODUZ_SOURCE_DIR "/tools/puzzles/solutions.tsv";

// The fields stand in the order of the table's columns, because ReadTable fills them by position.
struct Row {
    int id;
    std::string fen, title, level;
    int flag;
    int mate;
};

std::vector<Row> ReadTable(sqlite3* db, const std::string& table) {
    std::vector<Row> rows;
    sqlite3_stmt* stmt = nullptr;
    // An ASSERT cannot be used in a function that returns a value, so a failed prepare is only
    // recorded; stmt then stays null, the loop is skipped and the result is empty.
    EXPECT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, ("select * from " + table + " order by rowid").c_str(), -1,
                                            &stmt, nullptr));
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        auto text = [&](int column) {
            // A NULL column comes back as a null pointer, which std::string must not be given. The
            // text is copied because SQLite's buffer lasts only until the next step.
            const unsigned char* value = sqlite3_column_text(stmt, column);
            return std::string(value ? reinterpret_cast<const char*>(value) : "");
        };
        rows.push_back({sqlite3_column_int(stmt, 0), text(1), text(2), text(3), sqlite3_column_int(stmt, 4),
                        sqlite3_column_int(stmt, 5)});
    }
    sqlite3_finalize(stmt);
    return rows;
}

std::vector<std::string> ColumnNames(sqlite3* db, const std::string& table) {
    std::vector<std::string> names;
    sqlite3_stmt* stmt = nullptr;
    // A table that does not exist yields no rows here, so the caller compares against an empty
    // list and fails. Column 1 of the result holds the name.
    sqlite3_prepare_v2(db, ("pragma table_info(" + table + ")").c_str(), -1, &stmt, nullptr);
    while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
        names.push_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
    }
    sqlite3_finalize(stmt);
    return names;
}

// File 0-8 from Red's left and rank 0-9 counted from the piece's own back rank.
struct Place {
    int file, rank;
};
// Black's ranks are flipped, so its back rank, 9 from the bottom, becomes 0 and one set of zones
// serves both sides. The file is not flipped, which is harmless because those zones are symmetric
// about file 4.
Place OwnPlace(int sq, int side) {
    const int rank = kRankBottom - RankOf(sq);
    return {FileOf(sq) - kFileLeft, side == 0 ? rank : 9 - rank};
}

bool OnSquares(Place p, std::initializer_list<Place> squares) {
    return std::any_of(squares.begin(), squares.end(),
                       [p](Place s) { return s.file == p.file && s.rank == p.rank; });
}

// Why the position is not a legal puzzle start, or empty.
std::string Illegal(Chess::PositionStruct& position) {
    int count[2][7] = {};
    for (int sq = 0; sq < 256; ++sq) {
        const int pc = position.squares[sq];
        if (pc == 0) continue;
        // Codes from 16 up are Black's, and the low three bits give the type for either side.
        const int side = pc >= 16 ? 1 : 0;
        const int type = pc & 7;
        const Place p = OwnPlace(sq, side);
        ++count[side][type];
        bool reachable = true;
        switch (type) {
            case KING:
                reachable = p.file >= 3 && p.file <= 5 && p.rank <= 2;
                break;
            case ADVISOR:
                reachable = OnSquares(p, {{3, 0}, {5, 0}, {4, 1}, {3, 2}, {5, 2}});
                break;
            case BISHOP:
                reachable = OnSquares(p, {{2, 0}, {6, 0}, {0, 2}, {4, 2}, {8, 2}, {2, 4}, {6, 4}});
                break;
            case PAWN:
                // A pawn goes only forward until it crosses the river, so on its own ranks 3 and 4
                // it is still on a starting file, an even one. File 2 rank 4 passes, file 3 rank 4
                // does not, and from rank 5 any file does.
                reachable = p.rank >= 5 || (p.rank >= 3 && p.file % 2 == 0);
                break;
            default:
                break;
        }
        if (!reachable) return "a piece stands where it cannot get";
    }
    // Indexed by piece type, from one king at 0 to five pawns at 6.
    const int limits[7] = {1, 2, 2, 2, 2, 2, 5};
    for (int side = 0; side < 2; ++side) {
        if (count[side][KING] != 1) return "a side without exactly one king";
        for (int type = 0; type < 7; ++type) {
            if (count[side][type] > limits[type]) return "more than the standard material";
        }
    }
    if (position.side != 0) return "Black to move";
    // Checked() asks about the side to move, so Black is given the turn for this one question. It
    // is handed back before any return, since the mate test below is about Red and the caller goes
    // on using the same position.
    position.ChangeSide();
    const bool blackAttacked = position.Checked() != 0;  // includes kings facing each other
    position.ChangeSide();
    if (blackAttacked) return "the side not to move is in check";
    if (position.IsMate()) return "Red is mated";
    return "";
}

std::string Board(const std::string& fen, bool mirror) {
    std::string board = fen.substr(0, fen.find(' '));
    if (!mirror) return board;
    std::string out;
    std::istringstream ranks(board);
    for (std::string rank; std::getline(ranks, rank, '/');) {
        std::string cells;
        for (char c : rank) cells += (c >= '1' && c <= '9') ? std::string(c - '0', '.') : std::string(1, c);
        std::reverse(cells.begin(), cells.end());
        out += cells + "/";
    }
    return out;
}

// One read-only connection serves all tests of the suite, so no test can change what another one
// reads.
class ShippedDatabase : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Opened read-only, a missing file is an error; SQLite does not create an empty database
        // in its place.
        ASSERT_EQ(SQLITE_OK, sqlite3_open_v2(kDatabase.c_str(), &db, SQLITE_OPEN_READONLY, nullptr))
            << kDatabase;
    }
    static void TearDownTestSuite() {
        sqlite3_close(db);
        db = nullptr;
    }
    static sqlite3* db;
};
sqlite3* ShippedDatabase::db = nullptr;

// Generated moves may still expose the mover's own king, so each one is tested before it counts.
int LegalMoveCount(Chess::PositionStruct& position) {
    int moves[kMaxGenMoves];
    const int n = position.GenerateMoves(moves);
    int legal = 0;
    for (int i = 0; i < n; ++i) legal += !position.LeavesKingAttacked(moves[i]);
    return legal;
}

TEST_F(ShippedDatabase, ThreeTablesWithTheirColumnsAndEnoughLevels) {
    // These are floors, so levels can be added without changing the test.
    const size_t minimum[3] = {160, 160, 110};
    const std::set<std::string> grades = {"初级", "中级", "高级"};
    // Shared by the three tables, so a title may not return in another collection either.
    std::set<std::string> titles;
    for (int t = 1; t <= 3; ++t) {
        const std::string table = "tablefen" + std::to_string(t);
        // The order matters as well as the names, since ReadTable takes the columns by index.
        EXPECT_EQ((std::vector<std::string>{"_id", "fen", "title", "level", "flag", "mate"}),
                  ColumnNames(db, table));
        const std::vector<Row> rows = ReadTable(db, table);
        EXPECT_GE(rows.size(), minimum[t - 1]) << table;
        for (size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            // Solving level 7 marks list entry 6 and the row whose _id is 7, so place and id must
            // agree.
            EXPECT_EQ(static_cast<int>(i) + 1, row.id) << table;  // 1..n in table order, no gaps
            // A flag of 1 means solved, and a new player has solved nothing.
            EXPECT_EQ(0, row.flag) << table << " " << row.id;
            EXPECT_TRUE(grades.count(row.level)) << table << " " << row.id << " " << row.level;
            EXPECT_FALSE(row.title.empty());
            EXPECT_TRUE(Tool::IsUTF8(row.title.data(), static_cast<long>(row.title.size())));
            // The size is in bytes: at three bytes for a Chinese character in UTF-8, 40 leaves
            // room for 13.
            EXPECT_LE(row.title.size(), 40u) << row.title;
            EXPECT_TRUE(titles.insert(row.title).second) << "duplicate title " << row.title;
        }
    }
}

// Players' copies are upgraded when the shipped file says it is newer; a file from
// before the version was kept reads 0, one from before the mate lengths 1.
TEST_F(ShippedDatabase, CarriesAVersion) {
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "pragma user_version", -1, &stmt, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(stmt));
    // A floor again, so a later version passes too.
    EXPECT_GE(sqlite3_column_int(stmt, 0), 2);
    sqlite3_finalize(stmt);
}

// Rows run from easy to hard: "初级", then "中级", then "高级", each between a quarter
// and a half of the collection.
TEST_F(ShippedDatabase, GradesClimbWithTheLevelNumber) {
    const std::vector<std::string> order = {"初级", "中级", "高级"};
    for (int t = 1; t <= 3; ++t) {
        const std::string table = "tablefen" + std::to_string(t);
        const std::vector<Row> rows = ReadTable(db, table);
        std::map<std::string, size_t> counts;
        size_t previous = 0;
        for (const Row& row : rows) {
            // An unknown grade gives the index 3, one past the list, and the assertion below stops
            // the test there.
            const size_t grade = std::find(order.begin(), order.end(), row.level) - order.begin();
            ASSERT_LT(grade, order.size()) << table << " " << row.id;
            EXPECT_GE(grade, previous) << table << " " << row.id << " " << row.level;
            previous = grade;
            ++counts[row.level];
        }
        for (const std::string& grade : order) {
            // Multiplying avoids the rounding of a division: with 160 rows each grade needs 40 to
            // 80. A grade that never occurs counts 0 and fails here.
            EXPECT_GE(4 * counts[grade], rows.size()) << table << " " << grade;
            EXPECT_LE(2 * counts[grade], rows.size()) << table << " " << grade;
        }
    }
}

TEST_F(ShippedDatabase, EveryRowIsALegalStartWithRedToMove) {
    std::set<std::string> boards;
    int checked = 0;
    for (int t = 1; t <= 3; ++t) {
        for (const Row& row : ReadTable(db, "tablefen" + std::to_string(t))) {
            Chess::PositionStruct position;
            pgn::FENUtils::FromFEN(&position, row.fen.c_str());
            // Writing the loaded position back must give the same text, so a piece the loader
            // dropped or moved shows up, and so does a FEN spelled differently from what ToFEN
            // writes.
            EXPECT_EQ(row.fen, pgn::FENUtils::ToFEN(position)) << "FEN does not load exactly: " << row.fen;
            EXPECT_EQ("", Illegal(position)) << "tablefen" << t << " " << row.id << " " << row.fen;
            EXPECT_FALSE(position.Checked()) << "Red in check: tablefen" << t << " " << row.id;
            EXPECT_GE(LegalMoveCount(position), 8) << "a forced start: tablefen" << t << " " << row.id;
            const std::string canonical = std::min(Board(row.fen, false), Board(row.fen, true));
            EXPECT_TRUE(boards.insert(canonical).second) << "duplicate or mirror duplicate " << row.fen;
            ++checked;
        }
    }
    // Without this floor, tables that came back empty would pass, as the loop would check nothing.
    EXPECT_GE(checked, 400);
}

// The generator records each solution; it must replay to mate in the length the title
// names, which is the level's stored mate length (the puzzle's move budget).
TEST_F(ShippedDatabase, RecordedSolutionsMateInOurRules) {
    std::ifstream in(kSolutions);
    ASSERT_TRUE(in) << kSolutions;
    // Keyed by table name and level id; the value is the starting FEN and the moves of both sides
    // in turn.
    std::map<std::pair<std::string, int>, std::pair<std::string, std::vector<std::string>>> solutions;
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string table, id, title, fen, moves;
        std::getline(fields, table, '\t');
        std::getline(fields, id, '\t');
        std::getline(fields, title, '\t');
        std::getline(fields, fen, '\t');
        // No tab is given as delimiter, so the last field takes the rest of the line, with its
        // moves separated by spaces.
        std::getline(fields, moves);
        std::istringstream moveList(moves);
        std::vector<std::string> pv;
        for (std::string move; moveList >> move;) pv.push_back(move);
        // std::stoi throws on an id that is not a number, so a header or blank line in the file
        // fails the test.
        solutions[{table, std::stoi(id)}] = {fen, pv};
    }
    // Indexed by the number of Red's moves. The empty entry 0 would be found in any title, so the
    // length is asserted to lie in 1 to 9 before the lookup.
    const std::string stepWords[] = {"",       "一步杀", "两步杀", "三步杀", "四步杀",
                                     "五步杀", "六步杀", "七步杀", "八步杀", "九步杀"};
    for (int t = 1; t <= 3; ++t) {
        const std::string table = "tablefen" + std::to_string(t);
        for (const Row& row : ReadTable(db, table)) {
            const auto found = solutions.find({table, row.id});
            ASSERT_NE(solutions.end(), found) << table << " " << row.id;
            const auto& [fen, pv] = found->second;
            EXPECT_EQ(row.fen, fen);
            // Red moves first and last, so 5 recorded moves are a mate in 3. An empty list gives 0
            // and is refused by the next line.
            const int length = static_cast<int>(pv.size() + 1) / 2;
            ASSERT_GE(length, 1);
            ASSERT_LE(length, 9);
            EXPECT_NE(std::string::npos, row.title.find(stepWords[length])) << row.title << " " << length;
            EXPECT_EQ(row.mate, length) << table << " " << row.id;
            // The first collection holds mates in up to 3 and the second starts at 4; the third
            // has no bound of its own.
            if (t == 1) {
                EXPECT_LE(length, 3);
            }
            if (t == 2) {
                EXPECT_GE(length, 4);
            }

            Chess::PositionStruct position;
            pgn::FENUtils::FromFEN(&position, fen.c_str());
            for (size_t i = 0; i < pv.size(); ++i) {
                const int move = pgn::FENUtils::CoordToMove(pv[i].c_str(), pv[i].size(), false);
                // The order counts: a zero move is rejected before the rules see it, and MakeMove
                // comes last because it changes the position.
                ASSERT_TRUE(move && position.LegalMove(move) && position.MakeMove(move))
                    << table << " " << row.id << " move " << i << " " << pv[i];
                if (t == 3 && i == 0) {
                    // Asked after the move is made, when Black is to move, so InCheck is about
                    // Black's king.
                    EXPECT_FALSE(position.InCheck() || position.Captured())
                        << table << " " << row.id << ": the first move is a check or a capture";
                }
            }
            // The last move was Red's, so this asks whether Black, now to move, is mated.
            EXPECT_TRUE(position.IsMate()) << table << " " << row.id << " does not end in mate";
        }
    }
}

}  // namespace
