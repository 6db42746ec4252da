// Fuzzes the FEN reader and the rules core behind it: the input's first line is
// loaded as FEN, the bytes after it choose moves to make and take back. After
// every step the incremental values, key and king squares must match a recount,
// the written FEN must read back to the same position, and the board margin
// must stay empty. A text the set-up check accepts reads to a position it
// accepts too (the reader drops nothing from it).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Chess/Perft.h"
#include "Pgn/FENUtils.h"

namespace {

void Require(bool ok) {
    if (!ok) std::abort();
}

void CheckPosition(const Chess::PositionStruct& pos) {
    Require(pos.IsConsistent());
    const Chess::CChessArithmetic& t = *Chess::CChessArithmetic::ShareChessAri();
    for (int sq = 0; sq < 256; ++sq) Require(t.inBoard[sq] || pos.squares[sq] == 0);
}

void CheckRoundTrip(const Chess::PositionStruct& pos) {
    char fen[128];
    std::memset(fen, 0x7F, sizeof fen);
    pgn::FENUtils::ToFEN(&pos, fen);
    Require(std::memchr(fen, '\0', pgn::FENUtils::kMaxFenLength) != nullptr);
    Chess::PositionStruct again;
    pgn::FENUtils::FromFEN(&again, fen);
    Require(std::memcmp(again.squares, pos.squares, sizeof pos.squares) == 0);
    Require(again.side == pos.side && again.zobrist->key == pos.zobrist->key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const uint8_t* newline = static_cast<const uint8_t*>(std::memchr(data, '\n', size));
    const size_t fenLength = newline != nullptr ? static_cast<size_t>(newline - data) : size;
    const std::string fen(reinterpret_cast<const char*>(data), fenLength);
    const uint8_t* choices = newline != nullptr ? newline + 1 : data + size;
    // A game is never longer than a few thousand plies: more choices only slow the run
    // down (the FEN line itself may be as long as the input).
    constexpr size_t kMaxChoices = 4096;
    const uint8_t* end = data + size;
    if (static_cast<size_t>(end - choices) > kMaxChoices) end = choices + kMaxChoices;

    static Chess::PositionStruct pos;
    pgn::FENUtils::FromFEN(&pos, fen.c_str());
    CheckPosition(pos);
    CheckRoundTrip(pos);
    if (pgn::FENUtils::CheckFEN(fen.c_str()).IsLegal())
        Require(Chess::CheckSetup(pos.squares, pos.side).IsLegal());

    // What was done, newest last, so that it is taken back the right way: a move
    // (true) or a null move (false).
    bool wasMove[ChessData::kMaxReversibleMoves];
    int made = 0;
    auto takeBack = [&] {
        --made;
        if (wasMove[made]) {
            pos.UndoMakeMove();
        } else {
            pos.UndoNullMove();
        }
    };
    for (const uint8_t* p = choices; p < end; ++p) {
        int moves[ChessData::kMaxGenMoves];
        const int n = pos.GenerateMoves(moves, (*p & 0x80) != 0);
        Require(n >= 0 && n <= ChessData::kMaxGenMoves);
        for (int i = 0; i < n; ++i) Require(pos.LegalMove(moves[i]) == 1);
        // A byte below 16 takes the newest step back (when there is one), 16 passes
        // the move as the search does (not in check, enough material), others pick a move.
        if ((*p & 0x7F) < 16 && made > 0) {
            takeBack();
        } else if ((*p & 0x7F) == 16 && !pos.Checked() && pos.NullOkay()) {
            pos.NullMove();
            wasMove[made++] = false;
        } else if (n > 0) {
            const int mv = moves[(*p & 0x7F) % n];
            const int selfCheck = [&] {
                const int captured = pos.MovePiece(mv);
                const int checked = pos.Checked();
                pos.UndoMovePiece(mv, captured);
                return checked;
            }();
            const bool room = pos.HasHistoryRoom();
            const int ok = pos.MakeMove(mv);
            Require(ok == (room && !selfCheck ? 1 : 0));
            if (ok) wasMove[made++] = true;
        }
        CheckPosition(pos);
        pos.IsMate();
        // The chase test takes the repeated moves back and makes them again.
        pos.WithChases(pos.RepStatus(1), 1);
        CheckPosition(pos);
    }
    CheckRoundTrip(pos);
    Chess::Perft(pos, 1);
    while (made > 0) takeBack();
    CheckPosition(pos);
    Require(pos.reversibleCount == 1 && pos.gameMoveCount == 1 && pos.distance == 0);
    return 0;
}
