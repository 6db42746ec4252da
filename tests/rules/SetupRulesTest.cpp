// The legality of set-up positions: a table of FEN texts with the first rule
// each one breaks (or none), read through FENUtils::CheckFEN so that surplus
// pieces count; and the reader's limits next to the check's refusal.
#include <gtest/gtest.h>

#include "Chess/SetupRules.h"
#include "Pgn/FENUtils.h"

namespace {

using Chess::SetupRule;
using namespace ChessData;

// One row pairs a FEN text with the fault it must give. The side, type and square fields are
// compared only when the rule is not kLegal, so legal rows simply fill them with 0.
struct SetupCase {
    const char* name;
    const char* fen;
    SetupRule rule;
    // 0 is Red and 1 is Black: the side whose piece breaks the rule, not the side to move.
    int side;
    int type;
    // 0 can mark "not compared" because no board square has that number; the lowest one is Sq(3,
    // 3) = 3 + 48 = 51.
    int square;  // checked when not 0
};

// Squares as file + rank * 16: files 3..11 from Red's left, ranks 3 (Black's back rank) .. 12.
constexpr int Sq(int file, int rank) {
    // The rank goes in the high four bits and the file in the low four. Red's king point is Sq(7,
    // 12) = 7 + 192 = 199, and Black's is Sq(7, 3) = 7 + 48 = 55.
    return file + rank * 16;
}

// Where a position breaks several rules, the row expects the one that is checked first. Three Red
// advisors side by side on rank 11 also leave two of them off their points, yet the count is the
// fault reported; six pawns with the kings facing give kKingsFacing. A change in the order of the
// checks therefore shows up here even if each rule still works alone.
const SetupCase kCases[] = {
    {"start position", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", SetupRule::kLegal, 0,
     0, 0},
    {"start position, Black to move", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b",
     SetupRule::kLegal, 0, 0, 0},
    {"bare kings on different files", "3k5/9/9/9/9/9/9/9/9/4K4 w", SetupRule::kLegal, 0, 0, 0},
    {"rook and pawn against a king, Black to move in check", "3k5/9/9/4P4/9/9/9/9/9/3RK4 b",
     SetupRule::kLegal, 0, 0, 0},
    {"kings on one file with a pawn between", "4k4/9/9/9/4p4/9/9/9/9/4K4 w", SetupRule::kLegal, 0, 0, 0},
    {"every piece on an extreme point", "2bak4/4a4/9/p7p/9/P1P6/9/9/4A4/2BAK4 w", SetupRule::kLegal, 0, 0, 0},
    {"pawns across the river on any file", "3k5/9/PPPPP4/9/9/8p/7p1/9/9/3K5 w", SetupRule::kLegal, 0, 0, 0},
    {"letters E and H", "2e1k4/9/4h4/9/9/9/9/9/9/3K2E2 w", SetupRule::kLegal, 0, 0, 0},

    {"no Red king", "4k4/9/9/9/9/9/9/9/9/9 w", SetupRule::kKingMissing, 0, KING, 0},
    {"no Black king", "9/9/9/9/9/9/9/9/9/4K4 w", SetupRule::kKingMissing, 1, KING, 0},
    {"two Red kings", "4k4/9/9/9/9/9/9/9/4K4/3K5 w", SetupRule::kTooManyKings, 0, KING, 0},
    {"two Black kings", "3kk4/9/9/9/9/9/9/9/9/5K3 w", SetupRule::kTooManyKings, 1, KING, 0},
    {"Red king outside the palace", "4k4/9/9/9/9/9/9/9/9/2K6 w", SetupRule::kKingOutsidePalace, 0, KING,
     Sq(5, 12)},
    {"Black king across the river", "9/9/9/9/9/9/4k4/9/9/3K5 w", SetupRule::kKingOutsidePalace, 1, KING,
     Sq(7, 9)},
    {"kings facing on an open file", "4k4/9/9/9/9/9/9/9/9/4K4 w", SetupRule::kKingsFacing, 0, KING,
     Sq(7, 12)},
    {"kings facing comes before too many pawns", "4k4/9/PPPP5/PP7/9/9/9/9/9/4K4 w", SetupRule::kKingsFacing,
     0, KING, 0},
    {"six Red pawns", "4k4/9/PPPPPP3/9/9/9/9/9/9/3K5 w", SetupRule::kTooManyPieces, 0, PAWN, 0},
    {"three Red rooks", "4k4/9/9/9/9/9/9/9/9/RRRK5 w", SetupRule::kTooManyPieces, 0, ROOK, 0},
    {"three Black horses", "nnnk5/9/9/9/9/9/9/9/9/4K4 w", SetupRule::kTooManyPieces, 1, KNIGHT, 0},
    {"three Red advisors", "4k4/9/9/9/9/9/9/9/3AAA3/3K5 w", SetupRule::kTooManyPieces, 0, ADVISOR, 0},
    {"Red advisor beside the palace centre", "4k4/9/9/9/9/9/9/9/3A5/3K5 w", SetupRule::kAdvisorOffPoint, 0,
     ADVISOR, Sq(6, 11)},
    {"Black advisor outside the palace", "3k5/9/2a6/9/9/9/9/9/9/4K4 w", SetupRule::kAdvisorOffPoint, 1,
     ADVISOR, Sq(5, 5)},
    {"Red elephant across the river", "4k4/9/9/9/2B6/9/9/9/9/3K5 w", SetupRule::kElephantOffPoint, 0, BISHOP,
     Sq(5, 7)},
    {"Black elephant between its points", "4k4/4b4/9/9/9/9/9/9/9/3K5 w", SetupRule::kElephantOffPoint, 1,
     BISHOP, Sq(7, 4)},
    {"Red pawn behind its starting rank", "4k4/9/9/9/9/9/9/9/4P4/3K5 w", SetupRule::kPawnOffPoint, 0, PAWN,
     Sq(7, 11)},
    {"Red pawn before the river off the pawn files", "4k4/9/9/9/9/9/1P7/9/9/3K5 w", SetupRule::kPawnOffPoint,
     0, PAWN, Sq(4, 9)},
    {"Black pawn on its back rank", "p3k4/9/9/9/9/9/9/9/9/3K5 w", SetupRule::kPawnOffPoint, 1, PAWN,
     Sq(3, 3)},
    {"Black in check by a rook with Red to move", "3k5/9/9/4P4/9/9/9/9/9/3RK4 w", SetupRule::kOpponentInCheck,
     1, KING, Sq(6, 3)},
    {"Red in check by a horse with Black to move", "3k5/9/9/9/9/9/9/3n5/9/4K4 b", SetupRule::kOpponentInCheck,
     0, KING, Sq(7, 12)},
    {"Black in check by a cannon with Red to move", "4k4/9/4n4/9/9/9/9/4C4/9/3K5 w",
     SetupRule::kOpponentInCheck, 1, KING, Sq(7, 3)},
};

TEST(SetupRules, EachPositionBreaksItsFirstRule) {
    for (const SetupCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const Chess::SetupFault fault = pgn::FENUtils::CheckFEN(c.fen);
        EXPECT_EQ(fault.rule, c.rule);
        // A legal row has no culprit, so whatever the check leaves in the other fields is not
        // pinned.
        if (c.rule == SetupRule::kLegal) continue;
        EXPECT_EQ(fault.side, c.side);
        EXPECT_EQ(fault.type, c.type);
        // Rows about a missing or surplus piece give no square, since no single point is at fault.
        if (c.square != 0) {
            EXPECT_EQ(fault.square, c.square);
        }
    }
}

// The reader keeps five of six pawns; the check sees all six.
TEST(SetupRules, SurplusPiecesCountThoughTheReaderDropsThem) {
    // The six pawns stand across the river, where a pawn may be on any file, and the kings are on
    // different files, so the number of pawns is the only fault.
    const char* six = "4k4/9/PPPPPP3/9/9/9/9/9/9/3K5 w";
    Chess::PositionStruct pos;
    pgn::FENUtils::FromFEN(&pos, six);
    // Writing the position out again gives a text that has already lost the sixth pawn, and it
    // passes. A caller who wants surplus pieces refused must therefore check the original text,
    // not the position read from it.
    EXPECT_EQ(pgn::FENUtils::CheckFEN(pgn::FENUtils::ToFEN(pos).c_str()).rule, SetupRule::kLegal);
    EXPECT_EQ(pgn::FENUtils::CheckFEN(six).rule, SetupRule::kTooManyPieces);
}

TEST(SetupRules, EmptyAndGarbageTextHaveNoKings) {
    // The texts fail in different ways: nothing at all, letters that are no board, separators
    // only, and ten proper empty ranks without a side to move. None of them yields a king, and
    // that is the first thing reported.
    for (const char* text : {"", "zzzz", "/////////// b", "9/9/9/9/9/9/9/9/9/9"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(pgn::FENUtils::CheckFEN(text).rule, SetupRule::kKingMissing);
    }
    // A null pointer has to answer like an empty text.
    EXPECT_EQ(pgn::FENUtils::CheckFEN(nullptr).rule, SetupRule::kKingMissing);
}

// Codes that are no piece, and squares off the board, are not read.
TEST(SetupRules, OnlyPiecesOnTheBoardAreRead) {
    // The array has room for every file and rank from 0 to 15 (15 + 15 * 16 = 255), so it also has
    // entries for points outside the 9 by 10 board.
    uint8_t squares[256] = {};
    // A piece code is 8 plus the type for Red and 16 plus the type for Black. The kings stand on
    // files 7 and 6, so they do not face each other.
    squares[Sq(7, 12)] = 8 + KING;
    squares[Sq(6, 3)] = 16 + KING;
    EXPECT_TRUE(Chess::CheckSetup(squares, 0).IsLegal());
    // If this entry were read, Red would have two kings and the answer would be kTooManyKings.
    squares[Sq(2, 12)] = 8 + KING;   // left of the board
    squares[Sq(7, 13)] = 16 + ROOK;  // below it
    squares[Sq(4, 8)] = 15;          // not a piece code
    EXPECT_TRUE(Chess::CheckSetup(squares, 0).IsLegal());
}

}  // namespace
