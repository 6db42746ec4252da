// Repetition, perpetual check and perpetual chase on short move sequences (the
// last move also judged from a probe, as the search's leaves are), the pieces a
// single move chases, the null move, and the capture rule that ends every
// backward walk.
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
    int repStatus3;  // RepStatus(3) after the moves, from the side to move
    int repValue;    // RepValue of that status
    int chases;      // WithChases of that status
};

TEST(Repetition, SequenceTable) {
    const RepCase cases[] = {
        {"horses shuffle three times: plain repetition, a draw", kStart, Repeat("h0g2 h9g7 g2h0 g7h9", 3), 1,
         -20, 1},
        {"horses shuffle twice: not yet threefold", kStart, Repeat("h0g2 h9g7 g2h0 g7h9", 2), 0, -20, 0},
        {"four shuffles: one piece each, but nothing attacked", kStart, Repeat("h0g2 h9g7 g2h0 g7h9", 4), 1,
         -20, 1},
        {"seven horse checks, black to move: red loses", kHorseChecks, Repeat(kHorseCheckCycle, 3) + "f8d7",
         5, 9900 - 13, 5},
        {"six horse checks, red to move after the reply", kHorseChecks, Repeat(kHorseCheckCycle, 3), 3,
         12 - 9900, 3},
        {"six horse checks are not yet perpetual", kHorseChecks,
         Repeat(kHorseCheckCycle, 2) + "f8d7 e9d9 d7f8", 0, 20, 0},
        {"both sides check on every move: mutual perpetual check, a draw", kMutualChecks,
         Repeat(kMutualCheckCycle, 3) + "d3e3", 7, 20, 7},
        {"mutual perpetual check seen from the side to move", kMutualChecks, Repeat(kMutualCheckCycle, 3), 7,
         -20, 7},
        {"rooks attack each other: a rook can take back, no chase, a draw", kRookChase,
         Repeat(kRookChaseCycle, 4), 1, -20, 1},
        {"rooks: the repetition seen from the other side", kRookChase,
         Repeat(kRookChaseCycle, 3) + "i5h5 a5b5 h5i5", 1, 20, 1},
        {"shuffles around a capture: only the moves after it count", kStart,
         "h0g2 h9g7 g2h0 g7h9 h2h9 i9h9 " + Repeat("h0g2 h9h8 g2h0 h8h9", 2), 0, -20, 0},
        {"pawn moves before the shuffle do not stop the count", kStart,
         "c3c4 c6c5 " + Repeat("h0g2 h9g7 g2h0 g7h9", 3), 1, -20, 1},
        {"the king takes a horse among the checks: not perpetual", "3Nk4/5N3/9/9/2p6/9/9/9/9/5K3 w",
         Repeat(kHorseCheckCycle, 3) + "f8d7", 0, 20, 0},
        {"a check answered by a block, then taken back: repeated once, the last move no check",
         "5k3/3r5/9/9/9/9/9/4R4/9/4K4 w", "e2d2 d8e8 d2e2 e8d8", 0, -20, 0},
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
        const uint32_t key = pos.zobrist->key;
        EXPECT_EQ(pos.WithChases(status, 3), c.chases) << c.name;
        EXPECT_EQ(pos.zobrist->key, key) << c.name << ": the chase test leaves the position as it was";
        EXPECT_TRUE(pos.IsConsistent()) << c.name;
    }
}

TEST(Repetition, PerpetualCheckAndChaseScores) {
    // The checker loses; then a side chasing one piece throughout loses; both
    // chasing is a draw.
    Chess::PositionStruct pos;
    LoadFen(pos, kHorseChecks);
    PlayMoves(pos, Repeat(kHorseCheckCycle, 3) + "f8d7");
    ASSERT_EQ(pos.IsMate(), 0);
    EXPECT_GE(pos.RepValue(pos.WithChases(pos.RepStatus(3), 3)), 9801) << "black, to move, wins";

    // A red rook follows an unprotected black cannon along the ranks.
    LoadFen(pos, "4k4/9/9/9/c8/9/9/9/9/1R1K5 w");
    PlayMoves(pos, "b0b5 a5a4 " + Repeat("b5b4 a4a5 b4b5 a5a4", 2));
    const int status = pos.WithChases(pos.RepStatus(1), 1);
    EXPECT_EQ(status, Chess::PositionStruct::kRepeated | Chess::PositionStruct::kOwnChases);
    EXPECT_EQ(pos.RepValue(status), pos.distance - 9900) << "red, to move, loses";
    EXPECT_EQ(pos.RepStatus(1), Chess::PositionStruct::kRepeated) << "the checks alone: a draw";
}

