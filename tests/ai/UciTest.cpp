// The engine front end's search commands: go, go depth, setoption, bench, and
// malformed input answered with one "info string" line.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "AI/AiPlayer.h"
#include "Uci.h"

namespace {

class UciTest : public ::testing::Test {
protected:
    void TearDown() override { ai_Chess::CAiPlayer::Release(); }

    std::string Run(const std::string& script) {
        out.str("");
        std::istringstream in(script);
        session.Loop(in);
        return out.str();
    }

    std::ostringstream out;
    uci::Session session{out};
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
    EXPECT_NE(text.find("info depth 1 score cp 9999"), std::string::npos) << text;
    EXPECT_NE(text.find("bestmove b0b9"), std::string::npos) << text;
}

TEST_F(UciTest, NoLegalMoveAnswersNullMove) {
    const char* positions[] = {"1R2k4/R8/9/9/9/9/9/9/9/3K5 b", "3k5/R8/9/9/9/9/9/9/9/4K4 b"};
    for (const char* fen : positions) {
        const std::string text = Run(std::string("position fen ") + fen + "\ngo\ngo depth 5\n");
        EXPECT_EQ(CountLines(text, "bestmove 0000"), 2) << fen << "\n" << text;
    }
}

TEST_F(UciTest, MalformedCommandsAreRefusedAndTheLoopGoesOn) {
    const char* commands[] = {
        "go depth", "go depth x", "go depth 0", "go depth 65", "go depth 3 7", "go nodes 5", "go perft -1",
        "setoption", "setoption name Depth", "setoption name Depth value", "setoption name Depth value 0",
        "setoption name Depth value 3x", "setoption name TimeLimitMs value -1", "setoption name OwnBook value yes",
        "setoption name Hash value 16", "bench 0", "bench deep",
    };
    for (const char* command : commands) {
        const std::string text = Run(std::string(command) + "\nisready\n");
        EXPECT_EQ(text.rfind("info string ", 0), 0u) << command << " -> " << text;
        EXPECT_EQ(CountLines(text, "info string "), 1) << command;
        EXPECT_EQ(CountLines(text, "bestmove"), 0) << command;
        EXPECT_NE(text.find("readyok"), std::string::npos) << command;
    }
}

TEST_F(UciTest, OptionsReachTheEngine) {
    Run("setoption name Depth value 2\nsetoption name TimeLimitMs value 0\nsetoption name OwnBook value false\n"
        "position startpos moves h2e2\ngo\n");
    ai_Chess::CAiPlayer* ai = ai_Chess::CAiPlayer::ShareAI();
    EXPECT_EQ(ai->depth, 2);
    EXPECT_EQ(ai->TimeLimit(), 0);
    EXPECT_FALSE(ai->UseBook());
    EXPECT_EQ(ai->CompletedDepth(), 2);
}

std::string NodesLine(const std::string& text) {
    const size_t at = text.find("Nodes searched: ");
    return at == std::string::npos ? "" : text.substr(at, text.find('\n', at) - at);
}

TEST_F(UciTest, BenchIsDeterministic) {
    const std::string first = Run("bench 3\n");
    const std::string second = Run("position startpos moves h2e2\nbench 3\n");
    EXPECT_FALSE(NodesLine(first).empty()) << first;
    EXPECT_EQ(NodesLine(first), NodesLine(second));
    EXPECT_NE(first.find("Nodes/second: "), std::string::npos);
}

}  // namespace
