// The strong search configuration: the aspiration loop at the root, the
// full-width search with its reductions and prunings, the capture search,
// the move ordering and the bucketed hash table; see StrongSearch.h.
#include "AI/StrongSearch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "AI/Evaluate.h"
#include "AI/Exchange.h"
#include "AI/MoveSort.h"
#include "AI/RepetitionScore.h"

namespace ai_Chess {

using namespace ChessData;

namespace {

enum Bound { kUpper = 1, kLower = 2, kExact = 3 };

constexpr int kInfinite = MATE_VALUE;
constexpr int kAgeStep = 4;  // the generation sits above the two bound bits
constexpr int kHistoryMax = 16384;

// Ordering keys: hash move, winning and even captures, killers and the
// counter move, quiet moves by history, losing captures.
constexpr int kKeyHashMove = 1 << 30;
constexpr int kKeyGoodCapture = 1 << 28;
constexpr int kKeyKiller = 1 << 27;
constexpr int kKeyBadCapture = -(1 << 28);

// Margins in points of the piece-square tables (a rook is about 200).
constexpr int kReverseFutilityMargin = 45;
constexpr int kFutilityBase = 60;
constexpr int kFutilityPerDepth = 45;
constexpr int kAspirationWindow = 20;
constexpr int kDeltaMargin = 40;

// Late-move reductions by depth and move number.
struct ReductionTable {
    int r[64][64];
    ReductionTable() {
        for (int d = 0; d < 64; ++d)
            for (int m = 0; m < 64; ++m)
                r[d][m] = d == 0 || m == 0 ? 0 : static_cast<int>(0.75 + std::log(d) * std::log(m) / 2.25);
    }
};
const ReductionTable& Reductions() {
    static const ReductionTable table;
    return table;
}

int Reduction(int depth, int moveNumber) {
    return Reductions().r[std::min(depth, 63)][std::min(moveNumber, 63)];
}

// Mate scores are stored as distance from the node, so they fit any path to it.
int ToHash(int value, int distance) {
    return value > WIN_VALUE ? value + distance : value < -WIN_VALUE ? value - distance : value;
}
int FromHash(int value, int distance) {
    return value > WIN_VALUE ? value - distance : value < -WIN_VALUE ? value + distance : value;
}

void AddHistory(int& entry, int bonus) {
    entry += bonus - entry * std::abs(bonus) / kHistoryMax;
}

}  // namespace

std::unique_ptr<CStrongSearch> CStrongSearch::Create() {
    // Zeroed once: the tables carry over from search to search.
    std::unique_ptr<StrongTables> tables(new (std::nothrow) StrongTables());
    if (tables == nullptr) return nullptr;
    return std::unique_ptr<CStrongSearch>(new (std::nothrow) CStrongSearch(std::move(tables)));
}

void CStrongSearch::Begin(Chess::PositionStruct& pos, int firstMove, int /*depthLimit*/, SearchBudget& budget,
                          CRand48& /*random*/) {
    pos_ = &pos;
    budget_ = &budget;
    bestMove_ = firstMove;
    age_ = (age_ + kAgeStep) & 0xFC;
    haveLastScore_ = false;
    nullVerifyPly_ = -1;
    // The game has moved on by a move of each side: the killers of two plies
    // deeper are those of the new distances, and the history fades.
    for (int ply = 0; ply + 2 < kStrongMaxPly; ++ply) {
        t_->killers[ply][0] = t_->killers[ply + 2][0];
        t_->killers[ply][1] = t_->killers[ply + 2][1];
    }
    for (auto& side : t_->history)
        for (int& h : side) h /= 2;
    for (auto& piece : t_->captureHistory)
        for (auto& square : piece)
            for (int& h : square) h /= 2;
}

void CStrongSearch::Forget() {
    std::memset(t_.get(), 0, sizeof(StrongTables));
    age_ = 0;
}

int CStrongSearch::Evaluate() const {
    return EvaluateStrong(*pos_);
}

bool CStrongSearch::ProbeHash(Probe& probe) const {
    const ZobristStruct& key = *pos_->zobrist;
    const StrongHashBucket& bucket = t_->hash[key.key & (kStrongBuckets - 1)];
    for (const StrongHashEntry& e : bucket.entries) {
        if ((e.flagAge & 3) == 0 || e.lock0 != key.lock0 || e.lock1 != key.lock1) continue;
        probe.entry = &e;
        probe.move = e.move;
        probe.value = FromHash(e.value, pos_->distance);
        probe.depth = e.depth;
        probe.flag = e.flagAge & 3;
        return true;
    }
    return false;
}

// The entry of the same position is written over; else the emptiest, oldest or
// shallowest of the bucket, so that deep entries of this search stay.
void CStrongSearch::RecordHash(int flag, int value, int depth, int move, int eval) {
    const ZobristStruct& key = *pos_->zobrist;
    StrongHashBucket& bucket = t_->hash[key.key & (kStrongBuckets - 1)];
    StrongHashEntry* target = &bucket.entries[0];
    int worst = 1 << 30;
    for (StrongHashEntry& e : bucket.entries) {
        if (e.lock0 == key.lock0 && e.lock1 == key.lock1) {
            target = &e;
            // A shallower result keeps the deeper one's move if it has none.
            if (move == 0) move = e.move;
            if (flag != kExact && depth + 2 < e.depth && (e.flagAge & 0xFC) == age_) return;
            break;
        }
        const int age = ((age_ - (e.flagAge & 0xFC)) & 0xFF) / kAgeStep;
        const int worth = (e.flagAge & 3) == 0 ? -1000 : e.depth - 8 * age;
        if (worth < worst) {
            worst = worth;
            target = &e;
        }
    }
    const int stored = depth < 0 ? 0 : depth > 255 ? 255 : depth;
    target->lock0 = key.lock0;
    target->lock1 = key.lock1;
    target->move = static_cast<uint16_t>(move);
    target->value = static_cast<int16_t>(ToHash(value, pos_->distance));
    target->eval = static_cast<int16_t>(eval);
    target->depth = static_cast<uint8_t>(stored);
    target->flagAge = static_cast<uint8_t>(age_ | flag);
}

int& CStrongSearch::CaptureHistory(int mv) {
    const Chess::PositionStruct& pos = *pos_;
    return t_->captureHistory[pos.squares[Src(mv)]][Dst(mv)][PieceType(pos.squares[Dst(mv)])];
}

int CStrongSearch::OrderMoves(const int* moves, int count, int hashMove, bool capturesOnly,
                              uint64_t* keyed) const {
    const Chess::PositionStruct& pos = *pos_;
    const int ply = std::min(pos.distance, kStrongMaxPly - 1);
    const int* killers = t_->killers[ply];
    const int last = pos.gameMoves[pos.gameMoveCount - 1].move;
    const int counter = last != 0 ? t_->counterMoves[pos.squares[Dst(last)]][Dst(last)] : 0;
    const int* history = t_->history[pos.side];
    for (int i = 0; i < count; ++i) {
        const int mv = moves[i];
        const int victim = pos.squares[Dst(mv)];
        int key;
        if (mv == hashMove) {
            key = kKeyHashMove;
        } else if (victim != 0) {
            const int captureHistory =
                t_->captureHistory[pos.squares[Src(mv)]][Dst(mv)][PieceType(victim)] / 32;
            const int base = capturesOnly || !ExchangeBelow(pos, mv, 0) ? kKeyGoodCapture : kKeyBadCapture;
            key = base + ExchangeValue(PieceType(victim)) * 64 -
                  ExchangeValue(PieceType(pos.squares[Src(mv)])) + captureHistory;
        } else if (mv == killers[0]) {
            key = kKeyKiller + 2;
        } else if (mv == killers[1]) {
            key = kKeyKiller + 1;
        } else if (mv == counter) {
            key = kKeyKiller;
        } else {
            key = history[mv];
        }
        keyed[i] = PackMove(key, i, mv);
    }
    return count;
}

void CStrongSearch::RewardCutoff(int move, int depth, const int* quiets, int quietCount) {
    Chess::PositionStruct& pos = *pos_;
    const int bonus = std::min(depth * depth * 16, kHistoryMax / 4);
    if (pos.squares[Dst(move)] != 0) {
        AddHistory(CaptureHistory(move), bonus);
        return;
    }
    const int ply = std::min(pos.distance, kStrongMaxPly - 1);
    int* killers = t_->killers[ply];
    if (killers[0] != move) {
        killers[1] = killers[0];
        killers[0] = move;
    }
    const int last = pos.gameMoves[pos.gameMoveCount - 1].move;
    if (last != 0) t_->counterMoves[pos.squares[Dst(last)]][Dst(last)] = static_cast<uint16_t>(move);
    int* history = t_->history[pos.side];
    AddHistory(history[move], bonus);
    for (int i = 0; i < quietCount; ++i) AddHistory(history[quiets[i]], -bonus);
}

int CStrongSearch::Quiesce(int alpha, int beta) {
    Chess::PositionStruct& pos = *pos_;
    const int status = pos.RepStatus(1);
    if (status != 0) return RepetitionValue(pos, status);
    if (pos.distance >= kStrongMaxPly - 1 || !pos.HasHistoryRoom()) return Evaluate();

    Probe probe;
    if (ProbeHash(probe)) {
        if ((probe.flag == kExact) || (probe.flag == kLower && probe.value >= beta) ||
            (probe.flag == kUpper && probe.value <= alpha))
            return probe.value;
    }
    const bool inCheck = pos.InCheck();
    int best = -kInfinite;
    int standPat = -kInfinite;
    if (!inCheck) {
        standPat = probe.entry != nullptr ? probe.entry->eval : Evaluate();
        if (standPat >= beta) return standPat;
        best = standPat;
        alpha = std::max(alpha, standPat);
    }
    int moves[kMaxGenMoves];
    uint64_t keyed[kMaxGenMoves];
    const int count = pos.GenerateMoves(moves, !inCheck);
    OrderMoves(moves, count, probe.move, !inCheck, keyed);
    const int alphaIn = alpha;
    int bestMove = 0;
    int legal = 0;
    for (int i = 0; i < count && !Stopped(); ++i) {
        const int mv = TakeBest(keyed, i, count);
        if (!inCheck) {
            // Captures that cannot lift the score to alpha, or that lose material, are left out.
            if (standPat + ExchangeValue(PieceType(pos.squares[Dst(mv)])) + kDeltaMargin <= alpha) continue;
            if (ExchangeBelow(pos, mv, 0)) continue;
        }
        const Chess::TreeMove tree = pos.ProbeTreeMove(mv);
        if (!tree.legal) continue;
        ++legal;
        budget_->CountNode();
        pos.MakeProbedMove(mv, tree);
        const int v = -Quiesce(-beta, -alpha);
        pos.UndoMakeMove();
        if (Stopped()) return best;
        if (v > best) {
            best = v;
            if (v > alpha) {
                bestMove = mv;
                if (v >= beta) break;
                alpha = v;
            }
        }
    }
    if (inCheck && legal == 0) return pos.distance - MATE_VALUE;
    const int flag = best >= beta ? kLower : best > alphaIn ? kExact : kUpper;
    RecordHash(flag, best, 0, bestMove, inCheck ? 0 : standPat);
    return best;
}

int CStrongSearch::Search(int alpha, int beta, int depth, bool cutNode) {
    Chess::PositionStruct& pos = *pos_;
    const int ply = pos.distance;
    const bool root = ply == 0;
    const bool pvNode = beta - alpha > 1;
    if (!root) {
        if (depth <= 0) return Quiesce(alpha, beta);
        const int status = pos.RepStatus(1);
        if (status != 0) return RepetitionValue(pos, status);
        if (ply >= kStrongMaxPly - 1 || !pos.HasHistoryRoom()) return Evaluate();
        // No line from here can do better than a mate at the next move.
        alpha = std::max(alpha, ply - MATE_VALUE);
        beta = std::min(beta, MATE_VALUE - ply - 1);
        if (alpha >= beta) return alpha;
    }

    Probe probe;
    const bool hit = ProbeHash(probe);
    int hashMove = root ? bestMove_ : probe.move;
    if (!root && !pvNode && hit && probe.depth >= depth &&
        ((probe.flag == kLower && probe.value >= beta) || (probe.flag == kUpper && probe.value <= alpha) ||
         probe.flag == kExact))
        return probe.value;

    const bool inCheck = pos.InCheck();
    int eval = -kInfinite;
    if (!inCheck) {
        eval = hit ? probe.entry->eval : Evaluate();
        // A bound of the hash value is a better guess where it lies on the right side.
        if (hit && std::abs(probe.value) < WIN_VALUE &&
            ((probe.flag == kLower && probe.value > eval) || (probe.flag == kUpper && probe.value < eval)))
            eval = probe.value;
    }
    const int evalPly = std::min(ply, kStrongMaxPly - 1);
    t_->staticEval[evalPly] = eval;
    const bool improving = !inCheck && ply >= 2 && eval > t_->staticEval[evalPly - 2];

    if (!pvNode && !inCheck && !root) {
        // Reverse futility: far enough above beta that a shallow search will not fall below it.
        // Not against a mate: the static score says nothing about one.
        if (depth <= 7 && eval - kReverseFutilityMargin * (depth - improving) >= beta && eval < WIN_VALUE &&
            beta > -WIN_VALUE)
            return eval;
        // Null move, not twice in a row; at high depth a cut is verified without it.
        const bool afterNull = pos.gameMoves[pos.gameMoveCount - 1].move == 0;
        if (depth >= 2 && eval >= beta && !afterNull && beta > -WIN_VALUE && pos.NullOkay() &&
            (nullVerifyPly_ < 0 || ply < nullVerifyPly_)) {
            const int r = 3 + depth / 4 + std::min(2, (eval - beta) / 80);
            pos.NullMove();
            int v = -Search(-beta, 1 - beta, depth - 1 - r, !cutNode);
            pos.UndoNullMove();
            if (Stopped()) return 0;
            if (v >= beta) {
                if (v > WIN_VALUE) v = beta;
                if (depth < 10) return v;
                nullVerifyPly_ = ply;
                const int verified = Search(beta - 1, beta, depth - 1 - r, false);
                nullVerifyPly_ = -1;
                if (verified >= beta) return v;
            }
        }
    }
    // Without a hash move a node is searched a ply shallower: its move order is a guess.
    if (!root && depth >= 4 && hashMove == 0 && (pvNode || cutNode)) --depth;

    int moves[kMaxGenMoves];
    uint64_t keyed[kMaxGenMoves];
    const int count = pos.GenerateMoves(moves);
    OrderMoves(moves, count, hashMove, false, keyed);

    const int alphaIn = alpha;
    int best = -kInfinite;
    int bestMove = 0;
    int searched = 0;
    int quiets[kMaxGenMoves];
    int quietCount = 0;
    for (int i = 0; i < count; ++i) {
        const int mv = TakeBest(keyed, i, count);
        const bool capture = pos.squares[Dst(mv)] != 0;
        Chess::TreeMove tree{mv, true, false, 0};
        if (!root) {
            tree = pos.ProbeTreeMove(mv);
            if (!tree.legal) continue;
        }
        const int lmrDepth = std::max(0, depth - 1 - Reduction(depth, searched + 1));
        // Shallow prunings, once a move keeps the node from being lost.
        if (!root && !inCheck && best > -WIN_VALUE && !tree.givesCheck) {
            if (!capture) {
                const int lateLimit = improving ? 3 + depth * depth : (3 + depth * depth) / 2;
                if (depth <= 8 && quietCount >= lateLimit) continue;
                if (lmrDepth <= 6 && eval + kFutilityBase + kFutilityPerDepth * lmrDepth <= alpha) continue;
                if (lmrDepth <= 7 && ExchangeBelow(pos, mv, -12 * lmrDepth * lmrDepth)) continue;
            } else if (depth <= 6 && ExchangeBelow(pos, mv, -50 * depth)) {
                continue;
            }
        }
        if (root) {
            if (!pos.MakeMove(mv)) continue;
        } else {
            pos.MakeProbedMove(mv, tree);
        }
        budget_->CountNode();
        ++searched;
        const bool givesCheck = pos.InCheck() != 0;
        const int extension = givesCheck && ply < 2 * rootDepth_ ? 1 : 0;
        const int newDepth = depth - 1 + extension;
        int v;
        if (root && LosesByRepetition(pos)) {
            // Below every mate: the game would end now, while a mated line
            // keeps it going and may yet go wrong for the opponent.
            v = 1 - MATE_VALUE;
        } else if (searched == 1) {
            v = -Search(-beta, -alpha, newDepth, !pvNode && !cutNode);
        } else {
            int r = 0;
            if (depth >= 3 && !givesCheck && !inCheck && (!capture || KeyOf(keyed[i]) < 0)) {
                r = Reduction(depth, searched);
                if (pvNode) --r;
                if (cutNode) ++r;
                if (!improving) ++r;
                if (!capture) r -= t_->history[1 - pos.side][mv] / 6000;
                r = std::clamp(r, 0, newDepth - 1);
            }
            v = -Search(-alpha - 1, -alpha, newDepth - r, true);
            if (v > alpha && r > 0) v = -Search(-alpha - 1, -alpha, newDepth, !cutNode);
            if (pvNode && v > alpha && v < beta) v = -Search(-beta, -alpha, newDepth, false);
        }
        pos.UndoMakeMove();
        // A stopped search leaves at once: the value is unfinished, nothing is recorded.
        if (Stopped()) return best;
        if (root) budget_->FirstRootMoveDone();
        if (v > best) {
            best = v;
            if (v > alpha) {
                bestMove = mv;
                if (root) bestMove_ = mv;
                if (v >= beta) break;
                alpha = v;
            }
        }
        if (!capture && quietCount < kMaxGenMoves) quiets[quietCount++] = mv;
    }

    // No legal move: mated at this distance.
    if (searched == 0) return ply - MATE_VALUE;
    if (best >= beta) RewardCutoff(bestMove, depth, quiets, quietCount);
    const int flag = best >= beta ? kLower : best > alphaIn ? kExact : kUpper;
    RecordHash(flag, best, depth, bestMove, inCheck ? 0 : t_->staticEval[evalPly]);
    return best;
}

int CStrongSearch::SearchRoot(int rootDepth) {
    rootDepth_ = rootDepth;
    int v;
    if (rootDepth < 4 || !haveLastScore_ || std::abs(lastScore_) > WIN_VALUE) {
        v = Search(-kInfinite, kInfinite, rootDepth, false);
    } else {
        int delta = kAspirationWindow;
        int alpha = std::max(lastScore_ - delta, -kInfinite);
        int beta = std::min(lastScore_ + delta, kInfinite);
        for (;;) {
            v = Search(alpha, beta, rootDepth, false);
            if (Stopped()) return v;
            if (v <= alpha) {
                beta = (alpha + beta) / 2;
                alpha = std::max(v - delta, -kInfinite);
            } else if (v >= beta) {
                beta = std::min(v + delta, kInfinite);
            } else {
                break;
            }
            delta += delta;
        }
    }
    if (Stopped()) return v;
    lastScore_ = v;
    haveLastScore_ = true;
    return v;
}

bool CStrongSearch::Settled(int score, int depth) const {
    const int plies = MATE_VALUE - score;
    return score > WIN_VALUE && plies <= depth;
}

void CStrongSearch::PrincipalVariation(MoveLine& line) {
    Chess::PositionStruct& pos = *pos_;
    line.count = 0;
    int mv = bestMove_;
    while (line.count < kMaxPvMoves && mv != 0) {
        if (!pos.LegalMove(mv) || !pos.MakeMove(mv)) break;
        line.moves[line.count++] = mv;
        if (pos.RepStatus(1) != 0) break;
        Probe probe;
        mv = ProbeHash(probe) ? probe.move : 0;
    }
    for (int i = 0; i < line.count; ++i) pos.UndoMakeMove();
}

}  // namespace ai_Chess
