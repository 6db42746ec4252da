// The board controller driven by real touches on a running scene: moves and
// selections, refused moves, the computer's reply through the work queue,
// take-backs, hints, the end of the game, self-play, handicaps, flipping and
// restoring a game from a record.
#include <fstream>
#include <set>

#include "BoardTestSupport.h"
#include "Data/DataManager.h"
#include "Game/BoardGeometry.h"
#include "Pgn/FENUtils.h"
#include "Pgn/PGNFile.h"
#include "Services/WindowUtil.h"

namespace boardtest {
namespace {

using datamanager::CDataManager;

constexpr const char* kStart = pgn::FENUtils::kStartFen;

TEST_F(BoardTest, PersonMoveIsMadeDrawnAndAnsweredByTheComputer) {
    script_->Add("h9g7");
    TapMove("h2e2");
    EXPECT_EQ(Fen(), "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b");
    EXPECT_EQ(pad_->GetChessPgn()->manual.moveCount, 1);
    EXPECT_NE(pad_->getChildByTag(CChessPad::PieceTag(7, 10)), nullptr);
    EXPECT_EQ(pad_->getChildByTag(CChessPad::PieceTag(10, 10)), nullptr);
    EXPECT_TRUE(pad_->IsSearchRequested());
    ASSERT_FALSE(owner_->statuses.empty());
    EXPECT_TRUE(owner_->statuses.back());
    EXPECT_GE(owner_->notifications, 1);

    // While the computer thinks the board takes no touches, take-backs or hints.
    TapMove("b2e2");
    EXPECT_FALSE(pad_->IsAllowUndo());
    board::CSearchJob::WaitForWorkers();
    Frames(2);
    Seconds(CChessPad::kComputerMoveDelay - 0.2);
    EXPECT_EQ(pad_->GetHistoryLen(), 1) << "the computer's move waits its delay";
    Seconds(0.3);
    EXPECT_EQ(Fen(), "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w");
    EXPECT_FALSE(pad_->IsSearchRequested());
    EXPECT_FALSE(owner_->statuses.back());
    EXPECT_EQ(pad_->GetChessPgn()->manual.moveCount, 2);
}

TEST_F(BoardTest, TapsThatDoNothing) {
    // An empty square, then an opposing piece (Black's) with nothing selected.
    Tap(7, 8);
    Tap(4, 3);
    EXPECT_EQ(pad_->GetBoardState().selSquare, 0);
    // A cannon cannot reach a square it has no line to: the selection stays.
    Tap(10, 10);
    EXPECT_EQ(pad_->GetBoardState().selSquare, 0xAA);
    Tap(9, 8);
    EXPECT_EQ(Fen(), kStart);
    EXPECT_EQ(pad_->GetBoardState().selSquare, 0xAA);
    // Selecting another own piece moves the selection.
    Tap(4, 10);
    EXPECT_EQ(pad_->GetBoardState().selSquare, 0xA4);
    EXPECT_EQ(script_->searches(), 0);
}

// A refused move stays unmade, with a prompt saying why: the king uncovered, the
// kings facing, or a check left unanswered.
TEST_F(BoardTest, MoveIntoCheckIsRefusedWithAPrompt) {
    struct Case {
        const char *fen, *move, *prompt;
        int selected;
    } const cases[] = {
        {"3k5/9/9/9/4r4/9/9/9/4R4/4K4 w", "e1d1", "不能送将", 0xB7},
        {"4k4/9/9/9/9/9/9/9/4R4/4K4 w", "e1f1", "将帅不能照面", 0xB7},
        {"3k5/9/9/9/9/9/9/9/4r4/R3K4 w", "a0a1", "帅被将军", 0xC3},
    };
    for (const Case& c : cases) {
        pad_->InitChessPadByFEN(c.fen);
        TapMove(c.move);
        EXPECT_EQ(Fen(), c.fen);
        EXPECT_TRUE(ShowsText(c.prompt)) << c.move;
        EXPECT_EQ(pad_->GetBoardState().selSquare, c.selected) << "the selection stays";
    }
}

TEST_F(BoardTest, TakeBackRestoresThePosition) {
    script_->Add("h9g7");
    TapMove("h2e2");
    FinishSearch();
    ASSERT_EQ(pad_->GetHistoryLen(), 2);
    ASSERT_TRUE(pad_->IsAllowUndo());
    EXPECT_TRUE(pad_->UndoMove(true));
    EXPECT_FALSE(pad_->UndoMove(true)) << "one take-back at a time";
    Seconds(0.5);
    EXPECT_EQ(Fen(), kStart);
    EXPECT_EQ(pad_->GetHistoryLen(), 0);
    EXPECT_EQ(pad_->GetChessPgn()->manual.moveCount, 0);
    EXPECT_EQ(pad_->GetBoardState().lastMove, 0);
    EXPECT_TRUE(pad_->GetPosition().IsConsistent());
    // Every piece is drawn where it stands.
    for (int x = board::kFileLeft; x <= board::kFileRight; ++x) {
        for (int y = board::kRankTop; y <= board::kRankBottom; ++y) {
            const bool occupied = pad_->GetPosition().squares[x + 16 * y] != 0;
            EXPECT_EQ(pad_->getChildByTag(CChessPad::PieceTag(x, y)) != nullptr, occupied) << x << "," << y;
        }
    }
    // And the game goes on from there.
    script_->Add("b9c7");
    TapMove("b2e2");
    FinishSearch();
    EXPECT_EQ(pad_->GetHistoryLen(), 2);
}

// Two people on one device: every take-back removes the last move alone,
// whichever side made it.
TEST_F(BoardTest, TwoPlayerTakeBacks) {
    CDataManager::m_pDataManager->SetBlackPlayer(false);
    pad_->InitBoard(true, true, false);
    TapMove("h2e2");
    TapMove("h9g7");
    TapMove("b2d2");
    ASSERT_EQ(pad_->GetHistoryLen(), 3);
    ASSERT_FALSE(pad_->IsRed());
    ASSERT_TRUE(pad_->UndoMove(true));
    Seconds(0.5);
    EXPECT_EQ(pad_->GetHistoryLen(), 2);
    EXPECT_TRUE(pad_->IsRed());
    EXPECT_EQ(Fen(), "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w");
    ASSERT_TRUE(pad_->UndoMove(true));
    Seconds(0.5);
    EXPECT_EQ(pad_->GetHistoryLen(), 1);
    EXPECT_FALSE(pad_->IsRed());
    ASSERT_TRUE(pad_->UndoMove(true));
    Seconds(0.5);
    EXPECT_EQ(pad_->GetHistoryLen(), 0);
    EXPECT_EQ(Fen(), kStart);
    EXPECT_FALSE(pad_->IsAllowUndo());
    EXPECT_EQ(script_->searches(), 0);
}

// The computer on Red, the person on Black (drawn at the bottom): a take-back
// removes the computer's reply and the person's move before it, so that Black
// is to move again and the computer does not move; the computer's opening move
// alone cannot be taken back.
TEST_F(BoardTest, TakeBackAsBlackReturnsToThePersonsTurn) {
    CDataManager::m_pDataManager->SetRedPlayer(true);
    CDataManager::m_pDataManager->SetBlackPlayer(false);
    CDataManager::m_pDataManager->SetOfflineFlip(true);
    script_->Add("h2e2");
    pad_->InitBoard(false, false, false);
    FinishSearch();
    ASSERT_EQ(pad_->GetHistoryLen(), 1);
    EXPECT_FALSE(pad_->IsAllowUndo()) << "no move of the person's yet";
    // Black's horse h9-g7, touched on the turned board.
    script_->Add("b0c2");  // the computer's reply
    const int mv = Move("h9g7");
    const int from = mv & 0xFF, to = mv >> 8;
    pad_->ClickSquare(14 - (from & 15), 15 - (from >> 4), 254 - from);
    pad_->ClickSquare(14 - (to & 15), 15 - (to >> 4), 254 - to);
    ASSERT_EQ(pad_->GetHistoryLen(), 2);
    FinishSearch();
    ASSERT_EQ(pad_->GetHistoryLen(), 3);
    ASSERT_TRUE(pad_->UndoMove(true));
    Seconds(0.5);
    EXPECT_EQ(pad_->GetHistoryLen(), 1);
    EXPECT_FALSE(pad_->IsRed());
    EXPECT_FALSE(pad_->IsSearchRequested()) << "Black, the person, is to move";
    Seconds(2);
    EXPECT_EQ(pad_->GetHistoryLen(), 1);
    EXPECT_EQ(Fen(), "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b");
    EXPECT_EQ(pad_->GetBoardState().lastMove, Move("h2e2"));
    EXPECT_FALSE(pad_->IsAllowUndo());
    CDataManager::m_pDataManager->SetOfflineFlip(false);
}

// Whoever is drawn at the bottom, a person picks up the pieces of the sides a
// person plays and never those of the computer's side.
TEST_F(BoardTest, APersonSelectsTheSidesAPersonPlaysInEitherOrientation) {
    struct Case {
        bool redComputer, blackComputer, flipped;
        bool redSelectable, blackSelectable;
    } const cases[] = {
        {true, false, false, false, true},  // the person on Black, Red drawn at the bottom
        {true, false, true, false, true},   // the person on Black at the bottom
        {false, true, false, true, false},  // the person on Red at the bottom
        {false, true, true, true, false},   // the person on Red, Black drawn at the bottom
        {false, false, false, true, true},  // two people
    };
    CDataManager* data = CDataManager::m_pDataManager;
    for (const Case& c : cases) {
        data->SetRedPlayer(c.redComputer);
        data->SetBlackPlayer(c.blackComputer);
        data->SetOfflineFlip(c.flipped);
        pad_->ReSetUserStatus();
        for (const char* fen : {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w",
                                "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b"}) {
            pad_->InitChessPadByFEN(fen);
            const bool red = pad_->IsRed();
            // The side to move's left cannon: b2 for Red, b7 for Black.
            const int sq = red ? 0xA4 : 0x54;
            int x = 0, y = 0;
            board::SquareToDisplay(sq, c.flipped, &x, &y);
            pad_->ClickSquare(x, y, x + 16 * y);
            EXPECT_EQ(pad_->GetBoardState().selSquare != 0, red ? c.redSelectable : c.blackSelectable)
                << "red computer " << c.redComputer << ", black computer " << c.blackComputer << ", flipped "
                << c.flipped << ", " << (red ? "Red" : "Black") << " to move";
        }
    }
    data->SetOfflineFlip(false);
}

TEST_F(BoardTest, TakeBackIsRefusedAfterOneMoveAndWhileThinking) {
    EXPECT_FALSE(pad_->IsAllowUndo());
    TapMove("h2e2");
    EXPECT_FALSE(pad_->IsAllowUndo());
    EXPECT_FALSE(pad_->UndoMove(true));
}

// The first press shows the hint's move (squares, arrow, notation) and plays
// nothing; the second plays it for the person, and the computer replies.
TEST_F(BoardTest, HintShowsItsMoveThenPlaysItOnTheNextPress) {
    script_->Add("b0c2");  // the hint for Red
    script_->Add("b9c7");  // Black's reply
    pad_->DoTips();
    pad_->DoTips();  // a second press while the search runs does nothing
    FinishSearch();
    EXPECT_EQ(pad_->GetHistoryLen(), 0);
    EXPECT_FALSE(pad_->IsSearchRequested());
    EXPECT_EQ(pad_->GetShownHint(), Move("b0c2"));
    ASSERT_TRUE(pad_->GetHintArrow()->IsShown());
    const board::BoardMetrics m{util::WindowUtil::scale_x, util::WindowUtil::scale_y,
                                pad_->getContentSize().height};
    const board::CellPoint from = board::PieceCentre(4, 12, m), to = board::PieceCentre(5, 10, m);
    EXPECT_NEAR(pad_->GetHintArrow()->GetFrom().x, from.x, 0.01);
    EXPECT_NEAR(pad_->GetHintArrow()->GetFrom().y, from.y, 0.01);
    EXPECT_NEAR(pad_->GetHintArrow()->GetTo().x, to.x, 0.01);
    EXPECT_NEAR(pad_->GetHintArrow()->GetTo().y, to.y, 0.01);
    EXPECT_TRUE(ShowsText("提示：马八进七（再按提示走这步）"));

    pad_->DoTips();
    EXPECT_EQ(pad_->GetHistoryLen(), 1);
    EXPECT_FALSE(pad_->GetHintArrow()->IsShown());
    EXPECT_EQ(pad_->GetShownHint(), 0);
    EXPECT_TRUE(pad_->IsSearchRequested()) << "the computer replies to the hint";
    FinishSearch();
    EXPECT_EQ(Fen(), "r1bakabnr/9/1cn4c1/p1p1p1p1p/9/9/P1P1P1P1P/1CN4C1/9/R1BAKABNR w");
    EXPECT_EQ(script_->searches(), 2);
    EXPECT_TRUE(pad_->WasHintUsed());
}

// A move of the person's own instead of the hint's drops the hint; so does a take-back.
TEST_F(BoardTest, AMoveOfThePersonsOwnDropsTheHint) {
    script_->Add("b0c2");
    pad_->DoTips();
    FinishSearch();
    ASSERT_NE(pad_->GetShownHint(), 0);
    script_->Add("h9g7");
    TapMove("h2e2");
    EXPECT_EQ(pad_->GetShownHint(), 0);
    EXPECT_FALSE(pad_->GetHintArrow()->IsShown());
    FinishSearch();
    script_->Add("h0g2");
    pad_->DoTips();
    FinishSearch();
    ASSERT_NE(pad_->GetShownHint(), 0);
    ASSERT_TRUE(pad_->UndoMove(true));
    EXPECT_FALSE(pad_->GetHintArrow()->IsShown());
    Seconds(0.5);
    EXPECT_EQ(pad_->GetHistoryLen(), 0);
    pad_->DoTips();
    EXPECT_TRUE(pad_->IsSearchRequested()) << "a new hint is searched, not the old one played";
}

// Markers are the board's untagged sprites above the background.
int VisibleMarkers(const CChessPad& pad) {
    int visible = 0;
    for (const platform::Ptr<platform::Node>& child : pad.getChildren()) {
        if (dynamic_cast<platform::Sprite*>(child.get()) && child->getTag() == -1 &&
            child->getZOrder() >= 0 && child->isVisible())
            ++visible;
    }
    return visible;
}

TEST_F(BoardTest, HintDropsTheSelectionAndKeepsTheLastMoveMarkers) {
    script_->Add("h9g7");
    TapMove("h2e2");
    FinishSearch();
    EXPECT_EQ(VisibleMarkers(*pad_), 2) << "move-from and move-to";
    Tap(4, 10);
    EXPECT_EQ(VisibleMarkers(*pad_), 3) << "the selection beside the last move's markers";
    EXPECT_FALSE(pad_->GetShownDestinationMarkers().empty());
    script_->Add("b0c2");
    pad_->DoTips();
    EXPECT_EQ(pad_->GetBoardState().selSquare, 0);
    EXPECT_EQ(VisibleMarkers(*pad_), 2);
    EXPECT_TRUE(pad_->GetShownDestinationMarkers().empty());

    script_->Add("b9c7");  // the reply to the hint
    FinishSearch();
    pad_->DoTips();  // plays the hint shown
    FinishSearch();
    ASSERT_EQ(pad_->GetHistoryLen(), 4);
    script_->Add("h0g2");
    pad_->DoTips();
    EXPECT_EQ(VisibleMarkers(*pad_), 2) << "the last move stays marked while the hint is searched";
}

// The display cells of the destination markers shown, dots and rings apart.
struct Destinations {
    std::set<std::pair<int, int>> dots, rings;
};
Destinations ShownDestinations(const CChessPad& pad) {
    const board::BoardMetrics m{util::WindowUtil::scale_x, util::WindowUtil::scale_y,
                                pad.getContentSize().height};
    Destinations d;
    for (platform::Sprite* marker : pad.GetShownDestinationMarkers()) {
        for (int x = board::kFileLeft; x <= board::kFileRight; ++x) {
            for (int y = board::kRankTop; y <= board::kRankBottom; ++y) {
                const board::CellPoint c = board::PieceCentre(x, y, m);
                if (marker->getPositionX() != c.x || marker->getPositionY() != c.y) continue;
                (marker->getTag() == 2 ? d.rings : d.dots).insert({x, y});
            }
        }
    }
    return d;
}

TEST_F(BoardTest, ASelectedPieceShowsWhereItMayGo) {
    // The h2 cannon: along its rank and file, the h9 horse to take beyond the h7 cannon.
    Tap(10, 10);
    const Destinations cannon = ShownDestinations(*pad_);
    EXPECT_EQ(cannon.dots, (std::set<std::pair<int, int>>{{10, 11},
                                                          {10, 9},
                                                          {10, 8},
                                                          {10, 7},
                                                          {10, 6},
                                                          {11, 10},
                                                          {9, 10},
                                                          {8, 10},
                                                          {7, 10},
                                                          {6, 10},
                                                          {5, 10}}));
    EXPECT_EQ(cannon.rings, (std::set<std::pair<int, int>>{{10, 3}}));
    // A rook pinned to its king moves only along the pin, and takes the pinner.
    pad_->InitChessPadByFEN("3k5/9/9/9/4r4/9/9/9/4R4/4K4 w");
    EXPECT_TRUE(pad_->GetShownDestinationMarkers().empty());
    Tap(7, 11);
    const Destinations pinned = ShownDestinations(*pad_);
    EXPECT_EQ(pinned.dots, (std::set<std::pair<int, int>>{{7, 10}, {7, 9}, {7, 8}}));
    EXPECT_EQ(pinned.rings, (std::set<std::pair<int, int>>{{7, 7}}));
    // Turned round, the markers follow the cells; the move clears them.
    pad_->FlipBoard();
    EXPECT_EQ(ShownDestinations(*pad_).rings, (std::set<std::pair<int, int>>{{7, 8}}));
    pad_->FlipBoard();
    Tap(7, 7);
    EXPECT_TRUE(pad_->GetShownDestinationMarkers().empty());
    // They take the pictures of the board style in use.
    CDataManager::m_pDataManager->SetChessboardStyle(2);
    platform::EventCenter::getInstance()->post(CChessPad::EVENT_INTERFACESET_BOARD_STYLE);
    pad_->InitChessPadByFEN(kStart);
    Tap(10, 10);
    platform::SpriteFrameCache* cache = platform::SpriteFrameCache::getInstance();
    for (platform::Sprite* marker : pad_->GetShownDestinationMarkers()) {
        EXPECT_EQ(marker->getSpriteFrame(),
                  cache->getSpriteFrameByName(marker->getTag() == 2 ? "BoardStyle_RING_2.png"
                                                                    : "BoardStyle_DOT_2.png"));
    }
    CDataManager::m_pDataManager->SetChessboardStyle(0);
}

TEST_F(BoardTest, TheKingInCheckGlowsWhileTheCheckLastsAndTheMatedKingAtTheEnd) {
    platform::SpriteFrameCache* cache = platform::SpriteFrameCache::getInstance();
    pad_->InitChessPadByFEN("4k4/9/9/9/9/9/9/9/9/R2K5 w");
    EXPECT_EQ(pad_->GetShownKingMarker(), nullptr);
    script_->Add("e9e8");
    TapMove("a0a9");
    platform::Sprite* glow = pad_->GetShownKingMarker();
    ASSERT_NE(glow, nullptr) << "Black's king is in check";
    EXPECT_EQ(glow->getSpriteFrame(), cache->getSpriteFrameByName("chesspad_CHECK.png"));
    const board::CellPoint king = board::PieceCentre(
        7, 3, {util::WindowUtil::scale_x, util::WindowUtil::scale_y, pad_->getContentSize().height});
    EXPECT_FLOAT_EQ(glow->getPositionX(), king.x);
    EXPECT_FLOAT_EQ(glow->getPositionY(), king.y);
    FinishSearch();
    EXPECT_EQ(pad_->GetShownKingMarker(), nullptr) << "the king stepped out of check";

    pad_->InitChessPadByFEN("4k4/R8/4P4/9/9/9/9/9/9/3K5 w");
    TapMove("a8a9");
    glow = pad_->GetShownKingMarker();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->getSpriteFrame(), cache->getSpriteFrameByName("chesspad_MATE.png"));
    // Taking the mating move back takes the mark away.
    pad_->UndoMove(true);
    Seconds(0.5);
    EXPECT_EQ(pad_->GetShownKingMarker(), nullptr);
}

TEST_F(BoardTest, TheStatusLineSaysHowTheGameStands) {
    board::CTurnIndicator* line = pad_->GetTurnIndicator();
    ASSERT_NE(line, nullptr);
    EXPECT_GT(line->getPositionY(), pad_->getContentSize().height) << "above the board";
    EXPECT_EQ(line->GetText(), "红方走棋");
    script_->Add("h9g7");
    TapMove("h2e2");
    EXPECT_EQ(line->GetText(), "电脑思考中……");
    EXPECT_EQ(line->GetMoveText(), "炮二平五") << "the person's move while the computer thinks";
    FinishSearch();
    EXPECT_EQ(line->GetText(), "红方走棋");
    EXPECT_EQ(line->GetMoveText(), "马８进７") << "then the computer's reply";
    ASSERT_TRUE(pad_->UndoMove(true));
    Seconds(1);
    EXPECT_EQ(line->GetMoveText(), "") << "nothing played after taking both back";

    CDataManager::m_pDataManager->SetRedPlayer(false);
    CDataManager::m_pDataManager->SetBlackPlayer(false);
    pad_->InitBoard(true, true, false);
    TapMove("h2e2");
    EXPECT_EQ(line->GetText(), "黑方走棋") << "two people";

    CDataManager::m_pDataManager->SetRedPlayer(true);
    CDataManager::m_pDataManager->SetBlackPlayer(true);
    script_->Add("h2e2");
    pad_->InitBoard(true, false, true);
    Tap(7, 8);
    EXPECT_EQ(line->GetText(), "已暂停，轻点继续");
    Tap(7, 8);
    EXPECT_EQ(line->GetText(), "电脑思考中……");
    CDataManager::m_pDataManager->SetRedPlayer(false);
    CDataManager::m_pDataManager->SetBlackPlayer(true);

    pad_->InitBoard(true, false, false);
    pad_->InitChessPadByFEN("4k4/R8/4P4/9/9/9/9/9/9/3K5 w");
    TapMove("a8a9");
    EXPECT_EQ(line->GetText(), "红方胜");
    EXPECT_EQ(line->GetMoveText(), "车九进一") << "the mating move stays shown";
}

// Red reads 一 to 九 from its right along its own edge, Black 1 to 9 from its
// right along the other; turning the board turns the numbers with it.
TEST_F(BoardTest, FileNumbersFollowTheSideAtTheBottom) {
    const board::CFileNumbers* numbers = pad_->GetFileNumbers();
    ASSERT_NE(numbers, nullptr);
    struct Case {
        int file;
        const char *bottom, *top;
    };
    const Case upright[] = {{3, "九", "1"}, {7, "五", "5"}, {11, "一", "9"}};
    for (const Case& c : upright) {
        EXPECT_EQ(numbers->NumberAt(c.file, true), c.bottom) << c.file;
        EXPECT_EQ(numbers->NumberAt(c.file, false), c.top) << c.file;
    }
    ASSERT_TRUE(pad_->FlipBoard());
    const Case turned[] = {{3, "9", "一"}, {7, "5", "五"}, {11, "1", "九"}};
    for (const Case& c : turned) {
        EXPECT_EQ(numbers->NumberAt(c.file, true), c.bottom) << c.file;
        EXPECT_EQ(numbers->NumberAt(c.file, false), c.top) << c.file;
    }
}

TEST_F(BoardTest, MateEndsTheGameThroughTheResultCallback) {
    pad_->InitChessPadByFEN("4k4/R8/4P4/9/9/9/9/9/9/3K5 w");
    TapMove("a8a9");
    ASSERT_EQ(owner_->results.size(), 1u);
    EXPECT_TRUE(owner_->results[0].redMovedLast);
    EXPECT_EQ(owner_->results[0].result, board::kResultRedWins);
    EXPECT_TRUE(pad_->IsGameOver());
    EXPECT_EQ(pad_->GetChessPgn()->tag.result, board::kResultRedWins);
    EXPECT_EQ(script_->searches(), 0) << "no reply after the end";
    // After the end a hint does nothing, touches do nothing.
    pad_->DoTips();
    EXPECT_EQ(script_->searches(), 0);
    TapMove("a9a8");
    EXPECT_EQ(pad_->GetHistoryLen(), 1);
    // A take-back reopens the game.
    EXPECT_TRUE(pad_->IsAllowUndo());
}

// A move budget of two: Red's first move that does not mate leaves the game on,
// the second ends it at once as a loss with the budget's reason, before the
// computer is asked; a mate within the budget wins; a take-back gives the move
// back to the budget; a move played by the hint counts as the person's.
TEST_F(BoardTest, TheMoveBudgetEndsAPuzzleNotMatedInTime) {
    const char* fen = "3k5/R8/1R7/9/9/9/9/9/9/4K4 w";
    pad_->SetMoveBudget(2, "挑战失败：未在2步内将死");
    pad_->InitChessPadByFEN(fen);
    script_->Add("d9d8");
    TapMove("a8a7");
    FinishSearch();
    ASSERT_TRUE(owner_->results.empty());
    TapMove("a7a6");
    ASSERT_EQ(owner_->results.size(), 1u);
    EXPECT_EQ(owner_->results[0].result, board::kResultBlackWins);
    EXPECT_EQ(owner_->results[0].text, "挑战失败：未在2步内将死");
    EXPECT_TRUE(pad_->IsGameOver());
    EXPECT_EQ(script_->searches(), 1) << "no reply after the budget ran out";

    // Taken back, the second move is to be made again, and fails again.
    ASSERT_TRUE(pad_->UndoMove(true));
    Seconds(0.5);
    ASSERT_EQ(pad_->GetHistoryLen(), 2);
    EXPECT_FALSE(pad_->IsGameOver());
    TapMove("a7a6");
    ASSERT_EQ(owner_->results.size(), 2u);
    EXPECT_EQ(owner_->results[1].result, board::kResultBlackWins);

    pad_->InitChessPadByFEN(fen);
    TapMove("b7b9");
    ASSERT_EQ(owner_->results.size(), 3u);
    EXPECT_EQ(owner_->results[2].result, board::kResultRedWins) << "a mate within the budget";

    pad_->InitChessPadByFEN(fen);
    EXPECT_FALSE(pad_->WasHintUsed());
    script_->Add("d9d8");
    TapMove("a8a7");
    FinishSearch();
    script_->Add("a7a6");  // the hint's move, Red's second
    pad_->DoTips();
    EXPECT_TRUE(pad_->WasHintUsed()) << "once asked for";
    FinishSearch();
    pad_->DoTips();
    ASSERT_EQ(owner_->results.size(), 4u);
    EXPECT_EQ(owner_->results[3].result, board::kResultBlackWins) << "the hint's move counts";
    pad_->SetMoveBudget(0, "");
}

// The computer checks with its rook on every move until the position stands on
// the board for the third time: the computer loses, the person wins.
TEST_F(BoardTest, TheComputersPerpetualCheckLosesTheGame) {
    pad_->InitChessPadByFEN("3k5/9/9/9/9/9/9/9/9/r3K4 w");
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(owner_->results.empty()) << "round " << round;
        script_->Add("a0a1");
        TapMove("e0e1");
        FinishSearch();
        script_->Add("a1a0");
        TapMove("e1e0");
        FinishSearch();
    }
    ASSERT_EQ(owner_->results.size(), 1u);
    EXPECT_FALSE(owner_->results[0].redMovedLast);
    EXPECT_EQ(owner_->results[0].result, board::kResultRedWins);
    // The reason goes with the result, for the result panel.
    EXPECT_EQ(owner_->results[0].text, "长将判负");
    EXPECT_TRUE(pad_->IsGameOver());
    EXPECT_EQ(script_->searches(), 4);
}

