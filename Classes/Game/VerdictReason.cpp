// English reasons of the board's verdicts; see VerdictReason.h.
#include "Game/VerdictReason.h"

namespace board {

std::string VerdictReason(const Verdict& verdict, const Chess::PositionStruct& pos) {
    if (verdict.result == kResultNone) return "";
    const std::string winner = verdict.result == kResultRedWins ? "Red" : "Black";
    const std::string loser = verdict.result == kResultRedWins ? "Black" : "Red";
    // A decided game: a mate (a stalemate is lost too) comes without a prompt,
    // the only other decisions are the losses by perpetual check or chase.
    if (verdict.result != kResultDraw && verdict.prompt == kPerpetualCheckLoss) return loser + " checks perpetually";
    if (verdict.result != kResultDraw && verdict.prompt == kPerpetualChaseLoss) return loser + " chases perpetually";
    if (verdict.result != kResultDraw)
        return pos.Checked() ? winner + " mates" : loser + " has no legal move";
    if (!pos.ISHasProgChess()) return "no attacking pieces left";
    if (pos.reversibleCount > kNoCaptureMoveLimit) return "no capture in 50 moves";
    return "repetition";
}

}  // namespace board
