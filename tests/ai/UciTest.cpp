// The engine front end's search commands: go, go depth, setoption, bench, and
// malformed input answered with one "info string" line; positions refused for
// being impossible, games of any length, and lines of any length.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "Frontend.h"
#include "Pgn/FENUtils.h"

namespace {

class UciTest : public ::testing::Test {
protected:
    // Returns only what this call printed, but session outlives the call, so position and options
    // carry over from one Run to the next within a test. Callers count bestmove lines in the
    // result, so each search must have answered before Run returns.
    std::string Run(const std::string& script) {
        out.str("");
        std::istringstream in(script);
        session.Run(in);
        return out.str();
    }

    std::ostringstream out;
    engine::Frontend session{out};
};

int CountLines(const std::string& text, const std::string& prefix) {
    std::istringstream lines(text);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) count += line.rfind(prefix, 0) == 0;
    return count;
}

TEST_F(UciTest, GoDepthPrintsEachIterationAndTheMove) {
    const std::string text = Run("setoption name OwnBook value false\nposition startpos\ngo depth 3\n");
    EXPECT_EQ(CountLines(text, "info depth "), 3) << text;
    EXPECT_NE(text.find("info depth 3 score cp "), std::string::npos) << text;
    EXPECT_NE(text.find(" nodes "), std::string::npos);
    EXPECT_NE(text.find(" nps "), std::string::npos);
    EXPECT_NE(text.find(" pv "), std::string::npos);
    EXPECT_EQ(CountLines(text, "bestmove "), 1);
}

TEST_F(UciTest, MateInOneIsReportedAndPlayed) {
    const std::string text = Run("position fen 4k4/R8/9/9/9/9/9/9/9/1R1K5 w\ngo\n");
    EXPECT_NE(text.find("info depth 1 score mate 1 "), std::string::npos) << text;
    EXPECT_NE(text.find("bestmove b0b9"), std::string::npos) << text;
}

// The first position is checkmate, the second stalemate: the rook covers d8, and on e9 the king
// would face the red one. Two go commands for each, hence two answers.
TEST_F(UciTest, NoLegalMoveAnswersNullMove) {
    const char* positions[] = {"1R2k4/R8/9/9/9/9/9/9/9/3K5 b", "3k5/R8/9/9/9/9/9/9/9/4K4 b"};
    for (const char* fen : positions) {
        const std::string text = Run(std::string("position fen ") + fen + "\ngo\ngo depth 5\n");
        EXPECT_EQ(CountLines(text, "bestmove 0000"), 2) << fen << "\n" << text;
    }
}

TEST_F(UciTest, MalformedCommandsAreRefusedAndTheLoopGoesOn) {
    const char* commands[] = {
        "go perft -1",
        "go perft",
        "setoption",
        "setoption name Depth",
        "setoption name Depth value",
        "setoption name Depth value 0",
        "setoption name Depth value 3x",
        "setoption name TimeLimitMs value -1",
        "setoption name OwnBook value yes",
        "setoption name Hash value 16",
        "setoption name Level value 0",
        "setoption name Level value 11",
        "setoption name Style value fast",
        "bench 0",
        "bench deep",
    };
    for (const char* command : commands) {
        const std::string text = Run(std::string(command) + "\nisready\n");
        EXPECT_EQ(text.rfind("info string ", 0), 0u) << command << " -> " << text;
        EXPECT_EQ(CountLines(text, "info string "), 1) << command;
        EXPECT_EQ(CountLines(text, "bestmove"), 0) << command;
        EXPECT_NE(text.find("readyok"), std::string::npos) << command;
    }
}

// A GUI waits for the answer to its "go": what cannot be read is named, and
// the rest is searched (the game's limits when no limit is left).
TEST_F(UciTest, AMalformedGoIsNamedAndStillAnswered) {
    const struct {
        const char* go;
        const char* named;
    } cases[] = {
        {"go depth", "go: ignored depth (must be 1..64)"},
        {"go depth x", "go: ignored depth x (must be 1..64)"},
        {"go depth 0", "go: ignored depth 0 (must be 1..64)"},
        {"go depth 65 nodes 500", "go: ignored depth 65 (must be 1..64)"},
        {"go depth 3 7", "go: ignored 7"},
        {"go wtime -5 btime 1000", "go: ignored wtime -5 (must be 0.."},
        {"go movetime 100 searchmoves h2e2", "go: ignored searchmoves, h2e2"},
    };
    for (const auto& c : cases) {
        const std::string text = Run(
            std::string("setoption name TimeLimitMs value 100\nposition startpos\n") + c.go + "\nisready\n");
        EXPECT_EQ(CountLines(text, std::string("info string ") + c.named), 1) << c.go << " -> " << text;
        EXPECT_EQ(CountLines(text, "bestmove "), 1) << c.go;
        EXPECT_EQ(CountLines(text, "bestmove 0000"), 0) << c.go;
    }
}

