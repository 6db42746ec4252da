// The engine front end driven through engine::Frontend: good commands answer as
// documented, and every bad input gets exactly one "info string" line and leaves
// the session's position as it was.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "Frontend.h"
#include "Pgn/FENUtils.h"

namespace {

using pgn::FENUtils;

// Splitting with getline keeps blank lines in the middle but adds no empty entry after a final
// newline, so "a\n\nb\n" gives three lines. The perft test relies on this when it expects an empty
// entry at index 44.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Each test gets a new fixture and with it a new session. out_ has to stay declared above
// session_, because members are constructed in declaration order and the front end is handed a
// reference to the stream.
class UciSessionTest : public ::testing::Test {
protected:
    // Runs one command and returns what it printed.
    std::string Run(const std::string& line) {
        // The buffer is emptied first, so the result holds only what this command printed. The
        // next line expects Execute to return true, which is why the handshake test sends "quit"
        // to session_ directly.
        out_.str("");
        EXPECT_TRUE(session_.Execute(line)) << line;
        return out_.str();
    }
    std::string Fen() const { return FENUtils::ToFEN(session_.Position()); }

    std::ostringstream out_;
    engine::Frontend session_{out_};
};

TEST_F(UciSessionTest, HandshakeAndQuit) {
    EXPECT_NE(Run("uci").find("uciok"), std::string::npos);
    EXPECT_EQ(Run("isready"), "readyok\n");
    EXPECT_EQ(Run(""), "");
    EXPECT_EQ(Run("   "), "");
    EXPECT_FALSE(session_.Execute("quit"));
}

TEST_F(UciSessionTest, PositionWithMoves) {
    EXPECT_EQ(Run("position startpos moves h2e2 h9g7"), "");
    EXPECT_EQ(Fen(), "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w");
    // The count is one more than the moves played, because entry 0 of gameMoves holds move 0: 1 +
    // 2 = 3.
    EXPECT_EQ(session_.Position().gameMoveCount, 3);
    // The trailing "- - 0 1" fields are accepted on input, but the FEN written back ends at the
    // side to move.
    EXPECT_EQ(Run("position fen 4k4/9/9/9/9/9/9/9/5R3/3K5 w - - 0 1 moves f1f8"), "");
    EXPECT_EQ(Fen(), "4k4/5R3/9/9/9/9/9/9/9/3K5 b");
    EXPECT_EQ(Run("position fen 4k4/9/9/9/9/9/9/9/4R4/3K5 b"), "");
    EXPECT_EQ(session_.Position().side, 1);
    EXPECT_EQ(Run("ucinewgame"), "");
    EXPECT_EQ(Fen(), FENUtils::kStartFen);
}

TEST_F(UciSessionTest, BadInputAnswersOnceAndChangesNothing) {
    const std::string bad[] = {
        "frobnicate",
        "position",
        "position sideways",
        "position startpos junk",
        "position startpos moves h2e2 zz",
        "position startpos moves h2e2 h2e2",  // red's cannon is gone from h2
        "position startpos moves a0a5",       // the rook cannot jump its pawn
        "position startpos moves j0a0",
        "position startpos moves h2e2x",
        "position fen",
        "position fen moves h2e2",
        "position fen xyz",
        "position fen 4k4/9/9/9/9/9/9/9/9/4K4 x",
        "position fen " + std::string(200, '1') + "/",
        "position fen 4k4/9/9/9/9/9/9/9/4R4/4K4 w moves e1d1",  // opens the file between the kings
        "go perft 3 extra",
        "go perft",
        "go perft 0",
        "go perft 99",
        "go perft two",
    };
    // The baseline is two moves past the start, so both a reset and a half-applied command show.
    // If "h2e2 zz" kept its good first move, the count would be 2 instead of 3.
    Run("position startpos moves h2e2 h9g7");
    const std::string before = Fen();
    const int moves = session_.Position().gameMoveCount;
    for (const std::string& line : bad) {
        const std::string out = Run(line);
        const std::vector<std::string> lines = Lines(out);
        // This has to be an ASSERT, since lines[0] is read next. The rfind with position 0 then
        // matches only at the start of the line.
        ASSERT_EQ(lines.size(), 1u) << line << " -> " << out;
        EXPECT_EQ(lines[0].rfind("info string ", 0), 0u) << line;
        EXPECT_EQ(Fen(), before) << line;
        EXPECT_EQ(session_.Position().gameMoveCount, moves) << line;
    }
}

TEST_F(UciSessionTest, RandomLinesNeverCrash) {
    const std::string alphabet =
        "positn startpos fen moves go perft d uci quit 0123456789/abcdefghijkKABNRCPkabnrcp -\t\x01\xff";
    // A fixed seed makes the lines the same on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; ++i) {
        std::string line;
        const int length = static_cast<int>(rng() % 120);
        for (int j = 0; j < length; ++j) line += alphabet[rng() % alphabet.size()];
        if (line.find("go") != std::string::npos) continue;  // searches and perft would make the run long
        out_.str("");
        // The result is ignored on purpose: a random line may spell "quit", for which Execute
        // returns false.
        session_.Execute(line);
        ASSERT_TRUE(session_.Position().IsConsistent()) << line;
        ASSERT_TRUE(session_.Position().gameMoves[0].move == 0) << line;
    }
}

