// Life cycle of the engine object: the process-wide instance, attaching a
// position (which allocates the work area and loads the book), and the depth.
#include "AI/AiPlayer.h"

#include <new>

#include "Util/AppPaths.h"

namespace ai_Chess {

const char* pChrAiBook = "ai/BOOK.DAT";

CAiPlayer* CAiPlayer::m_pAI = nullptr;

CAiPlayer* CAiPlayer::Create() {
    m_pAI = new CAiPlayer();
    return m_pAI;
}

void CAiPlayer::Release() {
    delete m_pAI;
    m_pAI = nullptr;
}

// The book is where every other asset is (the game's --resources included).
CAiPlayer::CAiPlayer() {
    SetResourcesDir(util::GetResourcesDir());
}

CAiPlayer::~CAiPlayer() { delete workArea; }

void CAiPlayer::SetResourcesDir(const std::string& dir) {
    if (dir.empty())
        bookPath = pChrAiBook;
    else
        bookPath = dir + (dir.back() == '/' ? "" : "/") + pChrAiBook;
}

void CAiPlayer::SetPositionStruct(Chess::PositionStruct* pos, int depthLimit) {
    if (pos != position || workArea == nullptr) {
        position = pos;
        InitAi();
    }
    SetDepth(depthLimit);
}

void CAiPlayer::SetDepth(int depthLimit) {
    depth = depthLimit < 1 ? 1 : depthLimit > kMaxSearchDepth ? kMaxSearchDepth : depthLimit;
}

void CAiPlayer::InitAi() {
    delete workArea;
    // Value-initialised: the whole block starts zeroed. Without memory the engine
    // stays without a work area and SearchMain answers 0.
    workArea = new (std::nothrow) WorkAreaStruct();
    if (workArea != nullptr) LoadBook();
}

}  // namespace ai_Chess