// Depth 2 gives two iterations; without the book the opening position is
// searched; a clock of 1 ms ends an unlimited search after a few iterations.
TEST_F(UciTest, OptionsReachTheEngine) {
    std::string text = Run("setoption name Depth value 2\nsetoption name TimeLimitMs value 0\n"
                           "setoption name OwnBook value false\nposition startpos moves h2e2\ngo\n");
    EXPECT_EQ(CountLines(text, "info depth "), 2) << text;
    EXPECT_EQ(CountLines(text, "info depth 2 "), 1) << text;
    EXPECT_EQ(CountLines(text, "bestmove "), 1) << text;
    text = Run("setoption name Depth value 64\nsetoption name TimeLimitMs value 1\ngo\n");
    EXPECT_GE(CountLines(text, "info depth "), 1) << text;
    EXPECT_LT(CountLines(text, "info depth "), 20) << text;
    EXPECT_EQ(CountLines(text, "bestmove "), 1) << text;
}

// The node total of a bench's output.
std::string BenchNodes(const std::string& text) {
    const size_t at = text.find("Nodes searched: ");
    return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
}

// A level sets the game's depth and think time for "go" and the search the
// game gives it: levels 1-8 the classic one, the top level and the custom one
// (which keeps the think time as set) the strong one.
TEST_F(UciTest, LevelsPlayAsTheGameLevels) {
    std::string text = Run("setoption name OwnBook value false\nsetoption name Level value 3\n"
                           "position startpos moves h2e2\ngo\n");
    EXPECT_EQ(CountLines(text, "info depth "), 3) << text;
    EXPECT_EQ(CountLines(text, "bestmove "), 1) << text;

    const std::string classic = BenchNodes(Run("setoption name Style value classic\nbench 4\n"));
    ASSERT_FALSE(classic.empty());
    EXPECT_EQ(BenchNodes(Run("setoption name Level value 8\nbench 4\n")), classic);
    const std::string strong = BenchNodes(Run("setoption name Level value 9\nbench 4\n"));
    EXPECT_NE(strong, classic);
    EXPECT_EQ(BenchNodes(Run("setoption name Style value strong\nbench 4\n")), strong);

    // The custom level with a think time of 1 ms stops after a few iterations.
    text = Run("setoption name TimeLimitMs value 1\nsetoption name Level value 10\ngo\n");
    EXPECT_GE(CountLines(text, "info depth "), 1) << text;
    EXPECT_LT(CountLines(text, "info depth "), 20) << text;
    EXPECT_EQ(CountLines(text, "bestmove "), 1) << text;
}

// No row of the table is accepted, so the board printed by d must still be the start position
// after each one. The row with side x also has facing kings, which fixes an order: the bad side is
// reported first. In "4k5" the rank has 4 + 1 + 5 = 10 squares.
TEST_F(UciTest, ImpossiblePositionsAreRefusedWithTheReason) {
    const struct {
        const char* fen;
        const char* reason;
    } cases[] = {
        {"9/9/9/9/9/9/9/9/9/4K4 w", "Black has no king"},
        {"4k4/9/9/9/9/9/9/9/9/9 b", "Red has no king"},
        {"3kk4/9/9/9/9/9/9/9/9/3K5 w", "Black has more than one king"},
        {"4k4/9/9/9/9/9/9/9/9/3KK4 b", "Red has more than one king"},
        {"4k4/9/9/9/9/P1P1P1P1P/4P4/9/9/3K5 w", "Red has more than 5 pawns"},
        {"rrr1k4/9/9/9/9/9/9/9/9/3K5 w", "Black has more than 2 rooks"},
        {"3k5/9/9/9/9/9/9/9/9/K8 w", "Red's king is outside its palace, at a0"},
        {"9/9/9/4k4/9/9/9/9/9/3K5 w", "Black's king is outside its palace, at e6"},
        {"5k3/9/9/9/9/9/9/9/9/3KA4 w", "Red's advisor at e0 stands where it can never go"},
        {"4k4/9/9/9/9/9/9/9/9/3KR4 w", "Black is in check but not to move"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 b", "the kings face each other on an open file"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 x", "the side to move must be w or b"},
        {"4k4/9/9/9/9/9/9/9/3K5 w", "the board must have ten ranks of nine squares"},
        {"4k5/9/9/9/9/9/9/9/9/3K5 w", "the board must have ten ranks of nine squares"},
        {"4k4/9/9/9/9/9/9/9/9/3K4X w", "not a piece letter: 'X'"},
    };
    for (const auto& c : cases) {
        const std::string text = Run(std::string("position fen ") + c.fen + "\nd\n");
        EXPECT_NE(text.find("info string position refused: " + std::string(c.reason)), std::string::npos)
            << c.fen << "\n"
            << text;
        // The board stays as it was.
        EXPECT_NE(text.find(std::string("Fen: ") + pgn::FENUtils::kStartFen), std::string::npos) << c.fen;
    }
    // Letters of other programs (E for the elephant, H for the horse) and r for Red are fine.
    EXPECT_EQ(Run("position fen rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR r\n"), "");
}

