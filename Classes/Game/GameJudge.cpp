// End-of-game judging after a move; see GameJudge.h.
#include "Game/GameJudge.h"

#include <algorithm>

namespace board {

namespace {

constexpr int kDecisiveScore = 9800;

const char kRepetitionDraw[] = "双方不变作和";
const char kNoCaptureDraw[] = "超过40回合没有吃子，和棋";
const char kNoAttackersDraw[] = "没有进攻棋子，和棋";

Verdict Decided(int result, std::string prompt, std::string text) {
    Verdict v;
    v.result = result;
    v.prompt = std::move(prompt);
    v.text = std::move(text);
    return v;
}

}  // namespace

int WinnerCode(int side) {
    return side == 0 ? kResultRedWins : kResultBlackWins;
}

MoveSound SoundOfLastMove(const Chess::PositionStruct& pos) {
    if (pos.InCheck()) return MoveSound::kCheckNow;
    return pos.Captured() ? MoveSound::kCaptureLater : MoveSound::kMoveLater;
}

const char* SoundFile(MoveSound sound) {
    switch (sound) {
        case MoveSound::kCheckNow:
            return "sound/check.ogg";
        case MoveSound::kCaptureLater:
            return "sound/delpiece.ogg";
        case MoveSound::kMoveLater:
            return "sound/makemove.ogg";
        case MoveSound::kNone:
            break;
    }
    return nullptr;
}

float SoundDelay(MoveSound sound) {
    return sound == MoveSound::kCheckNow || sound == MoveSound::kNone ? 0 : 0.4f;
}

Verdict JudgeAfterMove(Chess::PositionStruct& pos, int moverSide) {
    const int repetition = pos.GameRepetitionStatus();

    // 1. The side now to move has no legal move (mate or stalemate): the mover wins.
    if (pos.IsMate()) return Decided(WinnerCode(moverSide), "", "");

    // 2. A threefold repetition since the last capture. The side that gave check
    // with every one of its moves while the position came round (with one piece
    // or several) loses; if neither did, the side that chased one and the same
    // piece with every move that was not a check loses; any other repetition is
    // a draw: no checks or chases, or both sides checking or chasing.
    if (repetition != 0) {
        // Scored as at the root of a search: the board's position counts every
        // move of the game in `distance`, which would pull a long game's
        // verdict below the decisive range. From the side now to move's point of view.
        const int value = Chess::PositionStruct::RepValueAt(repetition, 0);
        const bool byChecks = (repetition & (Chess::PositionStruct::kOwnChecks | Chess::PositionStruct::kOppChecks)) != 0;
        const char* loss = byChecks ? kPerpetualCheckLoss : kPerpetualChaseLoss;
        if (value > kDecisiveScore) return Decided(WinnerCode(1 - moverSide), loss, loss);
        if (value < -kDecisiveScore) return Decided(WinnerCode(moverSide), loss, loss);
        return Decided(kResultDraw, kRepetitionDraw, kRepetitionDraw);
    }

    // 3. The no-capture limit (the count starts at 1 after a capture).
    if (pos.reversibleCount > kNoCaptureMoveLimit)
        return Decided(kResultDraw, kNoCaptureDraw, kNoCaptureDraw);

    // 4. The game goes on unless a capture left no attacking piece.
    Verdict verdict;
    verdict.sound = SoundOfLastMove(pos);
    if (pos.Captured()) {
        pos.SetIrrev();
        if (!pos.ISHasProgChess()) {
            verdict.result = kResultDraw;
            verdict.prompt = verdict.text = kNoAttackersDraw;
        }
    }
    return verdict;
}

namespace {

// Whether the kings stand on one file with nothing between them once `move` is made.
bool KingsFaceAfter(const Chess::PositionStruct& pos, int move) {
    const int from = move & 0xFF, to = (move >> 8) & 0xFF;
    int kings[2] = {0, 0};
    for (int sq = 0; sq < 256; ++sq) {
        const int piece = pos.squares[sq];
        if (piece == 8 || piece == 16) kings[piece == 16 ? 1 : 0] = sq == from ? to : sq;
    }
    if (pos.squares[from] == 8 || pos.squares[from] == 16) kings[pos.squares[from] == 16 ? 1 : 0] = to;
    if (kings[0] == 0 || kings[1] == 0 || (kings[0] & 15) != (kings[1] & 15)) return false;
    const int low = std::min(kings[0], kings[1]), high = std::max(kings[0], kings[1]);
    for (int sq = low + 16; sq < high; sq += 16) {
        if (sq == to || (sq != from && pos.squares[sq] != 0)) return false;
    }
    return true;
}

}  // namespace

Refusal WhyRefused(const Chess::PositionStruct& pos, int move) {
    if (KingsFaceAfter(pos, move)) return Refusal::kKingsFacing;
    return pos.Checked() ? Refusal::kStillInCheck : Refusal::kKingExposed;
}

}  // namespace board
