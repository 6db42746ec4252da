// Repetition, perpetual check and perpetual chase on short move sequences (the
// last move also judged from a probe, as the search's leaves are), the null
// move, and the capture rule that ends every backward walk.
#include <gtest/gtest.h>

#include "RulesTestUtil.h"

namespace {

using namespace rulestest;

constexpr const char* kStart = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
// A red horse checks the black king from d7, the king steps to d9, the horse
// checks again from f8, the king steps back to e9, and so on.
constexpr const char* kHorseChecks = "4k4/5N3/9/9/2p6/9/9/9/9/5K3 w";
constexpr const char* kHorseCheckCycle = "f8d7 e9d9 d7f8 d9e9";
// Red's cannon steps between d3 and e3, opening the rook's file and then
// checking over the black horse; the horse steps between e4 and d6, blocking
// the file and uncovering its own cannon: every move of both sides is a check.
constexpr const char* kMutualChecks = "3k5/4c4/9/9/9/4n4/3C5/9/4K4/3R5 w";
constexpr const char* kMutualCheckCycle = "d3e3 e4d6 e3d3 d6e4";
// Two rooks on one rank keep attacking each other while both step aside.
constexpr const char* kRookChase = "3k5/9/9/9/R7r/9/9/9/9/5K3 b";
constexpr const char* kRookChaseCycle = "i5h5 a5b5 h5i5 b5a5";

struct RepCase {
    const char* name;
    const char* fen;
    std::string moves;
    int repStatus3;     // RepStatus(3) after the moves, from the side to move
    int repValue;       // RepValue of that status
    int alwaysChecked;  // IsAlwaysChecked(7)
    int violation;      // IsViolation()
};

TEST(Repetition, SequenceTable) {
    const RepCase cases[] = {
        {"horses shuffle three times: plain repetition, a draw", kStart, Repeat("h0g2 h9g7 g2h0 g7h9", 3), 1,
         -20, 0, 0},
        {"horses shuffle twice: not yet threefold", kStart, Repeat("h0g2 h9g7 g2h0 g7h9", 2), 0, -20, 0, 0},
        {"four shuffles: one piece each, but nothing attacked", kStart, Repeat("h0g2 h9g7 g2h0 g7h9", 4), 1,
         -20, 0, 0},
        {"seven horse checks, black to move: red loses", kHorseChecks, Repeat(kHorseCheckCycle, 3) + "f8d7",
         5, 9900 - 13, 1, 1},
        {"six horse checks, red to move after the reply", kHorseChecks, Repeat(kHorseCheckCycle, 3), 3,
         12 - 9900, 0, 0},
        {"six horse checks are not yet perpetual", kHorseChecks,
         Repeat(kHorseCheckCycle, 2) + "f8d7 e9d9 d7f8", 0, 20, 0, 0},
        {"both sides check on every move: mutual perpetual check, a draw", kMutualChecks,
         Repeat(kMutualCheckCycle, 3) + "d3e3", 7, 20, 1, 1},
        {"mutual perpetual check seen from the side to move", kMutualChecks, Repeat(kMutualCheckCycle, 3), 7,
         -20, 0, 0},
        {"rooks chase each other: perpetual chase, a draw", kRookChase, Repeat(kRookChaseCycle, 4), 1, -20, 0,
         1},
        {"one ply short of the chase pattern", kRookChase, Repeat(kRookChaseCycle, 3) + "i5h5 a5b5 h5i5", 1,
         20, 0, 0},
        {"shuffles around a capture: only the moves after it count", kStart,
         "h0g2 h9g7 g2h0 g7h9 h2h9 i9h9 " + Repeat("h0g2 h9h8 g2h0 h8h9", 2), 0, -20, 0, 0},
        {"pawn moves before the shuffle do not stop the count", kStart,
         "c3c4 c6c5 " + Repeat("h0g2 h9g7 g2h0 g7h9", 3), 1, -20, 0, 0},
        {"the king takes a horse among the checks: not perpetual", "3Nk4/5N3/9/9/2p6/9/9/9/9/5K3 w",
         Repeat(kHorseCheckCycle, 3) + "f8d7", 0, 20, 0, 0},
        {"a check answered by a block, then taken back: repeated once, the last move no check",
         "5k3/3r5/9/9/9/9/9/4R4/9/4K4 w", "e2d2 d8e8 d2e2 e8d8", 0, -20, 0, 0},
    };
    for (const RepCase& c : cases) {
        Chess::PositionStruct pos;
        LoadFen(pos, c.fen);
        // The last move is probed first: the search judges leaves from the probe.
        const std::string moves = c.moves.substr(0, c.moves.find_last_not_of(' ') + 1);
        const size_t lastSpace = moves.rfind(' ');
        PlayMoves(pos, moves.substr(0, lastSpace));
        const int last = ParseMove(moves.substr(lastSpace + 1));
        const Chess::TreeMove probe = pos.ProbeTreeMove(last);
        const int firstRepetitionAfter = pos.RepStatusAfter(probe, 1);
        const int statusAfter = pos.RepStatusAfter(probe, 3);
        const int valueAfter = pos.RepValueAfter(statusAfter);
        const int evaluationAfter = pos.EvaluateAfter(last, probe);
        const uint32_t keyAfter = pos.KeyAfter(last);
        ASSERT_TRUE(probe.legal) << c.name;
        ASSERT_EQ(pos.MakeMove(last), 1) << c.name;
        const int status = pos.RepStatus(3);
        EXPECT_EQ(statusAfter, status) << c.name;
        EXPECT_EQ(firstRepetitionAfter, pos.RepStatus(1)) << c.name;
        EXPECT_EQ(valueAfter, pos.RepValue(status)) << c.name;
        EXPECT_EQ(evaluationAfter, pos.Evaluate()) << c.name;
        EXPECT_EQ(probe.givesCheck, pos.InCheck() != 0) << c.name;
        EXPECT_EQ(keyAfter, pos.zobrist->key) << c.name;
        EXPECT_EQ(status, c.repStatus3) << c.name;
        EXPECT_EQ(pos.RepValue(status), c.repValue) << c.name;
        EXPECT_EQ(pos.IsAlwaysChecked(7), c.alwaysChecked) << c.name;
        EXPECT_EQ(pos.IsViolation(), c.violation) << c.name;
        EXPECT_TRUE(pos.IsConsistent()) << c.name;
    }
}

TEST(Repetition, PerpetualCheckAndChaseScores) {
    // The scores of a repeated perpetual check and of a repeated chase: the checker
    // loses, a chase without checks scores as a draw.
    Chess::PositionStruct pos;
    LoadFen(pos, kHorseChecks);
    PlayMoves(pos, Repeat(kHorseCheckCycle, 3) + "f8d7");
    ASSERT_EQ(pos.IsMate(), 0);
    ASSERT_EQ(pos.IsViolation(), 1);
    EXPECT_GE(pos.RepValue(pos.RepStatus(3)), 9801) << "black, to move, wins";

    LoadFen(pos, kRookChase);
    PlayMoves(pos, Repeat(kRookChaseCycle, 4));
    ASSERT_EQ(pos.IsViolation(), 1);
    const int v = pos.RepValue(pos.RepStatus(3));
    EXPECT_TRUE(v > -9800 && v < 9801) << "a chase without checks is a draw: " << v;
}

TEST(Repetition, FirstRepetitionInsideTheSearch) {
    Chess::PositionStruct pos;
    pos.Startup();
    pos.distance = 0;
    PlayMoves(pos, "h0g2 h9g7 g2h0");
    EXPECT_EQ(pos.RepStatus(1), 0);
    PlayMoves(pos, "g7h9");
    EXPECT_EQ(pos.RepStatus(1), 1);
    EXPECT_EQ(pos.RepValue(1), -20) << "even distance: a draw counts against the side that started";
    pos.UndoMakeMove();
    pos.UndoMakeMove();
    PlayMoves(pos, "g2h0 g7h9");
    EXPECT_EQ(pos.RepStatus(1), 1);
}

// The board takes moves back by hand (counts lowered, pieces put back) and
// trims the since-capture list after captures; the walk must still find every
// repetition afterwards.
TEST(Repetition, FoundAfterMovesTakenBackByHand) {
    Chess::PositionStruct pos;
    pos.Startup();
    PlayMoves(pos, Repeat("h0g2 h9g7 g2h0 g7h9", 2) + "c3c4 c6c5");
    for (int ply = 0; ply < 2; ++ply) {
        --pos.gameMoveCount;
        --pos.reversibleCount;
        const ChessData::MoveStruct& rec = pos.gameMoves[pos.gameMoveCount];
        const int src = ChessData::Src(rec.move), dst = ChessData::Dst(rec.move);
        const int piece = pos.squares[dst];
        pos.DelPiece(dst, piece);
        pos.AddPiece(src, piece);
        pos.ChangeSide();
    }
    EXPECT_TRUE(pos.IsConsistent());
    EXPECT_EQ(pos.RepStatus(1), 1) << "the start position, twice before";
    EXPECT_EQ(pos.RepStatus(3), 0);
    PlayMoves(pos, "h0g2 h9g7 g2h0 g7h9");
    EXPECT_EQ(pos.RepStatus(3), 1);
}

TEST(Repetition, NullMoveStopsTheWalk) {
    Chess::PositionStruct pos;
    pos.Startup();
    PlayMoves(pos, "h0g2 h9g7 g2h0 g7h9");
    ASSERT_EQ(pos.RepStatus(1), 1);
    const uint32_t key = pos.zobrist->key;
    ASSERT_EQ(pos.NullOkay(), 1);
    pos.NullMove();
    EXPECT_EQ(pos.side, 1);
    EXPECT_NE(pos.zobrist->key, key);
    PlayMoves(pos, "h9g7 h0g2 g7h9 g2h0");
    EXPECT_EQ(pos.RepStatus(1), 1) << "repeats after the null move are still seen";
    pos.NullMove();
    PlayMoves(pos, "h0g2");
    EXPECT_EQ(pos.RepStatus(1), 0) << "nothing before a null move is compared";
    pos.UndoMakeMove();
    pos.UndoNullMove();
    EXPECT_TRUE(pos.IsConsistent());
    for (int i = 0; i < 4; ++i) pos.UndoMakeMove();
    pos.UndoNullMove();
    EXPECT_EQ(pos.zobrist->key, key);
    EXPECT_EQ(pos.side, 0);
    EXPECT_EQ(pos.distance, 4);
}

TEST(Repetition, NullOkayNeedsMaterial) {
    Chess::PositionStruct pos;
    LoadFen(pos, "3k5/9/9/9/9/9/9/9/9/R3K4 w");
    EXPECT_EQ(pos.NullOkay(), 0) << "a rook and a king are worth less than 400";
    LoadFen(pos, "3k5/9/9/9/9/9/9/9/9/RR2K4 w");
    EXPECT_EQ(pos.NullOkay(), 1);
    pos.ChangeSide();
    EXPECT_EQ(pos.NullOkay(), 0);
}

TEST(Repetition, CapturedPieceSeenByTheChaseTest) {
    // IsCaptured2 counts pawns beside the piece even before they cross the river,
    // horses with a free leg, rooks, cannons over one screen and an adjacent king;
    // advisors and elephants never attack.
    struct {
        const char* fen;
        const char* square;
        int attacked;
    } cases[] = {
        {"3k5/9/9/9/9/9/3pR4/9/9/4K4 w", "e3", 1},     // black pawn beside, on its own side of the river
        {"3k5/9/9/9/9/4p4/4R4/9/9/4K4 w", "e3", 1},    // black pawn in front, seen from red
        {"3k5/9/9/9/9/9/4R4/4p4/9/4K4 w", "e3", 0},    // black pawn behind
        {"3k5/9/9/9/9/9/4R4/9/3n5/4K4 w", "e3", 1},    // horse, free leg
        {"3k5/9/9/9/9/9/4R4/3P5/3n5/4K4 w", "e3", 0},  // horse with its leg blocked
        {"3k5/9/9/9/9/9/4R1P1c/9/9/4K4 w", "e3", 1},   // cannon over one screen
        {"3k5/9/9/9/9/9/4R3c/9/9/4K4 w", "e3", 0},     // cannon without a screen
        {"3k5/9/9/9/9/9/4R3r/9/9/4K4 w", "e3", 1},     // rook on the rank
        {"3k5/9/9/9/9/9/4R4/3a5/6b2/4K4 w", "e3", 0},  // advisor and elephant never attack
        {"3k5/3R5/9/9/9/9/9/9/9/4K4 w", "d8", 1},      // the king next to the rook
    };
    for (const auto& c : cases) {
        Chess::PositionStruct pos;
        LoadFen(pos, c.fen);
        unsigned char board[256];
        for (int sq = 0; sq < 256; ++sq) board[sq] = pos.squares[sq];
        const int sq = ChessData::MakeSquare(c.square[0] - 'a' + 3, 12 - (c.square[1] - '0'));
        EXPECT_EQ(pos.IsCaptured2(board, sq), c.attacked) << c.fen;
    }
}

}  // namespace
