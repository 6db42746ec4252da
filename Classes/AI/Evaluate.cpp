// The strong search's evaluation: the counts of the position's terms and
// their weighted sum; see Evaluate.h.
#include "AI/Evaluate.h"

#include "AI/AiPlayer.h"
#include "Chess/ChessArithmetic.h"

namespace ai_Chess {

using namespace ChessData;

namespace {

// Indexed by EvalTerm, so the order here must follow the enum, as must that of the weights below.
// A name or weight out of place would still compile and be attached to the wrong count.
constexpr const char* kTermNames[kEvalTermCount] = {
    "rook mobility",
    "horse mobility",
    "horse stuck",
    "cannon mobility",
    "cannon targets",
    "empty cannon",
    "cannon on king file",
    "rook open file",
    "rook on king line",
    "pawn near palace",
    "pawns side by side",
    "palace attackers",
    "missing advisor x attack",
    "missing elephant x attack",
    "advisor pair",
    "elephant pair",
    "rook endgame",
    "horse endgame",
    "cannon endgame",
    "pawn endgame",
};

// In 1/kWeightScale of a point of the piece-square tables.
constexpr EvalWeights kStrongWeights = {
    32,    // rook mobility
    96,    // horse mobility
    -256,  // horse stuck
    16,    // cannon mobility
    160,   // cannon targets
    800,   // empty cannon
    160,   // cannon on king file
    192,   // rook open file
    128,   // rook on king line
    160,   // pawn near palace
    192,   // pawns side by side
    -192,  // palace attackers
    -96,   // missing advisor x attack
    -64,   // missing elephant x attack
    160,   // advisor pair
    192,   // elephant pair
    320,   // rook endgame
    320,   // horse endgame
    -256,  // cannon endgame
    320,   // pawn endgame
};

// The board's material in play, for the endgame weights: full at the start.
constexpr int kRookPhase = 4, kMinorPhase = 2;
// Four rooks and eight horses and cannons over both sides: 4 * 4 + 8 * 2 = 32.
constexpr int kFullPhase = 4 * kRookPhase + 8 * kMinorPhase;

const uint8_t* InBoard() {
    return Chess::CChessArithmetic::ShareChessAri()->inBoard;
}

// Files 5..9 of the board and the four ranks nearest a side's own back rank.
bool InKingQuarter(int sq, int side) {
    // One file wider on each side than the palace, and one rank deeper, so pieces about to enter
    // count as attackers too. Side 0 has its back rank at the bottom of the board.
    const int file = FileOf(sq), rank = RankOf(sq);
    if (file < kFileLeft + 2 || file > kFileRight - 2) return false;
    return side == 0 ? rank >= kRankBottom - 3 : rank <= kRankTop + 3;
}

struct SideCounts {
    int rooks = 0, horses = 0, cannons = 0, crossedPawns = 0, advisors = 0, elephants = 0;
    int attackersInOppQuarter = 0;  // this side's pieces in the opponent king's quarter
};

class TermCounter {
public:
    TermCounter(const Chess::PositionStruct& pos, EvalCounts& counts) : pos_(pos), counts_(counts) {}

    // Works in two passes: the king safety terms set one side's defenders against the other's
    // attackers, so both sides must be counted before any of these products is formed.
    void Count() {
        counts_.fill(0);
        SideCounts sides[2];
        for (int side = 0; side < 2; ++side) CountPieces(side, sides[side]);
        int phase = 0;
        for (const SideCounts& s : sides)
            phase += s.rooks * kRookPhase + (s.horses + s.cannons) * kMinorPhase;
        // A set-up position can hold more material than the start. Capping the phase keeps the
        // factor at 0 there instead of letting it turn negative.
        const int endgame = kFullPhase - (phase > kFullPhase ? kFullPhase : phase);
        for (int side = 0; side < 2; ++side) {
            const SideCounts& own = sides[side];
            const SideCounts& opp = sides[1 - side];
            const int sign = side == 0 ? 1 : -1;
            const int oppAttack = opp.rooks + opp.horses + opp.cannons + opp.crossedPawns;
            // The opponent's attackers are entered under the defender's sign, and the negative
            // weight makes them a penalty for the defender.
            counts_[kPalaceAttackers] += sign * opp.attackersInOppQuarter;
            // With one advisor left against five attacking pieces the count is (2 - 1) * 5 = 5. At
            // a weight of -96 that is -480, or -15 points after scaling.
            counts_[kMissingAdvisorAttack] += sign * (2 - Capped(own.advisors)) * oppAttack;
            counts_[kMissingElephantAttack] += sign * (2 - Capped(own.elephants)) * oppAttack;
            // The endgame weights are per piece at an empty board, scaled to how empty it is.
            counts_[kRookEndgame] += sign * own.rooks * endgame;
            counts_[kHorseEndgame] += sign * own.horses * endgame;
            counts_[kCannonEndgame] += sign * own.cannons * endgame;
            counts_[kPawnEndgame] += sign * own.crossedPawns * endgame;
        }
        // Divided once the sides are netted, truncating toward zero. Two rooks against none, with
        // no horses or cannons, leave a phase of 8 and an endgame factor of 24: 2 * 24 / 32 = 1.
        counts_[kRookEndgame] /= kFullPhase;
        counts_[kHorseEndgame] /= kFullPhase;
        counts_[kCannonEndgame] /= kFullPhase;
        counts_[kPawnEndgame] /= kFullPhase;
    }

private:
    // A third advisor or elephant in a set-up position must not make the number missing negative,
    // which would reward the side for being attacked.
    static int Capped(int n) { return n > 2 ? 2 : n; }

