// The classic search configuration: SearchRoot (principal-variation search with
// a small random jitter), SearchFull (null move, check extension, hash), the
// capture search at the horizon, and the transposition table.
#include "AI/Search.h"

#include <cstring>
#include <new>

#include "AI/RepetitionScore.h"
#include "AI/StrongSearch.h"

namespace ai_Chess {

namespace {

// Most capture-search nodes end before trying a move: by repetition, at the ply
// limit, or standing pat on a score at or above beta. For the child of a probed
// move those steps (1, 2 and 4 of SearchQuiesc) are judged without making the
// move; kSearchChild means the child has moves to try (or is in check).
constexpr int kSearchChild = MATE_VALUE + 1;

int RepetitionValueAfter(Chess::PositionStruct& pos, int mv, const Chess::TreeMove& probe, int status) {
    if (status != Chess::PositionStruct::kRepeated)
        return AsTheRootSees(pos.RepValueAfter(status), pos.distance + 1);
    pos.MakeProbedMove(mv, probe);
    const int v = RepetitionValue(pos, status);
    pos.UndoMakeMove();
    return v;
}

}  // namespace

std::unique_ptr<CSearcher> MakeSearcher(SearchStyle style) {
    switch (style) {
        case SearchStyle::kClassic:
            return CClassicSearch::Create();
        case SearchStyle::kStrong:
            return CStrongSearch::Create();
    }
    return nullptr;
}

std::unique_ptr<CClassicSearch> CClassicSearch::Create() {
    // Left as allocated: Begin clears the tables before every search.
    std::unique_ptr<WorkAreaStruct> area(new (std::nothrow) WorkAreaStruct);
    if (area == nullptr) return nullptr;
    return std::unique_ptr<CClassicSearch>(new (std::nothrow) CClassicSearch(std::move(area)));
}

// Starts loading the hash entry of the position a move leads to: the probe there
// would otherwise wait for memory, the table being far larger than the caches.
void CClassicSearch::PrefetchEntry(int mv) const {
    __builtin_prefetch(&workArea->hashTable[position->KeyAfter(mv) & kHashMask]);
}

// A node that may not go deeper: the ply limit is reached, or the position's
// move lists are full (a very long game), where MakeMove would refuse every
// move and the node would look mated.
bool CClassicSearch::AtHorizon() const {
    return position->distance >= depth || !position->HasHistoryRoom();
}

int CClassicSearch::QuiescChildWithoutMove(int mv, const Chess::TreeMove& probe, int childBeta) const {
    Chess::PositionStruct& pos = *position;
    if (probe.givesCheck) return kSearchChild;
    const int status = pos.RepStatusAfter(probe, 1);
    if (status != 0) return RepetitionValueAfter(pos, mv, probe, status);
    const int v = pos.EvaluateAfter(mv, probe);
    if (pos.distance + 1 >= depth || !pos.HasHistoryRoomAfter()) return v;
    return v >= childBeta && v >= -(MATE_VALUE - 1) ? v : kSearchChild;
}

// The value of a legal probed move whose child is a capture search, from the
// mover's side: the move is made only when the child has to be searched.
int CClassicSearch::SearchQuiescChild(int mv, const Chess::TreeMove& probe, int alpha, int beta) {
    const int v = QuiescChildWithoutMove(mv, probe, -alpha);
    if (v != kSearchChild) return -v;
    position->MakeProbedMove(mv, probe);
    const int searched = -SearchQuiesc(-beta, -alpha);
    position->UndoMakeMove();
    return searched;
}

// Capture search: stand pat on the evaluation, or every reply when in check.
int CClassicSearch::SearchQuiesc(int alpha, int beta) {
    Chess::PositionStruct& pos = *position;

    // Step 1. Repetition.
    const int status = pos.RepStatus(1);
    if (status != 0) return RepetitionValue(pos, status);
    // Step 2. Ply limit.
    if (AtHorizon()) return pos.Evaluate();

    int moves[ChessData::kMaxGenMoves];
    KeyedMove ordered[ChessData::kMaxGenMoves];
    int moveCount;
    int best;
    const bool inCheck = pos.InCheck();
    if (inCheck) {
        // Step 3. In check: every move, by history.
        moveCount = pos.GenerateMoves(moves);
        SortByHistory(workArea->ordering.historyTable, moves, moveCount, ordered);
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
        KeyByMvvLva(pos, moves, moveCount, ordered);
    }

    // Step 5. Try the moves (captures picked one at a time: the first often ends
    // the node). A stopped search tries no further move: its value is thrown away.
    for (int i = 0; i < moveCount && !Stopped(); ++i) {
        const int mv = inCheck ? MoveOf(ordered[i]) : TakeBest(ordered, i, moveCount);
        const Chess::TreeMove probe = pos.ProbeTreeMove(mv);
        if (!probe.legal) continue;
        budget->CountNode();
        const int v = SearchQuiescChild(mv, probe, alpha, beta);
        if (v > best) {
            if (v >= beta) return v;
            best = v;
            if (v > alpha) alpha = v;
        }
    }

    // Step 6. No legal move: mated at this distance.
    return best == -MATE_VALUE ? pos.distance - MATE_VALUE : best;
}

int CClassicSearch::ProbeHash(int alpha, int beta, int depthLeft, int& move) {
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

void CClassicSearch::RecordHash(int flag, int value, int depthLeft, int move) {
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

void CClassicSearch::UpdateHistoryAndKillers(int move, int depthLeft) {
    workArea->ordering.historyTable[move] += depthLeft * depthLeft;
    int* killers = workArea->ordering.killerMoves[position->distance];
    if (killers[0] != move) {
        killers[1] = killers[0];
        killers[0] = move;
    }
}

int CClassicSearch::SearchFull(int alpha, int beta, int depthLeft, bool noNull) {
    Chess::PositionStruct& pos = *position;
    int hashMove = 0;
    if (pos.distance > 0) {
        // Step 1. Horizon: capture search.
        if (depthLeft <= 0) return SearchQuiesc(alpha, beta);
        // The null move's child probes too when it is not a capture search.
        if (!noNull && depthLeft > NULL_REDUCTION) PrefetchEntry(0);
        // Step 2. Repetition.
        const int status = pos.RepStatus(1);
        if (status != 0) return RepetitionValue(pos, status);
        // Step 3. Ply limit.
        if (AtHorizon()) return pos.Evaluate();
        // Step 4. Hash table.
        const int hashValue = ProbeHash(alpha, beta, depthLeft, hashMove);
        if (hashValue > -MATE_VALUE) return hashValue;
        // The hash move is tried first: its entry arrives during the null-move search.
        if (hashMove != 0 && depthLeft > 1) PrefetchEntry(hashMove);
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
    sort.Init(pos, workArea->ordering, hashMove);
    int flag = HASH_ALPHA;
    int best = -MATE_VALUE;
    int bestMove = 0;

    // Step 7. Try the moves, extending checks by one ply.
    const bool belowRoot = pos.distance > 0;
    int mv;
    while (!Stopped() && (mv = sort.Next()) != 0) {
        // Below depth 2 the child is a capture search unless the move checks: it never
        // probes. The next move's entry is fetched while this one is searched.
        if (depthLeft > 1) {
            PrefetchEntry(mv);
            if (const int upcoming = sort.Upcoming()) PrefetchEntry(upcoming);
        }
        int v;
        if (belowRoot && depthLeft == 1) {
            // Unless the move checks, the child is a capture search, often ended at once.
            const Chess::TreeMove probe = pos.ProbeTreeMove(mv);
            if (!probe.legal) continue;
            budget->CountNode();
            if (!probe.givesCheck) {
                v = SearchQuiescChild(mv, probe, alpha, beta);
            } else {
                pos.MakeProbedMove(mv, probe);
                v = -SearchFull(-beta, -alpha, depthLeft, false);
                pos.UndoMakeMove();
            }
        } else {
            if (!(belowRoot ? pos.MakeTreeMove(mv) : pos.MakeMove(mv))) continue;
            budget->CountNode();
            const int newDepth = pos.InCheck() ? depthLeft : depthLeft - 1;
            v = -SearchFull(-beta, -alpha, newDepth, false);
            pos.UndoMakeMove();
        }
        // A stopped search leaves at once: the value is unfinished, so nothing is recorded.
        if (Stopped()) return best;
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

void CClassicSearch::Begin(Chess::PositionStruct& pos, int firstMove, int depthLimit,
                           SearchBudget& searchBudget, CRand48& randomSource) {
    // Every search starts from empty tables.
    memset(&workArea->ordering, 0, sizeof(workArea->ordering));
    memset(workArea->hashTable, 0, sizeof(workArea->hashTable));
    workArea->bestMove = firstMove;
    position = &pos;
    depth = depthLimit;
    budget = &searchBudget;
    random = &randomSource;
}

int CClassicSearch::SearchRoot(int rootDepth) {
    Chess::PositionStruct& pos = *position;
    SortStruct sort;
    sort.Init(pos, workArea->ordering, workArea->bestMove);
    int best = -MATE_VALUE;
    int mv;
    while ((mv = sort.Next()) != 0) {
        if (!pos.MakeMove(mv)) continue;
        budget->CountNode();
        const int newDepth = pos.InCheck() ? rootDepth : rootDepth - 1;
        int v;
        if (LosesByRepetition(pos)) {
            // Below every mate: the game would end now, while a mated line
            // keeps it going and may yet go wrong for the opponent.
            v = LOST_BY_RULE;
        } else if (best == -MATE_VALUE) {
            v = -SearchFull(-MATE_VALUE, MATE_VALUE, newDepth, true);
        } else {
            v = -SearchFull(-best - 1, -best, newDepth, false);
            if (v > best) v = -SearchFull(-MATE_VALUE, -best, newDepth, true);
        }
        pos.UndoMakeMove();
        // Only a root move searched to the end may become the answer.
        if (Stopped()) return best;
        budget->FirstRootMoveDone();
        if (v > best) {
            workArea->bestMove = mv;
            best = v;
            if (v >= -JITTER_LIMIT && v <= JITTER_LIMIT) {
                // Two separate draws: the order of evaluation must not depend on the compiler.
                const long r1 = random->Next();
                const long r2 = random->Next();
                best += static_cast<int>((r1 & 7) - (r2 & 7));
            }
        }
    }
    RecordHash(HASH_PV, best, rootDepth, workArea->bestMove);
    if (workArea->bestMove != 0) UpdateHistoryAndKillers(workArea->bestMove, rootDepth);
    return best;
}

void CClassicSearch::PrincipalVariation(MoveLine& line) {
    Chess::PositionStruct& pos = *position;
    line.count = 0;
    // The root's entry may have been replaced; its move is kept in bestMove.
    int mv = workArea->bestMove;
    while (line.count < kMaxPvMoves && mv != 0) {
        if (!pos.LegalMove(mv) || !pos.MakeMove(mv)) break;
        line.moves[line.count++] = mv;
        if (pos.RepStatus(1) != 0) break;
        const ChessData::ZobristStruct& key = *pos.zobrist;
        const HashStruct& entry = workArea->hashTable[key.key & kHashMask];
        mv = entry.lock0 == key.lock0 && entry.lock1 == key.lock1 ? entry.move : 0;
    }
    for (int i = 0; i < line.count; ++i) pos.UndoMakeMove();
}

}  // namespace ai_Chess