TEST_F(BoardTest, CallbacksComeInTheirOrder) {
    // A person's quiet move, then the computer's answer.
    script_->Add("h9g7");
    TapMove("h2e2");
    EXPECT_EQ(owner_->calls, "nT");
    FinishSearch();
    EXPECT_EQ(owner_->calls, "nTnf");

    // A person mates: result, then a second notification.
    owner_->calls.clear();
    pad_->InitChessPadByFEN("4k4/R8/4P4/9/9/9/9/9/9/3K5 w");
    TapMove("a8a9");
    EXPECT_EQ(owner_->calls, "nrn");

    // The computer mates: its move, not thinking, then notification and result.
    owner_->calls.clear();
    pad_->InitChessPadByFEN("3k5/9/9/9/9/9/9/r8/1r7/4K4 b");
    script_->Add("a2a0");
    pad_->AIResponseMove(board::SearchLevel{1, datamanager::kLevelThinkMs});
    FinishSearch();
    EXPECT_EQ(owner_->calls, "Tnfnr");
    ASSERT_EQ(owner_->results.size(), 2u);
    EXPECT_FALSE(owner_->results[1].redMovedLast);
    EXPECT_EQ(owner_->results[1].result, board::kResultBlackWins);
}

TEST_F(BoardTest, BareKingsDrawAndTheComputerDoesNotReply) {
    pad_->InitChessPadByFEN("3k5/9/9/9/9/9/9/9/4p4/4K4 w");
    TapMove("e0e1");
    ASSERT_EQ(owner_->results.size(), 1u);
    EXPECT_EQ(owner_->results[0].result, board::kResultDraw);
    EXPECT_EQ(owner_->results[0].text, "没有进攻棋子，和棋");
    EXPECT_TRUE(ShowsText("没有进攻棋子，和棋"));
    FinishSearch();
    EXPECT_EQ(script_->searches(), 0);
}

