// One engine program, whatever it speaks: UCI (our front end, Pikafish-style
// engines with ranks 0-9, or a multi-variant engine such as Fairy-Stockfish
// that offers UCI_Variant xiangqi and writes ranks 1-10), UCCI, or xboard (CECP
// v2, such as MaxQi or Sjaak II). The caller asks for a move in the game so
// far, optionally with the engine's thinking reported as it comes; a dead,
// silent or confused engine answers no move and says why (LastFailure).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Chess/Position.h"
#include "Engines/EngineProcess.h"

namespace engines {

// kInProcess is no process at all: a caller that plays our own engine itself
// (the match runner) keeps it beside the others.
enum class Protocol { kUci, kUcci, kXboard, kInProcess };

// How to start and drive an engine.
struct EngineSpec {
    std::string name;
    std::string path;
    Protocol protocol = Protocol::kUci;
    // Sent after the handshake: setoption lines (UCI, UCCI) or commands such as
    // "sd 4" and "st 1" (xboard, sent again for every game).
    std::vector<std::string> options;
    std::string go = "go";  // UCI and UCCI: the search command
    // How long the program has to open its session.
    int startTimeoutMs = 30000;
    // In process: what the front end's "go" uses, its Depth, TimeLimitMs and
    // OwnBook, and whether its Style is the strong search.
    int depth = 0;
    long timeMs = 0;
    bool book = false;
    bool strong = false;
};

// Why the last search gave no move.
enum class Failure {
    kNone,
    kNoAnswer,     // nothing in time
    kExited,       // the program ended (or closed its output)
    kRefused,      // it said it has no move, resigned, claimed a result or refused a move
    kUnreadable,   // its answer is no move it could mean
    kInterrupted,  // the caller's stop flag was set
};

// One line of the engine's thinking, from the side to move's point of view.
struct Thinking {
    int depth = 0;
    int scoreCp = 0;
    // Non-zero for a mate: the side to move mates in N moves (> 0) or is mated (< 0).
    int mateMoves = 0;
    std::vector<int> pv;
};
using ThinkingSink = std::function<void(const Thinking&)>;

class EngineClient {
public:
    explicit EngineClient(const EngineSpec& spec) : spec_(spec) {}
    virtual ~EngineClient() = default;

    // Starts the program and opens the session; false when it does not answer.
    virtual bool Start() = 0;
    // A new game from `fen` (our FEN: board and side).
    virtual void NewGame(const std::string& fen) = 0;
    // The engine's move after `moves` played from the game's FEN (0 for none),
    // reporting its thinking lines to `sink` when given; a `stop` flag set from
    // another thread ends the search at once without a move.
    virtual int Think(const std::vector<int>& moves, int timeoutMs, const ThinkingSink& sink,
                      const std::atomic<bool>* stop) = 0;
    int AskMove(const std::vector<int>& moves, int timeoutMs) { return Think(moves, timeoutMs, nullptr, nullptr); }

    const EngineSpec& Spec() const { return spec_; }
    Failure LastFailure() const { return failure_; }
    // What the engine said instead of a move the last time it gave none ("" if silent).
    const std::string& Refusal() const { return refusal_; }
    // What it said before the session opened: its name, its options, its features.
    const std::vector<std::string>& Greeting() const { return greeting_; }
    // True when it writes ranks 1-10 (a multi-variant engine's xiangqi board).
    bool RanksFromOne() const { return ranksFromOne_; }
    pid_t Pid() const { return process_.Pid(); }
    bool Running() const { return process_.Running(); }
    // Ends the program: "quit", then a kill if it stays.
    void Stop() { process_.Stop(); }

protected:
    // The next line of the search's answer before `deadlineMs` (steady clock);
    // false, with the failure set, when none comes, the engine ended or the
    // search was interrupted.
    bool NextLine(std::string& line, long long deadlineMs, const std::atomic<bool>* stop);
    static long long NowMs();
    // Our move from the engine's text in its ranks; 0 when it is none.
    int ParseMove(const std::string& text) const;
    std::string MoveText(int move) const;
    void Fail(Failure failure, const std::string& said = "") {
        failure_ = failure;
        refusal_ = said;
    }

    Failure failure_ = Failure::kNone;
    std::string refusal_;
    std::vector<std::string> greeting_;
    bool ranksFromOne_ = false;
    const EngineSpec spec_;
    EngineProcess process_;
    std::string fen_;
};

// A client for an engine program (not kInProcess).
std::unique_ptr<EngineClient> MakeProcessClient(const EngineSpec& spec);

// The game of a position as an engine is told it: the position its move list
// starts from (FEN) and the moves since.
void GameLineOf(const Chess::PositionStruct& pos, std::string& startFen, std::vector<int>& moves);

// Protocol names on the command line: "uci", "ucci", "xboard", "self" (in process).
bool ParseProtocol(const std::string& name, Protocol& protocol);

// A UCI "info" line's depth, score (cp or mate) and pv; false without a score.
bool ParseUciThinking(const std::string& line, bool ranksFromOne, Thinking& thinking);
// A UCCI "info" line: as UCI, but the score is the engine's own number, mates near 10000.
bool ParseUcciThinking(const std::string& line, Thinking& thinking);
// An xboard thinking line "DEPTH SCORE TIME NODES PV..."; mates as 100000 + N.
bool ParseXboardThinking(const std::string& line, bool ranksFromOne, Thinking& thinking);

}  // namespace engines
