// The computer opponent: an engine object that answers a position with a move,
// looking it up in its opening book first and otherwise searching it with
// iterative deepening. Each engine owns everything it works with (its copy of
// the position, hash table, history and killer tables, random source and
// book), so any number of engines may search at once on different threads.
// One engine runs one search at a time: a second caller waits for the first.
// CAiPlayer::ShareAI(style) is the game's own opponent of that configuration.
//
// Position in, limits in, move out:
//
//     ai_Chess::CAiPlayer engine;              // the book of the resources folder
//     ai_Chess::SearchLimits limits;
//     limits.depth = 6;                        // and/or timeMs, nodes, stop
//     ai_Chess::SearchResult r = engine.SearchMain(pos, limits, [](const ai_Chess::SearchReport& it) {
//         // it.depth, it.score, it.nodes, it.pv after each completed iteration
//     });
//     // r.move (0: no legal move), r.last.score, r.last.pv, r.fromBook, r.stopped
//
// The search itself is one of the configurations named by SearchStyle. Their
// tables, move ordering and book look-up are internal to this library
// (Searcher.h, Search.h, MoveSort.h, Book.h, Rand48.h): nothing outside it
// includes them but the engine's own tests.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Chess/Position.h"

namespace ai_Chess {

// Scores, from the side to move's point of view.
constexpr int MATE_VALUE = 10000;
constexpr int WIN_VALUE = 9800;  // beyond this a score is a forced mate

constexpr int kMaxSearchDepth = 64;  // one killer row per ply of distance
constexpr int kMaxPvMoves = 32;

// Asset path of the opening book below the resources directory.
extern const char* pChrAiBook;

// The search configurations an engine can be made with.
enum class SearchStyle {
    kClassic,  // levels 1-8: PVS, null move, hash, killers, history
    kStrong,   // the top and the custom level: a modern search and evaluation (StrongSearch.h)
};

struct SearchLimits {
    int depth = kMaxSearchDepth;  // iterations at most, clamped to 1..64
    // The think time: processor time of the searching thread (0: no clock, the
    // depth alone ends the search); engines side by side do not count each
    // other's work. The clock is looked at inside the tree. The time is used:
    // a new iteration is begun while less than four fifths of it are spent,
    // after that only one that can be expected to bring an answer in time; the
    // one running when the time is up is cut (answering as for a stop, below).
    long timeMs = 0;
    // The ceiling of real time on the think time (0: twice timeMs), for a
    // machine too busy to give the search its processor time.
    long wallMs = 0;
    uint64_t nodes = 0;  // the search ends after exactly this many nodes (0: no limit)
    // Set from any thread, the search unwinds at its next node and answers the
    // best move found so far: of the completed iterations, or a root move of
    // the cut one that was searched to the end. The caller clears it.
    const std::atomic<bool>* stop = nullptr;
    bool useBook = true;
};

// Moves from the root, at most kMaxPvMoves; fixed size, so a search allocates nothing.
struct MoveLine {
    int moves[kMaxPvMoves];
    int count = 0;

    const int* begin() const { return moves; }
    const int* end() const { return moves + count; }
};

// A completed iteration.
struct SearchReport {
    int depth = 0;       // plies; 0: no iteration completed
    int score = 0;       // the root's score, jitter included
    uint64_t nodes = 0;  // moves made in the search so far
    MoveLine pv;         // the expected line, the iteration's best move first
};

struct SearchResult {
    int move = 0;          // 0: no legal move
    bool fromBook = false;
    bool stopped = false;  // the stop flag was set during the search
    uint64_t nodes = 0;    // moves made in the whole search
    SearchReport last;     // the last completed iteration
    int64_t cpuUs = 0;     // processor time of the searching thread the search took
};

// Called on the searching thread after each completed iteration.
using IterationCallback = std::function<void(const SearchReport&)>;

class CSearcher;

class CAiPlayer {
public:
    // `bookPath` empty: no book. The tables are allocated by the first search.
    explicit CAiPlayer(std::string bookPath = DefaultBookPath(), SearchStyle style = SearchStyle::kClassic);
    ~CAiPlayer();
    CAiPlayer(const CAiPlayer&) = delete;
    CAiPlayer& operator=(const CAiPlayer&) = delete;

    // The game's opponent of a configuration, created on first use; any thread may ask for it.
    static CAiPlayer* ShareAI(SearchStyle style = SearchStyle::kClassic);
    // Frees the game's opponents (a board screen went away); never while one searches.
    static void Release();
    // The book in the resources folder (see util::GetResourcesDir).
    static std::string DefaultBookPath();

    // Searches a copy of `pos`; see the top of this file. Without the memory
    // for its tables the engine answers no move.
    SearchResult SearchMain(const Chess::PositionStruct& pos, const SearchLimits& limits,
                            const IterationCallback& onIteration = nullptr);

    // Forgets what the searches so far learnt, as for a new game: the strong
    // configuration keeps its tables from one search to the next.
    void NewGame();

    // Restarts the random source (the root's jitter and the book's draws); by
    // default each engine starts from a seed of its own.
    void Seed(long seed);

private:
    // Allocates the configuration's tables and reads the book, once; false without memory.
    bool InitAi();
    // Book move to play without searching, or 0.
    int TryBookMove();
    // Every legal root move in turn is `lastLegal` (the last one stays); returns their count.
    int CountLegalRootMoves(int& lastLegal);
    void Deepen(int depth, const IterationCallback& onIteration, SearchResult& result);

    static CAiPlayer* m_pAI[2];  // by SearchStyle

    struct Parts;
    const SearchStyle style_;
    const std::string bookPath_;
    std::unique_ptr<Parts> parts_;
    std::mutex searchMutex_;
};

}  // namespace ai_Chess
