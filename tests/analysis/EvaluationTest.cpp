// The evaluation as shown and as written into records: the sign is always
// Red's, mates read as "红方N步杀"/"黑方N步杀", and the eval command of a
// comment survives being read and replaced.
#include <gtest/gtest.h>

#include <memory>

#include "Analysis/EngineAnalysis.h"
#include "Analysis/Evaluation.h"
#include "Analysis/GameReview.h"
#include "Pgn/FENUtils.h"

namespace {

using analysis::AnalysisLine;

std::unique_ptr<Chess::PositionStruct> FromFen(const char* fen) {
    auto pos = std::make_unique<Chess::PositionStruct>();
    pgn::FENUtils::FromFEN(pos.get(), fen);
    return pos;
}

struct EngineCase {
    const char* what;
    const char* fen;
    const char* text;  // the exact text, or "+" / "-" for a sign and no mate
};

// Material up for either side, with either side to move, and a mate in one
// for each side (Fairy-Stockfish agrees: mate 1).
const EngineCase kEngineCases[] = {
    {"Red a rook up, Red to move", "1nbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", "+"},
    {"Red a rook up, Black to move", "1nbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", "+"},
    {"Black a rook up, Red to move", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/1NBAKABNR w", "-"},
    {"Black a rook up, Black to move", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/1NBAKABNR b", "-"},
    {"Red mates in one", "3k5/8R/9/9/9/9/9/9/9/R3K4 w", "红方1步杀"},
    {"Black mates in one", "r3k4/9/9/9/9/9/9/9/8r/3K5 b", "黑方1步杀"},
};

TEST(Evaluation, SignAndMateOfTheEnginesView) {
    analysis::CEngineAnalysis engine;
    for (const EngineCase& c : kEngineCases) {
        SCOPED_TRACE(c.what);
        const auto pos = FromFen(c.fen);
        const AnalysisLine line =
            engine.AnalyseWithin(*pos, analysis::ReviewThinkLimit(analysis::ReviewStrength::kQuick), nullptr);
        const std::string text = analysis::EvalText(line);
        ASSERT_GT(line.depth, 0);
        ASSERT_FALSE(line.pv.empty());
        if (c.text[0] == '+' || c.text[0] == '-') {
            EXPECT_EQ(text[0], c.text[0]) << text;
            EXPECT_EQ(line.mate, 0);
            EXPECT_GT(std::abs(line.scoreCp), 300) << text;  // a rook is worth several pawns
        } else {
            EXPECT_EQ(text, c.text);
            EXPECT_TRUE(pos->LegalMove(line.pv[0]));
        }
    }
}

TEST(Evaluation, TextsOfLines) {
    struct Case {
        int scoreCp, mate;
        const char* shown;
        const char* pgn;
    };
    const Case cases[] = {
        {135, 0, "+1.35", "1.35"},
        {-40, 0, "-0.40", "-0.40"},
        {0, 0, "0.00", "0.00"},
        {-1, 0, "-0.01", "-0.01"},
        {analysis::kMateCp, 5, "红方5步杀", "#5"},
        {-analysis::kMateCp, -2, "黑方2步杀", "#-2"},
        // No move left: decided, but no mate to count, and nothing for the record.
        {analysis::kMateCp, 0, "红方胜", ""},
        {-analysis::kMateCp, 0, "黑方胜", ""},
    };
    for (const Case& c : cases) {
        AnalysisLine line;
        line.scoreCp = c.scoreCp;
        line.mate = c.mate;
        EXPECT_EQ(analysis::EvalText(line), c.shown);
        EXPECT_EQ(analysis::PgnEvalValue(line), c.pgn);
        if (*c.pgn == '\0') continue;
        AnalysisLine read;
        ASSERT_TRUE(analysis::ReadPgnEval("[%eval " + analysis::PgnEvalValue(line) + "]", &read)) << c.pgn;
        EXPECT_EQ(read.scoreCp, c.scoreCp);
        EXPECT_EQ(read.mate, c.mate);
    }
}

TEST(Evaluation, EvalCommandsInComments) {
    AnalysisLine line;
    EXPECT_TRUE(analysis::ReadPgnEval("好棋 [%eval -2.5] 以下略", &line));
    EXPECT_EQ(line.scoreCp, -250);
    for (const char* broken : {"[%eval ]", "[%eval 1.2", "[%eval #0]", "[%eval abc]", "[%clk 0:10:00]", ""}) {
        EXPECT_FALSE(analysis::ReadPgnEval(broken, &line)) << broken;
    }

    struct Case {
        const char* before;
        const char* value;
        const char* after;
    };
    const Case cases[] = {
        {"", "0.35", "[%eval 0.35]"},
        {"妙手", "#3", "[%eval #3] 妙手"},
        {"[%eval 0.10] 妙手", "-1.00", "[%eval -1.00] 妙手"},
        {"[%eval 0.10]", "", ""},
        {"前 [%eval 0.10] 后", "0.20", "[%eval 0.20] 前 后"},
    };
    for (const Case& c : cases) EXPECT_EQ(analysis::WithPgnEval(c.before, c.value), c.after) << c.before;
}

TEST(Evaluation, WinningChancesFollowTheScoreAndSaturate) {
    AnalysisLine level, pawnUp, pawnDown, rookUp, rookAndPawnUp, mate;
    pawnUp.scoreCp = 100;
    pawnDown.scoreCp = -100;
    rookUp.scoreCp = 1000;
    rookAndPawnUp.scoreCp = 1100;
    mate.scoreCp = analysis::kMateCp;
    mate.mate = 3;
    EXPECT_DOUBLE_EQ(analysis::RedWinningChance(level), 0.5);
    EXPECT_NEAR(analysis::RedWinningChance(pawnUp) + analysis::RedWinningChance(pawnDown), 1.0, 1e-12);
    EXPECT_GT(analysis::RedWinningChance(pawnUp), 0.55);
    // A pawn counts for much less in a won game than in a level one.
    EXPECT_LT(analysis::RedWinningChance(rookAndPawnUp) - analysis::RedWinningChance(rookUp),
              (analysis::RedWinningChance(pawnUp) - analysis::RedWinningChance(level)) / 5);
    EXPECT_DOUBLE_EQ(analysis::RedWinningChance(mate), 1.0);
}

TEST(Evaluation, PositionsWithoutAMoveAreDecided) {
    AnalysisLine line;
    // Black's king is mated by the rook on the back rank.
    ASSERT_TRUE(analysis::GameOverLine(*FromFen("R2k5/8R/9/9/9/9/9/9/9/4K4 b"), &line));
    EXPECT_EQ(analysis::EvalText(line), "红方胜");
    EXPECT_FALSE(analysis::GameOverLine(*FromFen(pgn::FENUtils::kStartFen), &line));
}

}  // namespace
