// The deep perft counts of the table (start position to depth 5 and every
// middle game and endgame to its deepest listed depth). Skipped under ASan.
#include <gtest/gtest.h>

#include "Chess/Perft.h"
#include "PerftTables.h"
#include "RulesTestUtil.h"

namespace {

using namespace rulestest;

TEST(PerftSlow, DeepestCountsMatchFairyStockfish) {
    for (const PerftCase& c : PerftCases()) {
        Chess::PositionStruct pos;
        LoadFen(pos, c.fen);
        const int depth = static_cast<int>(c.counts.size());
        EXPECT_EQ(Chess::Perft(pos, depth), c.counts.back()) << c.name << " at depth " << depth;
    }
}

}  // namespace
