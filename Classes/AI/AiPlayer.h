// The computer opponent: one process-wide engine object that searches the
// position it is attached to (the board controller's own) with iterative
// deepening alpha-beta, a direct-mapped hash table, history and killer
// tables, a capture search at the horizon, and an opening book probed first.
// The move picker and the move sorts reach the engine through ShareAI(), so
// exactly one search may run at a time.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "Chess/Position.h"

namespace ai_Chess {

// Scores, from the side to move's point of view.
constexpr int MATE_VALUE = 10000;
constexpr int WIN_VALUE = 9800;     // beyond this a score is a forced mate
constexpr int BAN_VALUE = 9900;     // repetition lost by perpetual check
constexpr int JITTER_LIMIT = 9799;  // root scores inside +-this get the random jitter
constexpr int NULL_REDUCTION = 3;

constexpr int kHashBits = 20;
constexpr int kHashSize = 1 << kHashBits;
constexpr int kHashMask = kHashSize - 1;
constexpr int kMaxSearchDepth = 64;  // one killer row per ply of distance
constexpr int kMaxBookRecords = 16384;
constexpr int kMaxBookMoves = 128;
// One second of processor time, in clock() ticks (CLOCKS_PER_SEC is 1,000,000 on POSIX).
constexpr long kDefaultTimeLimit = 1000000;

enum HashFlag { HASH_ALPHA = 1, HASH_BETA = 2, HASH_PV = 3 };

// Asset path of the opening book below the resources directory.
extern const char* pChrAiBook;

struct HashStruct {
    uint8_t depth;
    uint8_t flag;
    int16_t value;
    uint16_t move;
    uint32_t lock0;
    uint32_t lock1;
};

// One 8-byte record of the book file, as read (the file is little-endian).
struct BookStruct {
    uint32_t lock;
    uint16_t move;
    uint16_t weight;
};

// Everything the search writes, allocated and zeroed as one block per attached position.
struct WorkAreaStruct {
    int bestMove;
    int historyTable[65536];
    int killerMoves[kMaxSearchDepth][2];
    HashStruct hashTable[kHashSize];
    int bookCount;
    BookStruct bookRecords[kMaxBookRecords];
};

// A move packed with its ordering key. Entries compare by key first, then by
// generation order (the earlier move is the larger), so their
// descending order is the order of a stable sort by descending key.
using KeyedMove = uint64_t;

inline KeyedMove PackMove(int key, int index, int mv) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(key) ^ 0x80000000u) << 32) |
           (static_cast<uint64_t>(ChessData::kMaxGenMoves - 1 - index) << 16) | static_cast<uint16_t>(mv);
}

inline int MoveOf(KeyedMove entry) {
    return static_cast<int>(entry & 0xFFFF);
}

// Moves the largest of entries[from..count) to position `from` and returns its
// move: cheaper than sorting where the first moves usually end the node.
inline int TakeBest(KeyedMove* entries, int from, int count) {
    int best = from;
    for (int i = from + 1; i < count; ++i) best = entries[i] > entries[best] ? i : best;
    const KeyedMove taken = entries[best];
    entries[best] = entries[from];
    entries[from] = taken;
    return MoveOf(taken);
}

// Orders entries[from..count) largest first.
inline void SortBest(KeyedMove* entries, int from, int count) {
    for (int i = from + 1; i < count; ++i) {
        const KeyedMove entry = entries[i];
        int j = i;
        for (; j > from && entries[j - 1] < entry; --j) entries[j] = entries[j - 1];
        entries[j] = entry;
    }
}

// Packs the moves with their history values as keys, largest first.
void SortByHistory(const int* moves, int count, KeyedMove* entries);
// Packs the moves with their capture values as keys, unsorted (see TakeBest).
void KeyByMvvLva(const int* moves, int count, KeyedMove* entries);

// Staged move picker: hash move, two killers, then the rest by history.
struct SortStruct {
    int hashMove, killerMove1, killerMove2;
    int phase, index, moveCount;
    KeyedMove moves[ChessData::kMaxGenMoves];

    void Init(int hashMoveIn);
    // Inline for the sorted moves, where nearly every call is.
    int Next() { return phase == 4 ? NextSorted() : NextStage(); }
    int NextStage();
    int NextSorted() {
        while (index < moveCount) {
            const int mv = MoveOf(moves[index++]);
            if (mv != hashMove && mv != killerMove1 && mv != killerMove2) return mv;
        }
        return 0;
    }
    // The move Next() will return after the present one once the moves are
    // sorted, or 0: known early, its hash entry can be fetched meanwhile.
    int Upcoming() const {
        for (int i = index; phase == 4 && i < moveCount; ++i) {
            const int mv = MoveOf(moves[i]);
            if (mv != hashMove && mv != killerMove1 && mv != killerMove2) return mv;
        }
        return 0;
    }
};

