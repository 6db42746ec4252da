// Positions from match games and the fit of the evaluation weights; see Tune.h.
#include "Tune.h"

#include <cmath>
#include <sstream>

#include "Pgn/FENUtils.h"

namespace tune {

namespace {

// Any other tag, such as "*", gives -1, which ReadSamples takes as no result.
double ResultOf(const std::string& tag) {
    if (tag == "1-0") return 1;
    if (tag == "0-1") return 0;
    if (tag == "1/2-1/2") return 0.5;
    return -1;
}

// Takes what lies between the first and last quote: [Result "1-0"] gives 1-0. With no quote or
// just one the value is empty.
std::string TagValue(const std::string& line) {
    const size_t open = line.find('"'), close = line.rfind('"');
    return open == std::string::npos || close <= open ? "" : line.substr(open + 1, close - open - 1);
}

int MoveOf(const std::string& word) {
    std::string coord;
    // "H2-E2" becomes "h2e2". The cast to unsigned char matters because std::tolower is undefined
    // for negative values.
    for (char c : word)
        if (c != '-') coord += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return pgn::FENUtils::CoordToMove(coord.c_str(), coord.size(), false);
}

}  // namespace

// A score of 0 gives 0.5 at any k; at k = 1, 400 gives 1 / 1.1, about 0.91, and -400 about 0.09.
double WinChance(double score, double k) {
    return 1.0 / (1.0 + std::pow(10.0, -k * score / 400.0));
}

double RedChanceOfScore(const std::string& fen, int score) {
    // The side is the last character of "board side", so a FEN with anything after it would be
    // read as Red to move. With Black to move, 400 becomes -400 for Red.
    const bool redToMove = fen.size() < 2 || fen[fen.size() - 1] != 'b';
    return WinChance(redToMove ? score : -score, 1.0);
}

std::vector<GameText> ReadGames(const std::string& pgnText) {
    std::vector<GameText> games;
    std::istringstream lines(pgnText);
    std::string line;
    bool inMoves = false;
    while (std::getline(lines, line)) {
        if (line.rfind("[", 0) == 0) {
            // The first tag after move text opens a new game, and the tags that follow fill in the
            // same one. Without FEN or Result tags the start position and -1 remain.
            if (inMoves || games.empty()) games.push_back(GameText{pgn::FENUtils::kStartFen, -1, {}});
            inMoves = false;
            if (line.rfind("[Result ", 0) == 0) games.back().result = ResultOf(TagValue(line));
            if (line.rfind("[FEN ", 0) == 0) games.back().fen = TagValue(line);
            continue;
        }
        if (games.empty()) continue;
        // Even a blank line ends the tag section, so a game without moves is still kept apart from
        // the next.
        inMoves = true;
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            // "H2-E2": a move; move numbers, results and comments are not.
            if (word.size() == 5 && word[2] == '-') games.back().moves.push_back(MoveOf(word));
        }
    }
    return games;
}

std::vector<Sample> ReadSamples(const std::string& pgnText, int skipPlies, int& games) {
    std::vector<Sample> samples;
    games = 0;
    Chess::PositionStruct pos;
    for (const GameText& game : ReadGames(pgnText)) {
        if (game.result < 0) continue;
        ++games;
        pgn::FENUtils::FromFEN(&pos, game.fen.c_str());
        int ply = 0;
        for (const int mv : game.moves) {
            // A move that cannot be played ends the game here, since the later ones depend on it;
            // samples already taken are kept.
            if (!pos.LegalMove(mv) || !pos.MakeMove(mv)) break;
            if (pos.Captured()) pos.SetIrrev();
            // The count rises before the test, so with skipPlies 16 the position after the 16th
            // move is the first candidate.
            if (++ply < skipPlies || pos.InCheck() || pos.Captured()) continue;
            if (!pos.HasHistoryRoom()) break;
            Sample s;
            s.fen = pgn::FENUtils::ToFEN(pos);
            // Red minus Black whoever is to move, to match the result, which is also Red's.
            s.base = pos.redValue - pos.blackValue;
            ai_Chess::CountEvalTerms(pos, s.counts);
            s.result = game.result;
            samples.push_back(s);
        }
    }
    return samples;
}

double Score(const Sample& s, const ai_Chess::EvalWeights& weights) {
    double sum = 0;
    for (int term = 0; term < ai_Chess::kEvalTermCount; ++term) sum += weights[term] * s.counts[term];
    // Weights are in units of 1 / kWeightScale of a score point; sum is a double, so the fraction
    // survives. The base is not fitted.
    return s.base + sum / ai_Chess::kWeightScale;
}

double Loss(const std::vector<Sample>& samples, const ai_Chess::EvalWeights& weights, double k) {
    // Avoids dividing by zero. With no samples FitScale then returns 1 and FitWeights returns its
    // start, as no loss is below 0.
    if (samples.empty()) return 0;
    double sum = 0;
    for (const Sample& s : samples) {
        const double d = s.result - WinChance(Score(s, weights), k);
        sum += d * d;
    }
    return sum / static_cast<double>(samples.size());
}

double FitScale(const std::vector<Sample>& samples, const ai_Chess::EvalWeights& weights) {
    double best = 1, bestLoss = Loss(samples, weights, best);
    // A plain scan in steps of 0.05; a tie keeps the earlier best, beginning with 1.
    for (double k = 0.1; k <= 4.0; k += 0.05) {
        const double loss = Loss(samples, weights, k);
        if (loss < bestLoss) {
            best = k;
            bestLoss = loss;
        }
    }
    return best;
}

// Coordinate descent: a step stays only if it lowers the loss over all samples, so the result is
// never worse than start. A term moves by at most 8 a round, hence at most 400 in 50 rounds.
ai_Chess::EvalWeights FitWeights(const std::vector<Sample>& samples, const ai_Chess::EvalWeights& start,
                                 double k, int rounds) {
    ai_Chess::EvalWeights weights = start;
    double loss = Loss(samples, weights, k);
    for (int round = 0; round < rounds; ++round) {
        bool improved = false;
        for (int term = 0; term < ai_Chess::kEvalTermCount; ++term) {
            // From 100 it tries 108; if that is no better, the weight goes back to 100 and 92 is
            // tried. The break skips the undo below, which keeps the step.
            for (int step : {8, -8}) {
                weights[term] += step;
                const double tried = Loss(samples, weights, k);
                if (tried < loss) {
                    loss = tried;
                    improved = true;
                    break;
                }
                weights[term] -= step;
            }
        }
        // Another round would repeat the same failed trials from the same weights.
        if (!improved) break;
    }
    return weights;
}

}  // namespace tune