class ReplayTest : public BoardTest {
protected:
    // The person's central cannon and horse, the computer's two replies.
    void PlayFourMoves() {
        script_->Add("h9g7");
        TapMove("h2e2");
        FinishSearch();
        script_->Add("i9h9");
        TapMove("h0g2");
        FinishSearch();
    }
};

TEST_F(ReplayTest, ShowsTheRecordAndComesBackToTheGame) {
    PlayFourMoves();
    const std::string game = Fen();
    ASSERT_EQ(pad_->GetRecordLength(), 4);
    ASSERT_TRUE(pad_->BeginReplay());
    EXPECT_TRUE(pad_->IsReplaying());
    EXPECT_EQ(pad_->GetReplayPly(), 4);
    EXPECT_FALSE(pad_->IsAllowUndo());
    const struct {
        int ply;
        int shown;
        const char* fen;
        const char* lastMove;  // null: none
    } steps[] = {
        {0, 0, kStart, nullptr},
        {1, 1, "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b", "h2e2"},
        {3, 3, "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C1N2/9/RNBAKAB1R b", "h0g2"},
        {99, 4, nullptr, "i9h9"},
        {-5, 0, kStart, nullptr},
    };
    for (const auto& s : steps) {
        pad_->ShowReplayPly(s.ply);
        Seconds(0.5);
        EXPECT_EQ(pad_->GetReplayPly(), s.shown) << s.ply;
        EXPECT_EQ(Fen(), s.fen ? s.fen : game) << s.ply;
        EXPECT_EQ(pad_->GetBoardState().lastMove, s.lastMove ? Move(s.lastMove) : 0) << s.ply;
        for (int x = board::kFileLeft; x <= board::kFileRight; ++x) {
            for (int y = board::kRankTop; y <= board::kRankBottom; ++y) {
                const bool occupied = pad_->GetPosition().squares[x + 16 * y] != 0;
                EXPECT_EQ(pad_->getChildByTag(CChessPad::PieceTag(x, y)) != nullptr, occupied)
                    << x << "," << y;
            }
        }
    }
    // The board takes no move meanwhile.
    TapMove("b2e2");
    EXPECT_EQ(Fen(), kStart);
    pad_->EndReplay();
    EXPECT_FALSE(pad_->IsReplaying());
    EXPECT_EQ(Fen(), game);
    EXPECT_EQ(pad_->GetHistoryLen(), 4);
    EXPECT_TRUE(pad_->GetPosition().IsConsistent());
    EXPECT_EQ(pad_->GetBoardState().lastMove, Move("i9h9"));
    EXPECT_EQ(pad_->GetChessPgn()->manual.moveCount, 4);
    EXPECT_TRUE(pad_->IsAllowUndo());
    EXPECT_EQ(script_->searches(), 2);
}