    void Add(int term, int side, int amount = 1) { counts_[term] += side == 0 ? amount : -amount; }

    void CountPieces(int side, SideCounts& s) {
        const Chess::SquareSet& own = pos_.Occupied().sides[side];
        for (int word = 0; word < 4; ++word) {
            // Each round clears the lowest set bit, so squares come in ascending order. The test
            // for zero also protects __builtin_ctzll, whose result is undefined for 0.
            for (uint64_t bits = own[word]; bits != 0; bits &= bits - 1) {
                const int sq = word * 64 + __builtin_ctzll(bits);
                CountPiece(side, sq, s);
            }
        }
        // Has to follow the loop, since it relies on the finished advisor and elephant counts.
        CountPairs(side, s);
    }

    void CountPiece(int side, int sq, SideCounts& s) {
        const int type = PieceType(pos_.squares[sq]);
        const bool inOppQuarter = InKingQuarter(sq, 1 - side);
        switch (type) {
            case ADVISOR:
                ++s.advisors;
                break;
            case BISHOP:
                ++s.elephants;
                break;
            case KNIGHT:
                ++s.horses;
                s.attackersInOppQuarter += inOppQuarter;
                Horse(side, sq);
                break;
            case ROOK:
                ++s.rooks;
                s.attackersInOppQuarter += inOppQuarter;
                Rook(side, sq);
                break;
            case CANNON:
                ++s.cannons;
                s.attackersInOppQuarter += inOppQuarter;
                Cannon(side, sq);
                break;
            case PAWN:
                // A pawn still on its own half adds to no count, neither as an attacker nor for
                // the endgame.
                if (AwayHalf(sq, side)) {
                    ++s.crossedPawns;
                    s.attackersInOppQuarter += inOppQuarter;
                    if (inOppQuarter) Add(kPawnNearPalace, side);
                    // Looking to one side alone counts a pair once; three pawns abreast give two
                    // pairs. The neighbour shares the rank, so it has crossed as well.
                    if (pos_.squares[sq + 1] == pos_.squares[sq]) Add(kPawnsSideBySide, side);
                }
                break;
            default:
                break;
        }
    }

    void Horse(int side, int sq) {
        const uint8_t* inBoard = InBoard();
        const int ownTag = SideTag(side);
        int moves = 0;
        for (int i = 0; i < 4; ++i) {
            // An occupied leg rules out both jumps over it, which sit at i * 2 and i * 2 + 1 in
            // KnightDelta. The two delta tables must keep this pairing.
            if (pos_.squares[sq + Chess::KingDelta[i]] != 0) continue;
            for (int j = 0; j < 2; ++j) {
                const int dst = sq + Chess::KnightDelta[i * 2 + j];
                moves += inBoard[dst] && (pos_.squares[dst] & ownTag) == 0;
            }
        }
        Add(kHorseMobility, side, moves);
        // Adds to the low mobility count rather than replacing it: a horse with one move gets 96 -
        // 256 = -160, or -5 points.
        if (moves <= 1) Add(kHorseStuck, side);
    }

    // The first occupied square from `sq` along `delta` (0 past the board's
    // edge), the empty squares before it added to `empty`.
    int FirstPiece(int sq, int delta, int& empty) const {
        // `empty` is added to and not reset, so a caller can pass one counter through all four
        // directions. The board test comes first and ends the walk at the edge.
        const uint8_t* inBoard = InBoard();
        int to = sq + delta;
        for (; inBoard[to] && pos_.squares[to] == 0; to += delta) ++empty;
        return inBoard[to] ? to : 0;
    }

    void Rook(int side, int sq) {
        const int ownTag = SideTag(side);
        int moves = 0;
        for (int delta : Chess::KingDelta) {
            // The empty squares go straight into `moves`; the next line adds the capture if the
            // ray ends on an opponent's piece.
            const int first = FirstPiece(sq, delta, moves);
            moves += first != 0 && (pos_.squares[first] & ownTag) == 0;
        }
        Add(kRookMobility, side, moves);
        // A pawn of its own anywhere on the file counts, behind the rook as well as in front.
        // Opponent pawns do not close the file.
        bool ownPawnOnFile = false;
        for (int rank = kRankTop; rank <= kRankBottom; ++rank)
            ownPawnOnFile |= pos_.squares[MakeSquare(FileOf(sq), rank)] == ownTag + PAWN;
        if (!ownPawnOnFile) Add(kRookOpenFile, side);
        const int king = pos_.KingSquare(1 - side);
        if (king != 0 && (SameFile(sq, king) || SameRank(sq, king)) && !OwnPieceBetween(sq, king, ownTag))
            Add(kRookOnKingLine, side);
    }

