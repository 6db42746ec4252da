// Engine bridge of the board; see EngineSearch.h.
#include "Board/EngineSearch.h"

#include "AI/AiPlayer.h"
#include "Game/SearchJob.h"

namespace board {

int EngineSearch(Chess::PositionStruct& pos, const board::SearchLevel& strength) {
    ai_Chess::SearchLimits limits;
    limits.depth = strength.depth;
    limits.timeMs = strength.thinkMs;
    // A cancelled job (the board went away or moved on) stops its search at once.
    limits.stop = CSearchJob::CurrentStopFlag();
    const ai_Chess::SearchStyle style = strength.strong ? ai_Chess::SearchStyle::kStrong : ai_Chess::SearchStyle::kClassic;
    return ai_Chess::CAiPlayer::ShareAI(style)->SearchMain(pos, limits).move;
}

bool ReleaseEngineIfIdle() {
    // Workers are started on the main thread, like this call: none can begin meanwhile.
    if (CSearchJob::ActiveWorkers() > 0) return false;
    ai_Chess::CAiPlayer::Release();
    return true;
}

}  // namespace board
