// The strong search configuration: forced mates found and scored as mates,
// what it learnt kept from one search to the next, the same answers from two
// engines given the same searches, and its parts - the static exchange and the
// evaluation terms - on positions where their answer is known.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "AI/AiPlayer.h"
#include "AI/Evaluate.h"
#include "AI/Exchange.h"
#include "Pgn/FENUtils.h"

using ai_Chess::CAiPlayer;
using ai_Chess::SearchStyle;

namespace {

int Coord(const char* text) {
    return pgn::FENUtils::CoordToMove(text, 4, false);
}

ai_Chess::SearchResult SearchFen(CAiPlayer& engine, const char* fen, const ai_Chess::SearchLimits& limits) {
    Chess::PositionStruct pos;
    pgn::FENUtils::FromFEN(&pos, fen);
    return engine.SearchMain(pos, limits);
}

// Puzzles of the game's collection (Red mates in the given number of moves,
// Fairy-Stockfish and our rules agreeing): the search must find a forced mate
// and no quicker one than there is.
TEST(StrongSearchTest, FindsForcedMates) {
    struct Case {
        const char* fen;
        int moves;
    };
    const Case cases[] = {
        {"2b1k4/4a4/8N/9/6c1P/9/9/9/9/1R3K3 w", 4},       {"3a5/4a4/1P2k4/p1P6/4P1c2/9/9/7p1/9/5K3 w", 4},
        {"6b2/3P1k3/8b/9/9/2r3p2/R8/3AK4/4A4/9 w", 4},    {"N1b6/5R3/3k1a3/9/9/9/9/4KA3/2p6/8n w", 4},
        {"9/3k5/1Pr6/3N5/9/2B6/9/3K5/9/3A5 w", 4},        {"5a2R/1cnk5/5a3/7P1/9/9/9/9/4r4/R4K3 w", 4},
        {"6b2/N8/1P2k4/9/6b2/2B6/9/5K3/9/2B6 w", 3},      {"3ak4/6P2/4b1Ncn/9/9/9/9/9/9/3K1A1n1 w", 3},
        {"3nk4/2P6/4b1N1b/4P4/9/9/9/5Ac2/9/2cK1A3 w", 3}, {"9/9/b2aka3/4N4/5PC2/9/7n1/9/3K5/9 w", 3},
        {"5a3/4k1N2/7P1/3C5/2b6/9/9/9/9/3K5 w", 3},       {"C2a5/1P7/P2k5/8p/2b6/9/9/4K4/9/9 w", 3},
        {"7PN/9/3aka3/9/2b5c/6B2/9/9/3K5/3A3R1 w", 2},    {"5r3/5k3/8b/9/P5b1p/c8/9/9/4K1R2/2B6 w", 2},
        {"3a1a3/3k5/4b4/9/2RP5/9/9/9/5K3/9 w", 2},        {"3a1a3/1P5P1/3k5/N8/9/9/9/4K4/3p5/3r5 w", 2},
    };
    CAiPlayer engine("", SearchStyle::kStrong);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        ai_Chess::SearchLimits limits;
        limits.nodes = 3000000;
        limits.useBook = false;
        const ai_Chess::SearchResult r = SearchFen(engine, c.fen, limits);
        EXPECT_GT(r.last.score, ai_Chess::WIN_VALUE);
        EXPECT_LE(r.last.score, ai_Chess::MATE_VALUE - (2 * c.moves - 1));
        ASSERT_GE(r.last.pv.count, 1);
        EXPECT_EQ(r.last.pv.moves[0], r.move);
    }
}

// The hash table and the ordering tables outlive a search: the same search
// again costs fewer nodes and answers the same, while a new engine pays in full.
TEST(StrongSearchTest, KeepsWhatItLearntBetweenSearches) {
    const char* fen = "r1bakab1r/9/2n1c1n2/p1p1p3p/6p2/P1P6/4P1P1P/5C3/4A4/RNBAK1BNR w";
    ai_Chess::SearchLimits limits;
    limits.depth = 8;
    limits.useBook = false;
    CAiPlayer engine("", SearchStyle::kStrong);
    const ai_Chess::SearchResult first = SearchFen(engine, fen, limits);
    const ai_Chess::SearchResult again = SearchFen(engine, fen, limits);
    EXPECT_LT(again.nodes, first.nodes);
    EXPECT_EQ(again.last.depth, 8);
    CAiPlayer fresh("", SearchStyle::kStrong);
    EXPECT_EQ(SearchFen(fresh, fen, limits).nodes, first.nodes);
}

