// Life cycle of the engine object: the process-wide instance, attaching a
// position (which allocates the work area and loads the book), and the depth.
#include "AI/AiPlayer.h"

#include <sys/mman.h>

#include <cstdint>
#include <new>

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

CAiPlayer::CAiPlayer() { SetResourcesDir(ZERODUZ_RESOURCES_DIR); }

CAiPlayer::~CAiPlayer() { delete workArea; }

void CAiPlayer::SetResourcesDir(const std::string& dir) {
    bookPath = dir.empty() ? std::string(pChrAiBook) : dir + "/" + pChrAiBook;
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

namespace {

// Asks for large pages under the hash table: its probes land anywhere in 16 MB,
// and with small pages nearly each one would also miss the address cache. Only
// a hint; it must come before the pages are first touched.
void AdviseLargePages(void* block, size_t size) {
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
    const uintptr_t begin = (reinterpret_cast<uintptr_t>(block) + kLargePage - 1) & ~(kLargePage - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + size) & ~(kLargePage - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)block;
    (void)size;
#endif
}

}  // namespace

void CAiPlayer::InitAi() {
    delete workArea;
    workArea = nullptr;
    // Without memory the engine stays without a work area and SearchMain answers 0.
    void* block = ::operator new(sizeof(WorkAreaStruct), std::nothrow);
    if (block == nullptr) return;
    AdviseLargePages(block, sizeof(WorkAreaStruct));
    // Value-initialised: the whole block starts zeroed.
    workArea = new (block) WorkAreaStruct();
    LoadBook();
}

}  // namespace ai_Chess
