// The game, stoppable searches and perft of the engine front end.
#include "EngineCore.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "Chess/Perft.h"
#include "Game/GameJudge.h"
#include "Game/VerdictReason.h"
#include "Pgn/FENUtils.h"

namespace engine {

namespace {

// Perft below this depth runs uninterrupted: a few hundredths of a second.
constexpr int kPerftChunkDepth = 4;

// A search needs free records in the position's lists for its own moves. A
// long game keeps the newest records: enough for every repetition the game's
// rules would still judge, and for the perpetual-check and chase tests.
constexpr int kSearchRoom = 128;
constexpr int kKeptReversible = 100;
constexpr int kKeptGameMoves = 256;

// Drops all but the last `keep` records and moves them behind a marker in slot 0. Needs count >
// keep, or the marker would be read from before the list. With 300 records and keep 100, record
// 199 becomes the marker, 200 to 299 move to 1 to 100 and count is 101.
void KeepNewest(ChessData::MoveStruct* list, int& count, int keep) {
    const int dropped = count - keep;
    ChessData::MoveStruct mark = list[dropped - 1];
    // The marker is the newest dropped record without its move and capture; its other fields still
    // describe the game at that point.
    mark.move = 0;
    mark.captured = 0;
    list[0] = mark;
    for (int i = 0; i < keep; ++i) list[1 + i] = list[dropped + i];
    count = keep + 1;
}

// Called after judging, so the verdict still sees the untrimmed lists. Moves older than the kept
// records can no longer be undone on this board.
void KeepHistoryRoom(Chess::PositionStruct& pos) {
    if (pos.reversibleCount > ChessData::kMaxReversibleMoves - kSearchRoom)
        KeepNewest(pos.reversibleMoves, pos.reversibleCount, kKeptReversible);
    if (pos.gameMoveCount > ChessData::kMaxGameMoves - kSearchRoom)
        KeepNewest(pos.gameMoves, pos.gameMoveCount, kKeptGameMoves);
}

// The board's verdict on the move just made by `mover`, with the reason in words.
// Like the board, it restarts the since-capture list after a capture.
GameState Judge(Chess::PositionStruct& pos, int mover) {
    const board::Verdict verdict = board::JudgeAfterMove(pos, mover);
    // A decision without a prompt is a mate; the prompted one is a repetition lost by checking.
    const bool mate = verdict.result != board::kResultNone && verdict.result != board::kResultDraw &&
                      verdict.prompt.empty();
    return GameState{verdict.result, board::VerdictReason(verdict, pos), mate};
}

// Plays a move as the board does, judging it.
bool PlayOn(Chess::PositionStruct& pos, int move, GameState& state) {
    if (!pos.LegalMove(move)) return false;
    // Read before MakeMove, which passes the turn to the other side.
    const int mover = pos.side;
    if (!pos.MakeMove(move)) return false;
    state = Judge(pos, mover);
    // Trimming after every move leaves room for the search, however long the game gets.
    KeepHistoryRoom(pos);
    return true;
}

// A set-up position is over when the side to move has no legal move.
GameState StateOfSetUp(Chess::PositionStruct& pos) {
    if (!pos.IsMate()) return GameState();
    return pos.side == 0 ? GameState{board::kResultBlackWins, "Black mates", true}
                         : GameState{board::kResultRedWins, "Red mates", true};
}

long MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count());
}

}  // namespace

// A mate score is the mate value less the plies to it, and two plies make a move. Three plies
// short of the value gives (3 + 1) / 2 = 2; four plies above its negative gives -(5 / 2) = -2.
int MateMoves(int score) {
    // No search goes deeper than its depth limit, so a mate scores within that
    // many plies of the mate value; the repetition values stay below.
    constexpr int kMateFloor = ai_Chess::MATE_VALUE - ai_Chess::kMaxSearchDepth;
    if (score >= kMateFloor) return (ai_Chess::MATE_VALUE - score + 1) / 2;
    if (score <= -kMateFloor) return -((ai_Chess::MATE_VALUE + score + 1) / 2);
    return 0;
}

EngineCore::EngineCore() { SetStartPosition(); }