TEST_F(UciTest, AfterARefusedPositionEveryGoAnswersNoMove) {
    const char* refusals[] = {
        "position fen 4k4/9/9/9/9/9/9/9/9/3KR4 w",
        "position startpos moves h2e2 h2e2",
        "position startpos moves h2e2x",
        "position sideways",
    };
    for (const char* refusal : refusals) {
        const std::string text =
            Run(std::string(refusal) +
                "\ngo depth 1\ngo perft 1\ngo\ngo nodes 100\nposition startpos moves h2e2\ngo depth 1\n");
        EXPECT_EQ(CountLines(text, "info string position refused: "), 1) << refusal << "\n" << text;
        EXPECT_EQ(CountLines(text, "info string go: no position to search"), 4) << refusal;
        EXPECT_EQ(CountLines(text, "bestmove 0000"), 3) << refusal;
        EXPECT_EQ(CountLines(text, "bestmove "), 4) << refusal;
    }
}

// Shuffling horses: no capture for as long as asked (and the position repeats, which the engine allows).
std::string HorseShuffle(int plies) {
    static const char* const kLoop[] = {"b0c2", "b9c7", "c2b0", "c7b9"};
    std::string moves;
    // Even i is a Red move, odd i a Black one, and every fourth ply restores the start position.
    // The leading space lets the result follow "moves" directly.
    for (int i = 0; i < plies; ++i) moves += std::string(" ") + kLoop[i % 4];
    return moves;
}

TEST_F(UciTest, GamesOfAnyLengthAreAccepted) {
    for (int plies : {252, 253, 1021, 1024, 5001}) {
        // The closing move must suit the side to move, Red after an even number of plies. The
        // shuffle never touches the horses on h0 and h9, so they are free to go.
        const std::string last = plies % 2 == 0 ? " h0g2" : " h9g7";
        const std::string text = Run("setoption name OwnBook value false\nposition startpos moves" +
                                     HorseShuffle(plies) + last + "\nd\ngo depth 3\n");
        EXPECT_EQ(CountLines(text, "info string"), 0) << plies << "\n" << text.substr(0, 300);
        EXPECT_EQ(CountLines(text, "bestmove "), 1) << plies;
        EXPECT_EQ(CountLines(text, "bestmove 0000"), 0) << plies;
        const Chess::PositionStruct& pos = session.Position();
        EXPECT_TRUE(pos.IsConsistent()) << plies;
        // plies + 1 includes the closing move: 252 gives 253 % 2 = 1, Black to move, and 5001
        // gives 0, Red.
        EXPECT_EQ(pos.side, (plies + 1) % 2) << plies;
        // MakeMove refuses moves once a list is full, so however long the game was, more than 64
        // entries must remain free, enough for the deepest search.
        EXPECT_LT(pos.reversibleCount, ChessData::kMaxReversibleMoves - 64) << plies;
        EXPECT_LT(pos.gameMoveCount, ChessData::kMaxGameMoves - 64) << plies;
    }
}