// A replay begun while the computer thinks drops that search; the computer
// thinks again once the game is back.
TEST_F(ReplayTest, BegunDuringTheComputersSearch) {
    TapMove("h2e2");
    ASSERT_TRUE(pad_->IsSearchRequested());
    ASSERT_TRUE(pad_->BeginReplay());
    EXPECT_FALSE(pad_->IsSearchRequested());
    EXPECT_FALSE(owner_->statuses.back());
    board::CSearchJob::WaitForWorkers();
    Seconds(1.5);
    EXPECT_EQ(pad_->GetRecordLength(), 1) << "the dropped search plays nothing";
    pad_->ShowReplayPly(0);
    script_->Add("h9g7");
    pad_->EndReplay();
    EXPECT_TRUE(pad_->IsSearchRequested());
    FinishSearch();
    EXPECT_EQ(Fen(), "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w");
}

TEST_F(ReplayTest, ContinuingDropsTheLaterMoves) {
    PlayFourMoves();
    // As if the game had ended: going on from an earlier position undoes that.
    pad_->GetChessPgn()->tag.result = board::kResultBlackWins;
    pad_->SetGameOver(true);
    const int notified = owner_->notifications;
    ASSERT_TRUE(pad_->BeginReplay());
    pad_->ShowReplayPly(2);
    pad_->ContinueFromReplay();
    EXPECT_FALSE(pad_->IsReplaying());
    EXPECT_EQ(pad_->GetRecordLength(), 2);
    EXPECT_EQ(pad_->GetHistoryLen(), 2);
    EXPECT_EQ(pad_->GetChessPgn()->tag.result, board::kResultNone);
    EXPECT_FALSE(pad_->IsGameOver());
    EXPECT_EQ(Fen(), "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR w");
    EXPECT_EQ(pad_->GetBoardState().lastMove, Move("h9g7"));
    EXPECT_TRUE(pad_->GetPosition().IsConsistent());
    EXPECT_GT(owner_->notifications, notified);
    // Red (the person) is to move: the game goes on by hand.
    EXPECT_FALSE(pad_->IsSearchRequested());
    script_->Add("b9c7");
    TapMove("b0c2");
    FinishSearch();
    EXPECT_EQ(pad_->GetRecordLength(), 4);

    // From the last position nothing is dropped.
    ASSERT_TRUE(pad_->BeginReplay());
    pad_->ContinueFromReplay();
    EXPECT_EQ(pad_->GetRecordLength(), 4);
    EXPECT_FALSE(pad_->IsReplaying());
}