// startBoard_ and pos_ must describe the same position, since TakeBack replays the game from
// startBoard_.
void EngineCore::SetStartPosition() {
    const std::string fen = pgn::FENUtils::kStartFen;
    startBoard_ = fen.substr(0, fen.find(' '));
    startSide_ = "w";
    moves_.clear();
    pos_.Startup();
    valid_ = true;
    state_ = GameState();
}

// Replays the whole game on `out`, which is left half played when a move is refused, so callers
// pass a board they can discard. `error` must not be null. A finished game does not end the
// replay: `state` is overwritten by each move and tells only how the last one left things.
bool EngineCore::Rebuild(const std::string& board, const std::string& side, const std::vector<int>& moves,
                         Chess::PositionStruct& out, GameState& state, std::string* error) const {
    if (!pgn::FENUtils::FromLegalFEN(&out, board, side, error)) return false;
    state = StateOfSetUp(out);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        if (!PlayOn(out, moves[i], state)) {
            *error = "illegal move " + pgn::FENUtils::MoveToCoord(moves[i]) + " (move " +
                     std::to_string(i + 1) + ")";
            return false;
        }
    }
    return true;
}

bool EngineCore::SetPosition(const std::string& board, const std::string& side, const std::vector<int>& moves,
                             std::string* error) {
    // Built on a separate board so that a refused position leaves pos_, moves_ and state_
    // untouched.
    Chess::PositionStruct next;
    GameState state;
    if (!Rebuild(board, side, moves, next, state, error)) {
        valid_ = false;
        return false;
    }
    pos_.CopyFrom(next);
    state_ = state;
    startBoard_ = board;
    startSide_ = side == "b" ? "b" : "w";
    moves_ = moves;
    valid_ = true;
    return true;
}

// moves_ grows only when the board accepted the move, which keeps the two in step for TakeBack.
bool EngineCore::PlayMove(int move) {
    if (!valid_ || !PlayOn(pos_, move, state_)) return false;
    moves_.push_back(move);
    return true;
}

// Replays the shortened game instead of undoing moves, because KeepHistoryRoom may have dropped
// the records an undo needs. The replay also restores the verdict: with 5 moves and count 2, the
// first 3 are played and judged again.
bool EngineCore::TakeBack(int count) {
    if (!valid_ || count < 0 || static_cast<std::size_t>(count) > moves_.size()) return false;
    std::vector<int> kept(moves_.begin(), moves_.end() - count);
    std::string error;
    return SetPosition(startBoard_, startSide_, kept, &error);
}

// ---- Stop control ----

bool EngineCore::StopWantedLocked() const {
    return quitting_.load() || stopSeq_ > workSeq_ || hardLimitPassed_;
}

void EngineCore::StopLocked() { stop_.store(true); }

// Clears what the previous work left, then applies requests that came while this work was queued.
// The clearing must come first, or it would wipe out a stop that is meant for this work.
void EngineCore::Begin(uint64_t commandSeq, bool armed) {
    std::lock_guard<std::mutex> lock(stopMutex_);
    workSeq_ = commandSeq;
    armed_ = armed;
    hardLimitPassed_ = false;
    running_ = true;
    stop_.store(false);
    deadline_ = std::chrono::steady_clock::time_point::max();
    // A deadline received while the work was still queued starts counting now, not when it was
    // read.
    if (deadlineSeq_ > workSeq_)
        deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs_);
    if (armed_ && StopWantedLocked()) StopLocked();
}

// Called after each completed iteration, but only the first call has an effect: it carries out a
// stop, quit or passed limit that was held back until there was a move to answer.
void EngineCore::Arm() {
    std::lock_guard<std::mutex> lock(stopMutex_);
    if (armed_) return;
    armed_ = true;
    if (StopWantedLocked()) StopLocked();
}

// Wakes the watchdog, which leaves its loop once running_ is false. Requests arriving later are
// only recorded.
void EngineCore::End() {
    {
        std::lock_guard<std::mutex> lock(stopMutex_);
        running_ = false;
    }
    workEnded_.notify_all();
}

void EngineCore::RequestStop(uint64_t seq) {
    std::lock_guard<std::mutex> lock(stopMutex_);
    // Kept even when nothing runs, so that Begin or Arm can apply it to work still in the queue.
    if (seq > stopSeq_) stopSeq_ = seq;
    if (running_ && armed_ && StopWantedLocked()) StopLocked();
}

