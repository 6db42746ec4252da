// The deep perft counts of the table, every depth the quick test leaves out
// (the start position at depths 4 and 5, the middle games at depth 4, ...).
// Skipped under ASan.
#include <gtest/gtest.h>

#include "Chess/Perft.h"
#include "PerftTables.h"
#include "RulesTestUtil.h"

namespace {

using namespace rulestest;

TEST(PerftSlow, DeepCountsMatchFairyStockfish) {
    for (const PerftCase& c : PerftCases()) {
        Chess::PositionStruct pos;
        LoadFen(pos, c.fen);
        for (size_t depth = 1; depth <= c.counts.size(); ++depth) {
            if (c.counts[depth - 1] <= kQuickPerftLimit) continue;
            EXPECT_EQ(Chess::Perft(pos, static_cast<int>(depth)), c.counts[depth - 1])
                << c.name << " at depth " << depth;
        }
    }
}

}  // namespace
