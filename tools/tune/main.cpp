// zeroduz-tune: fits the strong evaluation's weights to games the match runner played.
//   zeroduz-tune [--skip-plies N] [--rounds N] [--fsf-depth D [--every N] [--fsf PATH]] FILE.pgn...
// Without --fsf-depth the positions are fitted to their games' results; with it
// one position in N (default 4) is fitted to the winning chance of
// Fairy-Stockfish's score at depth D instead, a deeper judgement of the
// position itself than the result of a game that went on for many moves.
// Prints the number of games and positions, the fitted scale and loss before and
// after, and the weights as the lines of kStrongWeights in Classes/AI/Evaluate.cpp.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "FsfJudge.h"
#include "Tune.h"

namespace {

// Keeps one sample in `every`, each with Fairy-Stockfish's judgement at `depth`
// as its result; false if the engine cannot be started.
bool JudgeSamples(std::vector<tune::Sample>& samples, const std::string& fsfPath, int depth, int every) {
    tune::FsfJudge fsf;
    if (!fsf.Start(fsfPath, 1)) return false;
    std::vector<tune::Sample> judged;
    std::vector<tune::FsfLine> lines;
    for (size_t i = 0; i < samples.size(); i += static_cast<size_t>(every)) {
        tune::Sample& s = samples[i];
        if (!fsf.Analyse(s.fen, depth, lines)) continue;
        s.result = tune::RedChanceOfScore(s.fen, lines[0].score);
        judged.push_back(s);
    }
    fsf.Stop();
    samples.swap(judged);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int skipPlies = 16, rounds = 50, fsfDepth = 0, every = 4;
    std::string fsfPath = "/usr/games/fairy-stockfish";
    std::string text;
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--fsf" && i + 1 < argc) {
            fsfPath = argv[++i];
            continue;
        }
        if ((arg == "--skip-plies" || arg == "--rounds" || arg == "--fsf-depth" || arg == "--every") &&
            i + 1 < argc) {
            const int value = std::atoi(argv[++i]);
            (arg == "--rounds"      ? rounds
             : arg == "--fsf-depth" ? fsfDepth
             : arg == "--every"     ? every
                                    : skipPlies) = value;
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
    if (files == 0 || every < 1) {
        std::fprintf(
            stderr,
            "usage: zeroduz-tune [--skip-plies N] [--rounds N] [--fsf-depth D [--every N] [--fsf PATH]] "
            "FILE.pgn...\n");
        return 2;
    }
    int games = 0;
    std::vector<tune::Sample> samples = tune::ReadSamples(text, skipPlies, games);
    if (fsfDepth > 0 && !JudgeSamples(samples, fsfPath, fsfDepth, every)) {
        std::fprintf(stderr, "zeroduz-tune: cannot start %s\n", fsfPath.c_str());
        return 1;
    }
    const ai_Chess::EvalWeights& start = ai_Chess::StrongWeights();
    const double k = tune::FitScale(samples, start);
    const ai_Chess::EvalWeights fitted = tune::FitWeights(samples, start, k, rounds);
    std::printf("%d games, %zu positions, scale %.2f, loss %.5f -> %.5f\n", games, samples.size(), k,
                tune::Loss(samples, start, k), tune::Loss(samples, fitted, k));
    for (int term = 0; term < ai_Chess::kEvalTermCount; ++term)
        std::printf("    %d,  // %s\n", fitted[term], ai_Chess::EvalTermName(term));
    return 0;
}
