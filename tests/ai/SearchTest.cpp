// Search results on small tactical positions, the shortcuts of SearchMain, the
// depth clamp, and that the position comes back as it was given.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "AI/AiPlayer.h"
#include "Pgn/FENUtils.h"

using ai_Chess::CAiPlayer;

namespace {

class SearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        srand48(1);
        ai = CAiPlayer::ShareAI();
        ai->SetBookPath("");  // these positions are searched, never looked up
    }
    void TearDown() override { CAiPlayer::Release(); }

    int Search(const char* fen, int depth) {
        pgn::FENUtils::FromFEN(&pos, fen);
        ai->SetPositionStruct(&pos, depth);
        ai->SetTimeLimit(0);
        return ai->SearchMain();
    }

    CAiPlayer* ai = nullptr;
    Chess::PositionStruct pos;
};

struct TacticCase {
    const char* name;
    const char* fen;
    int depth;
    int score;           // exact score expected; 0 = only the move is checked
    const char* move;    // expected move; nullptr = any
    int maxIterations;   // the deepening must stop by then
};

TEST_F(SearchTest, FindsTactics) {
    const TacticCase cases[] = {
        {"mate in 1, Red", "4k4/R8/9/9/9/9/9/9/9/1R1K5 w", 4, 9999, "b0b9", 1},
        {"mate in 1, Black", "1r1k5/9/9/9/9/9/9/9/r8/4K4 b", 4, 9999, "b9b0", 1},
        {"mate in 2", "4k4/9/9/9/9/9/9/9/R8/1R1K5 w", 6, 9997, nullptr, 3},
        {"mate in 3", "4k4/4a4/9/9/9/9/9/9/9/RR1K5 w", 8, 9995, nullptr, 5},
        {"hanging rook taken by the horse", "3k5/9/9/9/9/3r5/9/2N6/9/4K4 w", 4, 0, "c2d4", 4},
        {"hanging rook taken at depth 1", "3k5/9/9/9/9/3r5/9/2N6/9/4K4 w", 1, 0, "c2d4", 1},
    };
    for (const TacticCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int move = Search(c.fen, c.depth);
        if (c.move != nullptr) {
            EXPECT_EQ(pgn::FENUtils::MoveToCoord(move), c.move);
        }
        if (c.score != 0) {
            EXPECT_EQ(ai->LastScore(), c.score);
        }
        EXPECT_LE(ai->CompletedDepth(), c.maxIterations);
        EXPECT_EQ(ai->BestMove(), move);
    }
}

