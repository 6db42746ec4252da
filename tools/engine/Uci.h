// The engine front end's command loop: reads UCI-style commands line by line and
// answers on the given stream. Bad input is answered with one "info string" line
// and changes nothing.
#pragma once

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

private:
    void CmdPosition(std::istream& args);
    void CmdGo(std::istream& args);
    void CmdDisplay();
    void Perft(int depth);
    void Error(const std::string& message);

    std::ostream& out_;
    Chess::PositionStruct pos_;
};

}  // namespace uci
