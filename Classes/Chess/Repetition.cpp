// Repetition and perpetual-attack rules: the repetition status and its score,
// the null move, and the game-level tests for perpetual check and chase.
#include "Chess/ChessArithmetic.h"
#include "Chess/Position.h"

namespace Chess {

using namespace ChessData;

namespace {

// Repetition is judged by walking a move list backwards from its newest record, with the two sides
// alternating; a capture or a null move ends the walk. RepWalk reads reversibleMoves, matches
// position keys and returns status bits, which RepValueAt turns into a score. The game-level tests
// read gameMoves instead and follow one piece by matching the target of an earlier move with the
// start of its next one. NullMove writes a zero move into both lists, and UndoNullMove takes back
// the latest one.
constexpr int kBanValue = 9900;
constexpr int kNullMargin = 400;
// With 7 moves the check test needs 13 quiet records, 7 by the checking side and 6 between them;
// the chase test needs 16.
constexpr int kViolationMoves = 7;

}  // namespace

int PositionStruct::RepStatus(int count) const {
    // The newest record is the opponent's move.
    return RepWalk(false, true, zobrist->key, count);
}

int PositionStruct::RepStatusAfter(const TreeMove& probe, int count) const {
    // The probed move would be the newest record, the opponent's from the side
    // then to move, so the present records start with that side's own.
    if (probe.captured != 0) return 0;
    // The probed move is in no list yet, so its check flag seeds oppChecks and the key sought is
    // the one after it.
    return RepWalk(true, probe.givesCheck, KeyAfter(probe.move), count);
}

int PositionStruct::RepWalk(bool ownSide, bool oppChecks, uint32_t key, int count) const {
    if (recordKeys[key & (kRecordKeySlots - 1)] == 0) return 0;
    bool ownChecks = true;
    for (int i = reversibleCount - 1; i >= 0; --i) {
        const MoveStruct& rec = reversibleMoves[i];
        if (rec.move == 0 || rec.captured != 0) return 0;
        if (ownSide) {
            ownChecks = ownChecks && rec.check;
            // A record holds the key from before its move, so only the own side's records can
            // match a position with that side to move. The count drops only on a match.
            if (rec.key == key && --count == 0) {
                return 1 + (ownChecks ? 2 : 0) + (oppChecks ? 4 : 0);
            }
        } else {
            oppChecks = oppChecks && rec.check;
        }
        ownSide = !ownSide;
    }
    return 0;
}

int PositionStruct::RepValueAt(int status, int atDistance) {
    // At distance 6, status 3 gives -9894 and status 5 gives 9894; status 7 cancels to 0 and so,
    // like status 1, takes the draw value.
    const int v = ((status & 2) ? atDistance - kBanValue : 0) + ((status & 4) ? kBanValue - atDistance : 0);
    return v == 0 ? DrawValueAt(atDistance) : v;
}

void PositionStruct::NullMove() {
    // Read before ChangeSide, so that both records carry the key of the position being left.
    const uint32_t keyBefore = zobrist->key;
    ChangeSide();
    reversibleMoves[reversibleCount].Set(0, 0, false, keyBefore);
    gameMoves[gameMoveCount].Set(0, 0, false, keyBefore);
    ++gameMoveCount;
    ++reversibleCount;
    ++distance;
}

void PositionStruct::UndoNullMove() {
    --distance;
    --reversibleCount;
    --gameMoveCount;
    ChangeSide();
}

int PositionStruct::NullOkay() const {
    // A null move writes a record like a move, so it also needs room in the lists.
    if (!HasHistoryRoom()) return 0;
    // The margin is strict: 400 is refused and 401 passes.
    return (side == 0 ? redValue : blackValue) > kNullMargin;
}

int PositionStruct::IsAlwaysChecked(int n) {
    int count = 0;
    int laterSrc = -1;
    for (int i = gameMoveCount - 1; i >= 0; --i) {
        const MoveStruct& rec = gameMoves[i];
        if (rec.move == 0 || rec.captured != 0) return 0;
        const bool taken = ((gameMoveCount - 1 - i) & 1) == 0;
        if (!taken) continue;
        if (!rec.check) return 0;
        // Going back in time, the earlier move must end where the later one began, or another
        // piece gave the check.
        if (laterSrc >= 0 && Dst(rec.move) != laterSrc) return 0;
        laterSrc = Src(rec.move);
        if (++count == n) return 1;
    }
    return 0;
}

int PositionStruct::IsOppMoveSamePiece(int n) {
    int links = 0;
    int laterSrc = -1;
    for (int i = gameMoveCount - 1; i >= 0; --i) {
        const MoveStruct& rec = gameMoves[i];
        if (rec.move == 0 || rec.captured != 0) return 0;
        const bool taken = ((gameMoveCount - 1 - i) & 1) == 1;
        if (!taken) continue;
        if (laterSrc >= 0) {
            if (Dst(rec.move) != laterSrc) return 0;
            // Links are counted, not moves: n links take n + 1 moves of the piece.
            if (++links == n) return 1;
        }
        laterSrc = Src(rec.move);
    }
    return 0;
}

int PositionStruct::IsCaptured2(unsigned char* board, int sq) {
    const CChessArithmetic& t = *CChessArithmetic::ShareChessAri();
    const bool red = board[sq] <= 14;
    const int oppTag = red ? 16 : 8;

    const int forward = red ? sq - 16 : sq + 16;
    if (board[forward] == oppTag + PAWN || board[sq - 1] == oppTag + PAWN || board[sq + 1] == oppTag + PAWN) return 1;

    for (int i = 0; i < 4; ++i) {
        // This diagonal neighbour is the leg of both horses tested below, so a piece on it blocks
        // the pair.
        if (board[sq + AdvisorDelta[i]] != 0) continue;
        if (board[sq + KnightCheckDelta[i * 2]] == oppTag + KNIGHT) return 1;
        if (board[sq + KnightCheckDelta[i * 2 + 1]] == oppTag + KNIGHT) return 1;
    }

    for (int i = 0; i < 4; ++i) {
        const int delta = KingDelta[i];
        int s = sq + delta;
        if (t.inBoard[s] && board[s] == oppTag + KING) return 1;
        while (t.inBoard[s] && board[s] == 0) s += delta;
        if (!t.inBoard[s]) continue;
        if (board[s] == oppTag + ROOK) return 1;
        // The first piece met is now the screen; only a cannon as the next piece beyond it
        // attacks.
        s += delta;
        while (t.inBoard[s] && board[s] == 0) s += delta;
        if (t.inBoard[s] && board[s] == oppTag + CANNON) return 1;
    }
    return 0;
}

void PositionStruct::UndoMovePiece2(unsigned char* board, int mv) {
    // Nothing is put back on the target square, so this holds for quiet moves only.
    board[Src(mv)] = board[Dst(mv)];
    board[Dst(mv)] = 0;
}

int PositionStruct::IsAlwaysCaptured(int n) {
    // Passing this test also proves that the list has at least 2n + 2 records, so the index of the
    // newest one below is valid.
    if (!IsOppMoveSamePiece(n)) return 0;
    unsigned char board[256];
    for (int sq = 0; sq < 256; ++sq) board[sq] = squares[sq];

    int i = gameMoveCount - 1;
    const MoveStruct* later = &gameMoves[i];
    if (later->move != 0 && later->captured == 0) --i;
    int count = 0;
    for (; i >= 0; --i) {
        const MoveStruct& rec = gameMoves[i];
        if (rec.move == 0 || rec.captured != 0) return 0;
        if (!IsCaptured2(board, Dst(rec.move))) return 0;
        // The board must stay one move ahead of rec: each piece is tested after the reply to its
        // move, and that reply is then undone.
        UndoMovePiece2(board, later->move);
        if (++count == n) return 1;
        later = &rec;
    }
    return 0;
}

int PositionStruct::IsViolation() {
    if (IsAlwaysChecked(kViolationMoves)) return 1;
    return IsAlwaysCaptured(kViolationMoves);
}

}  // namespace Chess
