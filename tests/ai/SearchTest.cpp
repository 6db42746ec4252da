// Search results on small tactical positions, the shortcuts of SearchMain, the
// depth clamp, the limits, and that the position given is left alone.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "AI/AiPlayer.h"
#include "AI/Rand48.h"
#include "AI/Search.h"
#include "AI/SearchClock.h"
#include "Pgn/FENUtils.h"

using ai_Chess::CAiPlayer;

namespace {

class SearchTest : public ::testing::Test {
protected:
    void SetUp() override { ai.Seed(1); }

    ai_Chess::SearchResult SearchLimited(const char* fen, const ai_Chess::SearchLimits& limits) {
        pgn::FENUtils::FromFEN(&pos, fen);
        result = ai.SearchMain(pos, limits);
        return result;
    }
    int Search(const char* fen, int depth) {
        ai_Chess::SearchLimits limits;
        limits.depth = depth;
        return SearchLimited(fen, limits).move;
    }

    CAiPlayer ai{""};  // these positions are searched, never looked up
    ai_Chess::SearchResult result;
    Chess::PositionStruct pos;
};

// The score of a repetition lost by perpetual check, at distance 0.
constexpr int kBanValue = 9900;

const char* kStart = "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w";

struct TacticCase {
    const char* name;
    const char* fen;
    int depth;
    int score;           // exact score expected; 0 = only the move is checked
    const char* move;    // expected move; nullptr = any
    int maxIterations;   // the deepening must stop by then
};

// Both configurations: the classic one of levels 1-8 and the strong one of the top level.
TEST_F(SearchTest, FindsTactics) {
    const TacticCase cases[] = {
        {"mate in 1, Red", "4k4/R8/9/9/9/9/9/9/9/1R1K5 w", 4, 9999, "b0b9", 1},
        {"mate in 1, Black", "1r1k5/9/9/9/9/9/9/9/r8/4K4 b", 4, 9999, "b9b0", 1},
        {"mate in 2", "4k4/9/9/9/9/9/9/9/R8/1R1K5 w", 6, 9997, nullptr, 3},
        {"mate in 3", "4k4/4a4/9/9/9/9/9/9/9/RR1K5 w", 8, 9995, nullptr, 5},
        {"hanging rook taken by the horse", "3k5/9/9/9/9/3r5/9/2N6/9/4K4 w", 4, 0, "c2d4", 4},
        {"hanging rook taken at depth 1", "3k5/9/9/9/9/3r5/9/2N6/9/4K4 w", 1, 0, "c2d4", 1},
    };
    CAiPlayer strong("", ai_Chess::SearchStyle::kStrong);
    for (CAiPlayer* engine : {&ai, &strong}) {
        for (const TacticCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (engine == &ai ? " (classic)" : " (strong)"));
            ai_Chess::SearchLimits limits;
            limits.depth = c.depth;
            pgn::FENUtils::FromFEN(&pos, c.fen);
            result = engine->SearchMain(pos, limits);
            const int move = result.move;
            if (c.move != nullptr) {
                EXPECT_EQ(pgn::FENUtils::MoveToCoord(move), c.move);
            }
            if (c.score != 0) {
                EXPECT_EQ(result.last.score, c.score);
            }
            // The strong search's reductions may see a mate an iteration later.
            EXPECT_LE(result.last.depth, c.maxIterations + (engine == &strong ? 1 : 0));
            ASSERT_GE(result.last.pv.count, 1);
            EXPECT_EQ(result.last.pv.moves[0], move);
        }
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
        EXPECT_EQ(result.nodes, 0u);
        EXPECT_EQ(result.last.depth, 0);
    }
}

// At depth 1 the ply limit is reached right after each root move: every move
// is scored by the evaluation of the position after it, plus the jitter.
TEST_F(SearchTest, DepthOneScoresTheEvaluationAfterEachMove) {
    const char* fen = kStart;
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
        EXPECT_EQ(result.last.depth, 1);
        EXPECT_LE(std::abs(result.last.score - bestEval), 7 + 7);
    }
}

// The engine searches its own copy, from distance 0 whatever the given one says.
TEST_F(SearchTest, LeavesThePositionAsGiven) {
    const char* fen = "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R b";
    pgn::FENUtils::FromFEN(&pos, fen);
    pos.distance = 5;
    const ChessData::ZobristStruct key = *pos.zobrist;
    const int reversible = pos.reversibleCount, game = pos.gameMoveCount;
    ai_Chess::SearchLimits limits;
    limits.depth = 5;
    ai.Seed(3);
    const ai_Chess::SearchResult fromFive = ai.SearchMain(pos, limits);
    EXPECT_NE(fromFive.move, 0);
    EXPECT_EQ(pgn::FENUtils::ToFEN(pos), fen);
    EXPECT_EQ(pos.zobrist->key, key.key);
    EXPECT_EQ(pos.zobrist->lock1, key.lock1);
    EXPECT_EQ(pos.reversibleCount, reversible);
    EXPECT_EQ(pos.gameMoveCount, game);
    EXPECT_EQ(pos.distance, 5);
    EXPECT_TRUE(pos.IsConsistent());

    pos.distance = 0;
    ai.Seed(3);
    const ai_Chess::SearchResult fromZero = ai.SearchMain(pos, limits);
    EXPECT_EQ(fromZero.move, fromFive.move);
    EXPECT_EQ(fromZero.nodes, fromFive.nodes);
    EXPECT_EQ(fromZero.last.depth, 5);
}