// "a3a4: 44": a coordinate move, a colon and the count below it.
bool IsMoveCountLine(const std::string& line) {
    // Seven characters are the shortest valid line: four for the move, two for ": " and one digit.
    // Checking the size first also keeps the later offsets inside the string.
    if (line.size() < 7 || line.compare(4, 2, ": ") != 0) return false;
    if (pgn::FENUtils::CoordToMove(line.c_str(), 4, false) == 0) return false;
    return line.find_first_not_of("0123456789", 6) == std::string::npos;
}

TEST_F(UciSessionTest, PerftOutputFormat) {
    const std::vector<std::string> lines = Lines(Run("go perft 2"));
    // One line for each of the 44 first moves, then a blank line, the total and the timing.
    ASSERT_EQ(lines.size(), 44u + 3u);
    uint64_t sum = 0;
    for (size_t i = 0; i < 44; ++i) {
        ASSERT_TRUE(IsMoveCountLine(lines[i])) << lines[i];
        // Index 6 is the first digit after "a3a4: ". The counts must add up to the printed total
        // of 1920, slightly below 44 * 44 = 1936, so not every first move leaves 44 replies.
        sum += std::stoull(lines[i].substr(6));
    }
    EXPECT_EQ(lines[0], "a3a4: 44");
    EXPECT_EQ(sum, 1920u);
    EXPECT_EQ(lines[44], "");
    EXPECT_EQ(lines[45], "Nodes searched: 1920");
    EXPECT_EQ(lines[46].rfind("info string perft time ", 0), 0u) << lines[46];
    EXPECT_NE(lines[46].find(" leaves/s"), std::string::npos) << lines[46];
    // Perft plays moves on the way down, and the session must be back at the start position
    // afterwards.
    EXPECT_EQ(Fen(), FENUtils::kStartFen);
}

TEST_F(UciSessionTest, DisplayShowsBoardAndFen) {
    const std::string out = Run("d");
    EXPECT_NE(out.find("Fen: " + std::string(FENUtils::kStartFen)), std::string::npos);
    EXPECT_NE(out.find("Checked: 0"), std::string::npos);
    EXPECT_NE(out.find("a b c d e f g h i"), std::string::npos);
}

TEST_F(UciSessionTest, LoopStopsAtQuit) {
    // The second "isready" comes after "quit", so a loop that read on would print "readyok" twice.
    std::istringstream in("isready\nquit\nisready\n");
    out_.str("");
    session_.Run(in);
    EXPECT_EQ(out_.str(), "readyok\n");
}

}  // namespace
