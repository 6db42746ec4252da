// The take-back rule.
#include "Game/TakeBack.h"

namespace board {

int MovesToTakeBack(int historyLen, int sideToMove, const bool personPlays[2]) {
    if (historyLen <= 0) return 0;
    if (!personPlays[0] && !personPlays[1]) return 1;
    // The moves alternate: the last one was made by the side not to move.
    int mover = 1 - sideToMove;
    for (int count = 1; count <= historyLen; ++count, mover = 1 - mover) {
        if (personPlays[mover]) return count;
    }
    return 0;
}

}  // namespace board
