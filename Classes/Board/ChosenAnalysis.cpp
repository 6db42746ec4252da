// The chosen analysis engine with the built-in one standing by; see ChosenAnalysis.h.
#include "Board/ChosenAnalysis.h"

#include "Analysis/EngineAnalysis.h"
#include "Board/ExternalPlayer.h"

namespace board {

namespace {

// An analysis thinks until stopped, so the think time its `EngineSpec` is
// started with is never used.
constexpr int kNoThinkSeconds = 1;

// The line cut before its first move that is illegal in our rules; false when
// that is its first (a line without moves passes).
bool KeepLegalMoves(const Chess::PositionStruct& from, analysis::AnalysisLine& line) {
    // The moves are tried out on a copy, since MakeMove changes the position and each move has to
    // be judged after the ones before it.
    Chess::PositionStruct pos;
    pos.CopyFrom(from);
    for (size_t i = 0; i < line.pv.size(); ++i) {
        const int move = line.pv[i];
        if (!pos.LegalMove(move) || pos.LeavesKingAttacked(move) || !pos.MakeMove(move)) {
            // The line ends just before the bad move: if the third of five moves is illegal, i is
            // 2 and two moves stay. If the first is illegal, the line is left empty and the result
            // is false.
            line.pv.resize(i);
            return i > 0;
        }
    }
    return true;
}

}  // namespace

CChosenAnalysis::CChosenAnalysis(const datamanager::ExternalEngine& engine)
    : m_name(engine.name),
      m_external(std::make_unique<engines::CExternalAnalysis>(SpecOf(engine, kNoThinkSeconds))),
      m_builtIn(std::make_unique<analysis::CEngineAnalysis>()) {}

CChosenAnalysis::~CChosenAnalysis() {
    Stop();
}

// The name changes to the built-in engine's once the program has failed, so it names the engine
// that gives the lines.
std::string CChosenAnalysis::Name() const {
    return HasFailed() ? m_builtIn->Name() : m_name;
}

bool CChosenAnalysis::HasFailed() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failed;
}

// Position and callback are kept as members so that TakeNotice can start the same analysis again
// on the built-in engine. The callback is copied before the parameter is moved away.
void CChosenAnalysis::Start(const Chess::PositionStruct& pos, analysis::LineCallback onLine) {
    Stop();
    m_livePos = std::make_unique<Chess::PositionStruct>();
    m_livePos->CopyFrom(pos);
    m_liveOnLine = onLine;
    if (HasFailed()) {
        m_builtIn->Start(pos, std::move(onLine));
        return;
    }
    m_liveSince = std::chrono::steady_clock::now();
    // The callback shares ownership of the flags and the starting position, so both stay valid for
    // it after Stop or a later Start has replaced m_live.
    auto live = std::make_shared<LiveState>();
    m_live = live;
    auto from = std::make_shared<Chess::PositionStruct>();
    from->CopyFrom(pos);
    m_external->Start(pos, [live, from, onLine = std::move(onLine)](const analysis::AnalysisLine& reported) {
        analysis::AnalysisLine line = reported;
        if (!KeepLegalMoves(*from, line)) {
            // The callback only raises a flag here; the switch to the built-in engine waits for
            // the next TakeNotice.
            live->illegal.store(true);
            return;
        }
        live->sawLine.store(true);
        if (onLine) onLine(line);
    });
}

void CChosenAnalysis::Stop() {
    // m_external is null once FailOver has run, while m_builtIn exists for the whole life of the
    // object.
    if (m_external) m_external->Stop();
    m_builtIn->Stop();
    // Without m_live, TakeNotice no longer judges the analysis, so a stopped one can't be taken
    // for a silent one.
    m_live.reset();
}

analysis::AnalysisLine CChosenAnalysis::AnalyseFor(const Chess::PositionStruct& pos, long ms,
                                                   const std::atomic<bool>* cancel) {
    analysis::ThinkLimit limit;
    limit.ms = ms;
    return AnalyseWithin(pos, limit, cancel);
}

// An engine program thinks for the limit's time; the built-in engine within its nodes.
analysis::AnalysisLine CChosenAnalysis::AnalyseWithin(const Chess::PositionStruct& pos,
                                                      const analysis::ThinkLimit& limit,
                                                      const std::atomic<bool>* cancel) {
    if (!HasFailed()) {
        analysis::AnalysisLine line = m_external->AnalyseFor(pos, limit.ms, cancel);
        const bool cancelled = cancel != nullptr && cancel->load();
        const char* failure = FallbackText(m_external->LastFailure());
        // A failure reported by the program comes first; the moves are checked only when there is
        // none, and that check also cuts the line.
        if (failure == nullptr && !KeepLegalMoves(pos, line)) failure = IllegalMoveText();
        // A cancelled call returns what it has and never counts against the program. Otherwise a
        // line of depth 0 without a reported failure is treated as no answer, and the same
        // position goes to the built-in engine below.
        if (cancelled || (failure == nullptr && line.depth > 0)) return line;
        FailOver(failure != nullptr ? failure : FallbackText(engines::Failure::kNoAnswer));
    }
    return m_builtIn->AnalyseWithin(pos, limit, cancel);
}

bool CChosenAnalysis::TakeNotice(std::string& text) {
    if (m_live && !HasFailed()) {
        const char* failure = m_live->illegal.load() ? IllegalMoveText() : FallbackText(m_external->LastFailure());
        // Only a line that passed the legality check sets sawLine, so silence means no usable line
        // for more than 10000 ms since Start.
        const bool silent = !m_live->sawLine.load() &&
                            std::chrono::steady_clock::now() - m_liveSince > std::chrono::milliseconds(kFirstLineMs);
        if (failure == nullptr && silent) failure = FallbackText(engines::Failure::kNoAnswer);
        if (failure != nullptr) {
            // Dropping m_live first means this failure is handled once; later calls skip the
            // checks and just hand out the notice.
            m_live.reset();
            FailOver(failure);
            if (m_livePos) m_builtIn->Start(*m_livePos, m_liveOnLine);
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_notice.empty()) return false;
    text.swap(m_notice);
    m_notice.clear();
    return true;
}

// The program ends now; the built-in engine analyses from here on.
void CChosenAnalysis::FailOver(const char* text) {
    // From here on m_external is null, which is why the other methods test HasFailed or the
    // pointer before using it. m_failed is never set back, so the switch holds for the life of
    // this object.
    m_external.reset();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_failed = true;
    m_notice = text;
}

std::unique_ptr<analysis::IAnalysisSource> MakeChosenAnalysis(const datamanager::EngineRoles& roles) {
    // The role counts engines from 1: role 2 gives index 1, the second entry. Role 0 gives -1 and
    // a role beyond the list is out of range, and both return null.
    const int index = roles.analysis - 1;
    if (index < 0 || index >= static_cast<int>(roles.engines.size())) return nullptr;
    return std::make_unique<CChosenAnalysis>(roles.engines[index]);
}

}  // namespace board
