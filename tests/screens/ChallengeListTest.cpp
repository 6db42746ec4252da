// The hub's level lists on a small puzzle database of our own: solved marks and the
// count, the selection of the first unsolved level, reset, the skip button's limits,
// short lists without a scroll bar, and a missing database.
#include <cstdio>
#include <string>

#include "Challenge/ChallengeList.h"
#include "Challenge/ChallengeMainLayer.h"
#include "Data/DataManager.h"
#include "Platform/EventCenter.h"
#include "Record/ChallengeInfo.h"
#include "Shell/MainScene.h"
#include "Widgets/PromptText.h"
#include "tests/screens/PuzzleDatabase.h"
#include "tests/widgets/WidgetTestEnv.h"

namespace {

// A test first writes its puzzle database with MakeDatabase and then calls Open, which builds the
// list on top of it. The data manager is shared static state, so it is released after each test,
// and also inside tests that switch to another database or imitate a restart.
class ChallengeListTest : public testenv::SceneTest {
protected:
    void SetUp() override {
        testenv::SceneTest::SetUp();
        m_dbPath = m_dataDir + "chess.db";
    }
    void TearDown() override {
        testenv::SceneTest::TearDown();
        datamanager::CDataManager::Release();
    }
    void MakeDatabase(int levels, std::initializer_list<int> solved) {
        testenv::MakePuzzleDatabase(m_dbPath, levels, solved);
    }
    // The database must be in place before this call. The manager and the common resources come
    // before the list is created, and the collection is selected before RefreshList fills the
    // rows. The 2.5 seconds give the list time to settle before a test looks at it. m_list holds
    // on to the list, and the next Open replaces it.
    ChallengeList* Open() {
        datamanager::CDataManager::ShareDataManager();
        CMainScene::InitCommonRes();
        m_list = ChallengeList::create(0);
        // ASSERT_NE cannot be used in a function that returns a value, so a failure is recorded
        // here, null is returned, and the callers assert on it.
        EXPECT_NE(m_list, nullptr);
        if (!m_list) return nullptr;
        m_scene->addChild(m_list);
        datamanager::CDataManager::m_pDataManager->SetCurrentChallenge(0);
        m_list->RefreshList(0);
        Advance(2.5);
        return m_list;
    }
    std::string m_dbPath;
    platform::Ptr<ChallengeList> m_list;
};

TEST_F(ChallengeListTest, CountAndSelectionFollowTheSolvedMarks) {
    // Levels in the solved list count from 1 and rows from 0. With levels 1, 2 and 4 solved, the
    // first unsolved one is level 3, which is row 2, while the counter still reads 3 of 10. When
    // every level is solved nothing is selected.
    struct Case {
        int levels;
        std::initializer_list<int> solved;
        const char* counter;
        int selected;  // -1: unchanged from none
    } cases[] = {
        {10, {}, "0/10", 0},
        {10, {1, 2, 3}, "3/10", 3},
        {10, {1, 2, 4}, "3/10", 2},
        {3, {1, 2, 3}, "3/3", -1},
    };
    for (const Case& c : cases) {
        // The file of the previous case is deleted so that its marks cannot leak into the next
        // one. The manager was released at the end of that case, so Open starts again on the new
        // file.
        std::remove(m_dbPath.c_str());
        MakeDatabase(c.levels, c.solved);
        ChallengeList* list = Open();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCounter()->getString(), c.counter);
        EXPECT_EQ(list->GetSelectedRow(), c.selected) << c.counter;
        list->removeFromParent();
        datamanager::CDataManager::Release();
    }
}

TEST_F(ChallengeListTest, ResetClearsEveryMarkAndSelectsTheFirstRow) {
    MakeDatabase(10, {1, 2, 3, 7});
    ChallengeList* list = Open();
    ASSERT_NE(list, nullptr);
    list->GetButton(ChallengeList::kTagReset)->activate();
    Advance(0.1);
    // The question comes first; 确定 is the dialog's button with tag 0.
    Tap({185, 403});
    EXPECT_EQ(list->GetCounter()->getString(), "0/10");
    EXPECT_EQ(list->GetSelectedRow(), 0);
    // The marks are looked up through the database path and not through the list, so a reset that
    // only changed the screen would fail here.
    EXPECT_EQ(testenv::SolvedLevels(m_dbPath), "");
}