// A game from a set-up position: no handicap, the record starts from it, and
// the computer moves first when the position gives it the move.
TEST_F(BoardTest, AGameFromASetUpPosition) {
    const char* fen = "3k5/9/9/4P4/9/9/9/9/9/3RK4 b";
    CDataManager::m_pDataManager->SetComity(datamanager::COMITY_ROOK);
    script_->Add("d9e9");
    pad_->InitBoard(true, false, false, fen);
    EXPECT_EQ(Fen(), fen);
    EXPECT_EQ(pad_->GetChessPgn()->tag.fen, fen);
    EXPECT_FALSE(pad_->GetChessPgn()->tag.red.empty());
    EXPECT_TRUE(pad_->IsSearchRequested());
    FinishSearch();
    EXPECT_EQ(Fen(), "4k4/9/9/4P4/9/9/9/9/9/3RK4 w");
    EXPECT_EQ(pad_->GetChessPgn()->manual.moveCount, 1);
    // The record read back starts from the set-up position too.
    const std::string path = dataDir_ + "setup.pgn";
    ASSERT_TRUE(pad_->GetChessPgn()->Write(path.c_str()));
    pgn::PGNFile read(false);
    ASSERT_EQ(read.Read(path.c_str()), 1);
    EXPECT_EQ(read.tag.fen, fen);
    EXPECT_EQ(read.manual.moveCount, 1);
}