TEST_F(UciTest, LongLinesAreQuotedBriefly) {
    const std::string junk(300000, 'x');
    const std::string huge = "position fen " + std::string(engine::kMaxLineBytes, '1');
    const struct {
        std::string line;
        const char* answer;
    } cases[] = {
        {"frobnicate" + junk, "info string unknown command: frobnicate"},
        {"position fen " + junk, "info string position refused: not a piece letter"},
        {"position startpos moves " + junk, "info string position refused: malformed move xxx"},
        {"setoption name " + junk + " value 1", "info string setoption: unknown option xxx"},
        {huge, "info string line too long"},
    };
    for (const auto& c : cases) {
        const std::string text = Run("position startpos\n" + c.line + "\ngo depth 1\n");
        const std::string first = text.substr(0, text.find('\n'));
        EXPECT_EQ(first.rfind(c.answer, 0), 0u) << first.substr(0, 300);
        EXPECT_LT(first.size(), 300u);
        // After a refused position go has nothing to search and answers 0000. The overlong line
        // counts as one, since it begins with position too; the other commands leave the start
        // position in place.
        const bool refusesPositions = c.line.rfind("position", 0) == 0;
        EXPECT_EQ(CountLines(text, "bestmove 0000"), refusesPositions ? 1 : 0) << c.answer;
    }
}

// Gives an empty string when the label is missing. The caller tests for that first, because two
// missing lines would compare equal.
std::string NodesLine(const std::string& text) {
    const size_t at = text.find("Nodes searched: ");
    return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
}

// Only the node count is compared, as the speed depends on the clock. The second bench follows a
// played move in the same session, so neither the current position nor anything the first run left
// in the engine may change the count.
TEST_F(UciTest, BenchIsDeterministic) {
    const std::string first = Run("bench 3\n");
    const std::string second = Run("position startpos moves h2e2\nbench 3\n");
    EXPECT_FALSE(NodesLine(first).empty()) << first;
    EXPECT_EQ(NodesLine(first), NodesLine(second));
    EXPECT_NE(first.find("Nodes/second: "), std::string::npos);
}

// Times and counts from a GUI are clamped before any arithmetic: clocks of thousands of
// years in xboard's level and time (UBSan stopped the engine on the products), UCCI's
// seconds and increments at their largest. Each still ends in a move.
TEST_F(UciTest, HugeTimesAndCountsStillEndInAMove) {
    const struct {
        std::vector<std::string> lines;
        const char* answer;
    } sessions[] = {
        {{"xboard", "protover 2", "new", "level 40 100000000000000000 0", "sd 1", "go"}, "move "},
        {{"xboard", "protover 2", "new", "level 0 153722867280912 0", "sd 1", "go"}, "move "},
        {{"xboard", "protover 2", "new", "level 100000 0:9223372036854775807 10000000", "sd 1", "go"},
         "move "},
        {{"xboard", "protover 2", "new", "level 1 1 0", "st 10000000", "time 1000000000", "otim -1000000000",
          "sd 1", "go"},
         "move "},
        {{"ucci", "position startpos", "go time 1000000000 increment 1000000000 movestogo 1 depth 1"},
         "bestmove"},
        {{"ucci", "setoption usemillisec true", "position startpos",
          "go time 1000000000 increment 1000000000 depth 1"},
         "bestmove"},
        {{"position startpos", "setoption name TimeLimitMs value 3600000", "go depth 1"}, "bestmove"},
    };
    for (const auto& session : sessions) {
        engine::Frontend frontend(out);
        out.str("");
        for (const std::string& line : session.lines) frontend.Execute(line);
        EXPECT_EQ(CountLines(out.str(), session.answer), 1) << session.lines.back() << "\n" << out.str();
    }
}

// Lines sent while the engine searches wait in a queue of bounded size: a flood of long
// lines (forty of a megabyte here) is refused beyond it with an info string each, the
// lines inside it run once the search ends, and nothing is lost without a word.
TEST_F(UciTest, AFloodOfLinesDuringASearchIsBounded) {
    constexpr int kLines = 40;
    const std::string junk = "frobnicate " + std::string(1 << 20, 'x') + "\n";
    std::string script = "setoption name OwnBook value false\ngo infinite\n";
    for (int i = 0; i < kLines; ++i) script += junk;
    script += "stop\n";
    const std::string text = Run(script);
    const int refused = CountLines(text, "info string too many commands waiting");
    const int run = CountLines(text, "info string unknown command: frobnicate");
    EXPECT_EQ(refused + run, kLines);
    EXPECT_LE(run, static_cast<int>(engine::kMaxQueuedBytes / junk.size()) + 1);
    EXPECT_GE(refused, kLines - static_cast<int>(engine::kMaxQueuedBytes / junk.size()) - 1);
    EXPECT_EQ(CountLines(text, "bestmove "), 1);
}

}  // namespace