void EngineCore::RequestQuit() {
    std::lock_guard<std::mutex> lock(stopMutex_);
    // Never reset, so later work is stopped too. Set under the lock so it cannot slip between the
    // check and the flag in Begin or Arm.
    quitting_.store(true);
    if (running_ && armed_) StopLocked();
}

// Recorded for a search still to begin, and applied at once to one already running. The
// notification makes the watchdog recompute its wait, which may have had no end until now.
void EngineCore::RequestDeadline(uint64_t seq, long ms) {
    {
        std::lock_guard<std::mutex> lock(stopMutex_);
        deadlineSeq_ = seq;
        deadlineMs_ = ms;
        if (running_ && workSeq_ < seq)
            deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    }
    workEnded_.notify_all();
}

// Runs on its own thread for the length of one search. Each wake-up checks running_ and the
// deadline afresh, so spurious or early wake-ups do no harm.
void EngineCore::WatchHardLimit() {
    std::unique_lock<std::mutex> lock(stopMutex_);
    while (running_) {
        if (deadline_ == std::chrono::steady_clock::time_point::max()) {
            workEnded_.wait(lock);
        } else if (std::chrono::steady_clock::now() >= deadline_) {
            // Remembered even while the search is unarmed, so that Arm stops it after the first
            // iteration.
            hardLimitPassed_ = true;
            if (armed_) StopLocked();
            return;
        } else {
            workEnded_.wait_until(lock, deadline_);
        }
    }
}

// ---- Search ----

SearchResult EngineCore::Search(uint64_t commandSeq, const SearchLimits& limits,
                                const std::function<void(const SearchInfo&)>& onIteration) {
    if (!valid_) return SearchResult();
    if (limits.banned.empty()) return SearchOnce(commandSeq, pos_, limits, onIteration);
    return SearchAllowed(commandSeq, limits, onIteration);
}

// The banned moves are not handed over, which is why SearchAllowed exists. The wall limit here is
// kept by the engine itself, apart from the deadline the watchdog keeps.
ai_Chess::SearchLimits EngineCore::EngineLimits(const SearchLimits& limits) const {
    ai_Chess::SearchLimits engine;
    engine.depth = limits.depth;
    engine.timeMs = limits.timeMs;
    engine.wallMs = limits.hardMs;
    engine.nodes = limits.nodes;
    engine.stop = &stop_;
    engine.useBook = limits.useBook;
    return engine;
}

SearchResult EngineCore::SearchOnce(uint64_t commandSeq, Chess::PositionStruct& pos,
                                    const SearchLimits& limits,
                                    const std::function<void(const SearchInfo&)>& onIteration) {
    SearchResult result;
    const auto start = std::chrono::steady_clock::now();
    const auto report = [&](const ai_Chess::SearchReport& iteration) {
        // Arms before reporting, so a waiting stop takes effect as soon as one iteration is
        // complete.
        Arm();
        SearchInfo& info = result.last;
        info.depth = iteration.depth;
        info.score = iteration.score;
        info.nodes = iteration.nodes;
        info.ms = MillisecondsSince(start);
        info.pv.assign(iteration.pv.begin(), iteration.pv.end());
        if (onIteration) onIteration(info);
    };
    // Begin must precede the watchdog, which would quit at once if running_ were false, and End
    // must precede the join, which would otherwise wait forever.
    Begin(commandSeq, false);
    std::thread watchdog(&EngineCore::WatchHardLimit, this);
    const ai_Chess::SearchResult found = Engine().SearchMain(pos, EngineLimits(limits), report);
    End();
    watchdog.join();
    result.move = found.move;
    result.fromBook = found.fromBook;
    result.stopped = found.stopped;
    // Nodes and time become totals of the whole search, while depth, score and line stay those of
    // the last reported iteration.
    result.last.nodes = found.nodes;
    result.last.ms = MillisecondsSince(start);
    result.cpuMs = static_cast<long>(found.cpuUs / 1000);
    return result;
}

