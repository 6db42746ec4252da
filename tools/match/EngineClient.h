// One engine of a match, whatever it speaks: our UCI-style front end or
// Fairy-Stockfish (UCI, ranks 1-10), a UCCI engine, an xboard (CECP v2)
// engine such as MaxQi or Sjaak II, or our engine inside this program (the
// front end's core without its text, one engine object per client). The match
// asks each for a move in the game so far; a dead, silent or confused engine
// answers no move.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "AI/AiPlayer.h"
#include "UciProcess.h"

namespace match {

enum class Protocol { kUci, kFairyStockfish, kUcci, kXboard, kInProcess };

// How to start and drive an engine.
struct EngineSpec {
    std::string name;
    std::string path;
    Protocol protocol = Protocol::kUci;
    // Sent after the handshake: setoption lines (UCI, UCCI) or commands such as
    // "sd 4" and "st 1" (xboard, sent again for every game).
    std::vector<std::string> options;
    std::string go = "go";  // UCI and UCCI: the search command
    // In process: what the front end's "go" uses, its Depth, TimeLimitMs, OwnBook and Style.
    int depth = 0;
    long timeMs = 0;
    bool book = false;
    ai_Chess::SearchStyle style = ai_Chess::SearchStyle::kClassic;
};

class EngineClient {
public:
    explicit EngineClient(const EngineSpec& spec) : spec_(spec) {}
    virtual ~EngineClient() = default;

    // Starts the program and opens the session; false when it does not answer.
    virtual bool Start() = 0;
    // A new game from `fen` (our FEN: board and side).
    virtual void NewGame(const std::string& fen) = 0;
    // The engine's move after `moves` played from the game's FEN; 0 for none.
    virtual int AskMove(const std::vector<int>& moves, int timeoutMs) = 0;

    const EngineSpec& Spec() const { return spec_; }
    // What the engine said instead of a move the last time it gave none ("" if silent).
    const std::string& Refusal() const { return refusal_; }

protected:
    std::string refusal_;
    const EngineSpec spec_;
    uciclient::UciProcess process_;
    std::string fen_;
};

std::unique_ptr<EngineClient> MakeEngineClient(const EngineSpec& spec);

// Protocol names on the command line: "uci", "fsf", "ucci", "xboard", "self" (in process).
bool ParseProtocol(const std::string& name, Protocol& protocol);

}  // namespace match