// Two engines given the same searches in the same order answer alike, node for
// node: nothing the search does depends on anything but what it was given.
TEST(StrongSearchTest, SameSearchesSameAnswers) {
    const char* const game[] = {
        "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
        "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R b",
        "r2ak1b1r/4aR3/1R2bcn2/p3p1C2/3n2c1p/9/P1N1P3P/2C1B3N/9/3AKAB2 w",
    };
    CAiPlayer a("", SearchStyle::kStrong), b("", SearchStyle::kStrong);
    ai_Chess::SearchLimits limits;
    limits.depth = 7;
    limits.useBook = false;
    for (const char* fen : game) {
        SCOPED_TRACE(fen);
        const ai_Chess::SearchResult ra = SearchFen(a, fen, limits);
        const ai_Chess::SearchResult rb = SearchFen(b, fen, limits);
        EXPECT_EQ(ra.move, rb.move);
        EXPECT_EQ(ra.nodes, rb.nodes);
        EXPECT_EQ(ra.last.score, rb.last.score);
    }
}

// What the first move wins when both sides keep taking on its square with
// their least valuable piece, in the exchange values (pawn 30, advisor and
// elephant 40, horse 90, cannon 95, rook 200).
TEST(ExchangeTest, WinsWhatTheExchangeLeaves) {
    struct Case {
        const char* name;
        const char* fen;
        const char* move;
        int gain;
    };
    const Case cases[] = {
        {"undefended rook taken", "3k5/9/9/9/9/3r5/9/2N6/9/4K4 w", "c2d4", 200},
        {"rook defended by a pawn: horse for rook", "3k5/9/9/9/3p5/3r5/9/2N6/9/4K4 w", "c2d4", 200 - 90},
        {"horse defended by a pawn: the rook is lost", "3k5/9/9/9/3p5/3n5/9/9/9/3RK4 w", "d0d4", 90 - 200},
        {"a cannon defends through its screen", "3k5/3c5/3p5/9/9/3n5/9/9/9/3RK4 w", "d0d4", 90 - 200},
        {"a second rook behind the first takes back", "3k5/3r5/9/9/9/3n5/9/9/3R5/3RK4 w", "d1d4", 90},
        {"quiet move to a square a crossed pawn attacks", "5k3/9/9/9/9/4p4/9/9/9/3RK4 w", "d0d4", -200},
        {"quiet move to a safe square", "5k3/9/9/9/9/9/9/9/9/3RK4 w", "d0d5", 0},
        {"a horse with a blocked leg cannot take back", "3k5/9/9/9/9/3r5/2p6/2n6/9/3RK4 w", "d0d4", 200},
        {"a pawn before the river takes only forward", "3k5/9/9/9/2pr5/9/9/9/9/3RK4 w", "d0d5", 200},
        {"an elephant's blocked eye keeps it from taking", "2b1k4/3n5/R3r4/9/9/9/9/9/9/3K5 w", "a7e7", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chess::PositionStruct pos;
        pgn::FENUtils::FromFEN(&pos, c.fen);
        ASSERT_TRUE(pos.LegalMove(Coord(c.move)));
        EXPECT_EQ(ai_Chess::StaticExchange(pos, Coord(c.move)), c.gain);
    }
}

// The FEN of the position turned half a turn with the colours swapped.
std::string TurnedRound(const std::string& fen) {
    const size_t space = fen.find(' ');
    std::string squares;
    for (char ch : fen.substr(0, space)) {
        if (ch >= '1' && ch <= '9') {
            squares.append(static_cast<size_t>(ch - '0'), '.');
        } else if (ch != '/') {
            squares += static_cast<char>(std::isupper(static_cast<unsigned char>(ch)) ? std::tolower(ch)
                                                                                      : std::toupper(ch));
        }
    }
    std::string turned;
    for (int row = 0; row < 10; ++row) {
        int empty = 0;
        for (int file = 0; file < 9; ++file) {
            const char ch = squares[89 - (row * 9 + file)];
            if (ch == '.') {
                ++empty;
                continue;
            }
            if (empty > 0) turned += static_cast<char>('0' + empty);
            empty = 0;
            turned += ch;
        }
        if (empty > 0) turned += static_cast<char>('0' + empty);
        if (row < 9) turned += '/';
    }
    return turned + (fen.substr(space + 1) == "w" ? " b" : " w");
}

// The terms are Red's count minus Black's, so a position and its colours
// turned round score alike for the side to move.
TEST(EvaluateTest, ColoursTurnedRoundScoreAlike) {
    const char* const cases[] = {
        "r1bakab1r/9/2n1c1n2/p1p1p3p/6p2/P1P6/4P1P1P/5C3/4A4/RNBAK1BNR w",
        "3ak4/6P2/4b1Ncn/9/9/9/9/9/9/3K1A1n1 w",
        "r2ak1b2/4a4/6n2/2R1pC3/2bNc3p/p3N4/P7P/2n1B4/4A4/4KAB2 w",
        "2b1kabnr/4a4/2n6/p1p1p3p/5Rp2/2P5P/P3P4/6r2/6C2/2BAKAB1R w",
    };
    for (const char* fen : cases) {
        SCOPED_TRACE(fen);
        Chess::PositionStruct red, black;
        pgn::FENUtils::FromFEN(&red, fen);
        pgn::FENUtils::FromFEN(&black, TurnedRound(fen).c_str());
        ai_Chess::EvalCounts redCounts, blackCounts;
        ai_Chess::CountEvalTerms(red, redCounts);
        ai_Chess::CountEvalTerms(black, blackCounts);
        for (int term = 0; term < ai_Chess::kEvalTermCount; ++term)
            EXPECT_EQ(redCounts[term], -blackCounts[term]) << ai_Chess::EvalTermName(term);
        EXPECT_EQ(ai_Chess::EvaluateStrong(red), ai_Chess::EvaluateStrong(black));
    }
}

// Each term counts what it names, on a small board where only it differs.
TEST(EvaluateTest, TermsCountWhatTheyName) {
    struct Case {
        const char* name;
        const char* fen;
        int term;
        int count;
    };
    const Case cases[] = {
        {"a rook in a corner of an empty board", "3k5/9/9/9/9/9/9/9/9/R3K4 w", ai_Chess::kRookMobility, 12},
        {"a horse with one leg blocked", "3k5/9/9/9/9/9/9/9/1R7/1N2K4 w", ai_Chess::kHorseMobility, 1},
        {"that horse is stuck", "3k5/9/9/9/9/9/9/9/1R7/1N2K4 w", ai_Chess::kHorseStuck, 1},
        {"a cannon facing the king with nothing between", "4k4/9/9/9/9/9/9/4C4/9/3K5 w",
         ai_Chess::kEmptyCannon, 1},
        {"a cannon behind two screens on the king's file", "4k4/4a4/9/4p4/9/9/9/4C4/9/3K5 w",
         ai_Chess::kCannonOnKingFile, 1},
        {"a cannon taking a rook over a screen", "3k5/9/9/9/r1p1C4/9/9/9/9/3K5 w", ai_Chess::kCannonTargets,
         1},
        {"a rook on a file without own pawns", "4k4/9/9/9/9/9/P8/9/9/1R1K5 w", ai_Chess::kRookOpenFile, 1},
        {"two pawns side by side across the river", "4k4/9/9/3PP4/9/9/9/9/9/3K5 w",
         ai_Chess::kPawnsSideBySide, 1},
        {"a pawn near the palace", "4k4/9/3P5/9/9/9/9/9/9/3K5 w", ai_Chess::kPawnNearPalace, 1},
        {"elephants guarding each other", "4k4/9/9/9/9/9/9/4B4/9/2BK5 w", ai_Chess::kElephantPair, 1},
        {"advisors at home with one in the centre", "3k5/9/9/9/9/9/9/9/4A4/3AK4 w", ai_Chess::kAdvisorPair,
         1},
        {"without advisors against a rook and a horse", "3ak4/4a4/9/9/9/9/9/9/1r7/1n2K4 w",
         ai_Chess::kMissingAdvisorAttack, 2 * 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chess::PositionStruct pos;
        pgn::FENUtils::FromFEN(&pos, c.fen);
        ai_Chess::EvalCounts counts;
        ai_Chess::CountEvalTerms(pos, counts);
        EXPECT_EQ(counts[c.term], c.count) << ai_Chess::EvalTermName(c.term);
    }
}

}  // namespace
