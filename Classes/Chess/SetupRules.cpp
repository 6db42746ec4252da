// The legality rules of a set-up position; see SetupRules.h.
#include "Chess/SetupRules.h"

#include "Chess/ChessData.h"
#include "Chess/Position.h"

namespace Chess {

using namespace ChessData;

namespace {

// A set-up is tested from the simplest rules to the dearest, and the first one broken is returned.
// CheckSetup counts the pieces, settles the kings, then the piece limits and the allowed points,
// and only then builds a position to look for check. The order matters, because the later steps
// use king squares that mean something only once each side has exactly one king. The point rules
// measure ranks from a side's own back rank, so one set of numbers serves both colours.
bool OnBoard(int sq) {
    const int file = FileOf(sq), rank = RankOf(sq);
    return file >= kFileLeft && file <= kFileRight && rank >= kRankTop && rank <= kRankBottom;
}

bool IsPieceCode(int pc) {
    // Code 15 lies between the two ranges and belongs to neither side.
    return (pc >= 8 && pc <= 14) || (pc >= 16 && pc <= 22);
}

int SideOf(int pc) {
    return pc >= 16 ? 1 : 0;
}

// Ranks counted from the side's own back rank: 0 is its back rank, 9 the far one.
int RankFromHome(int sq, int side) {
    return side == 0 ? kRankBottom - RankOf(sq) : RankOf(sq) - kRankTop;
}

// Files 0..8 from the board's left edge as Red sees it (the points are symmetric).
int FileIndex(int sq) {
    return FileOf(sq) - kFileLeft;
}

bool InPalace(int sq, int side) {
    const int file = FileIndex(sq);
    return file >= 3 && file <= 5 && RankFromHome(sq, side) <= 2;
}

bool AdvisorPoint(int sq, int side) {
    const int file = FileIndex(sq), rank = RankFromHome(sq, side);
    // Both comparisons are true at the centre and both false at the corners. File 4 on rank 0
    // gives false against true and is refused.
    return InPalace(sq, side) && ((rank == 1) == (file == 4));
}

bool ElephantPoint(int sq, int side) {
    const int file = FileIndex(sq), rank = RankFromHome(sq, side);
    if (rank == 0 || rank == 4) return file == 2 || file == 6;
    if (rank == 2) return file == 0 || file == 4 || file == 8;
    return false;
}

// Before the river a pawn stands on one of the five starting files, on its
// starting rank or one ahead; across it anywhere.
bool PawnPoint(int sq, int side) {
    const int rank = RankFromHome(sq, side);
    // Rank 5 is the first one across the river: ranks 0 to 4 are the side's own half.
    if (rank >= 5) return true;
    return (rank == 3 || rank == 4) && FileIndex(sq) % 2 == 0;
}

SetupFault Fault(SetupRule rule, int side, int type = 0, int square = 0) {
    SetupFault fault;
    fault.rule = rule;
    fault.side = side;
    fault.type = type;
    fault.square = square;
    return fault;
}

// Whether nothing stands between two squares of one file.
bool OpenBetween(const uint8_t squares[256], int a, int b) {
    const int from = a < b ? a : b, to = a < b ? b : a;
    // One rank is 16 squares. Both ends are left out, so neighbouring squares count as open.
    for (int sq = from + 16; sq < to; sq += 16) {
        if (squares[sq] != 0) return false;
    }
    return true;
}

}  // namespace

bool SetupPointAllowed(int code, int square) {
    if (!IsPieceCode(code) || !OnBoard(square)) return false;
    const int side = SideOf(code);
    switch (PieceType(code)) {
        case KING:
            return InPalace(square, side);
        case ADVISOR:
            return AdvisorPoint(square, side);
        case BISHOP:
            return ElephantPoint(square, side);
        case PAWN:
            return PawnPoint(square, side);
        default:
            return true;
    }
}

SetupFault CheckSetup(const uint8_t squares[256], int sideToMove) {
    int counts[2][7] = {};
    int kings[2] = {0, 0};
    for (int sq = 0; sq < 256; ++sq) {
        const int pc = squares[sq];
        if (!OnBoard(sq) || !IsPieceCode(pc)) continue;
        ++counts[SideOf(pc)][PieceType(pc)];
        // With several kings the last one found stays here, which does no harm because the count
        // is tested before the square is used.
        if (PieceType(pc) == KING) kings[SideOf(pc)] = sq;
    }

    for (int side = 0; side < 2; ++side) {
        // This must come first: without a king its square is still 0, which is no board square.
        if (counts[side][KING] == 0) return Fault(SetupRule::kKingMissing, side, KING);
        if (counts[side][KING] > 1) return Fault(SetupRule::kTooManyKings, side, KING);
        if (!InPalace(kings[side], side))
            return Fault(SetupRule::kKingOutsidePalace, side, KING, kings[side]);
    }
    // Both kings are at fault here, but the result names Red and its king's square.
    if (SameFile(kings[0], kings[1]) && OpenBetween(squares, kings[0], kings[1]))
        return Fault(SetupRule::kKingsFacing, 0, KING, kings[0]);

    for (int side = 0; side < 2; ++side) {
        // Kings were counted above, so the loop starts at the advisors. Two rooks pass and a third
        // is refused.
        for (int type = ADVISOR; type <= PAWN; ++type) {
            if (counts[side][type] > kSetupPieceLimits[type])
                return Fault(SetupRule::kTooManyPieces, side, type);
        }
    }

    static const struct {
        int type;
        SetupRule rule;
    } kPointRules[] = {{ADVISOR, SetupRule::kAdvisorOffPoint},
                       {BISHOP, SetupRule::kElephantOffPoint},
                       {PAWN, SetupRule::kPawnOffPoint}};
    // The rule is the outer loop, so a misplaced Black advisor is reported before a misplaced Red
    // elephant. Within one side the lowest square index comes first.
    for (const auto& point : kPointRules) {
        for (int side = 0; side < 2; ++side) {
            const int code = SideTag(side) + point.type;
            for (int sq = 0; sq < 256; ++sq) {
                if (OnBoard(sq) && squares[sq] == code && !SetupPointAllowed(code, sq))
                    return Fault(point.rule, side, point.type, sq);
            }
        }
    }

    PositionStruct pos;
    pos.ClearBoard();
    for (int sq = 0; sq < 256; ++sq) {
        // The same filter as in the count, so that the position holds just the pieces that were
        // judged.
        if (OnBoard(sq) && IsPieceCode(squares[sq])) pos.AddPiece(sq, squares[sq]);
    }
    // Any value other than 0 means Black to move, which leaves Red, side 0, waiting.
    const int waiting = 1 - (sideToMove != 0 ? 1 : 0);
    // The check test is asked about the waiting side, so that side is put on move first; the turn
    // is flipped only when it differs.
    if (pos.side != waiting) pos.ChangeSide();
    if (pos.Checked()) return Fault(SetupRule::kOpponentInCheck, waiting, KING, kings[waiting]);
    // A default fault carries kLegal, so IsLegal is true for it.
    return SetupFault();
}

}  // namespace Chess
