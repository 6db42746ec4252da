// The position the board controller, the engine and the game record work on:
// squares, side to move, piece-square totals, the owned position key and the
// two move lists (since the last irreversible point, and since the game began).
// Move generation and legality live in MoveGen.cpp, the repetition and
// perpetual-attack rules in Repetition.cpp.
#pragma once

#include <cstdint>

#include "Chess/ChessArithmetic.h"
#include "Chess/ChessData.h"

namespace Chess {

class PositionStruct {
public:
    int side;
    uint8_t squares[256];
    int redValue;
    int blackValue;
    int distance;
    int reversibleCount;
    ChessData::MoveStruct reversibleMoves[ChessData::kMaxReversibleMoves];
    ChessData::ZobristStruct* zobrist;
    ChessData::MoveStruct gameMoves[ChessData::kMaxGameMoves];
    int gameMoveCount;

    PositionStruct();
    ~PositionStruct();
    PositionStruct(const PositionStruct&) = delete;
    PositionStruct& operator=(const PositionStruct&) = delete;
    // Copies every field, the key into this position's own key object.
    void CopyFrom(const PositionStruct& other);

    // Board set-up.
    void ClearBoard();
    void ChangeSide();
    void AddPiece(int sq, int pc);
    void DelPiece(int sq, int pc);
    void Startup();
    void SetIrrev();
    void SetInitHistory();
    void Mirror(PositionStruct& out) const;

    // Moves.
    int MovePiece(int mv);
    void UndoMovePiece(int mv, int captured);
    int MakeMove(int mv);
    void UndoMakeMove();
    // True when both move lists have room for one more record.
    bool HasHistoryRoom() const {
        return reversibleCount < ChessData::kMaxReversibleMoves && gameMoveCount < ChessData::kMaxGameMoves;
    }

    // Move generation and tests (MoveGen.cpp).
    int GenerateMoves(int* moves, bool capturesOnly = false) const;
    int LegalMove(int mv) const;
    int Checked() const;
    // Whether making the move would leave the mover's own king attacked. Only the
    // squares are touched (and restored), so it is cheaper than MovePiece/UndoMovePiece.
    int LeavesKingAttacked(int mv);
    int IsMate();
    int InCheck() const { return gameMoves[gameMoveCount - 1].check; }
    int Captured() const { return gameMoves[gameMoveCount - 1].captured != 0; }
    int Evaluate() const { return (side == 0 ? redValue - blackValue : blackValue - redValue) + 3; }
    int ISHasProgChess() const;
    // Square of the side's king, or 0 when it has none (only possible from FEN text).
    int KingSquare(int sd) const { return kingSquare[sd]; }

    // Repetition, null move and perpetual attacks (Repetition.cpp).
    int DrawValue() const { return (distance & 1) == 0 ? -20 : 20; }
    int RepStatus(int count = 1) const;
    int RepValue(int status) const;
    void NullMove();
    void UndoNullMove();
    int NullOkay() const;
    int IsOppMoveSamePiece(int n);
    int IsAlwaysChecked(int n);
    int IsCaptured2(unsigned char* board, int sq);
    void UndoMovePiece2(unsigned char* board, int mv);
    int IsAlwaysCaptured(int n);
    int IsViolation();

    // Full recount of values, key and king squares against the incremental ones.
    bool IsConsistent() const;

private:
    int kingSquare[2];
};

}  // namespace Chess