    // `from` and `to` must share a file or a rank, or the walk would never meet `to`. Opponent
    // pieces in between are ignored.
    bool OwnPieceBetween(int from, int to, int ownTag) const {
        const int delta = SameFile(from, to) ? (to > from ? 16 : -16) : (to > from ? 1 : -1);
        for (int sq = from + delta; sq != to; sq += delta)
            if ((pos_.squares[sq] & ownTag) != 0) return true;
        return false;
    }

    void Cannon(int side, int sq) {
        const int oppTag = OppSideTag(side);
        int moves = 0;
        for (int delta : Chess::KingDelta) {
            const int screen = FirstPiece(sq, delta, moves);
            if (screen == 0) continue;
            // Past the screen, the first piece is what the cannon could take.
            int beyond = 0;
            // `beyond` is thrown away: a cannon cannot stop on the empty squares behind its
            // screen, so they are no mobility.
            const int at = FirstPiece(screen, delta, beyond);
            const int target = at != 0 ? pos_.squares[at] : 0;
            if ((target & oppTag) != 0) {
                const int type = PieceType(target);
                if (type == ROOK || type == KNIGHT || type == CANNON) Add(kCannonTargets, side);
            }
        }
        Add(kCannonMobility, side, moves);
        const int king = pos_.KingSquare(1 - side);
        if (king == 0 || !SameFile(sq, king)) return;
        const int delta = king > sq ? 16 : -16;
        int between = 0;
        // Exactly one piece between earns neither term. None is the empty cannon, worth 800 / 32 =
        // 25 points, and two or more give the smaller bonus of 5.
        for (int at = sq + delta; at != king; at += delta) between += pos_.squares[at] != 0;
        if (between == 0) Add(kEmptyCannon, side);
        if (between >= 2) Add(kCannonOnKingFile, side);
    }

    void CountPairs(int side, const SideCounts& s) {
        const int king = pos_.KingSquare(side);
        const int centre = king == 0 ? 0 : MakeSquare(7, side == 0 ? kRankBottom - 1 : kRankTop + 1);
        if (s.advisors >= 2 && centre != 0 && pos_.squares[centre] == SideTag(side) + ADVISOR)
            Add(kAdvisorPair, side);
        if (s.elephants < 2) return;
        const int elephant = SideTag(side) + BISHOP;
        const Chess::SquareSet& set = pos_.Occupied().pieces[elephant];
        // The early return above guarantees two elephants, so both entries are filled before they
        // are read.
        int found[2], n = 0;
        for (int word = 0; word < 4 && n < 2; ++word)
            for (uint64_t bits = set[word]; bits != 0 && n < 2; bits &= bits - 1)
                found[n++] = word * 64 + __builtin_ctzll(bits);
        // The scan ascends, so d is positive. Two ranks down and two files across is 32 - 2 or 32
        // + 2. Elephants on 167 and 197 differ by 30, and the square between them, 182, must be
        // empty or neither guards the other.
        const int d = found[1] - found[0];
        if ((d == 30 || d == 34) && pos_.squares[found[0] + d / 2] == 0) Add(kElephantPair, side);
    }

    const Chess::PositionStruct& pos_;
    EvalCounts& counts_;
};

}  // namespace

const EvalWeights& StrongWeights() {
    return kStrongWeights;
}

const char* EvalTermName(int term) {
    return term >= 0 && term < kEvalTermCount ? kTermNames[term] : "";
}

void CountEvalTerms(const Chess::PositionStruct& pos, EvalCounts& counts) {
    TermCounter(pos, counts).Count();
}

int EvaluateStrong(const Chess::PositionStruct& pos, const EvalWeights& weights) {
    EvalCounts counts;
    CountEvalTerms(pos, counts);
    int sum = 0;
    for (int term = 0; term < kEvalTermCount; ++term) sum += weights[term] * counts[term];
    // Scaling the whole sum once keeps fractions that separate terms would lose: three cannon
    // moves give 48 / 32 = 1, where each alone would give 0.
    const int terms = sum / kWeightScale;
    // The terms are Red's minus Black's while pos.Evaluate() is already from the mover's view, so
    // the terms alone change sign for Black.
    const int v = pos.Evaluate() + (pos.side == 0 ? terms : -terms);
    // Holds the result within 9799 either way, so that a large static score cannot be taken for a
    // forced mate.
    constexpr int kLimit = WIN_VALUE - 1;
    return v > kLimit ? kLimit : v < -kLimit ? -kLimit : v;
}

}  // namespace ai_Chess
