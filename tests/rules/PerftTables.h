// Perft counts of positions from real games (middle games and endgames with
// checks, cannon screens and kings on an open file), computed once with
// Fairy-Stockfish (bench/fairy_perft.sh); counts[d - 1] is the count at depth d.
#pragma once

#include <cstdint>
#include <vector>

namespace rulestest {

// Counts up to this size run in every build; larger ones in the slow test.
constexpr uint64_t kQuickPerftLimit = 300000;

struct PerftCase {
    const char* name;
    const char* fen;
    std::vector<uint64_t> counts;
};

inline const std::vector<PerftCase>& PerftCases() {
    static const std::vector<PerftCase> cases = {
        {"start",
         "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
         {44, 1920, 79666, 3290240, 133312995}},
        {"middle game, cannons on both wings",
         "1nbak1br1/4a4/r5n2/2p1p3p/p5p2/1C1C5/P1c1P1P1P/R1N1B1N2/4A2c1/3AK1BR1 w",
         {43, 2058, 89776, 4156183}},
        {"middle game, rooks crossed",
         "2bak1b1r/4a4/2n3n2/p1p1pRp1p/1r7/2P2NP2/P3P2cP/R2CB2C1/1c2A4/1NBAK4 w",
         {38, 1848, 73440, 3442368}},
        {"middle game, central cannons",
         "2bakab1r/9/r1n2c2n/4C1p2/p1p5p/4NcC2/P1P1P1P1P/4B4/4A4/RNB1KA1R1 w",
         {40, 1296, 52146, 1837206}},
        {"middle game, attack on the palace",
         "4k1b2/4aR2r/b1nC2N2/prC6/2P1p1p1p/9/P3P3P/R3B4/1c2Ac3/1NBAK4 w",
         {54, 2272, 118330, 5074698}},
        {"black in check by a cannon", "3a1kb2/4a4/4bP3/2R2C2p/c1P1P4/9/8P/2r6/9/4K4 b", {1, 29, 900, 25876}},
        {"red in check by a cannon on the kings' file",
         "3ak4/4a4/4b4/4c3p/3PP4/9/8P/5r3/6R2/4K4 w",
         {4, 127, 2385, 70394}},
        {"red in check by a rook beside the king",
         "2bakab2/9/1c2c1n2/4p3p/7r1/5N1C1/4P3P/B3B4/4A4/2RrK3R w",
         {3, 123, 4896, 198937}},
        {"middle game, horse in the corner",
         "3ak1b2/n3a4/4b4/2pcp1P1p/P8/4P4/8P/2C2R3/4C2rN/4K4 w",
         {42, 1387, 55627, 1849403}},
        {"rook and pawns endgame",
         "4kab2/4a4/9/5P2p/3PR4/9/1r6P/9/9/4K4 w",
         {20, 400, 7692, 148280, 2922591}},
        {"black in check on the back rank",
         "R2k1ab2/4ar3/9/3P5/9/9/9/9/7p1/4K4 b",
         {1, 19, 305, 5448, 98300}},
        {"kings on one file, screened", "4k4/9/4b4/9/4n4/9/9/4C4/9/3AK4 b", {3, 44, 539, 9284, 109058}},
        {"double check mate", "2r1ka3/4RR3/b5cN1/4C4/p7p/5c3/P3P2pP/4B4/4A4/2BK1A3 b", {0}},
        {"stalemate", "4k4/9/4P4/9/9/9/9/9/9/3K1R3 b", {0}},
        {"bare kings and an advisor", "3k5/9/9/9/9/9/9/9/4A4/4K4 w", {5, 6, 22}},
    };
    return cases;
}

}  // namespace rulestest
