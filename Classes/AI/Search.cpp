// The search itself: SearchMain (book, single-reply shortcut, iterative
// deepening under the clock or until stopped), SearchRoot (principal-variation search with a
// small random jitter), SearchFull (null move, check extension, hash), the
// capture search at the horizon, and the transposition table.
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "AI/AiPlayer.h"

namespace ai_Chess {

namespace {

// Starts loading the hash entry of the position a move leads to: the probe there
// would otherwise wait for memory, the table being far larger than the caches.
inline void PrefetchEntry(const CAiPlayer& ai, int mv) {
    __builtin_prefetch(&ai.workArea->hashTable[ai.position->KeyAfter(mv) & kHashMask]);
}

// A node that may not go deeper: the ply limit is reached, or the position's
// move lists are full (a very long game), where MakeMove would refuse every
// move and the node would look mated.
bool AtHorizon(const CAiPlayer& ai) {
    return ai.position->distance >= ai.depth || !ai.position->HasHistoryRoom();
}

int SearchQuiesc(int alpha, int beta);

// Most capture-search nodes end before trying a move: by repetition, at the ply
// limit, or standing pat on a score at or above beta. For the child of a probed
// move those steps (1, 2 and 4 of SearchQuiesc) are judged without making the
// move; kSearchChild means the child has moves to try (or is in check).
constexpr int kSearchChild = MATE_VALUE + 1;

int QuiescChildWithoutMove(const CAiPlayer& ai, int mv, const Chess::TreeMove& probe, int childBeta) {
    const Chess::PositionStruct& pos = *ai.position;
    if (probe.givesCheck) return kSearchChild;
    const int status = pos.RepStatusAfter(probe, 1);
    if (status != 0) return pos.RepValueAfter(status);
    const int v = pos.EvaluateAfter(mv, probe);
    if (pos.distance + 1 >= ai.depth || !pos.HasHistoryRoomAfter()) return v;
    return v >= childBeta && v >= -(MATE_VALUE - 1) ? v : kSearchChild;
}

// The value of a legal probed move whose child is a capture search, from the
// mover's side: the move is made only when the child has to be searched.
int SearchQuiescChild(CAiPlayer& ai, int mv, const Chess::TreeMove& probe, int alpha, int beta) {
    const int v = QuiescChildWithoutMove(ai, mv, probe, -alpha);
    if (v != kSearchChild) return -v;
    ai.position->MakeProbedMove(mv, probe);
    const int searched = -SearchQuiesc(-beta, -alpha);
    ai.position->UndoMakeMove();
    return searched;
}

// Capture search: stand pat on the evaluation, or every reply when in check.
int SearchQuiesc(int alpha, int beta) {
    CAiPlayer& ai = *CAiPlayer::ShareAI();
    Chess::PositionStruct& pos = *ai.position;

    // Step 1. Repetition.
    const int status = pos.RepStatus(1);
    if (status != 0) return pos.RepValue(status);
    // Step 2. Ply limit.
    if (AtHorizon(ai)) return pos.Evaluate();

    int moves[ChessData::kMaxGenMoves];
    KeyedMove ordered[ChessData::kMaxGenMoves];
    int moveCount;
    int best;
    const bool inCheck = pos.InCheck();
    if (inCheck) {
        // Step 3. In check: every move, by history.
        moveCount = pos.GenerateMoves(moves);
        SortByHistory(moves, moveCount, ordered);
        best = -MATE_VALUE;
    } else {
        // Step 4. Stand pat, then captures by value.
        const int v = pos.Evaluate();
        if (v < -(MATE_VALUE - 1)) {
            best = -MATE_VALUE;
        } else {
            if (v >= beta) return v;
            best = v;
            if (v > alpha) alpha = v;
        }
        moveCount = pos.GenerateMoves(moves, true);
        KeyByMvvLva(moves, moveCount, ordered);
    }

    // Step 5. Try the moves (captures picked one at a time: the first often ends the node).
    for (int i = 0; i < moveCount; ++i) {
        const int mv = inCheck ? MoveOf(ordered[i]) : TakeBest(ordered, i, moveCount);
        const Chess::TreeMove probe = pos.ProbeTreeMove(mv);
        if (!probe.legal) continue;
        ai.CountNode();
        const int v = SearchQuiescChild(ai, mv, probe, alpha, beta);
        if (v > best) {
            if (v >= beta) return v;
            best = v;
            if (v > alpha) alpha = v;
        }
    }

    // Step 6. No legal move: mated at this distance.
    return best == -MATE_VALUE ? pos.distance - MATE_VALUE : best;
}

}  // namespace

int CAiPlayer::ProbeHash(int alpha, int beta, int depthLeft, int& move) {
    const ChessData::ZobristStruct& key = *position->zobrist;
    const HashStruct& entry = workArea->hashTable[key.key & kHashMask];
    if (entry.lock0 != key.lock0 || entry.lock1 != key.lock1) {
        move = 0;
        return -MATE_VALUE;
    }
    move = entry.move;
    int value = entry.value;
    bool mate = false;
    if (value > WIN_VALUE) {
        value -= position->distance;
        mate = true;
    } else if (value < -WIN_VALUE) {
        value += position->distance;
        mate = true;
    }
    if (entry.depth >= depthLeft || mate) {
        if (entry.flag == HASH_BETA) return value >= beta ? value : -MATE_VALUE;
        if (entry.flag == HASH_ALPHA) return value <= alpha ? value : -MATE_VALUE;
        if (entry.flag == HASH_PV) return value;
    }
    return -MATE_VALUE;
}

void CAiPlayer::RecordHash(int flag, int value, int depthLeft, int move) {
    const ChessData::ZobristStruct& key = *position->zobrist;
    HashStruct& entry = workArea->hashTable[key.key & kHashMask];
    if (entry.depth > depthLeft) return;
    // Mate scores are stored as distance from this node, so they fit any path to it.
    if (value > WIN_VALUE) {
        value += position->distance;
    } else if (value < -WIN_VALUE) {
        value -= position->distance;
    }
    entry.depth = static_cast<uint8_t>(depthLeft < 0 ? 0 : depthLeft);
    entry.flag = static_cast<uint8_t>(flag);
    entry.value = static_cast<int16_t>(value);
    entry.move = static_cast<uint16_t>(move);
    entry.lock0 = key.lock0;
    entry.lock1 = key.lock1;
}

void CAiPlayer::UpdateHistoryAndKillers(int move, int depthLeft) {
    workArea->historyTable[move] += depthLeft * depthLeft;
    int* killers = workArea->killerMoves[position->distance];
    if (killers[0] != move) {
        killers[1] = killers[0];
        killers[0] = move;
    }
}

int CAiPlayer::SearchFull(int alpha, int beta, int depthLeft, bool noNull) {
    Chess::PositionStruct& pos = *position;
    int hashMove = 0;
    if (pos.distance > 0) {
        // Step 1. Horizon: capture search.
        if (depthLeft <= 0) return SearchQuiesc(alpha, beta);
        // The null move's child probes too when it is not a capture search.
        if (!noNull && depthLeft > NULL_REDUCTION) PrefetchEntry(*this, 0);
        // Step 2. Repetition.
        const int status = pos.RepStatus(1);
        if (status != 0) return pos.RepValue(status);
        // Step 3. Ply limit.
        if (AtHorizon(*this)) return pos.Evaluate();
        // Step 4. Hash table.
        const int hashValue = ProbeHash(alpha, beta, depthLeft, hashMove);
        if (hashValue > -MATE_VALUE) return hashValue;
        // The hash move is tried first: its entry arrives during the null-move search.
        if (hashMove != 0 && depthLeft > 1) PrefetchEntry(*this, hashMove);
        // Step 5. Null move.
        if (!noNull && !pos.InCheck() && pos.NullOkay()) {
            pos.NullMove();
            const int v = -SearchFull(-beta, 1 - beta, depthLeft - NULL_REDUCTION, true);
            pos.UndoNullMove();
            if (v >= beta) return v;
        }
    }

    // Step 6. Move picker.
    SortStruct sort;
    sort.Init(hashMove);
    int flag = HASH_ALPHA;
    int best = -MATE_VALUE;
    int bestMove = 0;

    // Step 7. Try the moves, extending checks by one ply.
    const bool belowRoot = pos.distance > 0;
    int mv;
    while ((mv = sort.Next()) != 0) {
        // Below depth 2 the child is a capture search unless the move checks: it never
        // probes. The next move's entry is fetched while this one is searched.
        if (depthLeft > 1) {
            PrefetchEntry(*this, mv);
            if (const int upcoming = sort.Upcoming()) PrefetchEntry(*this, upcoming);
        }
        int v;
        if (belowRoot && depthLeft == 1) {
            // Unless the move checks, the child is a capture search, often ended at once.
            const Chess::TreeMove probe = pos.ProbeTreeMove(mv);
            if (!probe.legal) continue;
            ++nodes;
            if (!probe.givesCheck) {
                v = SearchQuiescChild(*this, mv, probe, alpha, beta);
            } else {
                pos.MakeProbedMove(mv, probe);
                v = -SearchFull(-beta, -alpha, depthLeft, false);
                pos.UndoMakeMove();
            }
        } else {
            if (!(belowRoot ? pos.MakeTreeMove(mv) : pos.MakeMove(mv))) continue;
            ++nodes;
            const int newDepth = pos.InCheck() ? depthLeft : depthLeft - 1;
            v = -SearchFull(-beta, -alpha, newDepth, false);
            pos.UndoMakeMove();
            // A stopped search leaves at once: the value is unfinished, so nothing
            // is recorded. (Below depth 2 nothing is cut short: no check needed.)
            if (StopRequested()) return best;
        }
        if (v > best) {
            if (v >= beta) {
                bestMove = mv;
                best = v;
                flag = HASH_BETA;
                break;
            }
            best = v;
            if (v > alpha) {
                bestMove = mv;
                alpha = v;
                flag = HASH_PV;
            }
        }
    }

    // Step 8. No legal move: mated at this distance.
    if (best == -MATE_VALUE) return pos.distance - MATE_VALUE;

    // Steps 9-10. Remember the result.
    RecordHash(flag, best, depthLeft, bestMove);
    if (bestMove != 0) {
        UpdateHistoryAndKillers(bestMove, depthLeft);
        if (pos.distance == 0) workArea->bestMove = bestMove;
    }
    return best;
}

int CAiPlayer::SearchRoot(int rootDepth) {
    Chess::PositionStruct& pos = *position;
    SortStruct sort;
    sort.Init(workArea->bestMove);
    int best = -MATE_VALUE;
    int mv;
    while ((mv = sort.Next()) != 0) {
        if (!pos.MakeMove(mv)) continue;
        ++nodes;
        const int newDepth = pos.InCheck() ? rootDepth : rootDepth - 1;
        int v;
        if (best == -MATE_VALUE) {
            v = -SearchFull(-MATE_VALUE, MATE_VALUE, newDepth, true);
        } else {
            v = -SearchFull(-best - 1, -best, newDepth, false);
            if (v > best) v = -SearchFull(-MATE_VALUE, -best, newDepth, true);
        }
        pos.UndoMakeMove();
        // Only a root move searched to the end may become the answer.
        if (StopRequested()) return best;
        if (v > best) {
            workArea->bestMove = mv;
            best = v;
            if (v >= -JITTER_LIMIT && v <= JITTER_LIMIT) {
                // Two separate draws: the order of evaluation must not depend on the compiler.
                const long r1 = lrand48();
                const long r2 = lrand48();
                best += static_cast<int>((r1 & 7) - (r2 & 7));
            }
        }
    }
    RecordHash(HASH_PV, best, rootDepth, workArea->bestMove);
    if (workArea->bestMove != 0) UpdateHistoryAndKillers(workArea->bestMove, rootDepth);
    return best;
}

int CAiPlayer::TryBookMove() {
    Chess::PositionStruct& pos = *position;
    const int mv = SearchBook();
    if (mv == 0) return 0;
    workArea->bestMove = mv;
    if (!pos.MakeMove(mv)) return 0;
    // A book move that would repeat the position a third time is left to the search.
    const bool repeats = pos.RepStatus(3) != 0;
    pos.UndoMakeMove();
    return repeats ? 0 : mv;
}

int CAiPlayer::CountLegalRootMoves() {
    Chess::PositionStruct& pos = *position;
    int moves[ChessData::kMaxGenMoves];
    const int moveCount = pos.GenerateMoves(moves);
    // A refused book move must not survive as the answer when nothing is legal.
    workArea->bestMove = 0;
    int legal = 0;
    for (int i = 0; i < moveCount; ++i) {
        if (!pos.MakeMove(moves[i])) continue;
        pos.UndoMakeMove();
        workArea->bestMove = moves[i];
        ++legal;
    }
    return legal;
}

int CAiPlayer::SearchMain(int depthLimit) {
    SetDepth(depthLimit);
    return SearchMain();
}

int CAiPlayer::SearchMain() {
    if (position == nullptr || workArea == nullptr) return 0;
    Chess::PositionStruct& pos = *position;

    // Step 1. Every search starts from empty tables.
    memset(workArea->historyTable, 0, sizeof(workArea->historyTable));
    memset(workArea->killerMoves, 0, sizeof(workArea->killerMoves));
    memset(workArea->hashTable, 0, sizeof(workArea->hashTable));
    nodes = 0;
    completedDepth = 0;
    lastScore = 0;
    fromBook = false;

    // Step 2. Start the clock; a stop asked for before this search does not apply to it.
    stopRequested.store(false, std::memory_order_relaxed);
    const clock_t start = clock();
    pos.distance = 0;

    // Step 3. Opening book.
    if (useBook) {
        const int bookMove = TryBookMove();
        if (bookMove != 0) {
            workArea->bestMove = bookMove;
            fromBook = true;
            return bookMove;
        }
    }

    // Step 4. With one legal move (or none) there is nothing to search.
    if (CountLegalRootMoves() <= 1) return workArea->bestMove;

    // Step 5. Iterative deepening until a forced mate, the depth limit or the clock.
    for (int d = 1; d <= depth; ++d) {
        const int v = SearchRoot(d);
        if (StopRequested()) break;
        completedDepth = d;
        lastScore = v;
        if (iterationReport != nullptr) iterationReport(iterationContext, d, v);
        if (v > WIN_VALUE || v < -WIN_VALUE) break;
        if (timeLimit > 0 && clock() - start > timeLimit) break;
    }
    return workArea->bestMove;
}

int CAiPlayer::PrincipalVariation(int* moves, int maxMoves) {
    if (position == nullptr || workArea == nullptr) return 0;
    Chess::PositionStruct& pos = *position;
    int count = 0;
    // The root's entry may have been replaced; its move is kept in bestMove.
    int mv = workArea->bestMove;
    while (count < maxMoves && mv != 0) {
        if (!pos.LegalMove(mv) || !pos.MakeMove(mv)) break;
        moves[count++] = mv;
        if (pos.RepStatus(1) != 0) break;
        const ChessData::ZobristStruct& key = *pos.zobrist;
        const HashStruct& entry = workArea->hashTable[key.key & kHashMask];
        mv = entry.lock0 == key.lock0 && entry.lock1 == key.lock1 ? entry.move : 0;
    }
    for (int i = 0; i < count; ++i) pos.UndoMakeMove();
    return count;
}

}  // namespace ai_Chess