// The opponent pieces one move newly chases, by square (Red to move unless the
// position says otherwise).
TEST(Repetition, PiecesAMoveChases) {
    const struct {
        const char* why;
        const char* fen;
        const char* move;
        const char* chased;  // squares, in the order of the side's captures
    } cases[] = {
        {"a rook goes for an unprotected cannon", "4k4/9/9/9/9/2c6/9/9/9/R2K5 w", "a0a4", "c4"},
        {"the cannon protected by an advisor is no target", "4k4/4a4/3c5/9/9/9/9/9/9/R2K5 w", "a0a7", ""},
        {"a horse goes for a rook that the king protects", "3rk4/9/9/9/1N7/9/9/9/9/5K3 w", "b5c7", "d9"},
        {"a rook for a protected horse: no chase", "3nk4/9/9/9/9/9/9/9/9/R4K3 w", "a0a9", ""},
        {"the king's recapture would walk into a pawn: the horse is unprotected",
         "3nk4/3P5/9/9/9/9/9/9/9/R4K3 w", "a0a9", "d9"},
        {"a horse steps off the file and uncovers the rook", "4k4/9/c8/9/9/9/N8/9/9/R2K5 w", "a3c4", "a7"},
        {"the only protector is pinned to its king", "4k4/9/2n1r4/9/9/9/9/4R4/9/R2K5 w", "a0c0", "c7"},
        {"a cannon pinned to its own king threatens nothing", "4k4/9/4r4/9/9/9/9/4C4/6P1n/4K4 w", "e2e1",
         ""},
        {"a cannon goes for a rook over a screen, protected or not", "3rk4/9/9/3p5/9/9/9/1C7/9/5K3 w",
         "b2d2", "d9"},
        {"an elephant goes for a protected horse", "4k1r2/9/9/9/9/6n2/9/9/9/2BK5 w", "c0e2", "g4"},
        {"the king chases nobody", "5k3/9/9/9/9/9/9/9/3n5/4K4 w", "e0e1", ""},
        {"a pawn across the river chases nobody", "4k4/9/3n5/2P6/9/9/9/9/9/5K3 w", "c6d6", ""},
        {"a pawn on its own side of the river is no target", "4k4/9/9/2p6/9/9/9/9/9/R2K5 w", "a0a6", ""},
        {"a pawn across the river is a target", "4k4/9/9/9/9/2p6/9/9/9/R2K5 w", "a0a4", "c4"},
        {"a pawn beside a horse protects it only across the river", "4k4/9/9/2np5/9/9/9/9/9/R2K5 w",
         "a0a6", "c6"},
        {"a pawn in front of a horse protects it", "4k4/9/2p6/2n6/9/9/9/9/9/1R1K5 w", "b0b6", ""},
        {"a rook for a rook that can take back: no chase", "4k4/9/2r6/9/9/9/9/9/9/R2K5 w", "a0a7", ""},
        {"a horse for a horse whose leg is blocked", "4k4/9/4n4/4p4/9/1N7/9/9/9/3K5 w", "b4d5", "e7"},
        {"a horse for a horse that can take back: no chase", "4k4/9/4n4/9/9/1N7/9/9/9/3K5 w", "b4d5", ""},
        {"an attack the position already had is not new", "4k4/9/9/9/9/c8/9/9/9/R2K5 w", "a0a1", ""},
        {"a black rook goes for an unprotected horse", "4k4/9/9/9/r8/9/9/9/4N4/3K5 b", "a5e5", "e1"},
    };
    for (const auto& c : cases) {
        Chess::PositionStruct pos;
        LoadFen(pos, c.fen);
        const int mv = ParseMove(c.move);
        ASSERT_TRUE(pos.LegalMove(mv)) << c.why;
        const uint32_t key = pos.zobrist->key;
        int targets[ChessData::kMaxGenMoves];
        const int n = pos.NewChases(mv, targets);
        std::string chased;
        for (int i = 0; i < n; ++i) {
            if (!chased.empty()) chased += ' ';
            chased += pgn::FENUtils::MoveToCoord(ChessData::Move(targets[i], targets[i])).substr(0, 2);
        }
        EXPECT_EQ(chased, c.chased) << c.why;
        EXPECT_EQ(pos.zobrist->key, key) << c.why;
        EXPECT_TRUE(pos.IsConsistent()) << c.why;
    }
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

}  // namespace
