// An engine program as the computer opponent or the hint giver, with the
// built-in engine standing by; see ExternalPlayer.h.
#include "Board/ExternalPlayer.h"

#include "Board/EngineSearch.h"
#include "Engines/EngineDetect.h"
#include "Pgn/FENUtils.h"

namespace board {

namespace {

const char kNoAnswer[] = "引擎无响应，已改用内置引擎";
const char kExited[] = "引擎已退出，已改用内置引擎";
const char kIllegal[] = "引擎走了违例着法，已改用内置引擎";
const char kUnreadable[] = "引擎回应无法识别，已改用内置引擎";
const char kNoMove[] = "引擎未给出着法，已改用内置引擎";

// 0 stands for no move and is rejected before the position is asked about it.
bool IsLegal(Chess::PositionStruct& pos, int move) {
    return move != 0 && pos.LegalMove(move) && !pos.LeavesKingAttacked(move);
}

}  // namespace

const char* FallbackText(engines::Failure failure) {
    switch (failure) {
        case engines::Failure::kNoAnswer:
            return kNoAnswer;
        case engines::Failure::kExited:
            return kExited;
        case engines::Failure::kUnreadable:
            return kUnreadable;
        case engines::Failure::kRefused:
            return kNoMove;
        case engines::Failure::kNone:
        case engines::Failure::kInterrupted:
            break;
    }
    // Null tells the callers that nothing has to be replaced: there was no failure, or the search
    // was interrupted.
    return nullptr;
}

const char* IllegalMoveText() {
    return kIllegal;
}

std::string EngineTitle(const datamanager::ExternalEngine& engine, int thinkSeconds) {
    std::string title = engine.name + " (" + std::to_string(thinkSeconds) + " 秒";
    if (!engine.strengthOption.empty())
        title += "，" + engine.strengthOption + " " + std::to_string(engine.strengthValue);
    return title + ")";
}

engines::EngineSpec SpecOf(const datamanager::ExternalEngine& engine, int thinkSeconds) {
    engines::EngineSpec spec;
    spec.name = engine.name;
    spec.path = engine.path;
    // The stored number is cast unchecked, so the settings must number the protocols as
    // `engines::Protocol` does.
    spec.protocol = static_cast<engines::Protocol>(engine.protocol);
    const std::string ms = std::to_string(thinkSeconds * 1000);
    // The think time takes a different form for each protocol. With 5 seconds, UCCI gets "go time
    // 5000 movestogo 1" after being switched to milliseconds, Xboard gets "st 5" among its options
    // and no go text, and the other two get "go movetime 5000".
    switch (spec.protocol) {
        case engines::Protocol::kUcci:
            spec.options = {"setoption usemillisec true"};
            spec.go = "go time " + ms + " movestogo 1";
            break;
        case engines::Protocol::kXboard:
            spec.options = {"st " + std::to_string(thinkSeconds)};
            break;
        case engines::Protocol::kUci:
        case engines::Protocol::kInProcess:
            spec.go = "go movetime " + ms;
            break;
    }
    // Strength commands are added behind the protocol's own options, so those set above stay
    // first.
    if (!engine.strengthOption.empty()) {
        for (const std::string& command :
             engines::OptionCommands(spec.protocol, engine.strengthOption, std::to_string(engine.strengthValue)))
            spec.options.push_back(command);
    }
    return spec;
}

CExternalPlayer::CExternalPlayer(const datamanager::ExternalEngine& engine, int thinkSeconds)
    : m_engine(engine), m_thinkSeconds(thinkSeconds) {}

CExternalPlayer::~CExternalPlayer() {
    // Taking the search lock waits until a search in AskEngine has returned, so the client isn't
    // stopped under it.
    std::lock_guard<std::mutex> lock(m_searchMutex);
    if (m_client) m_client->Stop();
}

int CExternalPlayer::Search(Chess::PositionStruct& pos, const SearchLevel& fallback) {
    {
        std::lock_guard<std::mutex> lock(m_searchMutex);
        // Tested under the search lock, so a job that waited for another one sees the failure that
        // one noted and doesn't ask the program again.
        if (!HasFailed()) {
            const int move = AskEngine(pos);
            // A 0 without a noted failure, as from a cancelled search, is returned as it is; only
            // a failure leads on to the built-in engine. That search runs after the block, with
            // the search lock released.
            if (move != 0 || !HasFailed()) return move;
        }
    }
    return EngineSearch(pos, fallback);
}

int CExternalPlayer::AskEngine(Chess::PositionStruct& pos) {
    // The client is made by the first search and kept for the later ones, so the program starts
    // once.
    if (!m_client) {
        m_client = engines::MakeProcessClient(SpecOf(m_engine, m_thinkSeconds));
        if (!m_client->Start()) {
            NoteFailure(kExited);
            return 0;
        }
        // Pid() reads m_pid under this lock from another thread. The lock ends with the block,
        // because NoteFailure below takes the same mutex, which can't be locked twice by one
        // thread.
        std::lock_guard<std::mutex> lock(m_noticeMutex);
        m_pid = m_client->Pid();
    }
    std::string fen;
    std::vector<int> moves;
    engines::GameLineOf(pos, fen, moves);
    // NewGame is sent only when the starting position differs from the last one; within a game the
    // moves handed to Think carry the progress.
    if (fen != m_startFen) {
        m_client->NewGame(fen);
        m_startFen = fen;
    }
    // The wait is the think time plus the margin: 5 seconds give 5 * 1000 + 3000 = 8000 ms. The
    // job's stop flag can end it earlier.
    const int move = m_client->Think(moves, m_thinkSeconds * 1000 + kMarginMs, nullptr, CSearchJob::CurrentStopFlag());
    if (move != 0 && !IsLegal(pos, move)) {
        NoteFailure(kIllegal);
        return 0;
    }
    // No move together with a null text is a search that was broken off, so nothing is noted and
    // the program stays in use.
    if (move == 0 && FallbackText(m_client->LastFailure()) != nullptr) NoteFailure(FallbackText(m_client->LastFailure()));
    return move;
}

// The engine has no further part in this game: its program ends now.
void CExternalPlayer::NoteFailure(const char* text) {
    // The client is stopped before the notice lock is taken, so TakeNotice, HasFailed and Pid
    // don't have to wait for the program to end.
    m_client->Stop();
    std::lock_guard<std::mutex> lock(m_noticeMutex);
    m_failed = true;
    m_notice = text;
    m_pid = -1;
}

bool CExternalPlayer::TakeNotice(std::string& text) {
    std::lock_guard<std::mutex> lock(m_noticeMutex);
    if (m_notice.empty()) return false;
    text.swap(m_notice);
    // The swap leaves the caller's old text in m_notice; without clearing it, that text would come
    // back as the next notice.
    m_notice.clear();
    return true;
}

bool CExternalPlayer::HasFailed() const {
    std::lock_guard<std::mutex> lock(m_noticeMutex);
    return m_failed;
}

pid_t CExternalPlayer::Pid() const {
    std::lock_guard<std::mutex> lock(m_noticeMutex);
    return m_pid;
}

std::string CExternalPlayer::Title() const {
    return EngineTitle(m_engine, m_thinkSeconds);
}

bool CExternalPlayer::Plays(const datamanager::ExternalEngine& engine, int thinkSeconds) const {
    // The name isn't compared, so an entry that was only renamed still counts as the same player.
    return engine.path == m_engine.path && engine.protocol == m_engine.protocol &&
           engine.strengthOption == m_engine.strengthOption && engine.strengthValue == m_engine.strengthValue &&
           thinkSeconds == m_thinkSeconds;
}

CSearchJob::Searcher ExternalSearcher(std::shared_ptr<CExternalPlayer> player) {
    // The searcher holds a share of the player, so the player and its program last as long as any
    // copy of the searcher does.
    return [player](Chess::PositionStruct& pos, const SearchLevel& fallback) { return player->Search(pos, fallback); };
}

}  // namespace board
