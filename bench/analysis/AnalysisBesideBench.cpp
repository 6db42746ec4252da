// Does the analysis delay the computer's move? The opponent's engine thinks
// for the game's 1 s on each middle-game position of bench/middle-games.fen,
// first alone, then while a second engine analyses the same position on its
// own thread, as the panel does beside a game. Prints the mean real time and
// nodes of the computer's move in both runs.
//   bench_analysis_beside [MOVE_MS] [POSITIONS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "AI/AiPlayer.h"
#include "Analysis/EngineAnalysis.h"
#include "Pgn/FENUtils.h"

namespace {

struct Move {
    double ms;
    double nodes;
};

Move ComputerMove(ai_Chess::CAiPlayer& opponent, const Chess::PositionStruct& pos, long moveMs) {
    ai_Chess::SearchLimits limits;
    limits.timeMs = moveMs;
    limits.useBook = false;
    const auto start = std::chrono::steady_clock::now();
    const ai_Chess::SearchResult result = opponent.SearchMain(pos, limits);
    const auto spent = std::chrono::steady_clock::now() - start;
    return {std::chrono::duration<double, std::milli>(spent).count(), static_cast<double>(result.nodes)};
}

}  // namespace

int main(int argc, char** argv) {
    const long moveMs = argc > 1 ? std::atol(argv[1]) : 1000;
    const size_t wanted = argc > 2 ? static_cast<size_t>(std::atol(argv[2])) : 10;
    std::ifstream file(ZERODUZ_BENCH_DIR "/middle-games.fen");
    std::vector<std::string> fens;
    for (std::string line; std::getline(file, line) && fens.size() < wanted;) {
        if (!line.empty() && line[0] != '#') fens.push_back(line);
    }
    ai_Chess::CAiPlayer opponent(std::string{});
    analysis::CEngineAnalysis panel;
    Move alone{0, 0}, beside{0, 0};
    for (const std::string& fen : fens) {
        Chess::PositionStruct pos;
        pgn::FENUtils::FromFEN(&pos, fen.c_str());
        opponent.Seed(1);
        const Move a = ComputerMove(opponent, pos, moveMs);
        panel.Start(pos, nullptr);
        opponent.Seed(1);
        const Move b = ComputerMove(opponent, pos, moveMs);
        panel.Stop();
        alone = {alone.ms + a.ms, alone.nodes + a.nodes};
        beside = {beside.ms + b.ms, beside.nodes + b.nodes};
    }
    const double n = static_cast<double>(fens.size());
    std::printf("positions %zu, move time %ld ms\n", fens.size(), moveMs);
    std::printf("alone:          %.0f ms, %.0f nodes a move\n", alone.ms / n, alone.nodes / n);
    std::printf("with analysis:  %.0f ms, %.0f nodes a move\n", beside.ms / n, beside.nodes / n);
    return 0;
}
