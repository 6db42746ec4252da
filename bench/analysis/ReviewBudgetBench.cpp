// The review strengths' node budgets against their think times: how many
// nodes the built-in engine searches in 0.2 s, 1 s and 3 s of processor time
// on the middle games of bench/middle-games.fen (what the budgets are set
// from), and how long the budget of each strength takes on the same positions.
//   bench_review_budget [POSITIONS]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "AI/AiPlayer.h"
#include "Analysis/GameReview.h"
#include "Pgn/FENUtils.h"

namespace {

struct Mean {
    double nodes = 0;
    double cpuMs = 0;
};

Mean Search(const std::vector<std::string>& fens, long timeMs, uint64_t nodes) {
    ai_Chess::CAiPlayer engine(std::string{});
    Mean sum;
    for (const std::string& fen : fens) {
        Chess::PositionStruct pos;
        pgn::FENUtils::FromFEN(&pos, fen.c_str());
        ai_Chess::SearchLimits limits;
        limits.useBook = false;
        limits.timeMs = timeMs;
        limits.nodes = nodes;
        engine.Seed(1);
        const ai_Chess::SearchResult result = engine.SearchMain(pos, limits);
        sum.nodes += static_cast<double>(result.nodes);
        sum.cpuMs += static_cast<double>(result.cpuUs) / 1000.0;
    }
    const double n = static_cast<double>(fens.size());
    return {sum.nodes / n, sum.cpuMs / n};
}

}  // namespace

int main(int argc, char** argv) {
    const size_t wanted = argc > 1 ? static_cast<size_t>(std::atol(argv[1])) : 20;
    std::ifstream file(ZERODUZ_BENCH_DIR "/middle-games.fen");
    std::vector<std::string> fens;
    for (std::string line; std::getline(file, line) && fens.size() < wanted;) {
        if (!line.empty() && line[0] != '#') fens.push_back(line);
    }
    const struct {
        const char* name;
        analysis::ReviewStrength strength;
    } strengths[] = {{"quick", analysis::ReviewStrength::kQuick},
                     {"normal", analysis::ReviewStrength::kNormal},
                     {"deep", analysis::ReviewStrength::kDeep}};
    std::printf("positions %zu\n", fens.size());
    for (const auto& s : strengths) {
        const analysis::ThinkLimit limit = analysis::ReviewThinkLimit(s.strength);
        const Mean timed = Search(fens, limit.ms, 0);
        const Mean budget = Search(fens, 0, limit.nodes);
        std::printf("%-7s %5ld ms: %9.0f nodes a position | budget %9llu nodes: %6.0f ms a position\n",
                    s.name, limit.ms, timed.nodes, static_cast<unsigned long long>(limit.nodes),
                    budget.cpuMs);
    }
    return 0;
}