TEST_F(BoardTest, HandicapsRemoveRedPieces) {
    struct Case {
        datamanager::EmOfflineComity comity;
        std::vector<int> removed;
    };
    const Case cases[] = {{datamanager::COMITY_NONE, {}},
                          {datamanager::COMITY_CANNON, {0xA4}},
                          {datamanager::COMITY_HORSE, {0xC4}},
                          {datamanager::COMITY_TWO_HORSES, {0xC4, 0xCA}},
                          {datamanager::COMITY_ROOK, {0xC3}}};
    Chess::PositionStruct start;
    start.Startup();
    for (const Case& c : cases) {
        CDataManager::m_pDataManager->SetComity(c.comity);
        pad_->RestartChess();
        const Chess::PositionStruct& pos = pad_->GetPosition();
        int missing = 0;
        for (int sq = 0; sq < 256; ++sq) {
            if (start.squares[sq] != pos.squares[sq]) ++missing;
        }
        EXPECT_EQ(missing, static_cast<int>(c.removed.size())) << c.comity;
        for (int sq : c.removed) EXPECT_EQ(pos.squares[sq], 0) << c.comity;
        EXPECT_TRUE(pos.IsConsistent());
        EXPECT_EQ(pgn::FENUtils::ToFEN(*pad_->GetChessPgn()->position), pgn::FENUtils::ToFEN(pos));
    }
}