TEST_F(ChallengeListTest, ShortListHasNoScrollBarLongListHasOne) {
    struct Case {
        int levels;
        bool bar;
    } cases[] = {{6, false}, {7, true}, {40, true}};
    // The view is 480 high and a row 80, so six rows fit exactly and the seventh needs a bar.
    for (const Case& c : cases) {
        std::remove(m_dbPath.c_str());
        MakeDatabase(c.levels, {});
        ChallengeList* list = Open();
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetScrollBar() != nullptr, c.bar) << c.levels;
        // The lowest offset shows the first rows and offset 0 the last ones. Seven levels give -80
        // and forty give -2720; with six it is 0, and there is nothing to scroll.
        EXPECT_FLOAT_EQ(list->GetMinOffset(), 480 - 80 * c.levels);
        // The list shows its top: the stored position is "none".
        EXPECT_FLOAT_EQ(list->GetTable()->getContentOffset().y, list->GetMinOffset());
        list->removeFromParent();
        datamanager::CDataManager::Release();
    }
}

// A finger over the rows, `frames` frames long, resting `holdFrames` before it lifts.
void Drag(platform::Vec2 from, platform::Vec2 to, int frames, int holdFrames) {
    // The speed of the finger comes from the distance divided by the frames: 160 points in 60
    // frames is under 3 points a frame, 400 points in 4 frames is 100. A frame is stepped before
    // each move so that time passes between them. The hold frames send no movement, so the finger
    // is at rest when it lifts.
    platform::Director* d = platform::Director::getInstance();
    d->injectTouchBegan(1, from);
    for (int i = 1; i <= frames; ++i) {
        d->stepFrame(1.f / 60);
        d->injectTouchMoved(1, from + (to - from) * (float(i) / frames));
    }
    for (int i = 0; i < holdFrames; ++i) d->stepFrame(1.f / 60);
    d->injectTouchEnded(1, to);
}

TEST_F(ChallengeListTest, RowsScrollLikeAPhoneList) {
    MakeDatabase(40, {});
    ChallengeList* list = Open();
    ASSERT_NE(list, nullptr);
    platform::TableView* table = list->GetTable();
    const float top = table->getContentOffset().y;
    ASSERT_FLOAT_EQ(top, list->GetMinOffset());
    // A slow drag of 160 points that stops before the finger lifts moves the rows 160.
    Drag({300, 300}, {300, 460}, 60, 12);
    Advance(2);
    EXPECT_NEAR(table->getContentOffset().y - top, 160, 10);
    // The stored position is a whole number, so the offset is cut the same way before the two are
    // compared.
    EXPECT_EQ(list->GetListPosition(), static_cast<int>(table->getContentOffset().y));
    // A fast flick reaches the end (offset 0, the last rows) and stays there.
    Drag({300, 250}, {300, 650}, 4, 0);
    float furthest = table->getContentOffset().y;
    // Three seconds of frames let the flick run out. The peak is sampled after every frame because
    // the final offset alone would hide how far the rows ran past the end.
    for (int i = 0; i < 180; ++i) {
        Director()->stepFrame(1.f / 60);
        furthest = std::max(furthest, table->getContentOffset().y);
    }
    EXPECT_LE(furthest, 60) << "a short bounce at the end";
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 0);
    EXPECT_EQ(list->GetListPosition(), 0);
    EXPECT_FLOAT_EQ(list->GetScrollBar()->getValue(), 0);
    EXPECT_NE(table->cellAtIndex(39), nullptr);
}

// 跳关 opens the next level after the selection that is not solved; when none is
// left, or on the last row, a prompt says so and nothing opens.
TEST_F(ChallengeListTest, SkipOpensTheNextUnsolvedLevelOrSaysWhyNot) {
    MakeDatabase(12, {1, 3, 4, 12});
    ChallengeList* list = Open();
    ASSERT_NE(list, nullptr);
    // Level 2 is the first one unsolved, which is row 1. Skipping from there passes levels 3 and
    // 4, both solved, and lands on level 5 in row 4.
    EXPECT_EQ(list->GetSelectedRow(), 1);
    datamanager::CDataManager* data = datamanager::CDataManager::m_pDataManager;
    platform::MenuItem* skip = list->GetButton(ChallengeList::kTagSkip);
    skip->activate();
    EXPECT_EQ(list->GetSelectedRow(), 4);
    int collection = -1, level = -1;
    data->GetCurrentChallenge(collection, level);
    EXPECT_EQ(level, 5) << "the level after the two solved ones is opened";
    EXPECT_EQ(data->GetChallengeTouchedRow(), 4);

    // Gives an empty string when no prompt is found under the tag, so a missing prompt shows up as
    // a text mismatch and not as a null access.
    auto promptText = [list] {
        auto* prompt = dynamic_cast<CPromptText*>(list->getChildByTag(kPromptTextTag));
        return prompt ? prompt->GetTextLabel()->getString() : std::string();
    };
    // End selects row 11 and Up steps back to row 10, level 11. The only level after it is level
    // 12, which is solved, so the skip has nowhere to go although this is not the last row.
    list->keyPressed(platform::Key::End, 0);
    list->keyPressed(platform::Key::Up, 0);
    ASSERT_EQ(list->GetSelectedRow(), 10);
    skip->activate();
    EXPECT_EQ(promptText(), "后面的关卡都已过关");
    EXPECT_EQ(list->GetSelectedRow(), 10);
    // Row 11 is the last row, and here the other message is expected. Comparing the text tells the
    // two reasons apart even if the first prompt is still showing.
    list->keyPressed(platform::Key::End, 0);
    skip->activate();
    EXPECT_EQ(promptText(), "已是最后一关!");
    EXPECT_EQ(list->GetSelectedRow(), 11);
}

