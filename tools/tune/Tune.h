// The tuning of the strong evaluation: positions taken from the games the
// match runner wrote (PGN with coordinate moves), each with the game's result,
// and a least-squares fit of the evaluation's term weights so that the
// winning chance the score stands for (a logistic curve of it) comes close to
// the result.
#pragma once

#include <string>
#include <vector>

#include "AI/Evaluate.h"

namespace tune {

// One game of a PGN text the match runner wrote: its FEN tag, its result for
// Red (1, 0.5, 0; -1 without one) and its moves in our move codes.
struct GameText {
    std::string fen;
    double result = -1;
    std::vector<int> moves;
};
std::vector<GameText> ReadGames(const std::string& pgnText);

// A quiet position of a game (its FEN, "board side"): Red's piece-square
// score, Red's term counts, and the game's result for Red (1 won, 0.5 drawn,
// 0 lost) or, once judged, the winning chance of a deeper search's score.
struct Sample {
    std::string fen;
    int base = 0;
    ai_Chess::EvalCounts counts{};
    double result = 0.5;
};

// The positions of the games in the text, from the `skipPlies`-th move on,
// neither in check nor right after a capture or a check; games without a
// result are left out. `games` receives the number of games read.
std::vector<Sample> ReadSamples(const std::string& pgnText, int skipPlies, int& games);

// The winning chance a score stands for at scale k: 1 / (1 + 10^(-k * score / 400)).
double WinChance(double score, double k);
// The winning chance for Red of a score from the side to move of `fen`
// (Fairy-Stockfish's centipawns at scale 1; mates are certain).
double RedChanceOfScore(const std::string& fen, int score);

// Red's score of a sample under the weights.
double Score(const Sample& s, const ai_Chess::EvalWeights& weights);

// The mean squared difference between results and the winning chance of the score.
double Loss(const std::vector<Sample>& samples, const ai_Chess::EvalWeights& weights, double k);

// The k that fits the samples best under the weights.
double FitScale(const std::vector<Sample>& samples, const ai_Chess::EvalWeights& weights);

// Weights with a lower loss at scale k, by coordinate steps from `start`.
ai_Chess::EvalWeights FitWeights(const std::vector<Sample>& samples, const ai_Chess::EvalWeights& start,
                                 double k, int rounds);

}  // namespace tune