SearchResult EngineCore::SearchAllowed(uint64_t commandSeq, const SearchLimits& limits,
                                       const std::function<void(const SearchInfo&)>& onIteration) {
    int moves[ChessData::kMaxGenMoves];
    const int count = pos_.GenerateMoves(moves);
    std::vector<int> allowed;
    for (int i = 0; i < count; ++i) {
        const int mv = moves[i];
        if (std::find(limits.banned.begin(), limits.banned.end(), mv) != limits.banned.end()) continue;
        // Generated moves may still be illegal; MakeMove refuses those and leaves nothing to undo.
        if (!pos_.MakeMove(mv)) continue;
        pos_.UndoMakeMove();
        allowed.push_back(mv);
    }
    SearchResult result;
    // With one allowed move there is nothing to choose, so it is answered without a search; with
    // none the move stays 0.
    if (allowed.size() <= 1) {
        if (!allowed.empty()) result.move = allowed[0];
        return result;
    }
    // A book move may be one of the banned.
    SearchLimits main = limits;
    main.useBook = false;
    result = SearchOnce(commandSeq, pos_, main, onIteration);
    // A stopped search leaves no time for the second pass, so a banned answer is replaced by the
    // first allowed move.
    if (std::find(allowed.begin(), allowed.end(), result.move) != allowed.end() || result.stopped) {
        if (std::find(allowed.begin(), allowed.end(), result.move) == allowed.end()) result.move = allowed[0];
        return result;
    }
    // The answer is banned: each allowed move is searched one ply shallower, the
    // time shared out among them, and the best for the side to move is kept.
    SearchLimits child = main;
    child.depth = std::max(1, result.last.depth - 1);
    child.timeMs = limits.timeMs / static_cast<long>(allowed.size());
    // At least 1, because 0 would mean no ceiling of its own: 3000 ms over 40 moves gives 75 each,
    // 20 ms gives 1.
    child.hardMs = limits.hardMs > 0 ? std::max(1L, limits.hardMs / static_cast<long>(allowed.size())) : 0;
    // Below the worst possible score, so even a move that loses at once is taken over none.
    int bestScore = -ai_Chess::MATE_VALUE - 1;
    for (int mv : allowed) {
        childPos_.CopyFrom(pos_);
        GameState ignored;
        if (!PlayOn(childPos_, mv, ignored)) continue;
        const SearchResult reply = SearchOnce(commandSeq, childPos_, child, nullptr);
        // The reply's score is from the opponent's view and is negated: -120 for them is 120 here.
        // No reply at all means the opponent is mated or stalemated, which wins.
        const int score = reply.move == 0 ? ai_Chess::MATE_VALUE : -reply.last.score;
        if (score > bestScore) {
            bestScore = score;
            result.move = mv;
            result.last.score = score;
            result.last.pv = {mv};
        }
        // The stopped reply has already been compared above; the moves after it are not looked at.
        if (reply.stopped) break;
    }
    return result;
}

// ---- Perft ----

uint64_t EngineCore::PerftBelow(int depth) {
    if (depth <= kPerftChunkDepth) return Chess::Perft(pos_, depth);
    int moves[ChessData::kMaxGenMoves];
    const int n = pos_.GenerateMoves(moves);
    uint64_t total = 0;
    // Relaxed order is enough, as the flag carries no other data. A stop leaves the total partial,
    // but every move made is still undone.
    for (int i = 0; i < n && !stop_.load(std::memory_order_relaxed); ++i) {
        if (!pos_.MakeMove(moves[i])) continue;
        total += PerftBelow(depth - 1);
        pos_.UndoMakeMove();
    }
    return total;
}

bool EngineCore::Perft(uint64_t commandSeq, int depth,
                       const std::function<void(int move, uint64_t count)>& onRootMove) {
    // Armed from the start: there is no first move to wait for, so even a stop read while this was
    // queued ends it.
    Begin(commandSeq, true);
    int moves[ChessData::kMaxGenMoves];
    const int n = pos_.GenerateMoves(moves);
    bool complete = true;
    for (int i = 0; i < n && complete; ++i) {
        if (!pos_.MakeMove(moves[i])) continue;
        const uint64_t count = PerftBelow(depth - 1);
        pos_.UndoMakeMove();
        // Checked after the count, so that one cut short is never reported.
        complete = !stop_.load();
        if (complete) onRootMove(moves[i], count);
    }
    End();
    return complete;
}

}  // namespace engine