TEST_F(SearchTest, ShortcutsWithoutSearching) {
    struct Case {
        const char* name;
        const char* fen;
        const char* move;
    };
    const Case cases[] = {
        {"single legal move: the rook takes the checker", "3k5/5r3/R3r4/9/9/9/9/9/9/4K4 w", "a7e7"},
        {"mated", "1R2k4/R8/9/9/9/9/9/9/9/3K5 b", "0000"},
        {"stalemated", "3k5/R8/9/9/9/9/9/9/9/4K4 b", "0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pgn::FENUtils::MoveToCoord(Search(c.fen, 8)), c.move);
        EXPECT_EQ(ai->Nodes(), 0u);
        EXPECT_EQ(ai->CompletedDepth(), 0);
    }
}

// At depth 1 the ply limit is reached right after each root move: every move
// is scored by the evaluation of the position after it, plus the jitter.
TEST_F(SearchTest, DepthOneScoresTheEvaluationAfterEachMove) {
    const char* fen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
    pgn::FENUtils::FromFEN(&pos, fen);
    int moves[ChessData::kMaxGenMoves];
    const int count = pos.GenerateMoves(moves);
    int bestEval = -ai_Chess::MATE_VALUE;
    for (int i = 0; i < count; ++i) {
        if (!pos.MakeMove(moves[i])) continue;
        bestEval = std::max(bestEval, -pos.Evaluate());
        pos.UndoMakeMove();
    }
    for (int run = 0; run < 20; ++run) {
        Search(fen, 1);
        EXPECT_EQ(ai->CompletedDepth(), 1);
        EXPECT_LE(std::abs(ai->LastScore() - bestEval), 7 + 7);
    }
}

TEST_F(SearchTest, LeavesThePositionAsGiven) {
    const char* fen = "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R b";
    pgn::FENUtils::FromFEN(&pos, fen);
    pos.distance = 5;
    const ChessData::ZobristStruct key = *pos.zobrist;
    const int reversible = pos.reversibleCount, game = pos.gameMoveCount;
    ai->SetPositionStruct(&pos, 5);
    ai->SetTimeLimit(0);
    const int move = ai->SearchMain();
    EXPECT_NE(move, 0);
    EXPECT_EQ(pgn::FENUtils::ToFEN(pos), fen);
    EXPECT_EQ(pos.zobrist->key, key.key);
    EXPECT_EQ(pos.zobrist->lock1, key.lock1);
    EXPECT_EQ(pos.reversibleCount, reversible);
    EXPECT_EQ(pos.gameMoveCount, game);
    EXPECT_EQ(pos.distance, 0);
    EXPECT_TRUE(pos.IsConsistent());
}

TEST_F(SearchTest, DepthIsClampedToTheKillerRows) {
    const int cases[][2] = {{-5, 1}, {0, 1}, {1, 1}, {9, 9}, {64, 64}, {65, 64}, {1000, 64}};
    for (const auto& c : cases) {
        ai->SetDepth(c[0]);
        EXPECT_EQ(ai->depth, c[1]) << "asked " << c[0];
    }
}

// A game whose reversible list is almost full: MakeMove refuses every move a
// few plies below the root, which must count as the horizon, never as a mate.
// The capture at the end keeps the repetition test from ending the lines first.
TEST_F(SearchTest, FullMoveListsAreAHorizonNotAMate) {
    pos.Startup();
    const char* shuffle[] = {"b0c2", "b9c7", "c2b0", "c7b9"};
    for (int i = 0; pos.reversibleCount < ChessData::kMaxReversibleMoves - 3; ++i) {
        ASSERT_TRUE(pos.MakeMove(pgn::FENUtils::CoordToMove(shuffle[i % 4], 4, false)));
    }
    ASSERT_TRUE(pos.MakeMove(pgn::FENUtils::CoordToMove("h2h9", 4, false)));
    ai->SetPositionStruct(&pos, 6);
    ai->SetTimeLimit(0);
    const int move = ai->SearchMain();
    EXPECT_TRUE(pos.LegalMove(move));
    EXPECT_GT(ai->LastScore(), -ai_Chess::WIN_VALUE);
    EXPECT_LT(ai->LastScore(), ai_Chess::WIN_VALUE);
    EXPECT_EQ(pos.reversibleCount, ChessData::kMaxReversibleMoves - 2);
    EXPECT_TRUE(pos.IsConsistent());
}

TEST_F(SearchTest, SameSeedSameSearch) {
    const char* fen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
    srand48(42);
    const int first = Search(fen, 5);
    const uint64_t nodes = ai->Nodes();
    srand48(42);
    EXPECT_EQ(Search(fen, 5), first);
    EXPECT_EQ(ai->Nodes(), nodes);
}

// Inside the tree the first repetition ends a line: a side that kept checking
// loses it, a quiet shuffle is a draw (20 against the side that started).
TEST_F(SearchTest, RepetitionsInsideTheTreeScoreByTheRules) {
    struct Case {
        const char* name;
        const char* fen;
        std::vector<const char*> moves;  // the last one repeats a position
        int score;                       // for the side to move after it, at distance 1
    };
    const Case cases[] = {
        {"perpetual check: the checked side wins", "4k4/9/7R1/9/9/9/9/9/9/3K5 w",
         {"h7h9", "e9e8", "h9h8", "e8e9", "h8h9"}, ai_Chess::BAN_VALUE - 1},
        {"quiet shuffle: draw", "4k4/9/9/9/9/9/9/9/9/R2K5 w", {"a0a1", "e9e8", "a1a0", "e8e9", "a0a1"}, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pgn::FENUtils::FromFEN(&pos, c.fen);
        for (const char* mv : c.moves) ASSERT_TRUE(pos.MakeMove(pgn::FENUtils::CoordToMove(mv, 4, false)));
        ai->SetPositionStruct(&pos, 8);
        pos.distance = 1;  // as if the last move had been made at the root
        EXPECT_EQ(ai->SearchFull(-ai_Chess::MATE_VALUE, ai_Chess::MATE_VALUE, 3, false), c.score);
        pos.distance = 0;
    }
}

// Equal moves vary from search to search: the root jitter picks among them.
TEST_F(SearchTest, SuccessiveSearchesVaryAmongEqualMoves) {
    const char* fen = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";
    std::set<int> moves;
    for (int run = 0; run < 30; ++run) moves.insert(Search(fen, 2));
    EXPECT_GE(moves.size(), 2u);
}

}  // namespace
