// End-of-game judging after a move, as a table: a position, the moves played
// on it (each judged like the board does), and the verdict on the last move.
// Every earlier move must leave the game going.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Board/GameJudge.h"
#include "Pgn/FENUtils.h"

namespace {

using board::MoveSound;

struct JudgeCase {
    const char* name;
    const char* fen;
    std::string moves;  // coordinate moves separated by spaces
    int result;
    const char* prompt;
    const char* text;
    MoveSound sound;
};

std::string Repeat(const std::string& cycle, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += cycle;
    return out;
}

const JudgeCase kCases[] = {
    {"quiet move goes on", pgn::FENUtils::kStartFen, "h2e2", 0, "", "", MoveSound::kMoveLater},
    {"capture goes on", pgn::FENUtils::kStartFen, "h2e2 h9g7 e2e6", 0, "", "", MoveSound::kCaptureLater},
    {"check goes on", "3k5/9/9/9/9/9/9/9/9/R4K3 w", "a0d0", 0, "", "", MoveSound::kCheckNow},
    {"red mates", "4k4/R8/4P4/9/9/9/9/9/9/3K5 w", "a8a9", board::kResultRedWins, "", "", MoveSound::kNone},
    {"black mates", "3k5/9/9/9/9/9/9/4p4/r8/4K4 b", "a1a0", board::kResultBlackWins, "", "",
     MoveSound::kNone},
    {"stalemate loses", "2P1k1P2/9/R8/9/9/9/9/9/9/3K5 w", "a7a8", board::kResultRedWins, "", "",
     MoveSound::kNone},
    {"perpetual check by red loses", "4k4/R8/9/9/9/9/9/9/9/3K5 w", Repeat("a8a9 e9e8 a9a8 e8e9 ", 3) + "a8a9",
     board::kResultBlackWins, "长将(长捉)判负", "", MoveSound::kNone},
    {"perpetual check by black loses", "3k5/9/9/9/9/9/9/9/r8/4K4 b",
     Repeat("a1a0 e0e1 a0a1 e1e0 ", 3) + "a1a0", board::kResultRedWins, "长将(长捉)判负", "",
     MoveSound::kNone},
    {"perpetual chase draws", "r2k5/9/9/9/9/9/9/9/9/R3K4 w", Repeat("a0a1 a9a8 a1a0 a8a9 ", 4),
     board::kResultDraw, "双方不变作和，和棋", "双方不变作和，和棋", MoveSound::kNone},
    {"no capture for 100 moves draws", "3k5/9/9/8r/9/9/R8/9/9/4K4 w", Repeat("a3a4 i6i5 a4a3 i5i6 ", 25),
     board::kResultDraw, "超过40回合没有吃子，和棋", "超过40回合没有吃子，和棋", MoveSound::kNone},
    {"hundredth move draws even as a capture", "3k5/9/9/8r/9/9/R7P/9/9/4K4 w",
     Repeat("a3a4 i6i5 a4a3 i5i6 ", 24) + "a3a4 i6i5 a4a3 i5i3", board::kResultDraw,
     "超过40回合没有吃子，和棋", "超过40回合没有吃子，和棋", MoveSound::kNone},
    {"bare kings draw", "3k5/9/9/9/9/9/9/9/4p4/4K4 w", "e0e1", board::kResultDraw, "没有进攻棋子，和棋",
     "没有进攻棋子，和棋", MoveSound::kCaptureLater},
};

class GameJudgeTable : public ::testing::TestWithParam<JudgeCase> {};

TEST_P(GameJudgeTable, VerdictOnLastMove) {
    const JudgeCase& c = GetParam();
    Chess::PositionStruct pos;
    pgn::FENUtils::FromFEN(&pos, c.fen);
    std::vector<std::string> moves;
    std::istringstream in(c.moves);
    for (std::string m; in >> m;) moves.push_back(m);
    ASSERT_FALSE(moves.empty());

    board::Verdict verdict;
    for (size_t i = 0; i < moves.size(); ++i) {
        const int mv = pgn::FENUtils::CoordToMove(moves[i].c_str(), moves[i].size(), false);
        ASSERT_TRUE(pos.LegalMove(mv)) << "move " << i + 1 << " " << moves[i];
        const int mover = pos.side;
        ASSERT_TRUE(pos.MakeMove(mv)) << "move " << i + 1 << " " << moves[i];
        verdict = board::JudgeAfterMove(pos, mover);
        if (i + 1 < moves.size()) {
            ASSERT_EQ(verdict.result, board::kResultNone)
                << "game ended early at move " << i + 1 << " " << verdict.prompt;
        }
    }
    EXPECT_EQ(verdict.result, c.result);
    EXPECT_EQ(verdict.prompt, c.prompt);
    EXPECT_EQ(verdict.text, c.text);
    EXPECT_EQ(verdict.sound, c.sound);
}

INSTANTIATE_TEST_SUITE_P(EndOfGame, GameJudgeTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<JudgeCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             }
                             return name;
                         });

// After a capture the board restarts the since-capture list, so the count
// (and the repetition walk) starts again at 1.
TEST(GameJudge, CaptureRestartsTheNoCaptureCount) {
    Chess::PositionStruct pos;
    pos.Startup();
    for (const char* m : {"h2e2", "h9g7", "e2e6"}) {
        const int mover = pos.side;
        ASSERT_TRUE(pos.MakeMove(pgn::FENUtils::CoordToMove(m, 4, false)));
        board::JudgeAfterMove(pos, mover);
    }
    EXPECT_EQ(pos.reversibleCount, 1);
}

// A perpetual check late in a long game is still decided: the verdict does not
// depend on how many moves the board's position has counted.
TEST(GameJudge, PerpetualCheckLateInAGameIsStillALoss) {
    Chess::PositionStruct pos;
    pgn::FENUtils::FromFEN(&pos, "4k4/R8/9/9/9/9/9/9/9/3K5 w");
    pos.distance = 400;
    board::Verdict verdict;
    for (int i = 0; i < 13; ++i) {
        static const char* kCycle[] = {"a8a9", "e9e8", "a9a8", "e8e9"};
        const int mover = pos.side;
        ASSERT_TRUE(pos.MakeMove(pgn::FENUtils::CoordToMove(kCycle[i % 4], 4, false)));
        verdict = board::JudgeAfterMove(pos, mover);
    }
    EXPECT_EQ(verdict.result, board::kResultBlackWins);
    EXPECT_EQ(pos.distance, 413);
}

TEST(GameJudge, MoveSoundsAndDelays) {
    EXPECT_STREQ(board::SoundFile(MoveSound::kCheckNow), "sound/check.ogg");
    EXPECT_STREQ(board::SoundFile(MoveSound::kCaptureLater), "sound/delpiece.ogg");
    EXPECT_STREQ(board::SoundFile(MoveSound::kMoveLater), "sound/makemove.ogg");
    EXPECT_EQ(board::SoundFile(MoveSound::kNone), nullptr);
    EXPECT_EQ(board::SoundDelay(MoveSound::kCheckNow), 0.0f);
    EXPECT_EQ(board::SoundDelay(MoveSound::kMoveLater), 0.4f);
}

}  // namespace
