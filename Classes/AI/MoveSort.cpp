// Move ordering: the staged picker of the full-width search (hash move, killers,
// then every move by history) and the ordering keys; see MoveSort.h.
#include "AI/MoveSort.h"

namespace ai_Chess {

namespace {

// Capture values by piece code, the same for both colours; 0 for an empty square.
constexpr int kMvvLvaValue[24] = {
    0, 0, 0, 0, 0, 0, 0, 0,  //
    5, 1, 1, 3, 4, 3, 2, 0,  // Red king, advisor, elephant, horse, rook, cannon, pawn
    5, 1, 1, 3, 4, 3, 2, 0,  // Black
};

// Ordering key of a capture: 8 * value(victim) - value(attacker).
int MvvLva(const Chess::PositionStruct& pos, int mv) {
    return (kMvvLvaValue[pos.squares[ChessData::Dst(mv)]] << 3) -
           kMvvLvaValue[pos.squares[ChessData::Src(mv)]];
}

}  // namespace

void SortByHistory(const int* history, const int* moves, int count, KeyedMove* entries) {
    // Most moves have never been best and have a history value of 0, the least
    // there is: they go last in generation order, and only the rest is sorted.
    KeyedMove unused[ChessData::kMaxGenMoves];
    int used = 0, unusedCount = 0;
    for (int i = 0; i < count; ++i) {
        // Written to both lists and kept in one: no branch to mispredict.
        const int value = history[moves[i]];
        const KeyedMove entry = PackMove(value, i, moves[i]);
        entries[used] = entry;
        unused[unusedCount] = entry;
        used += value != 0;
        unusedCount += value == 0;
    }
    for (int i = 0; i < unusedCount; ++i) entries[used + i] = unused[i];
    SortBest(entries, 0, used);
}

void KeyByMvvLva(const Chess::PositionStruct& pos, const int* moves, int count, KeyedMove* entries) {
    for (int i = 0; i < count; ++i) entries[i] = PackMove(MvvLva(pos, moves[i]), i, moves[i]);
}

void SortStruct::Init(const Chess::PositionStruct& position, const OrderingTables& tables, int hashMoveIn) {
    pos = &position;
    history = tables.historyTable;
    const int* killers = tables.killerMoves[position.distance];
    hashMove = hashMoveIn;
    killerMove1 = killers[0];
    killerMove2 = killers[1];
    phase = 0;
    index = 0;
    moveCount = 0;
}

int SortStruct::NextStage() {
    switch (phase) {
        case 0:
            // The hash move comes from a verified entry or from the root: no legality test.
            phase = 1;
            if (hashMove != 0) return hashMove;
            [[fallthrough]];
        case 1:
            // Killers come from other positions at the same distance, so they are vetted.
            phase = 2;
            if (killerMove1 != 0 && killerMove1 != hashMove && pos->LegalMove(killerMove1)) return killerMove1;
            [[fallthrough]];
        case 2:
            phase = 3;
            if (killerMove2 != 0 && killerMove2 != hashMove && pos->LegalMove(killerMove2)) return killerMove2;
            [[fallthrough]];
        case 3: {
            phase = 4;
            int generated[ChessData::kMaxGenMoves];
            moveCount = pos->GenerateMoves(generated);
            SortByHistory(history, generated, moveCount, moves);
            index = 0;
            [[fallthrough]];
        }
        default:
            return NextSorted();
    }
}

}  // namespace ai_Chess