// Depths outside 1..64 are clamped: the search keeps one killer row per ply.
TEST_F(SearchTest, DepthIsClampedToTheKillerRows) {
    const int cases[][2] = {{-5, 1}, {0, 1}, {1, 1}, {3, 3}};
    for (const auto& c : cases) {
        ai_Chess::SearchLimits limits;
        limits.depth = c[0];
        EXPECT_EQ(SearchLimited(kStart, limits).last.depth, c[1]) << "asked " << c[0];
    }
    ai_Chess::SearchLimits deep;
    deep.depth = 1000;
    deep.timeMs = 20;
    EXPECT_NE(SearchLimited(kStart, deep).move, 0);
    EXPECT_LE(result.last.depth, ai_Chess::kMaxSearchDepth);
}

// The clock, the node limit and the stop flag each end the deepening; after a
// stop the answer is still a legal move.
TEST_F(SearchTest, LimitsEndTheDeepening) {
    // A node limit is exact, wherever in the tree it falls.
    for (uint64_t limit : {1ull, 100ull, 2049ull, 5000ull, 50000ull}) {
        SCOPED_TRACE(limit);
        ai_Chess::SearchLimits byNodes;
        byNodes.nodes = limit;
        SearchLimited(kStart, byNodes);
        EXPECT_EQ(result.nodes, limit);
        EXPECT_TRUE(result.stopped);
        EXPECT_LT(result.last.depth, ai_Chess::kMaxSearchDepth);
        EXPECT_TRUE(pos.LegalMove(result.move));
    }

    ai_Chess::SearchLimits byClock;
    byClock.timeMs = 30;
    SearchLimited(kStart, byClock);
    EXPECT_GE(result.last.depth, 1);
    EXPECT_LT(result.last.depth, ai_Chess::kMaxSearchDepth);

    std::atomic<bool> stop{false};
    ai_Chess::SearchLimits byFlag;
    byFlag.stop = &stop;
    pgn::FENUtils::FromFEN(&pos, kStart);
    result = ai.SearchMain(pos, byFlag, [&](const ai_Chess::SearchReport& r) {
        if (r.depth == 4) stop.store(true);
    });
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.last.depth, 4);
    EXPECT_TRUE(pos.LegalMove(result.move));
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
    ai_Chess::SearchLimits limits;
    limits.depth = 6;
    result = ai.SearchMain(pos, limits);
    EXPECT_TRUE(pos.LegalMove(result.move));
    EXPECT_GT(result.last.score, -ai_Chess::WIN_VALUE);
    EXPECT_LT(result.last.score, ai_Chess::WIN_VALUE);
    EXPECT_EQ(pos.reversibleCount, ChessData::kMaxReversibleMoves - 2);
    EXPECT_TRUE(pos.IsConsistent());
}

TEST_F(SearchTest, SameSeedSameSearch) {
    ai.Seed(42);
    const int first = Search(kStart, 5);
    const uint64_t nodes = result.nodes;
    ai.Seed(42);
    EXPECT_EQ(Search(kStart, 5), first);
    EXPECT_EQ(result.nodes, nodes);
}

