// Engine bridge of the board; see EngineSearch.h.
#include "Board/EngineSearch.h"

#include <mutex>

#include "AI/AiPlayer.h"
#include "Board/SearchJob.h"

namespace board {

int EngineSearch(Chess::PositionStruct& pos, int depth) {
    // One position object for every search, so the engine keeps its work area
    // (and its book) from move to move instead of rebuilding it for each copy.
    // Guarded by the engine lock the worker holds.
    static Chess::PositionStruct* searched = new Chess::PositionStruct;
    searched->CopyFrom(pos);
    ai_Chess::CAiPlayer* engine = ai_Chess::CAiPlayer::ShareAI();
    engine->SetPositionStruct(searched, depth);
    return engine->SearchMain();
}

bool ReleaseEngineIfIdle() {
    std::unique_lock<std::mutex> lock(CSearchJob::EngineLock(), std::try_to_lock);
    if (!lock.owns_lock() || CSearchJob::ActiveWorkers() > 0) return false;
    ai_Chess::CAiPlayer::Release();
    return true;
}

}  // namespace board