TEST_F(BoardTest, FlippedBoardMapsTouchesAndDrawsTheRedKingAtTheTop) {
    EXPECT_TRUE(pad_->FlipBoard());
    // The Red king (square 0xC7) is now drawn at display cell (7, 3).
    auto* king = pad_->getChildByTag(CChessPad::PieceTag(7, 3));
    ASSERT_NE(king, nullptr);
    const board::CellPoint centre = board::PieceCentre(
        7, 3, {util::WindowUtil::scale_x, util::WindowUtil::scale_y, pad_->getContentSize().height});
    EXPECT_FLOAT_EQ(king->getPositionX(), centre.x);
    // A touch on display (4, 5) is position square 254 - (4 + 80) = 0xAA, the h2 cannon.
    // The whole board was redrawn at once, nothing slides.
    for (const auto& child : pad_->getChildren()) EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    Tap(4, 5);
    EXPECT_EQ(pad_->GetBoardState().selSquare, 0xAA);
    Tap(7, 5);
    EXPECT_EQ(pad_->GetHistoryLen(), 1);
    EXPECT_FALSE(pad_->FlipBoard());
}

TEST_F(BoardTest, FacingSettingTurnsTheTopPieces) {
    CDataManager::m_pDataManager->SetGameSettingIsFace(true);
    pad_->flipPieces(nullptr);
    EXPECT_EQ(pad_->getChildByTag(CChessPad::PieceTag(7, 3))->getRotation(), 180) << "Black king at the top";
    EXPECT_EQ(pad_->getChildByTag(CChessPad::PieceTag(7, 12))->getRotation(), 0);
    pad_->FlipBoard();
    EXPECT_EQ(pad_->getChildByTag(CChessPad::PieceTag(7, 3))->getRotation(), 180)
        << "Red king now at the top";
    EXPECT_EQ(pad_->getChildByTag(CChessPad::PieceTag(7, 12))->getRotation(), 0);
}

