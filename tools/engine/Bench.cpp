// The bench: a fixed set of positions searched to a fixed depth with the root
// jitter seeded and without book or clock, so the node total is the same on
// every run and machine. Changes to the search show up as a new total.
#include <chrono>
#include <cstdlib>
#include <ostream>

#include "AI/AiPlayer.h"
#include "Pgn/FENUtils.h"
#include "Uci.h"

namespace uci {

namespace {

constexpr int kBenchDepth = 6;
constexpr long kBenchSeed = 20261222;

const char* const kBenchPositions[] = {
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
};

}  // namespace

void Session::Bench(int depth) {
    if (depth <= 0) depth = kBenchDepth;
    ai_Chess::CAiPlayer* ai = ai_Chess::CAiPlayer::ShareAI();
    srand48(kBenchSeed);
    uint64_t totalNodes = 0;
    const auto start = std::chrono::steady_clock::now();
    int index = 0;
    for (const char* fen : kBenchPositions) {
        pgn::FENUtils::FromFEN(&pos_, fen);
        ai->SetPositionStruct(&pos_, depth);
        ai->SetTimeLimit(0);
        ai->SetUseBook(false);
        const int move = ai->SearchMain();
        totalNodes += ai->Nodes();
        out_ << "Position " << ++index << ": bestmove " << pgn::FENUtils::MoveToCoord(move) << " score "
             << ai->LastScore() << " nodes " << ai->Nodes() << "\n";
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    out_ << "\nNodes searched: " << totalNodes << "\nNodes/second: "
         << static_cast<uint64_t>(seconds > 0 ? totalNodes / seconds : 0) << std::endl;
    pos_.Startup();
}

}  // namespace uci
