// Perft counts against Fairy-Stockfish on a table of real positions, and at each
// node of a shallow tree the move generator, the single-move legality test and
// make/unmake are checked against each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Chess/Perft.h"
#include "PerftTables.h"
#include "RulesTestUtil.h"

namespace {

using namespace rulestest;
using ChessData::Move;

TEST(Perft, MatchesFairyStockfishOnQuickDepths) {
    for (const PerftCase& c : PerftCases()) {
        Chess::PositionStruct pos;
        LoadFen(pos, c.fen);
        for (size_t depth = 1; depth <= c.counts.size() && c.counts[depth - 1] <= kQuickPerftLimit; ++depth) {
            EXPECT_EQ(Chess::Perft(pos, static_cast<int>(depth)), c.counts[depth - 1])
                << c.name << " at depth " << depth;
        }
        EXPECT_EQ(pgn::FENUtils::ToFEN(pos), c.fen) << c.name << ": perft must leave the position as it was";
        EXPECT_TRUE(pos.IsConsistent()) << c.name;
    }
}

// Below a root MakeTreeMove and ProbeTreeMove, which skip the check tests a move
// cannot affect, agree with the plain tests, and what the probe says about the
// position after the move is what making it gives.
void ExpectTreeMoveAgrees(Chess::PositionStruct& pos, int mv, bool selfCheck, const std::string& name) {
    const std::string what = name + ' ' + pgn::FENUtils::MoveToCoord(mv);
    const Chess::TreeMove probe = pos.ProbeTreeMove(mv);
    ASSERT_EQ(probe.legal, !selfCheck) << what;
    const int statusAfter = pos.RepStatusAfter(probe, 1), evaluationAfter = pos.EvaluateAfter(mv, probe);
    const bool roomAfter = pos.HasHistoryRoomAfter();
    const uint32_t keyAfter = pos.KeyAfter(mv);
    const int captured = pos.squares[ChessData::Dst(mv)];
    const int tree = pos.MakeTreeMove(mv);
    ASSERT_EQ(tree, selfCheck ? 0 : 1) << what;
    if (!tree) return;
    EXPECT_EQ(pos.InCheck(), pos.Checked()) << what;
    EXPECT_EQ(probe.givesCheck, pos.InCheck() != 0) << what;
    EXPECT_EQ(probe.captured, captured) << what;
    EXPECT_EQ(keyAfter, pos.zobrist->key) << what;
    EXPECT_EQ(statusAfter, pos.RepStatus(1)) << what;
    EXPECT_EQ(evaluationAfter, pos.Evaluate()) << what;
    EXPECT_EQ(roomAfter, pos.HasHistoryRoom()) << what;
    pos.UndoMakeMove();
}

// Every generated move passes LegalMove and every on-board move LegalMove accepts
// is generated; captures-only mode yields exactly the captures; MakeMove refuses
// exactly the moves after which Checked() holds for the mover, and make/unmake
// restores board, key, scores and lists. Below the root MakeTreeMove, which
// skips the check tests a move cannot affect, must agree with MakeMove.
void CheckNode(Chess::PositionStruct& pos, int depth, const char* name, bool belowRoot = false) {
    const Chess::CChessArithmetic& t = *Chess::CChessArithmetic::ShareChessAri();
    int moves[ChessData::kMaxGenMoves];
    const int n = pos.GenerateMoves(moves);
    std::vector<int> generated(moves, moves + n);
    std::sort(generated.begin(), generated.end());
    ASSERT_EQ(std::adjacent_find(generated.begin(), generated.end()), generated.end())
        << name << ": duplicate move";

    std::vector<int> accepted;
    for (int src = 0; src < 256; ++src) {
        if (!t.inBoard[src]) continue;
        for (int dst = 0; dst < 256; ++dst) {
            if (t.inBoard[dst] && pos.LegalMove(Move(src, dst))) accepted.push_back(Move(src, dst));
        }
    }
    std::sort(accepted.begin(), accepted.end());
    ASSERT_EQ(generated, accepted) << name << " in " << pgn::FENUtils::ToFEN(pos);

    int captures[ChessData::kMaxGenMoves];
    const int nc = pos.GenerateMoves(captures, true);
    std::vector<int> expectedCaptures;
    for (int mv : generated) {
        if (pos.squares[ChessData::Dst(mv)] != 0) expectedCaptures.push_back(mv);
    }
    std::vector<int> gotCaptures(captures, captures + nc);
    std::sort(gotCaptures.begin(), gotCaptures.end());
    ASSERT_EQ(gotCaptures, expectedCaptures) << name;

    uint8_t squares[256];
    std::memcpy(squares, pos.squares, sizeof squares);
    const ChessData::ZobristStruct key = *pos.zobrist;
    const int red = pos.redValue, black = pos.blackValue, side = pos.side;
    const int revCount = pos.reversibleCount, gameCount = pos.gameMoveCount;
    int legal = 0;
    for (int mv : generated) {
        const int captured = pos.MovePiece(mv);
        const bool selfCheck = pos.Checked() != 0;
        pos.UndoMovePiece(mv, captured);
        if (belowRoot) ExpectTreeMoveAgrees(pos, mv, selfCheck, name);
        const int made = pos.MakeMove(mv);
        ASSERT_EQ(made, selfCheck ? 0 : 1) << name << ' ' << pgn::FENUtils::MoveToCoord(mv);
        if (made) {
            ++legal;
            ASSERT_TRUE(pos.IsConsistent());
            EXPECT_EQ(pos.InCheck(), pos.Checked()) << "check flag of the record";
            EXPECT_EQ(pos.Captured(), captured != 0);
            if (depth > 1) CheckNode(pos, depth - 1, name, true);
            pos.UndoMakeMove();
        }
        ASSERT_EQ(std::memcmp(squares, pos.squares, sizeof squares), 0);
        ASSERT_TRUE(pos.zobrist->key == key.key && pos.zobrist->lock0 == key.lock0 &&
                    pos.zobrist->lock1 == key.lock1);
        ASSERT_EQ(pos.redValue, red);
        ASSERT_EQ(pos.blackValue, black);
        ASSERT_EQ(pos.side, side);
        ASSERT_EQ(pos.reversibleCount, revCount);
        ASSERT_EQ(pos.gameMoveCount, gameCount);
    }
    EXPECT_EQ(pos.IsMate(), legal == 0 ? 1 : 0) << name;
    EXPECT_EQ(Chess::CountLegalMoves(pos), legal) << name;
}

// MakeTreeMove and ProbeTreeMove look for a horse attack only where the move
// freed a leg, a square diagonally next to a king. Here a red rook stands on one
// of those squares of the red king with a black horse beside or behind it, and a
// red cannon on the matching square of the black king with a red horse beside
// or behind it: moving either away exposes the own king or gives check.
TEST(Perft, TreeMovesAgreeWhereAHorseLegOpens) {
    for (const char* fen : {"9/4k4/2NC5/9/4p4/9/9/2nR5/4K4/9 w", "9/4k4/5CN2/9/4p4/9/9/5Rn2/4K4/9 w",
                            "2NC5/4k4/9/9/4p4/9/9/9/4K4/2nR5 w", "5CN2/4k4/9/9/4p4/9/9/9/4K4/5Rn2 w",
                            "9/4k4/3C5/3N5/4p4/9/3n5/3R5/4K4/9 w", "9/4k4/5C3/5N3/4p4/9/5n3/5R3/4K4/9 w"}) {
        Chess::PositionStruct pos;
        LoadFen(pos, fen);
        int moves[ChessData::kMaxGenMoves];
        const int n = pos.GenerateMoves(moves);
        for (int i = 0; i < n; ++i) {
            const int captured = pos.MovePiece(moves[i]);
            const bool selfCheck = pos.Checked() != 0;
            pos.UndoMovePiece(moves[i], captured);
            ExpectTreeMoveAgrees(pos, moves[i], selfCheck, fen);
        }
    }
}

TEST(Perft, GeneratorLegalityAndMakeUnmakeAgree) {
    for (const PerftCase& c : PerftCases()) {
        Chess::PositionStruct pos;
        LoadFen(pos, c.fen);
        CheckNode(pos, 2, c.name);
    }
}

}  // namespace
