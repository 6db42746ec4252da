// The game review: move classes from the winning chances of the side that
// moved, the annotations a review leaves in a record (and reads back), and a
// whole game with one planted blunder reviewed by the built-in engine.
#include <gtest/gtest.h>

#include "Analysis/EngineAnalysis.h"
#include "Analysis/Evaluation.h"
#include "Analysis/GameReview.h"
#include "Pgn/FENUtils.h"

namespace {

using analysis::AnalysisLine;
using analysis::MoveClass;

// Builds the engine's answer for one position by hand. The score is from Red's side whoever is to
// move, and a `best` of 0 leaves `pv` empty, which stands for a position with no known best move.
AnalysisLine Line(int scoreCp, int best = 0) {
    AnalysisLine line;
    line.scoreCp = scoreCp;
    line.depth = 8;
    if (best != 0) line.pv.push_back(best);
    return line;
}

// Only the codes reach ClassifyMoves, with no board beside them, so the two values just have to
// differ from each other and from 0.
constexpr int kPlayed = 0x1234, kOther = 0x2345;

TEST(Review, MovesAreClassedByTheMoversLostChances) {
    struct Case {
        const char* what;
        int firstMover;  // who plays the one move
        // Both scores are Red's, in hundredths of a pawn, so the same change means opposite things
        // for the two movers: 0 to 450 is a blunder when Black moved, and 0 to -450 is one when
        // Red did.
        int before, after;
        int best;  // the engine's move before it
        MoveClass expected;
    };
    // The raw drop does not decide the class: Red going from 0 to -100 is an inaccuracy, while
    // going from -1200 to -1600 loses four times as much and stays good, because the winning
    // chance hardly changes any more.
    const Case cases[] = {
        {"level game, a little given", 0, 20, 0, kOther, MoveClass::kGood},
        {"Red gives a pawn", 0, 0, -100, kOther, MoveClass::kInaccuracy},
        {"Red gives two pawns", 0, 30, -120, kOther, MoveClass::kMistake},
        {"Red leaves a horse", 0, 0, -450, kOther, MoveClass::kBlunder},
        {"Black leaves a horse (Red's side goes up)", 1, 0, 450, kOther, MoveClass::kBlunder},
        {"Black gains: no loss at all", 1, 0, -450, kOther, MoveClass::kGood},
        {"already lost: the noise of a lost game", 0, -1200, -1600, kOther, MoveClass::kGood},
        {"already won: giving some of it back", 1, -1500, -1100, kOther, MoveClass::kGood},
        {"a won game thrown into a mate", 0, 1500, -analysis::kMateCp, kOther, MoveClass::kBlunder},
        {"the engine's own move is never marked", 0, 0, -450, kPlayed, MoveClass::kGood},
        {"no line before: still classed", 0, 0, -450, 0, MoveClass::kBlunder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        analysis::GameReview review;
        review.firstMover = c.firstMover;
        // There is one position more than there are moves: entry i is the position before move i
        // and entry i + 1 the one after it.
        review.positions = {Line(c.before, c.best), Line(c.after)};
        analysis::ClassifyMoves({kPlayed}, &review);
        ASSERT_EQ(review.moves.size(), 1u);
        EXPECT_EQ(review.moves[0].moveClass, c.expected);
        const bool marked = c.expected != MoveClass::kGood;
        // A better move is offered for marked moves alone. With no line before the move, a blunder
        // is still marked but `better` stays 0.
        EXPECT_EQ(review.moves[0].better, marked ? c.best : 0);
        EXPECT_EQ(review.Counts(c.firstMover)[static_cast<int>(c.expected)], 1);
        // The side that did not move still gets a full row of zeros, one for each class, so
        // callers can index it by class.
        EXPECT_EQ(review.Counts(1 - c.firstMover), std::vector<int>(analysis::kMoveClassCount, 0));
    }
}

// A record of four moves from the start, with a comment and a NAG of its own.
void FourMoves(pgn::PGNFile* record) {
    for (const char* coord : {"h2e2", "h9g7", "h0g2", "i9h9"}) {
        // ASSERT_TRUE returns from the function it stands in without a value, so this helper is
        // void and fills the record through its pointer.
        ASSERT_TRUE(record->SyncMakeMove(pgn::FENUtils::CoordToMove(coord, 4, false))) << coord;
    }
    // Comments and NAGs are indexed like positions, not like moves: entry 2 belongs to the second
    // move, which is `moves[1]`.
    record->manual.comments[2] = "comment";
    record->manual.nags[2] = {1, 14};  // "!" (replaced by the review) and a position NAG (kept)
}

TEST(Review, AnnotationsGoIntoTheRecordAndComeBack) {
    pgn::PGNFile record;
    FourMoves(&record);
    analysis::GameReview review;
    // Five positions for four moves. From 25 to 480 Red gains 455 on the second move, which is
    // Black's, so that is the blunder.
    review.positions = {Line(30), Line(25), Line(480), Line(470), Line(analysis::kMateCp)};
    review.positions[4].mate = 3;
    analysis::ClassifyMoves(record.manual.moves, &review);
    ASSERT_EQ(review.moves[1].moveClass, MoveClass::kBlunder);  // Black's horse-sized present
    analysis::AnnotateRecord(review, &record);

    for (pgn::MoveFormat format :
         {pgn::MoveFormat::kChinese, pgn::MoveFormat::kWXF, pgn::MoveFormat::kICCS}) {
        const std::string text = record.ToText(format);
        // The braces hold nothing else because the first move has no comment of its own; the
        // second move's evaluation shares its braces with the old text.
        EXPECT_NE(text.find("{[%eval 0.25]}"), std::string::npos) << text;
        EXPECT_NE(text.find("{[%eval #3]}"), std::string::npos) << text;
        pgn::PGNFile read;
        read.ReadText(text.data(), text.size());
        ASSERT_TRUE(read.ReadStatus().complete) << text;
        EXPECT_EQ(read.ReadStatus().moveFormat, format);
        EXPECT_EQ(read.manual.moves, record.manual.moves);
        EXPECT_EQ(read.manual.comments, record.manual.comments);
        EXPECT_EQ(read.manual.nags, record.manual.nags);
        // Writing what was read must give the same text again, so repeated loading and saving does
        // not alter a reviewed record.
        EXPECT_EQ(read.ToText(format), text);

        analysis::GameReview back;
        ASSERT_TRUE(analysis::ReviewFromRecord(read, &back));
        ASSERT_EQ(back.positions.size(), 5u);
        EXPECT_EQ(back.positions[2].scoreCp, 480);
        EXPECT_EQ(back.positions[4].mate, 3);
        for (size_t ply = 0; ply < review.moves.size(); ++ply)
            EXPECT_EQ(back.moves[ply].moveClass, review.moves[ply].moveClass) << ply;
    }
    // The evaluation goes in front of the comment that was there, and the comment is kept.
    EXPECT_EQ(record.manual.comments[2], "[%eval 4.80] comment");
    // NAG 4 marks the blunder and takes the place of the move mark 1, while 14 stays.
    EXPECT_EQ(record.manual.nags[2], std::vector<int>({4, 14}));
}

TEST(Review, ARecordWithoutEvaluationsHasNoReview) {
    pgn::PGNFile record;
    FourMoves(&record);
    analysis::GameReview review;
    // The record does carry a comment and NAGs, but without an eval command they do not make a
    // review.
    EXPECT_FALSE(analysis::ReviewFromRecord(record, &review));
}

// A quiet opening in which Black leaves a rook to Red's cannon (4... 车１平２),
// then plays on as Fairy-Stockfish would.
TEST(Review, APlantedBlunderIsTheOnlyMarkedMove) {
    pgn::PGNFile record;
    ASSERT_TRUE(record.Read(ZERODUZ_TEST_DATA_DIR "/pgn/planted_blunder.pgn"));
    ASSERT_EQ(record.manual.moveCount, 18);
    analysis::CEngineAnalysis engine;
    analysis::GameReview review;
    int reports = 0;
    const analysis::ThinkLimit quick = analysis::ReviewThinkLimit(analysis::ReviewStrength::kQuick);
    ASSERT_TRUE(analysis::ReviewGame(
        record, engine, quick, nullptr,
        [&](int done, int total, const AnalysisLine&) {
            // `done` has to count up by one from 1 to 19: the 18 moves give 19 positions, the
            // starting one included.
            EXPECT_EQ(done, ++reports);
            EXPECT_EQ(total, 19);
        },
        &review));
    EXPECT_EQ(reports, 19);
    constexpr int kBlunderPly = 7;  // 0-based: Black's fourth move
    for (int ply = 0; ply < 18; ++ply) {
        const analysis::ReviewedMove& move = review.moves[ply];
        if (ply == kBlunderPly) {
            EXPECT_EQ(move.moveClass, MoveClass::kBlunder);
            EXPECT_NE(move.better, 0);
            EXPECT_NE(move.better, record.manual.moves[ply]);
        } else {
            // The comparison relies on the classes being declared from mild to severe. It leaves
            // room for an inaccuracy in Black's other moves; Red's nine must all be good, as the
            // last check demands.
            EXPECT_LE(move.moveClass, MoveClass::kInaccuracy) << "ply " << ply + 1;
        }
    }
    EXPECT_EQ(review.Counts(1)[static_cast<int>(MoveClass::kBlunder)], 1);
    EXPECT_EQ(review.Counts(0)[static_cast<int>(MoveClass::kGood)], 9);
}

TEST(Review, CancellingStopsTheReview) {
    pgn::PGNFile record;
    ASSERT_TRUE(record.Read(ZERODUZ_TEST_DATA_DIR "/pgn/planted_blunder.pgn"));
    analysis::CEngineAnalysis engine;
    analysis::GameReview review;
    std::atomic<bool> cancel{false};
    int reports = 0;
    EXPECT_FALSE(analysis::ReviewGame(
        record, engine, analysis::ReviewThinkLimit(analysis::ReviewStrength::kQuick), &cancel,
        [&](int, int, const AnalysisLine&) {
            // The first two reports leave the flag alone and the third raises it, so a fourth
            // report would mean the review went on after being cancelled.
            if (++reports == 3) cancel = true;
        },
        &review));
    EXPECT_EQ(reports, 3);
    // A cancelled review classes nothing, not even the moves whose positions were already
    // searched.
    EXPECT_TRUE(review.moves.empty());
}

}  // namespace