TEST_F(BoardTest, StyleEventsChangeEveryPieceAndTheBackground) {
    CDataManager::m_pDataManager->SetChessesStyle(2);
    platform::EventCenter::getInstance()->post(CChessPad::EVENT_INTERFACESET_CHESSES_STYLE);
    auto* king = dynamic_cast<platform::Sprite*>(pad_->getChildByTag(CChessPad::PieceTag(7, 12)));
    ASSERT_NE(king, nullptr);
    EXPECT_EQ(king->getSpriteFrame(),
              platform::SpriteFrameCache::getInstance()->getSpriteFrameByName("ChessStyle_2_RK.png"));
    CDataManager::m_pDataManager->SetChessboardStyle(3);
    platform::EventCenter::getInstance()->post(CChessPad::EVENT_INTERFACESET_BOARD_STYLE);
    CDataManager::m_pDataManager->SetChessesStyle(0);
    CDataManager::m_pDataManager->SetChessboardStyle(0);
}

TEST_F(BoardTest, CaptureShowsBothPiecesForAMomentThenOnlyTheCapturer) {
    pad_->InitChessPadByFEN("3k5/9/9/9/9/9/4r4/9/9/4RK3 w");
    Tap(7, 12);  // the rook; its destination markers are made now
    const size_t before = pad_->getChildrenCount();
    Tap(7, 9);
    EXPECT_EQ(pad_->getChildrenCount(), before) << "the captured piece lingers, the mover left its cell";
    Frames(6);
    auto* mover = pad_->getChildByTag(CChessPad::PieceTag(7, 9));
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ(mover->getZOrder(), 65535);
    // The captured piece (the one untagged sprite) is fading out under the arriving one.
    int fading = 0;
    for (const auto& child : pad_->getChildren()) {
        if (child->getTag() == -1 && child->getOpacity() > 0 && child->getOpacity() < 255) ++fading;
    }
    EXPECT_EQ(fading, 1);
    Seconds(0.4);
    EXPECT_EQ(pad_->getChildrenCount(), before - 1);
    EXPECT_EQ(mover->getZOrder(), 0);
}

TEST_F(BoardTest, SelfPlayPausesOnATapAndDropsTheMoveFoundMeanwhile) {
    CDataManager::m_pDataManager->SetRedPlayer(true);
    CDataManager::m_pDataManager->SetBlackPlayer(true);
    script_->Add("h2e2");  // found while paused, dropped
    script_->Add("b2e2");
    script_->Add("h9g7");
    pad_->InitBoard(true, false, true);
    EXPECT_TRUE(pad_->IsSearchRequested());
    Tap(7, 8);  // pause
    FinishSearch();
    EXPECT_EQ(pad_->GetHistoryLen(), 0) << "the move found while paused is dropped";
    EXPECT_FALSE(pad_->IsSearchRequested());
    Tap(7, 8);  // resume
    FinishSearch();
    EXPECT_EQ(pad_->GetHistoryLen(), 1);
    EXPECT_TRUE(pad_->IsSearchRequested()) << "self-play goes on";
    FinishSearch();
    EXPECT_EQ(pad_->GetHistoryLen(), 2);
}

TEST_F(BoardTest, ReadChessManualRestoresTheGame) {
    // A missing file starts a new game.
    script_->Add("h9g7");
    TapMove("h2e2");
    FinishSearch();
    pad_->ReadChessManual(dataDir_ + "/missing.pgn");
    EXPECT_EQ(Fen(), kStart);

    // A record with a capture in it: the since-capture count starts after it.
    pgn::PGNFile record(false);
    Chess::PositionStruct pos;
    pos.Startup();
    record.FromPosition(&pos);
    for (const char* m : {"h2e2", "h9g7", "e2e6", "a9a8", "b0c2"}) ASSERT_TRUE(record.SyncMakeMove(Move(m)));
    const std::string path = dataDir_ + "/game.pgn";
    ASSERT_EQ(record.Write(path.c_str()), 1);
    pad_->ReadChessManual(path);
    EXPECT_EQ(pad_->GetHistoryLen(), 5);
    EXPECT_EQ(pad_->GetPosition().reversibleCount, 3);
    EXPECT_FALSE(pad_->IsGameOver());
    EXPECT_TRUE(pad_->IsSearchRequested()) << "Black to move, played by the computer";
    board::CSearchJob::WaitForWorkers();

    // A finished game: over, and no search.
    record.tag.result = board::kResultRedWins;
    ASSERT_EQ(record.Write(path.c_str()), 1);
    const int searches = script_->searches();
    pad_->ReadChessManual(path);
    EXPECT_TRUE(pad_->IsGameOver());
    FinishSearch();
    EXPECT_EQ(script_->searches(), searches);
    pad_->InitPieceSel();
    EXPECT_EQ(pad_->GetBoardState().lastMove, Move("b0c2"));
}

}  // namespace
}  // namespace boardtest
