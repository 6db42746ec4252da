// What every dialect of the engine front end shares: the game being played
// (its starting position, its moves, and whether the last position set was
// refused), searches and perft that a "stop" from the reader thread can end,
// and the bench. The dialects turn commands into calls here and results into
// their own answers.
//
// Threads: the dialect's worker runs everything here except the Request*
// calls, which the reader thread makes while a search may be running.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "AI/AiPlayer.h"
#include "Chess/Position.h"

namespace engine {

class Output;

// A search's limits. depth: iterations at most (1..64); timeMs: the think time,
// processor time of the search thread (0: no clock); hardMs: the ceiling of
// real time (0: twice the think time).
struct SearchLimits {
    int depth = 64;
    long timeMs = 0;
    long hardMs = 0;
    bool useBook = true;
    uint64_t nodes = 0;       // > 0: the search ends after exactly this many nodes
    std::vector<int> banned;  // root moves that must not be answered
};

struct SearchInfo {
    int depth = 0;
    int score = 0;
    uint64_t nodes = 0;
    long ms = 0;
    std::vector<int> pv;
};

// How the game stands after the last move: a result code of the game record
// (0 going on, 1 Red won, 2 drawn, 3 Black won) by the game's own rules, and why.
struct GameState {
    int result = 0;
    std::string reason;
    bool mate = false;  // ended by a mate (a stalemate is lost too), not by a draw or repetition rule
};

// A search score as a mate: N > 0 when the side to move mates in N moves, -N
// when it is mated in N, 0 for a score that is no mate (repetition wins and
// losses included).
int MateMoves(int score);

struct SearchResult {
    int move = 0;  // 0: no legal move (or no valid position)
    bool fromBook = false;
    bool stopped = false;  // ended by a stop, quit or the hard limit
    SearchInfo last;       // the last completed iteration (depth 0: none)
    long cpuMs = 0;        // processor time the search thread spent on it
};

class EngineCore {
public:
    EngineCore();

    // ---- The game. Moves are our move codes; the dialects read their own texts.
    // Sets a position (FEN board and side) and the moves played from it. A
    // refused one leaves the board as it was but marks the position invalid,
    // so that no search answers for a board the caller never sent.
    bool SetPosition(const std::string& board, const std::string& side, const std::vector<int>& moves,
                     std::string* error);
    void SetStartPosition();
    // Marks the position invalid after input the dialect could not read.
    void Invalidate() { valid_ = false; }
    bool Valid() const { return valid_; }
    // Plays one more move of the game; false (nothing changes) when illegal here.
    bool PlayMove(int move);
    // Takes back the last `count` moves; false (nothing changes) when fewer were played.
    bool TakeBack(int count);
    const Chess::PositionStruct& Position() const { return pos_; }
    // Whether the last move (or the position set) ended the game.
    const GameState& State() const { return state_; }
    const std::vector<int>& Moves() const { return moves_; }
    std::string StartFen() const { return startBoard_ + " " + startSide_; }

    // ---- Work that can be stopped. `commandSeq` is the input line that asked
    // for it: a stop read after that line ends it.
    SearchResult Search(uint64_t commandSeq, const SearchLimits& limits,
                        const std::function<void(const SearchInfo&)>& onIteration);
    // Counts the leaves below each root move in turn; false when stopped.
    bool Perft(uint64_t commandSeq, int depth,
               const std::function<void(int move, uint64_t count)>& onRootMove);
    // The fixed bench positions to `depth` (0: the default), node total and speed.
    void Bench(int depth, Output& out);

    // The search configuration of the searches and the bench from now on (the
    // classic one at first); each keeps its own engine, with what it learnt.
    void SetStyle(ai_Chess::SearchStyle style) { style_ = style; }
    // A new game: the engines forget what they learnt in the last one.
    void NewGame() {
        engine_.NewGame();
        strongEngine_.NewGame();
    }
    ai_Chess::SearchStyle Style() const { return style_; }

    // ---- Reader thread.
    // A stop read as line `seq`: ends the search or perft asked for before it.
    void RequestStop(uint64_t seq);
    // Ends whatever runs now, and everything after it is skipped.
    void RequestQuit();
    // Gives the search asked for before line `seq` (running or still queued)
    // a hard limit of `ms` from now: a search that was pondering goes on timed.
    void RequestDeadline(uint64_t seq, long ms);
    bool Quitting() const { return quitting_.load(); }

private:
    bool Rebuild(const std::string& board, const std::string& side, const std::vector<int>& moves,
                 Chess::PositionStruct& out, GameState& state, std::string* error) const;
    void Begin(uint64_t commandSeq, bool armed);
    void Arm();
    void End();
    void StopLocked();
    bool StopWantedLocked() const;
    uint64_t PerftBelow(int depth);
    void WatchHardLimit();
    // The engine's limits for a search asked for with `limits`.
    ai_Chess::SearchLimits EngineLimits(const SearchLimits& limits) const;
    // The main search, or the best of the allowed root moves when it answers a banned one.
    SearchResult SearchAllowed(uint64_t commandSeq, const SearchLimits& limits,
                               const std::function<void(const SearchInfo&)>& onIteration);
    SearchResult SearchOnce(uint64_t commandSeq, Chess::PositionStruct& pos, const SearchLimits& limits,
                            const std::function<void(const SearchInfo&)>& onIteration);
    ai_Chess::CAiPlayer& Engine() { return style_ == ai_Chess::SearchStyle::kStrong ? strongEngine_ : engine_; }
    ai_Chess::CAiPlayer engine_;
    ai_Chess::CAiPlayer strongEngine_{ai_Chess::CAiPlayer::DefaultBookPath(), ai_Chess::SearchStyle::kStrong};
    ai_Chess::SearchStyle style_ = ai_Chess::SearchStyle::kClassic;
    Chess::PositionStruct pos_;
    // Scratch board of the bench, so that it leaves the game's position alone.
    Chess::PositionStruct benchPos_;
    // Scratch board for searching the allowed replies one by one.
    Chess::PositionStruct childPos_;
    std::string startBoard_, startSide_;
    std::vector<int> moves_;
    bool valid_ = true;
    GameState state_;

    // Stop control: a stop applies to work begun by an earlier line, and to a
    // search only once its first iteration is complete (so it has a move).
    // `stop_` is the flag the running search or perft watches.
    std::mutex stopMutex_;
    std::condition_variable workEnded_;
    uint64_t stopSeq_ = 0;
    uint64_t workSeq_ = 0;
    uint64_t deadlineSeq_ = 0;
    long deadlineMs_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    bool armed_ = false;
    bool hardLimitPassed_ = false;
    bool running_ = false;
    std::atomic<bool> quitting_{false};
    std::atomic<bool> stop_{false};
};

}  // namespace engine
