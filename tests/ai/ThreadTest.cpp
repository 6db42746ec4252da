// The board controller's pattern: attach on the main thread, search on a
// worker, read the answer after joining. Runs under ThreadSanitizer.
#include <gtest/gtest.h>

#include <thread>

#include "AI/AiPlayer.h"
#include "Pgn/FENUtils.h"

using ai_Chess::CAiPlayer;

TEST(AiThreadTest, SearchMainOnAWorkerThread) {
    Chess::PositionStruct pos;
    pos.Startup();
    CAiPlayer* ai = CAiPlayer::ShareAI();
    ai->SetBookPath("");
    ai->SetPositionStruct(&pos, 4);
    for (int game = 0; game < 2; ++game) {
        std::thread worker([] { CAiPlayer::ShareAI()->SearchMain(); });
        worker.join();
        const int move = ai->BestMove();
        ASSERT_TRUE(pos.LegalMove(move));
        ASSERT_TRUE(pos.MakeMove(move));
    }
    CAiPlayer::Release();
}
