// The engine front end's command loop: reads UCI-style commands line by line and
// answers on the given stream. Bad input is answered with one "info string" line
// and changes nothing. "go" runs the game's engine (book, then iterative
// deepening) on the session's position; "bench" is the search's signature.
#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

#include "Chess/Position.h"

namespace uci {

class Session {
public:
    explicit Session(std::ostream& out);

    // Handles one command line; returns false after "quit".
    bool Execute(const std::string& line);
    // Reads and executes lines until end of input or "quit".
    void Loop(std::istream& in);

    const Chess::PositionStruct& Position() const { return pos_; }

    // Searches the fixed bench positions to the given depth (0: the default) with
    // the jitter seeded and no book or clock; prints the node total and speed.
    void Bench(int depth = 0);

private:
    void CmdPosition(std::istream& args);
    void CmdGo(std::istream& args);
    void CmdSetOption(std::istream& args);
    void CmdDisplay();
    void Perft(int depth);
    // Runs the engine on the session's position and prints its answer.
    void Search(int depth, long timeLimitTicks);
    void Error(const std::string& message);
    static void ReportIteration(void* session, int depth, int score);

    std::ostream& out_;
    Chess::PositionStruct pos_;
    int depth_;
    long timeLimitMs_;
    bool ownBook_ = true;
    std::chrono::steady_clock::time_point searchStart_;
};

}  // namespace uci
