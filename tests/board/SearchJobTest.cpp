// The search worker: the answer reaches the main thread only through the work
// queue, a cancelled job (its board gone) drops its answer without touching the
// board, the worker never sees the board's position change under it, and
// workers never wait for each other. Runs under TSan (label threads).
#include <gtest/gtest.h>

#include <memory>

#include "Game/SearchJob.h"
#include "Gate.h"
#include "Pgn/FENUtils.h"
#include "Util/WorkQueue.h"

namespace {

using board::CSearchJob;
using boardtest::Gate;

class SearchJobTest : public ::testing::Test {
protected:
    void SetUp() override {
        queue_ = CWorkQueue::create();
        CWorkQueue::SetMainQueue(queue_.get());
        position_.Startup();
    }
    void TearDown() override {
        CSearchJob::WaitForWorkers();
        CWorkQueue::SetMainQueue(nullptr);
    }
    // Runs every queued hand-back, as the frame loop would over several frames.
    void PumpAll() {
        while (queue_->RunOne()) {
        }
    }

    std::unique_ptr<CWorkQueue> queue_;
    Chess::PositionStruct position_;
};

TEST_F(SearchJobTest, AnswerArrivesOnlyWhenTheQueueIsPumped) {
    int received = -1;
    CSearchJob* job = CSearchJob::Start(
        position_, board::SearchLevel{3, 1000},
        [](Chess::PositionStruct&, const board::SearchLevel& strength) { return 100 + strength.depth; },
        [&received](int move) { received = move; });
    ASSERT_NE(job, nullptr);
    CSearchJob::WaitForWorkers();
    EXPECT_TRUE(job->IsSearchDone());
    EXPECT_EQ(received, -1);
    EXPECT_EQ(queue_->GetPendingCount(), 1);
    PumpAll();
    EXPECT_EQ(received, 103);
    job->release();
}

// The owner (a board) goes away while its search runs: it cancels the job and
// drops its reference; the late answer must not reach the freed owner.
TEST_F(SearchJobTest, OwnerGoneDuringSearchDropsTheAnswer) {
    struct Owner {
        int answer = 0;
    };
    auto owner = std::make_unique<Owner>();
    auto gate = std::make_shared<Gate>();
    Owner* raw = owner.get();
    CSearchJob* job = CSearchJob::Start(
        position_, board::SearchLevel{4, 1000},
        [gate](Chess::PositionStruct&, const board::SearchLevel&) {
            gate->Wait();
            return 42;
        },
        [raw](int move) { raw->answer = move; });
    ASSERT_NE(job, nullptr);
    job->Cancel();
    job->release();
    owner.reset();
    gate->Open();
    CSearchJob::WaitForWorkers();
    PumpAll();
    EXPECT_EQ(CSearchJob::ActiveWorkers(), 0);
}

TEST_F(SearchJobTest, WorkerSearchesASnapshot) {
    auto gate = std::make_shared<Gate>();
    std::string seen;
    CSearchJob* job = CSearchJob::Start(
        position_, board::SearchLevel{1, 1000},
        [gate, &seen](Chess::PositionStruct& pos, const board::SearchLevel&) {
            gate->Wait();
            seen = pgn::FENUtils::ToFEN(pos);
            return 0;
        },
        [](int) {});
    ASSERT_NE(job, nullptr);
    // The board is free to redraw, flip or even reset its own position meanwhile.
    position_.ClearBoard();
    gate->Open();
    CSearchJob::WaitForWorkers();
    EXPECT_EQ(seen, pgn::FENUtils::kStartFen);
    PumpAll();
    job->release();
}

// Workers share no lock: each engine takes its own callers in turn, so a
// worker waiting for another one to open the gate is not stuck behind it.
TEST_F(SearchJobTest, WorkersDoNotWaitForEachOther) {
    auto gate = std::make_shared<Gate>();
    const auto start = [this](const CSearchJob::Searcher& searcher) {
        return CSearchJob::Start(position_, board::SearchLevel{1, 1000}, searcher, [](int) {});
    };
    CSearchJob* waiting = start([gate](Chess::PositionStruct&, const board::SearchLevel&) {
        gate->Wait();
        return 1;
    });
    ASSERT_NE(waiting, nullptr);
    CSearchJob* opening = start([gate](Chess::PositionStruct&, const board::SearchLevel&) {
        gate->Open();
        return 2;
    });
    ASSERT_NE(opening, nullptr);
    CSearchJob::WaitForWorkers();
    EXPECT_TRUE(waiting->IsSearchDone());
    EXPECT_TRUE(opening->IsSearchDone());
    PumpAll();
    waiting->release();
    opening->release();
}

TEST_F(SearchJobTest, WithoutAQueueTheAnswerIsDropped) {
    CWorkQueue::SetMainQueue(nullptr);
    bool called = false;
    CSearchJob* job = CSearchJob::Start(
        position_, board::SearchLevel{1, 1000},
        [](Chess::PositionStruct&, const board::SearchLevel&) { return 7; },
        [&called](int) { called = true; });
    ASSERT_NE(job, nullptr);
    CSearchJob::WaitForWorkers();
    PumpAll();
    EXPECT_FALSE(called);
    job->release();
}

}  // namespace
