// Searching allocates nothing: an engine's tables and book are allocated by its
// first search. Every operator new of the process is counted here.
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

TEST(AiAllocTest, TablesOnceNothingWhileSearching) {
    Chess::PositionStruct pos;
    pgn::FENUtils::FromFEN(&pos, "r1bakab1r/9/1cn3nc1/p1p1p1p1p/9/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R b");
    ai_Chess::CAiPlayer engine(ZERODUZ_RESOURCES_DIR "/ai/BOOK.DAT");
    ai_Chess::SearchLimits limits;
    limits.depth = 5;
    const ai_Chess::IterationCallback counting = [](const ai_Chess::SearchReport&) {};

    long before = g_allocations;
    engine.SearchMain(pos, limits);
    EXPECT_GT(g_allocations - before, 0) << "the tables and the book";

    before = g_allocations;
    limits.depth = 6;
    engine.SearchMain(pos, limits, counting);
    limits.useBook = false;
    const ai_Chess::SearchResult searched = engine.SearchMain(pos, limits, counting);
    EXPECT_EQ(g_allocations - before, 0);
    EXPECT_EQ(searched.last.depth, 6);
}
