// The replay on the offline game screen: the stored speed, 自动 on the simulated
// clock, the keys, the move list marking and driving the position shown, and
// 续下 with its question, dropping the later moves from the record and
// from the temporary record.
#include <string>
#include <vector>

#include "Board/TurnIndicator.h"
#include "Data/DataManager.h"
#include "Offline/OfflineGameLayer.h"
#include "Offline/OfflineMenu.h"
#include "Offline/ReplayBar.h"
#include "Pgn/FENUtils.h"
#include "Pgn/PGNFile.h"
#include "Platform/Touch.h"
#include "Record/ChessManual.h"
#include "Widgets/CheckDialog.h"
#include "tests/record/RecordTestEnv.h"

namespace {

using recordtest::FindButton;
using recordtest::FindNode;

class ReplayScreenTest : public recordtest::OfflineGameTest {
protected:
    void SetUp() override {
        recordtest::OfflineGameTest::SetUp();
        m_data->SetChessSpeedType(datamanager::SPEED_CUSTOM);
        m_data->SetChessSpeedNum(0.5f);
        OpenGame({"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7"});  // six moves from the start
    }
    CReplayBar* Bar() const { return m_layer->GetReplayBar(); }
    std::string Status() const { return m_layer->GetChessPad()->GetTurnIndicator()->GetText(); }
    int Ply() const { return Bar()->GetPly(); }
    CCheckDialog* Question() const {
        return dynamic_cast<CCheckDialog*>(
            FindNode(m_layer, [](platform::Node* n) { return dynamic_cast<CCheckDialog*>(n) != nullptr; }));
    }
    static void Key(platform::Key key) { Director()->injectKey(key); }
    int TemporaryRecordMoves() const {
        pgn::PGNFile kept(false);
        return kept.Read(m_data->GetTempOfflineChessManualPath().c_str()) == 1 ? kept.manual.moveCount : -1;
    }
};

TEST_F(ReplayScreenTest, SecondsPerMoveFollowTheStoredSpeed) {
    const struct {
        datamanager::EnumSpeed type;
        float custom;
        float seconds;
    } cases[] = {{datamanager::SPEED_FAST, 3, 5},      {datamanager::SPEED_MEDIUM, 3, 8},
                 {datamanager::SPEED_SLOW, 3, 15},     {datamanager::SPEED_CUSTOM, 0.5f, 0.5f},
                 {datamanager::SPEED_CUSTOM, 0, 0.1f}, {datamanager::SPEED_CUSTOM, 500, 99}};
    for (const auto& c : cases) {
        m_data->SetChessSpeedType(c.type);
        m_data->SetChessSpeedNum(c.custom);
        EXPECT_FLOAT_EQ(CReplayBar::SecondsPerMove(), c.seconds) << c.type << " " << c.custom;
    }
}

// The replay's buttons stand where the game's do, on the game's own plaques: the
// six in the bar under the board and the two in the top corners, inside the
// screen, clear of the board and of one another, every caption whole (暂停 too).
TEST_F(ReplayScreenTest, ButtonsStandInTheBarsClearOfTheBoardAndEachOther) {
    m_layer->StartReplay(3);
    ASSERT_TRUE(m_layer->IsReplaying());
    const platform::Rect board = m_layer->GetChessPad()->getWorldBoundingBox();
    Bar()->ToggleAuto();
    std::vector<platform::Rect> seen;
    for (int tag = CReplayBar::kTagStart; tag <= CReplayBar::kTagList; ++tag) {
        platform::MenuItem* item = Bar()->GetItem(tag);
        ASSERT_NE(item, nullptr) << tag;
        const platform::Rect r = item->getWorldBoundingBox();
        EXPECT_GE(r.getMinX(), 0) << tag;
        EXPECT_LE(r.getMaxX(), 640) << tag;
        EXPECT_TRUE(r.getMaxY() <= board.getMinY() || r.getMinY() >= board.getMaxY()) << tag;
        for (const platform::Rect& other : seen) EXPECT_FALSE(r.intersectsRect(other)) << tag;
        seen.push_back(r);
        ASSERT_NE(GetMenuItemLabel(item), nullptr) << tag;
        EXPECT_FALSE(GetMenuItemLabel(item)->isTruncated()) << tag;
    }
    Bar()->ToggleAuto();
}

TEST_F(ReplayScreenTest, AutoPlaysAtTheStoredSpeedUntilTheEnd) {
    m_layer->StartReplay(3);
    ASSERT_TRUE(m_layer->IsReplaying());
    EXPECT_FALSE(m_layer->GetItem(COfflineGameLayer::kTagUndo)->isVisibleInTree());
    Bar()->ToggleAuto();
    EXPECT_EQ(GetMenuItemLabel(Bar()->GetItem(CReplayBar::kTagAuto))->getString(), "暂停");
    Advance(0.45);
    EXPECT_EQ(Ply(), 3);
    Advance(0.1);
    EXPECT_EQ(Ply(), 4);
    Advance(0.5);
    EXPECT_EQ(Ply(), 5);
    Advance(0.5);
    EXPECT_EQ(Ply(), 6);
    EXPECT_FALSE(Bar()->IsAutoPlaying()) << "the end stops it";
    EXPECT_EQ(GetMenuItemLabel(Bar()->GetItem(CReplayBar::kTagAuto))->getString(), "自动");
    Advance(1);
    EXPECT_EQ(Ply(), 6);
    // From the end 自动 starts again at the opening; a step by hand stops it.
    Bar()->ToggleAuto();
    EXPECT_EQ(Ply(), 0);
    Advance(0.55);
    EXPECT_EQ(Ply(), 1);
    Bar()->StepOn();
    EXPECT_FALSE(Bar()->IsAutoPlaying());
    Advance(1);
    EXPECT_EQ(Ply(), 2);
    EXPECT_EQ(Status(), "打谱 2/6 马８进７");
}

TEST_F(ReplayScreenTest, KeysStepTheReplayAndTheGameScreenStartsIt) {
    Key(platform::Key::Left);
    ASSERT_TRUE(m_layer->IsReplaying());
    EXPECT_EQ(Ply(), 5);
    const struct {
        platform::Key key;
        int ply;
    } steps[] = {{platform::Key::Left, 4},  {platform::Key::Home, 0}, {platform::Key::Left, 0},
                 {platform::Key::Right, 1}, {platform::Key::End, 6},  {platform::Key::Right, 6},
                 {platform::Key::Up, 0},    {platform::Key::Down, 6}};
    for (const auto& s : steps) {
        Key(s.key);
        EXPECT_EQ(Ply(), s.ply) << static_cast<int>(s.key);
    }
    // The Menu key leaves the game's menu shut during a replay.
    Director()->injectKey(platform::Key::Menu);
    EXPECT_TRUE(m_layer->GetPopupMenu() == nullptr || !m_layer->GetPopupMenu()->isTouchEnabled());
    Key(platform::Key::Space);
    EXPECT_TRUE(Bar()->IsAutoPlaying());
    Director()->injectKey(platform::Key::Back);
    EXPECT_FALSE(m_layer->IsReplaying());
    EXPECT_FALSE(Bar()->IsAutoPlaying());
    EXPECT_TRUE(m_layer->GetItem(COfflineGameLayer::kTagUndo)->isVisibleInTree());
    EXPECT_EQ(m_layer->GetChessPad()->GetHistoryLen(), 6);
    Key(platform::Key::Home);
    EXPECT_EQ(Ply(), 0);
}

TEST_F(ReplayScreenTest, TheMoveListMarksAndPicksThePositionShown) {
    m_layer->ShowChessManual();
    ChessManual* list = m_layer->GetChessManual();
    ASSERT_NE(list, nullptr);
    Advance(0.5);
    // Outside a replay a touched move (Black's first, in the first row) only
    // marks it; 打谱 starts there.
    TapNode(list->GetTable()->cellAtIndex(1)->getChildByTag(ChessManual::kCellBlackMove));
    EXPECT_FALSE(m_layer->IsReplaying());
    TapNode(FindButton(list, "打谱"));
    ASSERT_TRUE(m_layer->IsReplaying());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(Ply(), 2);
    Bar()->StepOn();
    EXPECT_EQ(list->GetSelectedRow(), 3);
    // During a replay a touched row shows its position.
    m_layer->ShowChessManual();
    Advance(0.5);
    EXPECT_EQ(list->GetSelectedRow(), 3);
    TapNode(list->GetTable()->cellAtIndex(3)->getChildByTag(ChessManual::kCellRedMove));
    EXPECT_EQ(Ply(), 5);
    EXPECT_EQ(list->GetCounter()->getString(), "3/3");
}

TEST_F(ReplayScreenTest, ContinuingAsksAndDropsTheLaterMoves) {
    m_layer->StartReplay(6);
    Bar()->AskToContinue();
    EXPECT_EQ(Question(), nullptr) << "nothing to drop at the end";
    EXPECT_FALSE(m_layer->IsReplaying());

    m_layer->StartReplay(2);
    Bar()->AskToContinue();
    ASSERT_NE(Question(), nullptr);
    EXPECT_EQ(Question()->GetMessageLabel()->getString(), "从此处续下，之后的4步着法将被删除。");
    TapNode(FindNode(Question(), [](platform::Node* n) {
        return dynamic_cast<platform::MenuItem*>(n) && n->getTag() == 1;
    }));
    EXPECT_TRUE(m_layer->IsReplaying());
    EXPECT_EQ(TemporaryRecordMoves(), 6);

    Bar()->AskToContinue();
    TapNode(FindNode(Question(), [](platform::Node* n) {
        return dynamic_cast<platform::MenuItem*>(n) && n->getTag() == 0;
    }));
    EXPECT_FALSE(m_layer->IsReplaying());
    EXPECT_EQ(m_layer->GetChessPad()->GetRecordLength(), 2);
    EXPECT_EQ(TemporaryRecordMoves(), 2);
    EXPECT_TRUE(m_layer->GetItem(COfflineGameLayer::kTagUndo)->isEnabled());
}

// A set-up with Black to move: the list numbers Black's first move as the
// first full move, in Black's colour.
TEST_F(ReplayScreenTest, ARecordOpeningWithBlacksMove) {
    OpenGame("3k5/9/9/4P4/9/9/9/9/9/3RK4 b", {"d9e9", "e6e7", "e9f9"});
    m_layer->ShowChessManual();
    ChessManual* list = m_layer->GetChessManual();
    Advance(0.5);
    EXPECT_EQ(list->GetCounter()->getString(), "2/2");
    // One row per full move: Black's opening move stands alone in the first, in
    // Black's column; Red's moves are red.
    const struct {
        int row;
        const char *number, *red, *black;
    } rows[] = {{1, "1.", "", "将４平５"}, {2, "2.", "兵五进一", "将５平６"}};
    for (const auto& r : rows) {
        platform::TableViewCell* cell = list->GetTable()->cellAtIndex(r.row);
        ASSERT_NE(cell, nullptr) << r.row;
        auto* number = dynamic_cast<platform::Label*>(cell->getChildByTag(ChessManual::kCellNumber));
        auto* red = dynamic_cast<platform::Label*>(cell->getChildByTag(ChessManual::kCellRedMove));
        auto* black = dynamic_cast<platform::Label*>(cell->getChildByTag(ChessManual::kCellBlackMove));
        EXPECT_EQ(number->getString(), r.number) << r.row;
        EXPECT_EQ(red->getString(), r.red) << r.row;
        EXPECT_EQ(black->getString(), r.black) << r.row;
        EXPECT_GT(red->getColor().r, 200);
        EXPECT_LT(red->getColor().g, 120) << "Red's moves in red";
    }
    EXPECT_EQ(list->GetTable()->getNumberOfCells(), 3u);
    TapNode(list->GetTable()->cellAtIndex(2)->getChildByTag(ChessManual::kCellRedMove));
    EXPECT_EQ(list->GetSelectedRow(), 2);
    EXPECT_EQ(list->GetCounter()->getString(), "2/2");
    TapNode(list->GetTable()->cellAtIndex(1));
    EXPECT_EQ(list->GetSelectedRow(), 1) << "a tap on the empty Red half picks Black's move of the row";
    list->OnClose();
    m_layer->StartReplay(1);
    EXPECT_EQ(Status(), "打谱 1/3 将４平５");
}

}  // namespace
