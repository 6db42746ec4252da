// zeroduz-tune: fits the strong evaluation's weights to games the match runner played.
//   zeroduz-tune [--skip-plies N] [--rounds N] FILE.pgn...
// Prints the number of games and positions, the fitted scale and loss before and
// after, and the weights as the lines of kStrongWeights in Classes/AI/Evaluate.cpp.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "Tune.h"

int main(int argc, char** argv) {
    int skipPlies = 16, rounds = 50;
    std::string text;
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--skip-plies" || arg == "--rounds") && i + 1 < argc) {
            (arg == "--rounds" ? rounds : skipPlies) = std::atoi(argv[++i]);
            continue;
        }
        std::ifstream in(arg, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "zeroduz-tune: cannot read %s\n", arg.c_str());
            return 1;
        }
        std::ostringstream content;
        content << in.rdbuf();
        text += content.str() + "\n";
        ++files;
    }
    if (files == 0) {
        std::fprintf(stderr, "usage: zeroduz-tune [--skip-plies N] [--rounds N] FILE.pgn...\n");
        return 2;
    }
    int games = 0;
    const std::vector<tune::Sample> samples = tune::ReadSamples(text, skipPlies, games);
    const ai_Chess::EvalWeights& start = ai_Chess::StrongWeights();
    const double k = tune::FitScale(samples, start);
    const ai_Chess::EvalWeights fitted = tune::FitWeights(samples, start, k, rounds);
    std::printf("%d games, %zu positions, scale %.2f, loss %.5f -> %.5f\n", games, samples.size(), k,
                tune::Loss(samples, start, k), tune::Loss(samples, fitted, k));
    for (int term = 0; term < ai_Chess::kEvalTermCount; ++term)
        std::printf("    %d,  // %s\n", fitted[term], ai_Chess::EvalTermName(term));
    return 0;
}
