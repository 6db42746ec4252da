// Searching allocates nothing: the work area is allocated once when a position
// is attached. Every operator new of the process is counted here.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "AI/AiPlayer.h"
#include "Pgn/FENUtils.h"

namespace {
std::atomic<long> g_allocations{0};
}

// The replacements below pair malloc with free on purpose; GCC cannot see that
// every operator new here is malloc.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++g_allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using ai_Chess::CAiPlayer;

TEST(AiAllocTest, WorkAreaOncePerPositionNothingWhileSearching) {
    Chess::PositionStruct pos;
    pgn::FENUtils::FromFEN(&pos, "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R b");
    CAiPlayer* ai = CAiPlayer::ShareAI();
    ai->SetBookPath(ZERODUZ_RESOURCES_DIR "/ai/BOOK.DAT");

    long before = g_allocations;
    ai->SetPositionStruct(&pos, 5);
    ASSERT_NE(ai->workArea, nullptr);
    EXPECT_EQ(g_allocations - before, 1) << "one work area";
    ai_Chess::WorkAreaStruct* area = ai->workArea;

    before = g_allocations;
    ai->SetPositionStruct(&pos, 6);  // same position: only the depth changes
    ai->SetTimeLimit(0);
    ai->SearchMain();
    ai->SetUseBook(false);
    ai->SearchMain();
    EXPECT_EQ(g_allocations - before, 0);
    EXPECT_EQ(ai->workArea, area);
    CAiPlayer::Release();
}
