// Hostile sessions with the engine program itself, through pipes: commands
// sent while it searches, counts or benches must be read at once. Whether a
// search ended early is judged by what the engine printed (the depths it
// completed, readyok before bestmove, the perft it left unfinished), never by
// a clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineSession.h"
#include "Pgn/FENUtils.h"

namespace {

using enginetest::Ended;
using enginetest::Send;
using enginetest::Step;
using enginetest::WaitFor;

struct Session {
    // Used by the test as well as for messages: a name containing "isready" turns on the check
    // that readyok came before the first bestmove.
    const char* name;
    std::vector<Step> steps;
    // The deepest "info depth" the engine may have completed; -1: not checked.
    int maxDepth;
};

// The prefix is 11 characters long and stoi stops at the first character that is no digit, so
// "info depth 8 score" gives 8. Other lines give -1, which cannot raise the maximum.
int DepthOf(const std::string& line) {
    return line.rfind("info depth ", 0) == 0 ? std::stoi(line.substr(11)) : -1;
}

// With the book on, the start position could be answered without a search, and there would be
// nothing to stop.
const std::string kNoBook = "setoption name OwnBook value false";

TEST(EngineSession, CommandsAreReadWhileTheEngineWorks) {
    // Waiting for depth 8 proves that the search is running before the next command goes out; a
    // limit of 10 leaves room for two more depths to finish before stop takes effect. "go depth
    // 64\nstop" goes out in a single send, so the stop is right behind the go and the limit is
    // lower. In the last session the second go has to wait for the first bestmove.
    const Session sessions[] = {
        {"stop ends a deep fixed-depth search",
         {Send(kNoBook), Send("go depth 64"), WaitFor("info depth 8"), Send("stop"), WaitFor("bestmove")},
         10},
        {"stop ends a search without a clock",
         {Send(kNoBook), Send("setoption name TimeLimitMs value 0"), Send("go"), WaitFor("info depth 8"),
          Send("stop"), WaitFor("bestmove")},
         10},
        {"stop ends an endless search",
         {Send(kNoBook), Send("go infinite"), WaitFor("info depth 8"), Send("stop"), WaitFor("bestmove")},
         10},
        {"stop right behind go still gets a move",
         {Send(kNoBook), Send("go depth 64\nstop"), WaitFor("bestmove")},
         5},
        {"isready is answered during a search",
         {Send(kNoBook), Send("go depth 64"), WaitFor("info depth 8"), Send("isready"), WaitFor("readyok"),
          Send("stop"), WaitFor("bestmove")},
         10},
        {"stop ends perft 7",
         {Send("go perft 7"), Send("isready"), WaitFor("readyok"), Send("stop"),
          WaitFor("info string perft stopped"), Send("isready"), WaitFor("readyok")},
         -1},
        {"quit ends a search",
         {Send(kNoBook), Send("go depth 64"), WaitFor("info depth 8"), Send("quit"), Ended()},
         10},
        {"quit ends perft 7",
         {Send("go perft 7"), Send("isready"), WaitFor("readyok"), Send("quit"), Ended()},
         -1},
        {"quit ends a deep bench",
         {Send("bench 30"), Send("isready"), WaitFor("readyok"), Send("quit"), Ended()},
         -1},
        {"the queue behind a search waits for it",
         {Send(kNoBook), Send("go depth 64"), Send("position startpos moves h2e2"), Send("go depth 1"),
          WaitFor("info depth 4"), Send("stop"), WaitFor("bestmove"), WaitFor("bestmove")},
         -1},
    };
    for (const Session& session : sessions) {
        SCOPED_TRACE(session.name);
        // Play starts a new engine process for each session, so options set in one do not reach
        // the next.
        const std::vector<std::string> lines = enginetest::Play(session.steps);
        int deepest = 0, bestmoves = 0;
        bool readyBeforeMove = false;
        for (const std::string& line : lines) {
            deepest = std::max(deepest, DepthOf(line));
            if (line == "readyok" && bestmoves == 0) readyBeforeMove = true;
            if (line.rfind("bestmove ", 0) == 0) {
                ++bestmoves;
                Chess::PositionStruct start;
                start.Startup();
                const std::string move = line.substr(9);
                // Just the first move is checked against the start position: in the queue session
                // the second one answers the position after h2e2.
                if (bestmoves == 1) {
                    EXPECT_TRUE(start.LegalMove(pgn::FENUtils::CoordToMove(move.c_str(), move.size(), false)))
                        << line;
                }
            }
        }
        if (session.maxDepth >= 0) {
            EXPECT_LE(deepest, session.maxDepth);
        }
        if (std::string(session.name).find("isready") != std::string::npos) {
            EXPECT_TRUE(readyBeforeMove);
        }
    }
}

}  // namespace
