// The UCI-style dialect of the engine front end: uci, isready, ucinewgame,
// position, go (perft, depth, movetime, infinite, or the game's limits),
// stop, setoption (Depth, OwnBook, TimeLimitMs), bench, d, quit. Bad input is
// answered with one "info string" line and changes nothing, except that a
// refused position leaves no position to search until a valid one is set.
#pragma once

#include <string>

#include "Frontend.h"

namespace engine {

// What a well-formed "go" asks for: a search with limits, or perft to a depth.
struct GoRequest {
    SearchLimits limits;
    bool gameLimits = false;  // plain "go": the Depth and TimeLimitMs options
    int perftDepth = 0;       // > 0: perft instead of a search
};

class UciDialect : public Dialect {
public:
    UciDialect(EngineCore& core, Output& out);

    bool OnRead(const InputLine& line, bool workPending) override;
    bool StartsWork(const InputLine& line) const override;
    bool Execute(const InputLine& line) override;

private:
    void CmdPosition(std::istream& args);
    void CmdGo(uint64_t seq, const GoRequest& request);
    void CmdSetOption(std::istream& args);
    void CmdDisplay();
    void Perft(uint64_t seq, int depth);
    void Search(uint64_t seq, const SearchLimits& limits);
    void Error(const std::string& message);
    // Reads the words after "go" (on either thread: it reads no option); false
    // with the reason for a malformed request.
    static bool ParseGo(std::istream& args, GoRequest& request, std::string& error);

    EngineCore& core_;
    Output& out_;
    int depth_;
    long timeLimitMs_;
    bool ownBook_ = true;
    // Why the last position was refused, repeated by every "go" until a valid one comes.
    std::string refusal_;
};

// The first word of a command line.
std::string CommandOf(const std::string& line);

// Reads "startpos|fen <FEN> [moves ...]" (coordinate moves, ranks 0-9) into the
// game. A refused position leaves the game without a valid position, with the
// reason in `refusal`.
bool ReadPosition(std::istream& args, EngineCore& core, std::string& refusal);

}  // namespace engine
