// The tuning tool's reading of match games and its fit: games split at their
// tags with their results and moves, positions in check or right after a
// capture left out, and a fit that never ends worse than it began.
#include <gtest/gtest.h>

#include "Tune.h"

namespace {

// Two games as the match runner writes them: one won by Red, then one without
// a result (still going on when it was written).
const char* const kGames =
    "[Game \"Chinese Chess\"]\n[Result \"1-0\"]\n"
    "[FEN \"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1\"]\n[Format \"ICCS\"]\n\n"
    "1. H2-E2 H9-G7 2. E2-E6 A9-A8 3. E6-E9 1-0\n\n"
    "[Game \"Chinese Chess\"]\n[Result \"*\"]\n[Format \"ICCS\"]\n\n1. B2-E2 *\n";

TEST(TuneTest, ReadsTheGamesOfAMatchFile) {
    const std::vector<tune::GameText> games = tune::ReadGames(kGames);
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0].result, 1.0);
    EXPECT_EQ(games[0].moves.size(), 5u);
    EXPECT_EQ(games[1].result, -1.0);
    EXPECT_EQ(games[1].moves.size(), 1u);
}

TEST(TuneTest, SamplesAreQuietPositionsOfFinishedGames) {
    int games = 0;
    // From the first move: h2e2, h9g7 and a9a8 are quiet; e2e6 takes a pawn;
    // e6e9 cannot be played (a cannon without a screen), which ends the game's reading.
    const std::vector<tune::Sample> samples = tune::ReadSamples(kGames, 1, games);
    EXPECT_EQ(games, 1);
    EXPECT_EQ(samples.size(), 3u);
    for (const tune::Sample& s : samples) EXPECT_EQ(s.result, 1.0);
    // From the third move on only a9a8's position is left.
    EXPECT_EQ(tune::ReadSamples(kGames, 3, games).size(), 1u);
}

TEST(TuneTest, TheFitNeverEndsWorse) {
    int games = 0;
    const std::vector<tune::Sample> samples = tune::ReadSamples(kGames, 1, games);
    const ai_Chess::EvalWeights& start = ai_Chess::StrongWeights();
    const double k = tune::FitScale(samples, start);
    const ai_Chess::EvalWeights fitted = tune::FitWeights(samples, start, k, 5);
    EXPECT_LE(tune::Loss(samples, fitted, k), tune::Loss(samples, start, k));
}

}  // namespace