// The desktop's keys move the selection, and the view follows it.
TEST_F(ChallengeListTest, KeysMoveTheSelectionAndTheViewFollows) {
    MakeDatabase(40, {});
    ChallengeList* list = Open();
    ASSERT_NE(list, nullptr);
    platform::TableView* table = list->GetTable();
    ASSERT_EQ(list->GetSelectedRow(), 0);
    // Each step starts from the row the previous one left, so their order matters. A page is six
    // rows, one full view: 38 goes to 32 and 0 to 6. Up on row 0 and Down on row 39 stay where
    // they are.
    struct Step {
        platform::Key key;
        int row;
    } const steps[] = {
        {platform::Key::End, 39},     {platform::Key::Up, 38},   {platform::Key::PageUp, 32},
        {platform::Key::Home, 0},     {platform::Key::Up, 0},    {platform::Key::PageDown, 6},
        {platform::Key::Down, 7},     {platform::Key::End, 39},  {platform::Key::Down, 39},
    };
    for (const Step& step : steps) {
        list->keyPressed(step.key, 0);
        EXPECT_EQ(list->GetSelectedRow(), step.row);
        // The selected row lies inside the view.
        const float rowsAbove = (table->getContentOffset().y - list->GetMinOffset()) / 80;
        // At offset 0 with 40 levels there are 2720 / 80 = 34 rows above the view, so rows 34 to
        // 39 are visible. The 0.01 allows for float rounding.
        EXPECT_GE(step.row, rowsAbove - 0.01f) << step.row;
        EXPECT_LT(step.row, rowsAbove + 6) << step.row;
    }
    EXPECT_FLOAT_EQ(table->getContentOffset().y, 0) << "the last rows shown";
    list->keyPressed(platform::Key::Home, 0);
    EXPECT_FLOAT_EQ(table->getContentOffset().y, list->GetMinOffset());
    // Return opens the selected row: Home left row 0 selected, which is level 1.
    list->keyPressed(platform::Key::Return, 0);
    int collection = -1, level = -1;
    datamanager::CDataManager::m_pDataManager->GetCurrentChallenge(collection, level);
    EXPECT_EQ(level, 1);
}

TEST_F(ChallengeListTest, TouchingARowKeepsItsPlaceAcrossARestart) {
    MakeDatabase(40, {1, 2});
    ChallengeList* list = Open();
    ASSERT_NE(list, nullptr);
    platform::TableView* table = list->GetTable();
    const float offset = list->GetMinOffset() + 80 * 10;  // row 11 at the top of the view
    // The offset is -2720 + 800 = -1920, which leaves ten rows above the view, so the cell with
    // index 11 lies inside it.
    table->setContentOffset({0, offset});
    platform::TableViewCell* cell = table->cellAtIndex(11);
    ASSERT_NE(cell, nullptr);
    // The table's callback is called directly, without a simulated tap. It must select the row,
    // make level 12 current and record both the offset and the row.
    list->tableCellTouched(table, cell);
    EXPECT_EQ(list->GetSelectedRow(), 11);
    datamanager::CDataManager* data = datamanager::CDataManager::m_pDataManager;
    int collection = -1, level = -1;
    data->GetCurrentChallenge(collection, level);
    EXPECT_EQ(collection, 0);
    EXPECT_EQ(level, 12);
    EXPECT_EQ(data->GetChallgePosVO().pos1, static_cast<int>(offset));
    EXPECT_EQ(data->GetChallgePosVO().selectId1, 11);

    list->removeFromParent();
    // Releasing the manager drops what it held in memory, so the offset found after the second
    // Open has to come from storage. With levels 1 and 2 solved, the list would otherwise have no
    // reason to open ten rows down.
    datamanager::CDataManager::Release();
    list = Open();
    ASSERT_NE(list, nullptr);
    EXPECT_FLOAT_EQ(list->GetTable()->getContentOffset().y, offset);
}

