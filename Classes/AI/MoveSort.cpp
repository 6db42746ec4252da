// Move ordering: the staged picker of the full-width search (hash move, killers,
// then every move by history) and the two sorts. They read the engine's tables
// and board through ShareAI(), which is why they need no context.
#include "AI/AiPlayer.h"

namespace ai_Chess {

namespace {

// Capture values by piece code, the same for both colours; 0 for an empty square.
constexpr int kMvvLvaValue[24] = {
    0, 0, 0, 0, 0, 0, 0, 0,  //
    5, 1, 1, 3, 4, 3, 2, 0,  // Red king, advisor, elephant, horse, rook, cannon, pawn
    5, 1, 1, 3, 4, 3, 2, 0,  // Black
};

}  // namespace

int MvvLva(const Chess::PositionStruct& pos, int mv) {
    return (kMvvLvaValue[pos.squares[ChessData::Dst(mv)]] << 3) -
           kMvvLvaValue[pos.squares[ChessData::Src(mv)]];
}

namespace {

// Insertion sort on the keys, largest first, stable: it beats a general sort on
// the few dozen moves of a node and needs no comparator calls, and keys are
// compared rather than subtracted, so large history values cannot overflow.
void SortByKeys(int* moves, int* keys, int count) {
    for (int i = 1; i < count; ++i) {
        const int key = keys[i], mv = moves[i];
        int j = i;
        for (; j > 0 && keys[j - 1] < key; --j) {
            keys[j] = keys[j - 1];
            moves[j] = moves[j - 1];
        }
        keys[j] = key;
        moves[j] = mv;
    }
}

}  // namespace

void SortByHistory(int* moves, int count) {
    const int* history = CAiPlayer::ShareAI()->workArea->historyTable;
    int keys[ChessData::kMaxGenMoves];
    for (int i = 0; i < count; ++i) keys[i] = history[moves[i]];
    SortByKeys(moves, keys, count);
}

void SortByMvvLva(int* moves, int count) {
    const Chess::PositionStruct& pos = *CAiPlayer::ShareAI()->position;
    int keys[ChessData::kMaxGenMoves];
    for (int i = 0; i < count; ++i) keys[i] = MvvLva(pos, moves[i]);
    SortByKeys(moves, keys, count);
}

void SortStruct::Init(int hashMoveIn) {
    CAiPlayer* ai = CAiPlayer::ShareAI();
    const int* killers = ai->workArea->killerMoves[ai->position->distance];
    hashMove = hashMoveIn;
    killerMove1 = killers[0];
    killerMove2 = killers[1];
    phase = 0;
    index = 0;
    moveCount = 0;
}

int SortStruct::Next() {
    CAiPlayer* ai = CAiPlayer::ShareAI();
    const Chess::PositionStruct& pos = *ai->position;
    switch (phase) {
        case 0:
            // The hash move comes from a verified entry or from the root: no legality test.
            phase = 1;
            if (hashMove != 0) return hashMove;
            [[fallthrough]];
        case 1:
            // Killers come from other positions at the same distance, so they are vetted.
            phase = 2;
            if (killerMove1 != 0 && killerMove1 != hashMove && pos.LegalMove(killerMove1)) return killerMove1;
            [[fallthrough]];
        case 2:
            phase = 3;
            if (killerMove2 != 0 && killerMove2 != hashMove && pos.LegalMove(killerMove2)) return killerMove2;
            [[fallthrough]];
        case 3:
            phase = 4;
            moveCount = pos.GenerateMoves(moves);
            SortByHistory(moves, moveCount);
            index = 0;
            [[fallthrough]];
        case 4:
            while (index < moveCount) {
                const int mv = moves[index++];
                if (mv != hashMove && mv != killerMove1 && mv != killerMove2) return mv;
            }
            return 0;
        default:
            return 0;
    }
}

}  // namespace ai_Chess
