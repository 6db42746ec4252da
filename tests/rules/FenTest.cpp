// FEN reading and writing and coordinate move text: round trips, the reader's
// tolerance rules, and garbage that must neither crash nor corrupt the position.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "PerftTables.h"
#include "RulesTestUtil.h"

namespace {

using namespace rulestest;
using pgn::FENUtils;

// A written FEN is ten ranks of exactly nine files, then " w" or " b".
bool WellFormed(const std::string& fen) {
    // A rank is counted only when its closing slash or space arrives with exactly nine files
    // gathered, so 4K4 passes as 4 + 1 + 4 and both short and overlong ranks fail.
    int rank = 0, files = 0;
    for (size_t i = 0; i < fen.size(); ++i) {
        const char c = fen[i];
        if (c == '/' || c == ' ') {
            if (files != 9) return false;
            ++rank;
            files = 0;
            // The tenth rank has just been counted, since the space closes it. The length test
            // comes before the side letter is read and demands exactly one character after the
            // space, so move counters are refused.
            if (c == ' ')
                return rank == 10 && i + 2 == fen.size() && (fen[i + 1] == 'w' || fen[i + 1] == 'b');
        } else if (c >= '1' && c <= '9') {
            files += c - '0';
        } else if (std::strchr("KABNRCPkabnrcp", c) != nullptr) {
            ++files;
        } else {
            return false;
        }
    }
    // Text that runs out before any space has no side field, however good its ranks are.
    return false;
}

// The start position is reached by two routes, parsing and Startup, and compared as raw squares,
// scores and all three hash words, because equal text alone would not show that the scores and
// hash agree.
TEST(Fen, StartPositionRoundTripMatchesStartup) {
    Chess::PositionStruct loaded, started;
    LoadFen(loaded, FENUtils::kStartFen);
    started.Startup();
    EXPECT_EQ(FENUtils::ToFEN(loaded), FENUtils::kStartFen);
    EXPECT_EQ(std::memcmp(loaded.squares, started.squares, sizeof loaded.squares), 0);
    EXPECT_EQ(loaded.redValue, started.redValue);
    EXPECT_EQ(loaded.blackValue, started.blackValue);
    EXPECT_EQ(loaded.zobrist->key, started.zobrist->key);
    EXPECT_EQ(loaded.zobrist->lock0, started.zobrist->lock0);
    EXPECT_EQ(loaded.zobrist->lock1, started.zobrist->lock1);
}

TEST(Fen, TablePositionsRoundTrip) {
    for (const PerftCase& c : PerftCases()) {
        Chess::PositionStruct pos;
        LoadFen(pos, c.fen);
        EXPECT_EQ(FENUtils::ToFEN(pos), c.fen);
    }
}

TEST(Fen, ReaderRules) {
    struct {
        const char* in;
        const char* out;
        const char* why;
    } cases[] = {
        {"4k4/9/9/9/9/9/9/9/9/4K4 b", "4k4/9/9/9/9/9/9/9/9/4K4 b", "facing kings load as they are"},
        {"rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w", FENUtils::kStartFen,
         "E and H letters"},
        {"4k4/9/9/9/9/9/PPPPPP3/9/9/4K4 w", "4k4/9/9/9/9/9/PPPPP4/9/9/4K4 w", "sixth pawn skipped"},
        {"4k4/9/9/9/9/9/PPPPPPP2/9/9/4K4 w", "4k4/9/9/9/9/9/PPPPP4/9/9/4K4 w", "seventh pawn skipped too"},
        {"4kk3/9/9/9/9/9/9/9/9/3KK4 w", "4k4/9/9/9/9/9/9/9/9/3K5 w", "one king per side"},
        {"4k4/9/9/9/9/9/9/9/9/3XK4 w", "4k4/9/9/9/9/9/9/9/9/4K4 w", "unknown letter occupies its file"},
        {"4k4/9/9/9/9/9/9/9/9/4K4", "4k4/9/9/9/9/9/9/9/9/4K4 w", "no side field: red to move"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w 0 1", "4k4/9/9/9/9/9/9/9/9/4K4 w", "move counters ignored"},
        {"4k4/9/9/9/9/9/9/9/9/4K4/b", "4k4/9/9/9/9/9/9/9/9/4K4 b", "an eleventh slash ends the board"},
        {"4k4/9/9", "4k4/9/9/9/9/9/9/9/9/9 w", "short text"},
        {"", "9/9/9/9/9/9/9/9/9/9 w", "empty text"},
        {"4k44/9/9/9/9/9/9/9/9/4K4 w", "4k4/9/9/9/9/9/9/9/9/4K4 w", "runs stop at the last file"},
        {"9R/9/9/9/9/9/9/9/9/4K4 w", "8R/9/9/9/9/9/9/9/9/4K4 w",
         "a letter after a full run takes the last file"},
        {"8K1R/9/9/9/9/9/9/9/9/4k4 w", "8K/9/9/9/9/9/9/9/9/4k4 w",
         "a run past the last file never moves back"},
        {"RRRRRRRRRRRR/9/9/9/9/9/9/9/9/4K4 w", "RR7/9/9/9/9/9/9/9/9/4K4 w", "overlong rank"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 b\xff", "4k4/9/9/9/9/9/9/9/9/4K4 b", "trailing bytes"},
        {"4k\xc3\xa4"
         "4/9/9/9/9/9/9/9/9/4K4 w",
         "4k4/9/9/9/9/9/9/9/9/4K4 w", "bytes above 127 skipped"},
    };
    // Each input is loaded and written back, so the expected text shows what the reader kept. With
    // PPPPPP3 the sixth pawn's file stays empty and joins the run, 1 + 3, giving PPPPP4; twelve
    // rooks shrink to two, giving RR7.
    for (const auto& c : cases) {
        Chess::PositionStruct pos;
        LoadFen(pos, c.in);
        EXPECT_EQ(FENUtils::ToFEN(pos), c.out) << c.why;
        // Both counts are 1, not 0, on a position with no move played, and this holds even for
        // empty text.
        EXPECT_EQ(pos.gameMoveCount, 1) << c.why;
        EXPECT_EQ(pos.reversibleCount, 1) << c.why;
    }
}

TEST(Fen, LoadingRestartsTheMoveLists) {
    Chess::PositionStruct pos;
    pos.Startup();
    // Moves are played first so that the load has lists to restart; on a fresh position the checks
    // below could pass without any reset.
    PlayMoves(pos, "h2e2 h9g7 h0g2");
    FENUtils::FromFEN(&pos, "4k4/9/9/9/9/9/9/9/9/4K4");
    EXPECT_EQ(pos.gameMoveCount, 1);
    EXPECT_EQ(pos.reversibleCount, 1);
    EXPECT_EQ(pos.distance, 0);
    EXPECT_EQ(pos.GameRepetitionStatus(), 0);
    // A null pointer acts like empty text: the kings loaded just before are cleared and red is to
    // move.
    FENUtils::FromFEN(&pos, nullptr);
    EXPECT_EQ(FENUtils::ToFEN(pos), "9/9/9/9/9/9/9/9/9/9 w");
}

TEST(Fen, RandomTextNeverCorruptsThePosition) {
    // Bytes drawn mostly from FEN's own alphabet, so that texts come close to real ones.
    const std::string alphabet = "KABNRCPEHkabnrcpeh0123456789/ wb-x\x01\x80\xfe";
    // The fixed seed gives the same 20000 texts on every run, so a failure can be repeated.
    std::mt19937 rng(20261222);
    // One position is reused for all texts, so each load must also clear whatever the previous one
    // left behind.
    Chess::PositionStruct pos;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        // Lengths run from 0 to 139, so empty text is possible too.
        const int length = static_cast<int>(rng() % 140);
        for (int j = 0; j < length; ++j) text += alphabet[rng() % alphabet.size()];
        FENUtils::FromFEN(&pos, text.c_str());
        ASSERT_TRUE(pos.IsConsistent()) << text;
        const std::string written = FENUtils::ToFEN(pos);
        ASSERT_TRUE(WellFormed(written)) << text << " -> " << written;
        ASSERT_LT(written.size(), FENUtils::kMaxFenLength);
        // A fresh position reads the written text back. The first reading may drop or clip things,
        // but the second must change nothing, and the equal key shows that the reused position
        // carries no leftovers in its hash.
        Chess::PositionStruct again;
        FENUtils::FromFEN(&again, written.c_str());
        ASSERT_EQ(FENUtils::ToFEN(again), written) << text;
        ASSERT_EQ(again.zobrist->key, pos.zobrist->key) << text;
    }
}

TEST(Fen, CoordinateMoves) {
    struct {
        const char* text;
        bool separated;
        int move;
    } cases[] = {
        {"h2e2", false, ChessData::Move(ChessData::MakeSquare(10, 10), ChessData::MakeSquare(7, 10))},
        {"H2-E2", true, ChessData::Move(ChessData::MakeSquare(10, 10), ChessData::MakeSquare(7, 10))},
        {"a0i9", false, ChessData::Move(ChessData::MakeSquare(3, 12), ChessData::MakeSquare(11, 3))},
        {"j2e2", false, 0},
        {"h2e:", false, 0},
        {"h2", false, 0},
        {"h2e", true, 0},
        {"`2e2", false, 0},
    };
    // Files a to i map to 3 to 11 and ranks 0 to 9 map to 12 down to 3, so h2 is (10, 10) and a0
    // is (3, 12). The refused texts probe the edges: j follows i, the colon follows 9 and the
    // backquote precedes a in ASCII.
    for (const auto& c : cases) {
        EXPECT_EQ(FENUtils::CoordToMove(c.text, std::strlen(c.text), c.separated), c.move) << c.text;
    }
    // Writing normalises: capitals and the dash are accepted on input but come out as plain lower
    // case.
    EXPECT_EQ(FENUtils::MoveToCoord(FENUtils::CoordToMove("H2-E2", 5, true)), "h2e2");
    EXPECT_EQ(FENUtils::MoveToCoord(0), "0000");
    EXPECT_EQ(FENUtils::MoveToCoord(0x10000), "0000");
    EXPECT_EQ(FENUtils::MoveToCoord(ChessData::Move(0, 255)), "0000");
    // The length of 4 is itself acceptable, so the null pointer must be refused on its own
    // account.
    EXPECT_EQ(FENUtils::CoordToMove(nullptr, 4, false), 0);
}

}  // namespace
