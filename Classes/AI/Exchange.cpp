// Static exchange evaluation on a scratch copy of the squares; see Exchange.h.
#include "AI/Exchange.h"

#include <cstring>

#include "Chess/ChessArithmetic.h"

namespace ai_Chess {

using namespace ChessData;

namespace {

// Used for exchanges alone, apart from the piece-square tables. The 2000 outweighs all the other
// entries together, so risking that piece on a defended square never pays.
constexpr int kValues[7] = {2000, 40, 40, 90, 200, 95, 30};

// The least valuable piece of `side` that attacks `sq` on `board`, its square
// written to `from`; 0 when none does.
class Attackers {
public:
    explicit Attackers(const uint8_t* board) : board_(board), t_(*Chess::CChessArithmetic::ShareChessAri()) {}

    // Tests run from the cheapest piece to the dearest and stop at the first hit, so their order
    // must agree with kValues.
    int Least(int sq, int side, int& from) const {
        const int tag = SideTag(side);
        // Pawns: from behind, and from the sides once across the river.
        const int behind = sq + (side == 0 ? 16 : -16);
        if (board_[behind] == tag + PAWN) return Found(behind, from);
        if (AwayHalf(sq, side)) {
            if (board_[sq - 1] == tag + PAWN) return Found(sq - 1, from);
            if (board_[sq + 1] == tag + PAWN) return Found(sq + 1, from);
        }
        if (t_.inFort[sq]) {
            for (int d : Chess::AdvisorDelta)
                if (board_[sq + d] == tag + ADVISOR) return Found(sq + d, from);
        }
        // Elephants do not cross the river, so they can only reach a target on their own half. Two
        // diagonal steps may leave the 256-square array, hence the range test before the read.
        if (HomeHalf(sq, side)) {
            for (int d : Chess::AdvisorDelta) {
                const int at = sq + 2 * d;
                if (at > 0 && at < 256 && board_[at] == tag + BISHOP && board_[sq + d] == 0)
                    return Found(at, from);
            }
        }
        for (int i = 0; i < 8; ++i) {
            // Steps backwards from the target to where a horse would stand. The leg that must be
            // free lies next to the horse, not the target, so it is looked up per pair of squares.
            const int at = sq - Chess::KnightDelta[i];
            if (at <= 0 || at >= 256 || board_[at] != tag + KNIGHT) continue;
            const int pin = t_.knightPin[sq - at + 256];
            if (pin != 0 && board_[at + pin] == 0) return Found(at, from);
        }
        int cannon = 0, rook = 0;
        for (int delta : Chess::KingDelta) {
            int at = sq + delta;
            while (t_.inBoard[at] && board_[at] == 0) at += delta;
            if (!t_.inBoard[at]) continue;
            if (board_[at] == tag + ROOK && rook == 0) rook = at;
            // Whatever stopped the first walk, of either side, now serves as the screen for a
            // cannon behind it.
            for (at += delta; t_.inBoard[at] && board_[at] == 0; at += delta) {
            }
            if (t_.inBoard[at] && board_[at] == tag + CANNON && cannon == 0) cannon = at;
        }
        // One pass finds both, but the cannon is offered first because it is worth 95 against the
        // rook's 200.
        if (cannon != 0) return Found(cannon, from);
        if (rook != 0) return Found(rook, from);
        if (t_.inFort[sq]) {
            for (int d : Chess::KingDelta)
                if (board_[sq + d] == tag + KING) return Found(sq + d, from);
        }
        return 0;
    }

private:
    int Found(int at, int& from) const {
        from = at;
        return board_[at];
    }

    const uint8_t* board_;
    const Chess::CChessArithmetic& t_;
};

}  // namespace

int ExchangeValue(int pieceType) {
    return kValues[pieceType & 7];
}

int StaticExchange(const Chess::PositionStruct& pos, int mv) {
    uint8_t board[256];
    std::memcpy(board, pos.squares, sizeof board);
    const int src = Src(mv), dst = Dst(mv);
    int gains[40];
    int n = 0;
    gains[n++] = board[dst] != 0 ? ExchangeValue(PieceType(board[dst])) : 0;
    int onSquare = ExchangeValue(PieceType(board[src]));
    board[dst] = board[src];
    board[src] = 0;
    // Keeps a pointer to `board`, so the updates in the loop are seen at once and pieces lined up
    // behind a captor come into play.
    const Attackers attackers(board);
    int side = 1 - pos.side;
    int from = 0;
    while (n < 40) {
        const int pc = attackers.Least(dst, side, from);
        if (pc == 0) break;
        // What the side now capturing nets if the exchange stops here. A rook taking a pawn
        // guarded by a horse gives 30, then 200 - 30 = 170; folded back, the move is worth -170.
        gains[n] = onSquare - gains[n - 1];
        ++n;
        onSquare = ExchangeValue(PieceType(pc));
        board[dst] = static_cast<uint8_t>(pc);
        board[from] = 0;
        side = 1 - side;
    }
    // Each side takes only where taking is better for it than stopping.
    while (--n > 0) gains[n - 1] = -(-gains[n - 1] > gains[n] ? -gains[n - 1] : gains[n]);
    return gains[0];
}

bool ExchangeBelow(const Chess::PositionStruct& pos, int mv, int threshold) {
    const int victim = pos.squares[Dst(mv)];
    // Taking something at least as valuable cannot lose material even if the captor falls, so the
    // result is known to be no lower than 0. The shortcut therefore suits thresholds of zero or
    // less.
    if (victim != 0 && ExchangeValue(PieceType(victim)) >= ExchangeValue(PieceType(pos.squares[Src(mv)])))
        return false;
    return StaticExchange(pos, mv) < threshold;
}

}  // namespace ai_Chess
