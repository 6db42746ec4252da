// End-of-game judging after a move: a table of positions and moves with the
// verdict on the last move (every earlier move must leave the game going), the
// repetitions of the check and chase rules, the repetition games judged after
// every move next to Fairy-Stockfish's verdicts (which know perpetual checks,
// not chases), and the shipped puzzles' solutions, which must end in mate.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Game/GameJudge.h"
#include "Game/VerdictReason.h"
#include "Pgn/FENUtils.h"
#include "Pgn/PGNFile.h"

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

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Fifty quiet moves each for two rooks touring cycles of 9 and 11 squares, so
// that no position comes round a third time within the hundred plies.
std::string RookTours(int plies) {
    const std::vector<std::string> red = Words("a3 b3 c3 d3 e3 f3 g3 h3 i3");
    const std::vector<std::string> black = Words("a6 b6 c6 d6 e6 f6 g6 h6 i6 i7 a7");
    std::string out;
    for (int ply = 0; ply < plies; ++ply) {
        const std::vector<std::string>& tour = ply % 2 == 0 ? red : black;
        const size_t step = ply / 2;
        out += tour[step % tour.size()] + tour[(step + 1) % tour.size()] + " ";
    }
    return out;
}

// Kings behind their advisors, so that neither rook ever gives check.
constexpr const char* kRookTourFen = "4k4/4a4/9/r8/5P3/9/R8/9/4A4/4K4 w";

const JudgeCase kCases[] = {
    {"quiet move goes on", pgn::FENUtils::kStartFen, "h2e2", 0, "", "", MoveSound::kMoveLater},
    {"capture goes on", pgn::FENUtils::kStartFen, "h2e2 h9g7 e2e6", 0, "", "", MoveSound::kCaptureLater},
    {"check goes on", "3k5/9/9/9/9/9/9/9/9/R4K3 w", "a0d0", 0, "", "", MoveSound::kCheckNow},
    {"red mates", "4k4/R8/4P4/9/9/9/9/9/9/3K5 w", "a8a9", board::kResultRedWins, "", "", MoveSound::kNone},
    {"black mates", "3k5/9/9/9/9/9/9/4p4/r8/4K4 b", "a1a0", board::kResultBlackWins, "", "",
     MoveSound::kNone},
    {"stalemate loses", "2P1k1P2/9/R8/9/9/9/9/9/9/3K5 w", "a7a8", board::kResultRedWins, "", "",
     MoveSound::kNone},
    {"perpetual check by red loses", "4k4/R8/9/9/9/9/9/9/9/3K5 w", Repeat("a8a9 e9e8 a9a8 e8e9 ", 2),
     board::kResultBlackWins, "长将判负", "长将判负", MoveSound::kNone},
    {"perpetual check by black loses", "3k5/9/9/9/9/9/9/9/r8/4K4 b", Repeat("a1a0 e0e1 a0a1 e1e0 ", 2),
     board::kResultRedWins, "长将判负", "长将判负", MoveSound::kNone},
    {"perpetual chase by red loses", "4k4/9/9/9/c8/9/9/9/9/1R1K5 w",
     "b0b5 " + Repeat("a5a4 b5b4 a4a5 b4b5 ", 2), board::kResultBlackWins, "长捉判负", "长捉判负",
     MoveSound::kNone},
    {"rooks that can take each other back draw", "r2k5/9/9/9/9/9/9/9/9/R3K4 w",
     Repeat("a0a1 a9a8 a1a0 a8a9 ", 2), board::kResultDraw, "双方不变作和", "双方不变作和", MoveSound::kNone},
    {"no capture for 100 moves draws", kRookTourFen, RookTours(100), board::kResultDraw,
     "超过40回合没有吃子，和棋", "超过40回合没有吃子，和棋", MoveSound::kNone},
    {"hundredth move draws even as a capture", kRookTourFen, RookTours(99) + "f6f5", board::kResultDraw,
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
    for (const std::string& move : Words(Repeat("a8a9 e9e8 a9a8 e8e9 ", 2))) {
        const int mover = pos.side;
        ASSERT_TRUE(pos.MakeMove(pgn::FENUtils::CoordToMove(move.c_str(), move.size(), false)));
        verdict = board::JudgeAfterMove(pos, mover);
    }
    EXPECT_EQ(verdict.result, board::kResultBlackWins);
    EXPECT_EQ(pos.distance, 408);
}

// The letter the repetition table uses for a verdict.
char VerdictLetter(int result) {
    switch (result) {
        case board::kResultRedWins:
            return 'R';
        case board::kResultBlackWins:
            return 'B';
        case board::kResultDraw:
            return 'D';
        default:
            return '.';
    }
}

// Plays the moves from the position, judging each like the board does, and
// returns the verdict letters (stopping at a move that is not legal).
std::string JudgeEveryMove(const std::string& fen, const std::vector<std::string>& moves) {
    Chess::PositionStruct pos;
    pgn::FENUtils::FromFEN(&pos, fen.c_str());
    std::string letters;
    for (const std::string& move : moves) {
        const int mv = pgn::FENUtils::CoordToMove(move.c_str(), move.size(), false);
        const int mover = pos.side;
        if (!mv || !pos.LegalMove(mv) || !pos.MakeMove(mv)) return letters + " illegal " + move;
        letters += VerdictLetter(board::JudgeAfterMove(pos, mover).result);
    }
    return letters;
}

std::vector<std::string> Fields(const std::string& line, char separator) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string field; std::getline(parts, field, separator);) fields.push_back(field);
    return fields;
}