// bsearch comparator on the lock word of two book records (unsigned order).
int CompareBook(const void* a, const void* b);
// Ordering key of a capture: 8 * value(victim) - value(attacker).
int MvvLva(const Chess::PositionStruct& pos, int mv);

class CAiPlayer {
public:
    // Called after each completed iteration of SearchMain (used by the engine front end).
    using IterationReport = void (*)(void* context, int depth, int score);

    // Inline: the picker and the capture search ask for the engine at every node.
    static CAiPlayer* ShareAI() { return m_pAI != nullptr ? m_pAI : Create(); }
    static void Release();
    static CAiPlayer* m_pAI;

    Chess::PositionStruct* position = nullptr;
    WorkAreaStruct* workArea = nullptr;
    int depth = 1;

    // Attaches the position; a different position gets a fresh work area and book.
    void SetPositionStruct(Chess::PositionStruct* pos, int depthLimit);
    // Clamped to 1..64: the search keeps one killer row per ply.
    void SetDepth(int depthLimit);
    void InitAi();

    // Whole search of the attached position; the move is left in workArea->bestMove
    // and returned (0 when the side to move has no legal move).
    int SearchMain();
    int SearchMain(int depthLimit);
    int SearchRoot(int rootDepth);
    int SearchFull(int alpha, int beta, int depthLeft, bool noNull);
    int ProbeHash(int alpha, int beta, int depthLeft, int& move);
    void RecordHash(int flag, int value, int depthLeft, int move);

    bool LoadBook();
    int SearchBook();

    int BestMove() const { return workArea != nullptr ? workArea->bestMove : 0; }

    // Where LoadBook reads the book; by default ai/BOOK.DAT in the resources folder.
    void SetBookPath(const std::string& path) { bookPath = path; }
    void SetResourcesDir(const std::string& dir);
    const std::string& BookPath() const { return bookPath; }

    // Knobs for tools; the game keeps one second and the book.
    void SetTimeLimit(long clockTicks) { timeLimit = clockTicks; }
    long TimeLimit() const { return timeLimit; }
    void SetUseBook(bool use) { useBook = use; }
    bool UseBook() const { return useBook; }
    void SetIterationReport(IterationReport report, void* context) {
        iterationReport = report;
        iterationContext = context;
    }

    // Ends the running SearchMain early; safe from any thread. The search unwinds
    // at its next node and answers the best move found so far (of the completed
    // iterations, or a move of the cut one searched to the end). SearchMain clears
    // the request when it starts, so the caller decides when a stop may apply.
    void Stop() { stopRequested.store(true, std::memory_order_relaxed); }
    bool StopRequested() const { return stopRequested.load(std::memory_order_relaxed); }

    // Figures of the last SearchMain.
    uint64_t Nodes() const { return nodes; }
    int CompletedDepth() const { return completedDepth; }
    int LastScore() const { return lastScore; }
    bool LastFromBook() const { return fromBook; }

    // Follows the hash moves from the attached position (restored afterwards);
    // returns how many moves it wrote, at most maxMoves.
    int PrincipalVariation(int* moves, int maxMoves);

    // Nodes count as moves made inside SearchMain (the search itself uses it only for figures).
    void CountNode() { ++nodes; }

private:
    static CAiPlayer* Create();
    CAiPlayer();
    ~CAiPlayer();
    CAiPlayer(const CAiPlayer&) = delete;
    CAiPlayer& operator=(const CAiPlayer&) = delete;

    // Book move to play without searching, or 0.
    int TryBookMove();
    // Stores every legal root move in bestMove (the last one stays); returns their count.
    int CountLegalRootMoves();
    void UpdateHistoryAndKillers(int move, int depthLeft);

    std::string bookPath;
    long timeLimit = kDefaultTimeLimit;
    bool useBook = true;
    IterationReport iterationReport = nullptr;
    void* iterationContext = nullptr;
    // Scratch position for the book's mirror look-up, so probing allocates nothing.
    Chess::PositionStruct mirrorPosition;
    uint64_t nodes = 0;
    int completedDepth = 0;
    int lastScore = 0;
    bool fromBook = false;
    std::atomic<bool> stopRequested{false};
};

}  // namespace ai_Chess