TEST_F(ChallengeListTest, WithoutADatabaseTheListIsEmpty) {
    // The database goes after the start (a damaged one would have been replaced).
    datamanager::CDataManager::ShareDataManager();
    // The removal must succeed, which proves that a file was there without this test making one.
    // Open is not used because it leaves no room for deleting the file between starting the
    // manager and filling the list.
    ASSERT_EQ(0, std::remove(m_dbPath.c_str()));
    CMainScene::InitCommonRes();
    platform::Ptr<ChallengeList> list = ChallengeList::create(0);
    ASSERT_NE(list, nullptr);
    m_scene->addChild(list);
    EXPECT_FALSE(list->RefreshList(0));
    EXPECT_EQ(list->GetCounter()->getString(), "0/0");
    EXPECT_EQ(list->GetTable()->getNumberOfCells(), 0u);
}

TEST_F(ChallengeListTest, BackShowsTheChooserAndEmptiesTheCache) {
    MakeDatabase(10, {});
    datamanager::CDataManager::ShareDataManager();
    CMainScene::InitCommonRes();
    platform::Ptr<CChallengeMainLayer> chooser = CChallengeMainLayer::create();
    ASSERT_NE(chooser, nullptr);
    m_scene->addChild(chooser);
    Advance(1.5);
    Tap({325, 545});  // 杀法大全
    // The list is fetched only after the tap on the chooser. The ten cached levels are checked
    // before going back, so that the empty cache at the end means it was cleared and not that it
    // was never filled.
    ChallengeList* list = chooser->GetChallengeList(0);
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(chooser->isVisible());
    EXPECT_EQ(datamanager::CDataManager::m_pDataManager->GetCurrentChallegeView().size(), 10u);
    Advance(2.5);
    list->GetButton(ChallengeList::kTagBack)->activate();
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_TRUE(datamanager::CDataManager::m_pDataManager->GetCurrentChallegeView().empty());
}

TEST_F(ChallengeListTest, InformationDialogDescribesTheCurrentLevel) {
    MakeDatabase(10, {});
    datamanager::CDataManager::ShareDataManager();
    datamanager::CDataManager* data = datamanager::CDataManager::m_pDataManager;
    CMainScene::InitCommonRes();
    data->SetCurrentChallenge(0);
    // The collection's levels are loaded before level 7 is made current, and the dialog reads its
    // texts only when RefreshInfo is called, so that call comes last.
    ASSERT_TRUE(data->GetChallengeInfo(0));
    data->SetCurrentChallenge(0, 7, 10);
    platform::Ptr<CChallengeInfo> info = CChallengeInfo::create();
    ASSERT_NE(info, nullptr);
    m_scene->addChild(info);
    info->RefreshInfo();
    const struct {
        int row;
        const char* text;
    } expected[] = {{CChallengeInfo::kRowTitle, "第7关"},
                    {CChallengeInfo::kRowCollection, "杀法大全"},
                    {CChallengeInfo::kRowLevel, "7"},
                    {CChallengeInfo::kRowMoves, "0"},
                    {CChallengeInfo::kRowResult, "未完"}};
    for (const auto& e : expected) EXPECT_EQ(info->GetValue(e.row)->getString(), e.text) << e.row;

    // Counting the notifications, instead of setting a flag, also catches a button that posts
    // twice.
    int posted = 0;
    platform::EventCenter::getInstance()->addObserver(m_scene.get(), "Display_ChessManual",
                                                      [&posted](platform::Ref*) { ++posted; });
    Advance(0.05);
    // A depth-first search for the first menu item below a node, or null if there is none. It is a
    // std::function because a lambda held in an auto variable cannot call itself by name.
    std::function<platform::MenuItem*(platform::Node*)> find = [&](platform::Node* n) -> platform::MenuItem* {
        for (auto& c : n->getChildren()) {
            if (auto* item = dynamic_cast<platform::MenuItem*>(c.get())) return item;
            if (platform::MenuItem* found = find(c)) return found;
        }
        return nullptr;
    };
    platform::MenuItem* back = find(info);  // "返回", the dialog's only button
    ASSERT_NE(back, nullptr);
    back->activate();
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(posted, 1);
}

}  // namespace
