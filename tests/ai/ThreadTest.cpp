// Engines on threads: the game's pattern (search on a worker, read the answer
// after joining), two engines searching at once giving exactly what they give
// one after the other, and one engine shared by two threads taking them in
// turn. Runs under ThreadSanitizer (label threads).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "AI/AiPlayer.h"
#include "Pgn/FENUtils.h"

using ai_Chess::CAiPlayer;

namespace {

const char* const kPositions[] = {
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
    "r2ak1b1r/4aR3/1R2bcn2/p3p1C2/3n2c1p/9/P1N1P3P/2C1B3N/9/3AKAB2 w",
    "3a1k3/9/4b4/1r7/1Nb1p3p/P8/4N3P/4B4/4A2n1/4KA3 w",
    "4k4/9/9/9/9/9/9/9/R8/1R1K5 w",
    "r1bakab2/9/2n2c3/p1C1p3p/5n3/P1P3B1P/4P1r2/2N6/4A1N2/1RBAK3R w",
    "2b1k3c/4a4/3ab4/p5r2/1N3R3/P3p4/9/8B/4A4/R1B1K4 w",
};

// A search's result and the node count after each of its iterations.
struct Answer {
    ai_Chess::SearchResult result;
    std::vector<uint64_t> iterationNodes;

    bool operator==(const Answer& o) const {
        const ai_Chess::SearchResult& r = result;
        const ai_Chess::SearchResult& s = o.result;
        return r.move == s.move && r.nodes == s.nodes && r.last.depth == s.last.depth &&
               r.last.score == s.last.score &&
               std::equal(r.last.pv.begin(), r.last.pv.end(), s.last.pv.begin(), s.last.pv.end()) &&
               iterationNodes == o.iterationNodes;
    }
};

// Each position searched from the same seed, so an answer depends on the position alone.
std::vector<Answer> SearchAll(CAiPlayer& engine, int depth) {
    std::vector<Answer> answers;
    Chess::PositionStruct pos;
    ai_Chess::SearchLimits limits;
    limits.depth = depth;
    limits.useBook = false;
    for (const char* fen : kPositions) {
        pgn::FENUtils::FromFEN(&pos, fen);
        engine.Seed(20261222);
        Answer a;
        a.result = engine.SearchMain(
            pos, limits, [&a](const ai_Chess::SearchReport& it) { a.iterationNodes.push_back(it.nodes); });
        answers.push_back(a);
    }
    return answers;
}

TEST(AiThreadTest, SearchMainOnAWorkerThread) {
    Chess::PositionStruct pos;
    pos.Startup();
    ai_Chess::SearchLimits limits;
    limits.depth = 4;
    for (int game = 0; game < 2; ++game) {
        int move = 0;
        std::thread worker([&] { move = CAiPlayer::ShareAI()->SearchMain(pos, limits).move; });
        worker.join();
        ASSERT_TRUE(pos.LegalMove(move));
        ASSERT_TRUE(pos.MakeMove(move));
    }
    CAiPlayer::Release();
}

TEST(AiThreadTest, TwoEnginesAtOnceSearchAsOneAfterTheOther) {
    constexpr int kDepth = 5;
    CAiPlayer first(""), second("");
    const std::vector<Answer> alone = SearchAll(first, kDepth);
    ASSERT_EQ(SearchAll(second, kDepth), alone) << "two engines agree one after the other";

    std::vector<Answer> fromFirst, fromSecond;
    std::thread a([&] { fromFirst = SearchAll(first, kDepth); });
    std::thread b([&] { fromSecond = SearchAll(second, kDepth); });
    a.join();
    b.join();
    EXPECT_EQ(fromFirst, alone);
    EXPECT_EQ(fromSecond, alone);
    for (const Answer& answer : alone) EXPECT_NE(answer.result.move, 0);
}

// The strong search keeps its tables from search to search, so each run starts
// from new engines: two of them at once answer as two one after the other.
TEST(AiThreadTest, TwoStrongEnginesAtOnceSearchAsOneAfterTheOther) {
    constexpr int kDepth = 7;
    const auto strong = [] { return std::make_unique<CAiPlayer>("", ai_Chess::SearchStyle::kStrong); };
    const std::vector<Answer> alone = SearchAll(*strong(), kDepth);
    ASSERT_EQ(SearchAll(*strong(), kDepth), alone) << "two engines agree one after the other";

    std::unique_ptr<CAiPlayer> first = strong(), second = strong();
    std::vector<Answer> fromFirst, fromSecond;
    std::thread a([&] { fromFirst = SearchAll(*first, kDepth); });
    std::thread b([&] { fromSecond = SearchAll(*second, kDepth); });
    a.join();
    b.join();
    EXPECT_EQ(fromFirst, alone);
    EXPECT_EQ(fromSecond, alone);
    for (const Answer& answer : alone) EXPECT_NE(answer.result.move, 0);
}

// The game's strong opponent on a worker, as the top level uses it, freed with the classic one.
TEST(AiThreadTest, SharedStrongEngineOnAWorkerThread) {
    Chess::PositionStruct pos;
    pos.Startup();
    ai_Chess::SearchLimits limits;
    limits.depth = 6;
    limits.useBook = false;
    for (int move = 0; move < 4; ++move) {
        int found = 0;
        std::thread worker(
            [&] { found = CAiPlayer::ShareAI(ai_Chess::SearchStyle::kStrong)->SearchMain(pos, limits).move; });
        worker.join();
        ASSERT_TRUE(pos.LegalMove(found));
        ASSERT_TRUE(pos.MakeMove(found));
    }
    CAiPlayer::Release();
}

TEST(AiThreadTest, OneEngineSharedByTwoThreadsTakesThemInTurn) {
    CAiPlayer engine("");
    std::vector<ai_Chess::SearchResult> results(2);
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&engine, &results, t] {
            Chess::PositionStruct pos;
            pgn::FENUtils::FromFEN(&pos, kPositions[t]);
            ai_Chess::SearchLimits limits;
            limits.depth = 4;
            limits.useBook = false;
            results[t] = engine.SearchMain(pos, limits);
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int t = 0; t < 2; ++t) {
        Chess::PositionStruct pos;
        pgn::FENUtils::FromFEN(&pos, kPositions[t]);
        EXPECT_TRUE(pos.LegalMove(results[t].move)) << t;
        EXPECT_EQ(results[t].last.depth, 4) << t;
    }
}

}  // namespace