// Inside the tree the first repetition ends a line: a side that kept checking
// loses it, a quiet shuffle is a draw (20 against the side that started). A
// loss of the side searched for (the root's, to move at even distances) counts
// as being mated there, a loss of its opponent as a win just below the mates.
TEST_F(SearchTest, RepetitionsInsideTheTreeScoreByTheRules) {
    struct Case {
        const char* name;
        const char* fen;
        std::vector<const char*> moves;  // the last one repeats a position
        int distance;                    // of the node after it from the root
        int score;                       // for the side to move there
    };
    const std::vector<const char*> checks = {"h7h9", "e9e8", "h9h8", "e8e9", "h8h9"};
    const Case cases[] = {
        {"the root side checked perpetually: mated", "4k4/9/7R1/9/9/9/9/9/9/3K5 w", checks, 1,
         ai_Chess::MATE_VALUE - 1},
        {"the opponent checked perpetually: a win", "4k4/9/7R1/9/9/9/9/9/9/3K5 w", checks, 2, kBanValue - 2},
        {"quiet shuffle: draw", "4k4/9/9/9/9/9/9/9/9/R2K5 w", {"a0a1", "e9e8", "a1a0", "e8e9", "a0a1"}, 1, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pgn::FENUtils::FromFEN(&pos, c.fen);
        for (const char* mv : c.moves) ASSERT_TRUE(pos.MakeMove(pgn::FENUtils::CoordToMove(mv, 4, false)));
        std::unique_ptr<ai_Chess::CClassicSearch> search = ai_Chess::CClassicSearch::Create();
        ASSERT_NE(search, nullptr);
        ai_Chess::CRand48 random(1);
        const std::atomic<bool> stop{false};
        ai_Chess::SearchBudget budget;
        budget.Start(ai_Chess::SearchLimits(), stop);
        search->Begin(pos, 0, 8, budget, random);
        pos.distance = c.distance;  // as if the last moves had been made in the tree
        EXPECT_EQ(search->SearchFull(-ai_Chess::MATE_VALUE, ai_Chess::MATE_VALUE, 3, false), c.score);
        pos.distance = 0;
    }
}

// Lost either way, the computer keeps the game going rather than let it end by
// a perpetual of its own: from games it lost to Fairy-Stockfish by checking
// again where the opponent then made the position come round the third time,
// while another move was mated only later. The deepening goes on past a lost
// score, which may come from a line's first repetition in the tree.
TEST_F(SearchTest, APerpetualOfItsOwnComesAfterEveryOtherMove) {
    struct Case {
        const char* fen;
        std::vector<const char*> moves;  // since the last capture
        const char* perpetual;           // the check the opponent answers with the third repetition
    } const cases[] = {
        {"4kab2/R8/3ab4/9/8p/9/P7P/4BK3/4r1r2/4c4 w", {"a8a9", "e9e8", "a9a8", "e8e9", "a8a9", "e9e8"}, "a9a8"},
        {"2b1ka1rC/4a4/n3b4/2p6/4C1p2/P1PR4P/9/4B4/r3A4/3K1AB1R b", {"a1a0", "d0d1", "a0a1", "d1d0", "a1a0", "d0d1"},
         "a0a1"},
        {"3k1ab2/R8/5a3/9/2p6/2B6/9/9/4K4/1r1r2B2 w", {"a8a9", "d9d8", "a9a8", "d8d9", "a8a9", "d9d8"}, "a9a8"},
    };
    for (const ai_Chess::SearchStyle style : {ai_Chess::SearchStyle::kClassic, ai_Chess::SearchStyle::kStrong}) {
        CAiPlayer engine("", style);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.fen);
            pgn::FENUtils::FromFEN(&pos, c.fen);
            for (const char* mv : c.moves) ASSERT_TRUE(pos.MakeMove(pgn::FENUtils::CoordToMove(mv, 4, false)));
            pos.distance = 0;
            ai_Chess::SearchLimits limits;
            limits.depth = 8;
            limits.useBook = false;
            result = engine.SearchMain(pos, limits);
            EXPECT_NE(pgn::FENUtils::MoveToCoord(result.move), c.perpetual);
            EXPECT_EQ(result.last.depth, 8);
        }
    }
}

// Equal moves vary from search to search: the root jitter picks among them.
TEST_F(SearchTest, SuccessiveSearchesVaryAmongEqualMoves) {
    std::set<int> moves;
    for (int run = 0; run < 30; ++run) moves.insert(Search(kStart, 2));
    EXPECT_GE(moves.size(), 2u);
}

// The engine's random source draws exactly what srand48 and lrand48 would: the
// bench's node signature depends on it.
// A middle game whose deeper iterations take seconds.
const char* const kMiddleGame = "r1bakab1r/9/2n1c1n2/p1p1p3p/6p2/P1P6/4P1P1P/5C3/4A4/RNBAK1BNR w";

// The clock holds inside an iteration: the search thread's processor time ends
// close to the think time (a look at the clock every few thousand nodes), with
// a move of a completed iteration or of the cut one.
TEST_F(SearchTest, TheClockStopsTheSearchInsideAnIteration) {
    ai_Chess::SearchLimits limits;
    limits.timeMs = 300;
    // A ceiling of real time far away: a busy machine must not end it first.
    limits.wallMs = 60000;
    SearchLimited(kMiddleGame, limits);
    EXPECT_LE(result.cpuUs, 345000);
    EXPECT_GE(result.last.depth, 1);
    EXPECT_LT(result.last.depth, ai_Chess::kMaxSearchDepth);
    EXPECT_TRUE(pos.LegalMove(result.move));
}

// A search that ends by its depth is the same with a clock as without one:
// looking at the clock changes nothing it searches.
TEST_F(SearchTest, TheClockLeavesAFixedDepthSearchAlone) {
    std::vector<std::pair<uint64_t, int>> runs;
    for (long limit : {0L, 600000L}) {
        ai_Chess::SearchLimits limits;
        limits.depth = 5;
        limits.timeMs = limit;
        limits.wallMs = limit;
        ai.Seed(7);
        SearchLimited(kMiddleGame, limits);
        runs.emplace_back(result.nodes, result.move);
        EXPECT_EQ(result.last.depth, 5);
    }
    EXPECT_EQ(runs[0], runs[1]);
}

TEST(Rand48Test, DrawsAsTheCLibraryDoes) {
    for (long seed : {0L, 1L, 20261222L, -7L, 0x7FFFFFFFL}) {
        srand48(seed);
        ai_Chess::CRand48 random(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(random.Next(), lrand48()) << "seed " << seed << " draw " << i;
    }
}

}  // namespace
