// The board and its search worker: leaving the screen, or starting a new game,
// while the computer is thinking must neither crash nor let the late answer
// reach a board that is gone or has moved on. Runs under ASan and TSan.
#include "Board/EngineSearch.h"
#include "BoardTestSupport.h"
#include "Data/DataManager.h"
#include "Game/SearchJob.h"
#include "Gate.h"
#include "Pgn/FENUtils.h"
#include "Pgn/PGNFile.h"

namespace boardtest {
namespace {

class BoardThreadTest : public BoardTest {
protected:
    // Replaces the board's scene with an empty one and lets go of the board.
    void LeaveTheBoard() {
        platform::Director::getInstance()->replaceScene(platform::Scene::create());
        Frames(2);
        scene_.reset();
        pad_.reset();
    }
};

TEST_F(BoardThreadTest, LeavingDuringAScriptedSearchDropsTheAnswer) {
    auto gate = std::make_shared<Gate>();
    pad_->SetSearcher([gate](Chess::PositionStruct& pos, const board::SearchLevel&) {
        gate->Wait();
        // The worker reads its position after the board is gone.
        int moves[128];
        return pos.GenerateMoves(moves) > 0 ? moves[0] : 0;
    });
    TapMove("h2e2");
    ASSERT_TRUE(pad_->IsSearchRequested());
    const size_t statuses = owner_->statuses.size();
    LeaveTheBoard();
    EXPECT_EQ(g_pChess, nullptr) << "the board is destroyed while its worker still searches";
    gate->Open();
    board::CSearchJob::WaitForWorkers();
    Frames(90);
    EXPECT_EQ(owner_->statuses.size(), statuses) << "nothing reaches the owner after the board left";
}

TEST_F(BoardThreadTest, LeavingDuringAnEngineSearchIsSafe) {
    pad_->SetSearcher(&board::EngineSearch);
    TapMove("h2e2");
    ASSERT_TRUE(pad_->IsSearchRequested());
    LeaveTheBoard();
    board::CSearchJob::WaitForWorkers();
    Frames(5);
    EXPECT_TRUE(board::ReleaseEngineIfIdle());
}

TEST_F(BoardThreadTest, TheEngineAnswersOnTheBoard) {
    pad_->SetSearcher(&board::EngineSearch);
    TapMove("h2e2");
    FinishSearch();
    EXPECT_EQ(pad_->GetHistoryLen(), 2);
    EXPECT_FALSE(pad_->IsSearchRequested());
    EXPECT_TRUE(pad_->GetPosition().IsConsistent());
}

TEST_F(BoardThreadTest, NewGameDuringASearchDropsTheStaleMove) {
    auto gate = std::make_shared<Gate>();
    pad_->SetSearcher([gate](Chess::PositionStruct&, const board::SearchLevel&) {
        gate->Wait();
        return pgn::FENUtils::CoordToMove("h9g7", 4, false);
    });
    TapMove("h2e2");
    ASSERT_TRUE(pad_->IsSearchRequested());
    pad_->RestartChess();
    EXPECT_FALSE(pad_->IsSearchRequested());
    EXPECT_FALSE(owner_->statuses.back()) << "the thinking indicator goes off";
    gate->Open();
    FinishSearch();
    EXPECT_EQ(pad_->GetHistoryLen(), 0);
    EXPECT_EQ(Fen(), pgn::FENUtils::kStartFen);
}

// Paused and resumed while its search is still running: that search's move is
// played once it arrives.
TEST_F(BoardThreadTest, SelfPlayResumedDuringTheSearchPlaysItsMove) {
    datamanager::CDataManager::m_pDataManager->SetRedPlayer(true);
    datamanager::CDataManager::m_pDataManager->SetBlackPlayer(true);
    auto gate = std::make_shared<Gate>();
    pad_->SetSearcher([gate](Chess::PositionStruct&, const board::SearchLevel&) {
        gate->Wait();
        return pgn::FENUtils::CoordToMove("h2e2", 4, false);
    });
    pad_->InitBoard(true, false, true);
    Tap(7, 8);  // pause
    Tap(7, 8);  // resume: the same search goes on
    EXPECT_TRUE(pad_->IsSearchRequested());
    gate->Open();
    board::CSearchJob::WaitForWorkers();
    Frames(2);
    Seconds(CChessPad::kComputerMoveDelay + 0.1);
    EXPECT_GE(pad_->GetHistoryLen(), 1);
    EXPECT_EQ(pad_->GetChessPgn()->manual.moves.front(), pgn::FENUtils::CoordToMove("h2e2", 4, false));
    pad_->InitBoard(true, true, false);  // stop the self-play game before the fixture ends
}

}  // namespace
}  // namespace boardtest
