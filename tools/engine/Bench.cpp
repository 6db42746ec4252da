// The bench: a fixed set of positions searched to a fixed depth with the root
// jitter seeded, from empty tables and without book or clock, so the node
// total is the same on every run and machine. Changes to the search show up as a new total.
#include <chrono>
#include <limits>
#include <sstream>

#include "EngineCore.h"
#include "EngineIo.h"
#include "Pgn/FENUtils.h"

namespace engine {

namespace {

constexpr int kBenchDepth = 7;
constexpr long kBenchSeed = 20261222;

const char* const kBenchPositions[] = {
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
    "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R b",
    "rnbakab1r/9/5cn2/p3p1C1p/2p3c2/9/P1P1P3P/BC6N/3N5/R2AKABR1 w",
    "r2ak1b1r/4aR3/1R2bcn2/p3p1C2/3n2c1p/9/P1N1P3P/2C1B3N/9/3AKAB2 w",
    "r2ak1b2/4a4/6n2/2R1pC3/2bNc3p/p3N4/P7P/2n1B4/4A4/4KAB2 w",
    "3a1k3/9/4b4/1r7/1Nb1p3p/P8/4N3P/4B4/4A2n1/4KA3 w",
    "rnbaka2r/9/1c2b1n2/p1C1p3p/1c4p2/2P6/P3P1P1P/4B2C1/9/R1BAKA1NR w",
    "r1baka3/9/1cn1b4/p3p4/6p1p/P1P6/4P1n1P/4Bc3/3CA2r1/R1B1KA1NR w",
    "1rb1ka3/9/2nab4/p2Np4/6p1p/P1P4R1/4P3c/8B/9/R1B1KA3 w",
    "2b1k3c/4a4/3ab4/p5r2/1N3R3/P3p4/9/8B/4A4/R1B1K4 w",
    "r1b1kab2/4a4/2n1c1c2/p1p1p1p1p/9/P5P2/2P1P2rP/1C2B1N1R/9/RN1AKAB2 w",
    "R2akab2/9/2n2cc2/3rp1p1p/2b4r1/2P3P2/4P3P/2C1B1N1R/3NA4/3AK1B2 w",
    "R2ak1b2/4a1r2/b1n2cc2/8p/4p2r1/2P6/4PN2P/4B1R2/4A4/2NAK1B2 w",
    "3ak4/4a4/4N4/2P5p/9/5n2P/4p4/4B4/7c1/c1NA1KB2 w",
    "2bakabnr/3r5/2n4c1/p1p1p1p1p/7c1/2P5P/P3P1P2/2N1C1N2/9/1RBAKAB1R w",
    "2b1kabnr/4a4/2n6/p1p1p3p/5Rp2/2P5P/P3P4/6r2/6C2/2BAKAB1R w",
    "2bnkabr1/4a4/9/p1R1p3p/5np2/2P5P/P3P3R/2C1B4/3r5/2BAKA3 w",
    "4kab2/4a4/3nb4/p4R2p/4p2P1/P1P3p2/4r4/B2Rn4/1r2A4/2C1KA3 w",
    "r1bakab1r/9/2n1c1n2/p1p1p3p/6p2/P1P6/4P1P1P/5C3/4A4/RNBAK1BNR w",
    "r1bakab2/9/2n2c3/p1C1p3p/5n3/P1P3B1P/4P1r2/2N6/4A1N2/1RBAK3R w",
    "3akab2/9/2n1bc3/p3p3C/1r7/PNr1P3P/1R7/4N4/4A4/1R2KA3 w",
};

}  // namespace

void EngineCore::Bench(int depth, Output& out) {
    ai_Chess::SearchLimits limits;
    limits.depth = depth > 0 ? depth : kBenchDepth;
    limits.stop = &stop_;
    limits.useBook = false;
    // Only a quit ends the bench early: a stop would change its node total.
    const auto armOnly = [this](const ai_Chess::SearchReport&) { Arm(); };
    Engine().Seed(kBenchSeed);
    Engine().NewGame();
    uint64_t totalNodes = 0;
    const auto start = std::chrono::steady_clock::now();
    int index = 0;
    for (const char* fen : kBenchPositions) {
        if (Quitting()) break;
        pgn::FENUtils::FromFEN(&benchPos_, fen);
        Begin(std::numeric_limits<uint64_t>::max(), false);
        const ai_Chess::SearchResult result = Engine().SearchMain(benchPos_, limits, armOnly);
        End();
        totalNodes += result.nodes;
        std::ostringstream line;
        line << "Position " << ++index << ": bestmove " << pgn::FENUtils::MoveToCoord(result.move) << " score "
             << result.last.score << " nodes " << result.nodes;
        out.Line(line.str());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::ostringstream summary;
    summary << "\nNodes searched: " << totalNodes
            << "\nNodes/second: " << static_cast<uint64_t>(seconds > 0 ? totalNodes / seconds : 0);
    out.Line(summary.str());
}

}  // namespace engine
