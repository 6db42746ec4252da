// The engine object: the game's shared instance, the parts every search
// configuration shares (book, single-reply shortcut, iterative deepening under
// the limits) and the hand-over to the configuration; see AiPlayer.h.
#include "AI/AiPlayer.h"

#include <random>

#include "AI/Book.h"
#include "AI/Rand48.h"
#include "AI/SearchClock.h"
#include "AI/Searcher.h"
#include "Util/AppPaths.h"

namespace ai_Chess {

const char* pChrAiBook = "ai/BOOK.DAT";

CAiPlayer* CAiPlayer::m_pAI[2] = {nullptr, nullptr};

namespace {

// Guards m_pAI only; the searches of the shared engine take its own lock.
std::mutex& SharedEngineLock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}

// The flag of a search that nobody can stop.
const std::atomic<bool> kNeverStopped{false};

int ClampDepth(int depth) {
    return depth < 1 ? 1 : depth > kMaxSearchDepth ? kMaxSearchDepth : depth;
}

}  // namespace

struct CAiPlayer::Parts {
    Chess::PositionStruct position;
    COpeningBook book;
    CRand48 random;
    std::unique_ptr<CSearcher> searcher;
    SearchBudget budget;
};

CAiPlayer* CAiPlayer::ShareAI(SearchStyle style) {
    std::lock_guard<std::mutex> lock(SharedEngineLock());
    CAiPlayer*& shared = m_pAI[static_cast<int>(style)];
    if (shared == nullptr) shared = new CAiPlayer(DefaultBookPath(), style);
    return shared;
}

void CAiPlayer::Release() {
    std::lock_guard<std::mutex> lock(SharedEngineLock());
    for (CAiPlayer*& shared : m_pAI) {
        delete shared;
        shared = nullptr;
    }
}

std::string CAiPlayer::DefaultBookPath() {
    const std::string dir = util::GetResourcesDir();
    if (dir.empty()) return pChrAiBook;
    return dir + (dir.back() == '/' ? "" : "/") + pChrAiBook;
}

CAiPlayer::CAiPlayer(std::string bookPath, SearchStyle style)
    : style_(style), bookPath_(std::move(bookPath)), parts_(new Parts) {
    parts_->random.Seed(static_cast<long>(std::random_device()()));
}

CAiPlayer::~CAiPlayer() = default;

void CAiPlayer::Seed(long seed) {
    std::lock_guard<std::mutex> lock(searchMutex_);
    parts_->random.Seed(seed);
}

void CAiPlayer::NewGame() {
    std::lock_guard<std::mutex> lock(searchMutex_);
    if (parts_->searcher != nullptr) parts_->searcher->Forget();
}

bool CAiPlayer::InitAi() {
    if (parts_->searcher != nullptr) return true;
    parts_->searcher = MakeSearcher(style_);
    if (parts_->searcher == nullptr) return false;
    parts_->book.LoadBook(bookPath_);
    return true;
}

int CAiPlayer::TryBookMove() {
    Chess::PositionStruct& pos = parts_->position;
    const int mv = parts_->book.SearchBook(pos, parts_->random);
    if (mv == 0 || !pos.MakeMove(mv)) return 0;
    // A book move that would repeat the position a third time is left to the search.
    const bool repeats = pos.RepStatus(3) != 0;
    pos.UndoMakeMove();
    return repeats ? 0 : mv;
}

int CAiPlayer::CountLegalRootMoves(int& lastLegal) {
    Chess::PositionStruct& pos = parts_->position;
    int moves[ChessData::kMaxGenMoves];
    const int moveCount = pos.GenerateMoves(moves);
    lastLegal = 0;
    int legal = 0;
    for (int i = 0; i < moveCount; ++i) {
        if (!pos.MakeMove(moves[i])) continue;
        pos.UndoMakeMove();
        lastLegal = moves[i];
        ++legal;
    }
    return legal;
}

SearchResult CAiPlayer::SearchMain(const Chess::PositionStruct& pos, const SearchLimits& limits,
                                   const IterationCallback& onIteration) {
    std::lock_guard<std::mutex> lock(searchMutex_);
    SearchResult result;
    if (!InitAi()) return result;
    const std::atomic<bool>& stop = limits.stop != nullptr ? *limits.stop : kNeverStopped;
    SearchBudget& budget = parts_->budget;
    budget.Start(limits, stop);
    Chess::PositionStruct& root = parts_->position;
    root.CopyAsSearchRoot(pos);

    // Opening book.
    if (limits.useBook) {
        result.move = TryBookMove();
        if (result.move != 0) {
            result.fromBook = true;
            result.cpuUs = budget.ElapsedUs();
            return result;
        }
    }

    // With one legal move (or none) there is nothing to search.
    int lastLegal;
    if (CountLegalRootMoves(lastLegal) <= 1) {
        result.move = lastLegal;
        result.cpuUs = budget.ElapsedUs();
        return result;
    }

    parts_->searcher->Begin(root, lastLegal, ClampDepth(limits.depth), budget, parts_->random);
    Deepen(ClampDepth(limits.depth), onIteration, result);
    result.move = parts_->searcher->BestMove();
    result.nodes = budget.Nodes();
    result.stopped = budget.Stopped();
    result.cpuUs = budget.ElapsedUs();
    return result;
}

// Iterative deepening until a forced mate, the depth, or the budget (the
// clock, the node limit, the stop flag): the budget says whether to begin the
// next iteration, and cuts the one running.
void CAiPlayer::Deepen(int depth, const IterationCallback& onIteration, SearchResult& result) {
    CSearcher& searcher = *parts_->searcher;
    SearchBudget& budget = parts_->budget;
    for (int d = 1; d <= depth; ++d) {
        if (d > 1 && !budget.NextIterationFits()) break;
        budget.IterationBegun();
        const int v = searcher.SearchRoot(d);
        if (budget.Stopped()) break;
        budget.IterationDone();
        SearchReport& report = result.last;
        report.depth = d;
        report.score = v;
        report.nodes = budget.Nodes();
        searcher.PrincipalVariation(report.pv);
        if (onIteration) onIteration(report);
        if (searcher.Settled(v, d)) break;
    }
}

}  // namespace ai_Chess
