// The built-in analysis source on its own thread: lines arrive as it deepens,
// follow a new position, and stop for good when the source is stopped; a
// search of a node count answers the same whatever ran before and beside it.
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "Analysis/EngineAnalysis.h"
#include "Pgn/FENUtils.h"

namespace {

using analysis::AnalysisLine;

class Lines {
public:
    analysis::LineCallback Callback(int tag) {
        return [this, tag](const AnalysisLine& line) {
            std::lock_guard<std::mutex> lock(mutex_);
            lines_.push_back({tag, line});
            changed_.notify_all();
        };
    }
    // Waits (without a deadline: the test's own timeout is the limit) for a line of `tag` at `depth`.
    void WaitFor(int tag, int depth) {
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [&] {
            for (const auto& l : lines_)
                if (l.first == tag && l.second.depth >= depth) return true;
            return false;
        });
    }
    size_t Count() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_.size();
    }
    std::vector<std::pair<int, AnalysisLine>> Copy() {
        std::lock_guard<std::mutex> lock(mutex_);
        return lines_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::pair<int, AnalysisLine>> lines_;
};

TEST(EngineAnalysisThread, DeepensFollowsAndStops) {
    Chess::PositionStruct start;
    pgn::FENUtils::FromFEN(&start, pgn::FENUtils::kStartFen);
    Chess::PositionStruct afterCannon;
    afterCannon.CopyFrom(start);
    afterCannon.MakeMove(pgn::FENUtils::CoordToMove("h2e2", 4, false));

    analysis::CEngineAnalysis source;
    Lines lines;
    source.Start(start, lines.Callback(1));
    lines.WaitFor(1, 3);
    // A new position replaces the old at once: nothing of the old one comes after.
    source.Start(afterCannon, lines.Callback(2));
    const size_t before = lines.Count();
    lines.WaitFor(2, 3);
    source.Stop();
    EXPECT_FALSE(source.Running());
    const auto seen = lines.Copy();
    for (size_t i = before; i < seen.size(); ++i) EXPECT_EQ(seen[i].first, 2);
    int depth = 0;
    for (const auto& l : seen) {
        if (l.first != 2) continue;
        EXPECT_GT(l.second.depth, depth);  // one line per completed iteration, deeper each time
        depth = l.second.depth;
        ASSERT_FALSE(l.second.pv.empty());
        EXPECT_TRUE(afterCannon.LegalMove(l.second.pv[0]));
    }
    // Stopped means stopped: a deep search would have gone on reporting.
    const size_t atStop = lines.Count();
    Chess::PositionStruct probe;
    probe.CopyFrom(start);
    EXPECT_EQ(source.AnalyseFor(probe, 50, nullptr).depth > 0, true);
    EXPECT_EQ(lines.Count(), atStop);
}

TEST(EngineAnalysisThread, AProvenMateEndsTheThreadByItself) {
    Chess::PositionStruct pos;
    pgn::FENUtils::FromFEN(&pos, "3k5/8R/9/9/9/9/9/9/9/R3K4 w");
    analysis::CEngineAnalysis source;
    Lines lines;
    source.Start(pos, lines.Callback(1));
    lines.WaitFor(1, 1);
    while (source.Running()) std::this_thread::yield();
    const auto seen = lines.Copy();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().second.mate, 1);
    source.Stop();  // harmless after the end
}

// The review's searches: the same nodes give the same line from a fresh source
// and from one that searched something else before, while another engine keeps
// the processors busy beside it, and a time given with the nodes is not looked at.
TEST(EngineAnalysisThread, ANodeBudgetAnswersTheSameWhateverRunsBeside) {
    Chess::PositionStruct pos;
    pgn::FENUtils::FromFEN(&pos, "2bakab2/3r5/n1c6/p1p3N2/6N2/2P1p1P1P/Pr7/2C1B2C1/4A4/R3KAB2 b");
    Chess::PositionStruct other;
    pgn::FENUtils::FromFEN(&other, pgn::FENUtils::kStartFen);
    analysis::ThinkLimit limit;
    limit.ms = 1;
    limit.nodes = 300000;

    analysis::CEngineAnalysis fresh;
    const AnalysisLine first = fresh.AnalyseWithin(pos, limit, nullptr);

    analysis::CEngineAnalysis used;
    used.AnalyseFor(other, 30, nullptr);
    analysis::CEngineAnalysis beside;
    Lines busy;
    beside.Start(other, busy.Callback(1));
    const AnalysisLine second = used.AnalyseWithin(pos, limit, nullptr);
    beside.Stop();

    EXPECT_GE(first.depth, 5);
    EXPECT_LE(first.nodes, limit.nodes);
    EXPECT_EQ(second.depth, first.depth);
    EXPECT_EQ(second.scoreCp, first.scoreCp);
    EXPECT_EQ(second.mate, first.mate);
    EXPECT_EQ(second.pv, first.pv);
    EXPECT_EQ(second.nodes, first.nodes);
}

// The thread must not outlive its source (the sanitizers see it if it does).
TEST(EngineAnalysisThread, DestroyingARunningSourceStopsIt) {
    Chess::PositionStruct start;
    pgn::FENUtils::FromFEN(&start, pgn::FENUtils::kStartFen);
    Lines lines;
    {
        analysis::CEngineAnalysis source;
        source.Start(start, lines.Callback(1));
        lines.WaitFor(1, 2);
    }
    EXPECT_GE(lines.Count(), 2u);
}

}  // namespace
