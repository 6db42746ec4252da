// Engine bridge of the board; see EngineSearch.h.
#include "Board/EngineSearch.h"

#include "AI/AiPlayer.h"
#include "Game/SearchJob.h"

namespace board {

int EngineSearch(Chess::PositionStruct& pos, int depth) {
    ai_Chess::SearchLimits limits;
    limits.depth = depth;
    limits.timeMs = ai_Chess::kGameTimeLimitMs;
    return ai_Chess::CAiPlayer::ShareAI()->SearchMain(pos, limits).move;
}

bool ReleaseEngineIfIdle() {
    // Workers are started on the main thread, like this call: none can begin meanwhile.
    if (CSearchJob::ActiveWorkers() > 0) return false;
    ai_Chess::CAiPlayer::Release();
    return true;
}

}  // namespace board
