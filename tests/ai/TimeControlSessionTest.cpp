// Every time control a GUI sends, in each dialect, through pipes: the engine
// answers with exactly one move, within the time the control grants it (from
// the line that starts the clock, or from the line that ends pondering), and
// reports mate scores in the dialect's own form.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "EngineSession.h"

namespace {

using Clock = std::chrono::steady_clock;

// Pipes, process start and a busy machine's scheduling on top of the engine's own allowance.
constexpr long kSlackMs = 300;

struct TimedSession {
    const char* name;
    std::vector<std::string> setup;
    std::string go;  // the line that starts the clock
    // Sent once the engine has thought this long without answering (pondering,
    // "go infinite"); the allowance then counts from these lines.
    std::vector<std::string> release = {};
    long releaseAfterMs = 0;
    long allowanceMs = 0;                    // the control's grant, kSlackMs added
    std::vector<std::string> expected = {};  // line beginnings that must appear
};

long MillisecondsSince(Clock::time_point start) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

struct Dialect {
    const char* answer;  // the line that plays the move
    const char* sync;    // a command answered once everything before it is done
    const char* synced;
};

void Check(const TimedSession& session, const Dialect& dialect) {
    SCOPED_TRACE(session.name);
    engines::EngineProcess engine;
    ASSERT_TRUE(engine.Start({ZERODUZ_ENGINE}));
    for (const std::string& line : session.setup) ASSERT_TRUE(engine.Send(line));
    std::vector<std::string> lines;
    std::string line;
    ASSERT_TRUE(engine.Send(session.go));
    Clock::time_point start = Clock::now();
    if (!session.release.empty()) {
        // Nothing is answered before the GUI's word.
        while (MillisecondsSince(start) < session.releaseAfterMs) {
            if (!engine.ReadLine(line, 20)) continue;
            lines.push_back(line);
            ASSERT_NE(line.rfind(dialect.answer, 0), 0u) << "answered before " << session.release[0];
        }
        for (const std::string& word : session.release) ASSERT_TRUE(engine.Send(word));
        start = Clock::now();
    }
    std::string last;
    ASSERT_TRUE(engine.WaitFor(dialect.answer, last, enginetest::kFailSafeMs, &lines));
    const long took = MillisecondsSince(start);
    EXPECT_LE(took, session.allowanceMs + kSlackMs) << last;
    ASSERT_TRUE(engine.Send(dialect.sync));
    ASSERT_TRUE(engine.WaitFor(dialect.synced, last, enginetest::kFailSafeMs, &lines));
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    EXPECT_EQ(enginetest::LinesOf(lines, dialect.answer).size(), 1u) << all;
    for (const std::string& prefix : session.expected)
        EXPECT_TRUE(enginetest::HasLine(lines, prefix)) << prefix << "\n" << all;
    engine.Send("quit");
    engine.WaitExit(enginetest::kFailSafeMs);
}

// Red mates with b0b9; in the other, Red's every move is mated by b9b0.
const std::string kMateInOne = "4k4/R8/9/9/9/9/9/9/9/1R1K5 w";
const std::string kMatedInOne = "1r1k5/9/9/8P/9/9/9/9/r8/4K4 w";
// A middle game no book knows: the engine has to think.
const std::string kMiddleGame = "r1bakab1r/9/2n1c1n2/p1p1p3p/6p2/P1P6/4P1P1P/5C3/4A4/RNBAK1BNR w";

TEST(TimeControlSession, UciAnswersEveryGo) {
    auto with = [](std::vector<std::string> lines) {
        lines.insert(lines.begin(), {"uci", "setoption name OwnBook value false"});
        return lines;
    };
    const TimedSession sessions[] = {
        {"clocks with moves to go",
         with({"position startpos"}),
         "go wtime 3000 btime 3000 winc 0 binc 0 movestogo 10",
         {},
         0,
         600},
        {"Black's clock, not Red's",
         with({"position startpos moves h2e2"}),
         "go wtime 300000 btime 2000 winc 0 binc 0",
         {},
         0,
         150},
        {"clocks with an increment",
         with({"position fen " + kMiddleGame}),
         "go wtime 1000 btime 1000 winc 500 binc 500",
         {},
         0,
         500},
        {"a node count", with({"position fen " + kMiddleGame}), "go nodes 20000", {}, 0, 500},
        {"a depth and a move time",
         with({"position fen " + kMiddleGame}),
         "go depth 5 movetime 200",
         {},
         0,
         200},
        {"a move time cuts a deep search",
         with({"position fen " + kMiddleGame}),
         "go depth 40 movetime 300",
         {},
         0,
         300},
        {"a move time", with({"position fen " + kMiddleGame}), "go movetime 500", {}, 0, 500},
        {"the game's limits", with({"position fen " + kMiddleGame}), "go", {}, 0, 2000},
        {"pondering until ponderhit, then the clock",
         with({"position fen " + kMiddleGame}),
         "go ponder wtime 2000 btime 2000",
         {"ponderhit"},
         500,
         100},
        {"pondering until stop",
         with({"position fen " + kMiddleGame}),
         "go ponder wtime 2000 btime 2000",
         {"stop"},
         500,
         100},
        {"infinite until stop", with({"position fen " + kMiddleGame}), "go infinite", {"stop"}, 500, 100},
        {"a mate it gives, in moves",
         with({"position fen " + kMateInOne}),
         "go depth 3",
         {},
         0,
         1000,
         {"info depth 1 score mate 1 ", "bestmove b0b9"}},
        {"a mate it gets, negative",
         with({"position fen " + kMatedInOne}),
         "go depth 3",
         {},
         0,
         1000,
         {"info depth 2 score mate -1 "}},
    };
    for (const TimedSession& session : sessions) Check(session, {"bestmove ", "isready", "readyok"});
}

TEST(TimeControlSession, UcciAnswersEveryGo) {
    auto with = [](std::vector<std::string> lines) {
        lines.insert(lines.begin(), {"ucci", "setoption usebook false"});
        return lines;
    };
    const TimedSession sessions[] = {
        {"a clock in seconds with moves to go",
         with({"position startpos"}),
         "go time 3 movestogo 10",
         {},
         0,
         600},
        {"a clock in milliseconds with an increment",
         with({"setoption usemillisec true", "position startpos"}),
         "go time 2000 increment 500",
         {},
         0,
         900},
        {"a node count", with({"position fen " + kMiddleGame}), "go nodes 20000", {}, 0, 500},
        {"a depth", with({"position fen " + kMiddleGame}), "go depth 4", {}, 0, 1000},
        {"pondering until ponderhit, then the clock",
         with({"setoption usemillisec true", "position fen " + kMiddleGame}),
         "go ponder time 2000",
         {"ponderhit"},
         500,
         100},
        {"stop", with({"position fen " + kMiddleGame}), "go depth 60", {"stop"}, 500, 100},
        // UCCI keeps the engine's own scale: a mate in N plies scores 10000 - N.
        {"a mate it gives",
         with({"position fen " + kMateInOne}),
         "go depth 3",
         {},
         0,
         1000,
         {"info depth 1 score 9999 ", "bestmove b0b9"}},
        {"a mate it gets",
         with({"position fen " + kMatedInOne}),
         "go depth 3",
         {},
         0,
         1000,
         {"info depth 2 score -9998 "}},
    };
    for (const TimedSession& session : sessions) Check(session, {"bestmove ", "isready", "readyok"});
}

TEST(TimeControlSession, XboardAnswersEveryControl) {
    auto with = [](std::vector<std::string> lines) {
        lines.insert(lines.begin(), {"xboard", "protover 2", "new", "variant xiangqi", "post"});
        return lines;
    };
    const TimedSession sessions[] = {
        {"40 moves in one minute",
         with({"level 40 1 0", "time 6000", "otim 6000"}),
         "usermove h2e2",
         {},
         0,
         300},
        {"a clock with an increment",
         with({"level 0 0:05 1", "time 500", "otim 500"}),
         "usermove h2e2",
         {},
         0,
         250},
        {"seconds per move", with({"st 1", "force", "setboard " + kMiddleGame}), "go", {}, 0, 1000},
        {"move now", with({"sd 60", "st 600", "force", "setboard " + kMiddleGame}), "go", {"?"}, 500, 100},
        {"a mate it gives: 100000 + N",
         with({"sd 3", "force", "setboard " + kMateInOne}),
         "go",
         {},
         0,
         1000,
         {"1 100001 ", "move b0b9", "1-0 {Red mates}"}},
        {"a mate it gets: -100000 - N",
         with({"sd 3", "force", "setboard " + kMatedInOne}),
         "go",
         {},
         0,
         1000,
         {"2 -100001 "}},
    };
    for (const TimedSession& session : sessions) Check(session, {"move ", "ping 9", "pong 9"});
}

}  // namespace
