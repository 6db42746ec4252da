// Move ordering of the search (private to the engine library): moves packed
// with their ordering keys, the history and killer tables one search learns,
// the sorts by history and by capture value, and the staged move picker of
// the full-width search. Everything reads the tables and the board it is
// given, so every engine orders its own moves.
#pragma once

#include <cstdint>

#include "AI/AiPlayer.h"
#include "Chess/Position.h"

namespace ai_Chess {

// What the ordering learns during one search, cleared when the next begins.
struct OrderingTables {
    int historyTable[65536];                 // by the 16-bit move
    int killerMoves[kMaxSearchDepth][2];     // by distance from the root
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

inline int KeyOf(KeyedMove entry) {
    return static_cast<int>(static_cast<uint32_t>(entry >> 32) ^ 0x80000000u);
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
void SortByHistory(const int* history, const int* moves, int count, KeyedMove* entries);
// Packs the moves with their capture values as keys, unsorted (see TakeBest).
void KeyByMvvLva(const Chess::PositionStruct& pos, const int* moves, int count, KeyedMove* entries);

// Staged move picker: hash move, two killers, then the rest by history.
struct SortStruct {
    const Chess::PositionStruct* pos;
    const int* history;
    int hashMove, killerMove1, killerMove2;
    int phase, index, moveCount;
    KeyedMove moves[ChessData::kMaxGenMoves];

    void Init(const Chess::PositionStruct& position, const OrderingTables& tables, int hashMoveIn);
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

}  // namespace ai_Chess
