// Repetition rules: the repetition status (who checked throughout, and with
// WithChases who chased throughout) and its score, and the null move. Which
// pieces a move chases is worked out in Chase.cpp.
#include "Chess/ChessArithmetic.h"
#include "Chess/Position.h"

namespace Chess {

using namespace ChessData;

namespace {

constexpr int kBanValue = 9900;
constexpr int kNullMargin = 400;

}  // namespace

int PositionStruct::RepStatus(int count) const {
    // The newest record is the opponent's move.
    return RepWalk(false, true, zobrist->key, count, nullptr);
}

int PositionStruct::GameRepetitionStatus() {
    return WithChases(RepStatus(kGameEndingRepeats), kGameEndingRepeats);
}

int PositionStruct::WithChases(int status, int count) {
    // A side that checked throughout decides the repetition by that alone.
    if (status != kRepeated) return status;
    int plies = 0;
    RepWalk(false, true, zobrist->key, count, &plies);
    return status | PerpetualChases(plies);
}

int PositionStruct::RepStatusAfter(const TreeMove& probe, int count) const {
    // The probed move would be the newest record, the opponent's from the side
    // then to move, so the present records start with that side's own.
    if (probe.captured != 0) return 0;
    return RepWalk(true, probe.givesCheck, KeyAfter(probe.move), count, nullptr);
}

int PositionStruct::RepWalk(bool ownSide, bool oppChecks, uint32_t key, int count, int* plies) const {
    if (recordKeys[key & (kRecordKeySlots - 1)] == 0) return 0;
    bool ownChecks = true;
    for (int i = reversibleCount - 1; i >= 0; --i) {
        const MoveStruct& rec = reversibleMoves[i];
        if (rec.move == 0 || rec.captured != 0) return 0;
        if (ownSide) {
            ownChecks = ownChecks && rec.check;
            if (rec.key == key && --count == 0) {
                if (plies != nullptr) *plies = reversibleCount - i;
                return kRepeated | (ownChecks ? kOwnChecks : 0) | (oppChecks ? kOppChecks : 0);
            }
        } else {
            oppChecks = oppChecks && rec.check;
        }
        ownSide = !ownSide;
    }
    return 0;
}

int PositionStruct::RepValueAt(int status, int atDistance) {
    // Checks come first: a side that checked throughout loses, both did and it
    // is a draw whatever was chased. Only then does a perpetual chase lose.
    const bool checks = (status & (kOwnChecks | kOppChecks)) != 0;
    const int ownLoses = checks ? kOwnChecks : kOwnChases;
    const int oppLoses = checks ? kOppChecks : kOppChases;
    const int v = ((status & ownLoses) ? atDistance - kBanValue : 0) + ((status & oppLoses) ? kBanValue - atDistance : 0);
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

}  // namespace Chess
