// The tuning tool's reading of match games and its fit: games split at their
// tags with their results and moves, positions in check or right after a
// capture left out, a fit that never ends worse than it began, and
// Fairy-Stockfish's judgement of a position read for the side it is for.
#include <gtest/gtest.h>

#include "FsfJudge.h"
#include "Pgn/FENUtils.h"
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
    ASSERT_EQ(samples.size(), 3u);
    for (const tune::Sample& s : samples) EXPECT_EQ(s.result, 1.0);
    // Each sample is the position after its move: Black to move after h2e2.
    EXPECT_EQ(samples[0].fen, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b");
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

// A mate in two for Red, and the same with the colours turned round: the
// judge's best line is the mate from the side to move, its second line worse,
// and the winning chance is Red's.
TEST(TuneTest, FairyStockfishJudgesForTheSideToMove) {
    struct Case {
        const char* fen;
        const char* mate;
        double redChance;
    };
    const Case cases[] = {
        {"3a1a3/3k5/4b4/9/2RP5/9/9/9/5K3/9 w", "c5c8", 1.0},
        {"9/3k5/9/9/9/5pr2/9/4B4/5K3/3A1A3 b", "g4g1", 0.0},
    };
    tune::FsfJudge fsf;
    ASSERT_TRUE(fsf.Start("/usr/games/fairy-stockfish", 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fen);
        std::vector<tune::FsfLine> lines;
        ASSERT_TRUE(fsf.Analyse(c.fen, 8, lines));
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(pgn::FENUtils::MoveToCoord(lines[0].move), c.mate);
        EXPECT_EQ(lines[0].score, 30000 - 2);  // mate in two moves
        EXPECT_LT(lines[1].score, lines[0].score);
        EXPECT_NEAR(tune::RedChanceOfScore(c.fen, lines[0].score), c.redChance, 1e-6);
    }
    fsf.Stop();
}

}  // namespace