// The games of a table file: NAME|FEN|MOVES|EXPECTED, comments and blank lines left out.
std::vector<std::vector<std::string>> TableGames(const std::string& path) {
    std::vector<std::vector<std::string>> games;
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        games.push_back(Fields(line, '|'));
        EXPECT_EQ(games.back().size(), 4u) << line;
        games.back().resize(4);
    }
    return games;
}

// The Chinese text the board shows for a verdict's reason.
std::string BoardText(const std::string& reason) {
    if (reason.find("checks perpetually") != std::string::npos) return "长将判负";
    if (reason.find("chases perpetually") != std::string::npos) return "长捉判负";
    if (reason == "repetition") return "双方不变作和";
    return "";
}

// Every game of the check and chase table is judged move by move: the first
// verdict, in the words `zeroduz-pgn judge` prints, with the board's text.
TEST(GameJudge, RepetitionsByTheCheckAndChaseRules) {
    const auto games = TableGames(ZERODUZ_SOURCE_DIR "/tests/board/repetition_rules.txt");
    for (const std::vector<std::string>& fields : games) {
        Chess::PositionStruct pos;
        pgn::FENUtils::FromFEN(&pos, fields[1].c_str());
        const std::vector<std::string> moves = Words(fields[2]);
        std::string judged = "no result after " + std::to_string(moves.size()) + " plies";
        for (size_t i = 0; i < moves.size(); ++i) {
            const int mv = pgn::FENUtils::CoordToMove(moves[i].c_str(), moves[i].size(), false);
            const int mover = pos.side;
            ASSERT_TRUE(mv != 0 && pos.LegalMove(mv) && pos.MakeMove(mv)) << fields[0] << ": move " << moves[i];
            const board::Verdict verdict = board::JudgeAfterMove(pos, mover);
            if (verdict.result == board::kResultNone) continue;
            const std::string reason = board::VerdictReason(verdict, pos);
            judged = "ply " + std::to_string(i + 1) + ": " + pgn::PGNFile::ResultText(verdict.result) + " " + reason;
            EXPECT_EQ(verdict.text, BoardText(reason)) << fields[0];
            break;
        }
        EXPECT_EQ(judged, fields[3]) << fields[0];
    }
    EXPECT_GE(games.size(), 30u);
}

// Where the board judges differently from Fairy-Stockfish on purpose, by game name.
const std::map<std::string, std::string> kBoardDiffers = {
    // Fairy-Stockfish (11.1) gives the loss to the side that completes the
    // repetition; when both sides checked with every move neither is to blame.
    {"mutual perpetual check", ".......D"},
};

// Every game of the table is judged after each of its moves as Fairy-Stockfish
// judged it (bench/fairy_verdicts.sh remakes its verdicts).
TEST(GameJudge, RepetitionGamesAsFairyStockfishJudgesThem) {
    const auto games = TableGames(ZERODUZ_SOURCE_DIR "/tests/board/repetition_games.txt");
    for (const std::vector<std::string>& fields : games) {
        const std::vector<std::string> moves = Words(fields[2]);
        ASSERT_EQ(fields[3].size(), moves.size()) << fields[0] << ": one verdict per move";
        const auto differs = kBoardDiffers.find(fields[0]);
        const std::string& expected = differs == kBoardDiffers.end() ? fields[3] : differs->second;
        EXPECT_EQ(JudgeEveryMove(fields[1], moves), expected) << fields[0];
    }
    EXPECT_GE(games.size(), 10u);
}

// Every shipped puzzle's recorded solution, played on the board, ends with Red
// mating on its last move and never earlier by another rule.
TEST(GameJudge, PuzzleSolutionsEndInMate) {
    std::ifstream in(ZERODUZ_SOURCE_DIR "/tools/puzzles/solutions.tsv");
    ASSERT_TRUE(in);
    int puzzles = 0;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> fields = Fields(line, '\t');
        ASSERT_EQ(fields.size(), 5u) << line;
        const std::vector<std::string> moves = Words(fields[4]);
        ASSERT_FALSE(moves.empty()) << line;
        const std::string expected = std::string(moves.size() - 1, '.') + "R";
        EXPECT_EQ(JudgeEveryMove(fields[3], moves), expected)
            << fields[0] << " " << fields[1] << " " << fields[2];
        ++puzzles;
    }
    EXPECT_GT(puzzles, 0);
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
