// The puzzle screen on a small database of our own whose levels all hold one
// position: Red mates at once with the rook b7-b9, and after the wrong a8-a7 Black
// mates with the rook h4-h0 (the scripted computer plays that). Which endings solve
// a level, the result dialog, previous and next level at the ends of the
// collection, take-back and restart, the settings dialog, the counter of finished
// games, and the way back to the level list.
#include <memory>
#include <string>

#include "Challenge/ChallengeLayer.h"
#include "Challenge/ChallengeList.h"
#include "Challenge/ChallengeMenu.h"
#include "Challenge/ChallengeOver.h"
#include "Challenge/LevelSteps.h"
#include "Challenge/SettingLayer.h"
#include "Data/DataManager.h"
#include "Game/SearchJob.h"
#include "Offline/ChoiceList.h"
#include "Offline/ComputerThink.h"
#include "Pgn/FENUtils.h"
#include "Platform/EventCenter.h"
#include "Platform/UserDefault.h"
#include "Services/GameManager.h"
#include "Shell/GameScene.h"
#include "Shell/MainScene.h"
#include "Util/Tool.h"
#include "Util/WorkQueue.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PromptText.h"
#include "tests/screens/PuzzleDatabase.h"
#include "tests/widgets/WidgetTestEnv.h"

namespace {

constexpr const char* kLevelFen = "3k5/R8/1R7/9/9/7r1/9/9/8r/4K4 w";
constexpr int kLevels = 40;

// A board cell of a coordinate square such as "b7", as ClickSquare takes it.
void Click(CChessPad* pad, const char* square) {
    const int file = square[0] - 'a' + 3, rank = 12 - (square[1] - '0');
    pad->ClickSquare(file, rank, file + 16 * rank);
}

class ChallengeScreenTest : public testenv::SceneTest {
protected:
    void SetUp() override {
        testenv::SceneTest::SetUp();
        m_dbPath = m_dataDir + "chess.db";
        testenv::MakePuzzleDatabase(m_dbPath, kLevels, {}, kLevelFen);
        m_queue = CWorkQueue::create();
        CWorkQueue::SetMainQueue(m_queue.get());
        datamanager::CDataManager::ShareDataManager();
        m_data = datamanager::CDataManager::m_pDataManager;
        ASSERT_NE(m_data, nullptr);
        CMainScene::InitCommonRes();
        // The way back builds the browser through the scene flow, as in the game.
        RegisterSceneFlow();
    }
    void TearDown() override {
        if (m_layer) m_layer->removeFromParent();
        m_layer = nullptr;
        board::CSearchJob::WaitForWorkers();
        testenv::SceneTest::TearDown();
        CWorkQueue::SetMainQueue(nullptr);
        m_queue.reset();
        GameManager::getInstance()->SetAdsEnabled(0);
        datamanager::CDataManager::Release();
    }
    // Opens `level` as the level list does; the computer's searches answer h4-h0.
    CChallengeLayer* Open(int level) {
        m_data->SetCurrentChallenge(0);
        EXPECT_TRUE(m_data->GetChallengeInfo(0));
        m_data->SetCurrentChallenge(0, level, kLevels);
        m_data->SetCurrentType(datamanager::GAMETYPE_CHALLENGE);
        m_layer = CChallengeLayer::create();
        EXPECT_NE(m_layer, nullptr);
        if (!m_layer) return nullptr;
        const int reply = pgn::FENUtils::CoordToMove("h4h0", 4, false);
        m_layer->GetChessPad()->SetSearcher(
            [reply](Chess::PositionStruct&, const board::SearchLevel&) { return reply; });
        m_scene->addChild(m_layer);
        Advance(0.2);
        return m_layer;
    }
    // Frames until the computer's answer is on the board.
    void LetTheComputerMove() {
        board::CSearchJob::WaitForWorkers();
        for (int frame = 0; frame < 3; ++frame) {
            Advance(1.0 / 60);
            PumpWorkQ();
        }
        Advance(CChessPad::kComputerMoveDelay + 0.1);
    }
    int CurrentLevel() const {
        int collection = 0, level = 0;
        m_data->GetCurrentChallenge(collection, level);
        return level;
    }
    std::string Prompt() const {
        auto* prompt = dynamic_cast<CPromptText*>(m_layer->getChildByTag(kPromptTextTag));
        // The bubble's text fades out and hides after its time.
        const platform::Label* text = prompt ? prompt->GetTextLabel() : nullptr;
        return text && text->isVisibleInTree() ? text->getString() : std::string();
    }
    std::string ConfigText() const {
        std::string text;
        Tool::ReadFile(m_data->GetConfigPath(), text);
        return text;
    }

    std::string m_dbPath;
    std::unique_ptr<CWorkQueue> m_queue;
    datamanager::CDataManager* m_data = nullptr;
    platform::Ptr<CChallengeLayer> m_layer;
};

TEST_F(ChallengeScreenTest, OnlyAWinForRedSolvesTheLevel) {
    CChallengeLayer* layer = Open(1);
    ASSERT_NE(layer, nullptr);
    GameManager::getInstance()->SetAdsEnabled(1);
    const int adsBefore = GameManager::getInstance()->GetAdRequestCount();
    const struct {
        bool redMovedLast;
        int result;
        const char* boardText;
        bool solved;
        const char* shown;
        const char* reason;  // the second line, null for none
    } cases[] = {
        // A draw or a loss is no solution, even on Red's own move; a draw's reason
        // stands in place of the failure, a perpetual check's or chase's under it.
        {true, 2, "超过40回合没有吃子，和棋", false, "超过40回合没有吃子，和棋", nullptr},
        {true, 3, "", false, "挑战失败", nullptr},
        {true, 3, "长捉判负", false, "挑战失败", "长捉判负"},
        {false, 2, "双方不变作和", false, "双方不变作和", nullptr},
        // Black losing by its perpetual check is a win for Red all the same.
        {false, 1, "长将判负", true, "挑战成功", "长将判负"},
        {true, 1, "", true, "挑战成功", nullptr},
    };
    int games = 0;
    for (const auto& c : cases) {
        layer->OnResult(c.redMovedLast, c.result, c.boardText);
        ++games;
        CChallengeOver* dialog = layer->GetResultDialog();
        ASSERT_NE(dialog, nullptr) << c.result;
        EXPECT_EQ(dialog->IsSolved(), c.solved) << c.result << " " << c.redMovedLast;
        EXPECT_EQ(dialog->GetMessageLabel()->getString(), c.shown);
        if (c.reason) {
            ASSERT_NE(dialog->GetReasonLabel(), nullptr);
            EXPECT_EQ(dialog->GetReasonLabel()->getString(), c.reason);
        } else {
            EXPECT_EQ(dialog->GetReasonLabel(), nullptr);
        }
        EXPECT_EQ(GetMenuItemLabel(dialog->GetItem(CChallengeOver::kTagFirst))->getString(),
                  c.solved ? "下一关" : "重来");
        EXPECT_EQ(testenv::SolvedLevels(m_dbPath), c.solved ? "1" : "") << c.result;
        EXPECT_EQ(m_data->GetCurrentChallegeView()[0].solved, c.solved);
        EXPECT_EQ(platform::UserDefault::getInstance()->getIntegerForKey(CChallengeLayer::kGameEndKey, 0),
                  games);
    }
    // One dialog at a time.
    int dialogs = 0;
    for (const auto& child : layer->getChildren())
        dialogs += dynamic_cast<CChallengeOver*>(child.get()) ? 1 : 0;
    EXPECT_EQ(dialogs, 1);
    // An advertisement after the first and the fourth finished game.
    EXPECT_EQ(GameManager::getInstance()->GetAdRequestCount() - adsBefore, 2);
    EXPECT_NE(ConfigText().find("<class1 value=\"2\" isend=\"false\"/>"), std::string::npos);
}

TEST_F(ChallengeScreenTest, MatePlayedOnTheBoardSolvesAndNextOpensTheFollowingLevel) {
    CChallengeLayer* layer = Open(1);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(Prompt(), "第1关");
    EXPECT_FALSE(layer->GetItem(CChallengeLayer::kTagUndo)->isEnabled());
    CChessPad* pad = layer->GetChessPad();
    Click(pad, "b7");
    Click(pad, "b9");
    ASSERT_NE(layer->GetResultDialog(), nullptr);
    EXPECT_TRUE(layer->GetResultDialog()->IsSolved());
    EXPECT_EQ(testenv::SolvedLevels(m_dbPath), "1");

    layer->GetResultDialog()->GetItem(CChallengeOver::kTagFirst)->activate();
    EXPECT_FALSE(layer->GetResultDialog()->isVisible());
    EXPECT_EQ(CurrentLevel(), 2);
    EXPECT_EQ(pad->GetHistoryLen(), 0);
    EXPECT_FALSE(pad->IsGameOver());
    EXPECT_EQ(Prompt(), "第2关");
}

TEST_F(ChallengeScreenTest, PreviousAndNextStopAtTheEndsOfTheCollection) {
    CChallengeLayer* layer = Open(1);
    ASSERT_NE(layer, nullptr);
    challenge::GoToPreviousLevel(layer);
    EXPECT_EQ(CurrentLevel(), 1);
    EXPECT_EQ(Prompt(), challenge::kFirstLevelPrompt);

    m_data->SetCurrentChallenge(0, kLevels - 1, kLevels);
    challenge::GoToNextLevel(layer);
    EXPECT_EQ(CurrentLevel(), kLevels);
    EXPECT_EQ(Prompt(), "第40关");
    challenge::GoToPreviousLevel(layer);
    EXPECT_EQ(CurrentLevel(), kLevels - 1);
    challenge::GoToNextLevel(layer);
    EXPECT_EQ(ConfigText().find("isend=\"true\""), std::string::npos);

    // Past the last level: the level stays and the collection is recorded as finished.
    challenge::GoToNextLevel(layer);
    EXPECT_EQ(CurrentLevel(), kLevels);
    EXPECT_EQ(Prompt(), challenge::kLastLevelPrompt);
    EXPECT_NE(ConfigText().find("<class1 value=\"40\" isend=\"true\"/>"), std::string::npos);

    // Solving the last level: 下一关 in the result dialog says the same.
    CChessPad* pad = layer->GetChessPad();
    Click(pad, "b7");
    Click(pad, "b9");
    ASSERT_TRUE(layer->GetResultDialog()->IsSolved());
    layer->GetResultDialog()->GetItem(CChallengeOver::kTagFirst)->activate();
    EXPECT_EQ(CurrentLevel(), kLevels);
    EXPECT_EQ(Prompt(), challenge::kLastLevelPrompt);
    EXPECT_TRUE(pad->IsGameOver()) << "the finished game stays on the board";
}

TEST_F(ChallengeScreenTest, TakeBackRules) {
    CChallengeLayer* layer = Open(3);
    ASSERT_NE(layer, nullptr);
    CChessPad* pad = layer->GetChessPad();
    platform::MenuItem* undo = layer->GetItem(CChallengeLayer::kTagUndo);

    // The wrong move: while the computer thinks nothing can be taken back.
    Click(pad, "a8");
    Click(pad, "a7");
    EXPECT_TRUE(undo->isEnabled());
    ASSERT_TRUE(pad->IsSearchRequested());
    undo->activate();
    EXPECT_EQ(Prompt(), "暂时不能悔棋!");
    EXPECT_EQ(pad->GetHistoryLen(), 1);

    // The computer mates; a take-back now starts the level again.
    LetTheComputerMove();
    ASSERT_TRUE(pad->IsGameOver()) << pad->GetHistoryLen();
    ASSERT_NE(layer->GetResultDialog(), nullptr);
    EXPECT_FALSE(layer->GetResultDialog()->IsSolved());
    layer->GetResultDialog()->GetItem(CChallengeOver::kTagCancel)->activate();
    undo->activate();
    EXPECT_EQ(pad->GetHistoryLen(), 0);
    EXPECT_FALSE(pad->IsGameOver());
    EXPECT_EQ(Prompt(), "第3关");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(testenv::SolvedLevels(m_dbPath), "");
}

TEST_F(ChallengeScreenTest, RestartKeepsThePlayersAndShowsNoTitle) {
    m_data->SetChallengeBlack(false);
    CChallengeLayer* layer = Open(1);
    ASSERT_NE(layer, nullptr);
    CChessPad* pad = layer->GetChessPad();
    ASSERT_TRUE(pad->IsTwoPlayers());
    Click(pad, "a8");
    Click(pad, "a7");
    EXPECT_FALSE(pad->IsSearchRequested()) << "Black is a person";
    Advance(3);
    ASSERT_EQ(Prompt(), "");
    layer->GetItem(CChallengeLayer::kTagRestart)->activate();
    EXPECT_EQ(pad->GetHistoryLen(), 0);
    EXPECT_EQ(Prompt(), "");
    EXPECT_TRUE(pad->IsTwoPlayers());
    EXPECT_FALSE(layer->GetItem(CChallengeLayer::kTagUndo)->isEnabled());
    // Black moves by hand still: a8-a7, then Black's h4-h0 by a touch.
    Click(pad, "a8");
    Click(pad, "a7");
    Click(pad, "h4");
    Click(pad, "h0");
    EXPECT_EQ(pad->GetHistoryLen(), 2);
    ASSERT_NE(layer->GetResultDialog(), nullptr);
    EXPECT_FALSE(layer->GetResultDialog()->IsSolved()) << "Black's mate by hand fails the level";
}

TEST_F(ChallengeScreenTest, SettingsStoreOnConfirmAndRestoreOnCancel) {
    CChallengeLayer* layer = Open(1);
    ASSERT_NE(layer, nullptr);
    layer->GetItem(CChallengeLayer::kTagSetting)->activate();
    CSettingLayer* dialog = layer->GetSettingLayer();
    ASSERT_NE(dialog, nullptr);
    Advance(0.5);
    platform::EventCenter* events = platform::EventCenter::getInstance();
    EXPECT_EQ(dialog->GetBlackLabel()->getString(), "电脑");
    EXPECT_EQ(dialog->GetTipsLabel()->getString(), "高级");

    dialog->GetItem(CSettingLayer::kTagBlack)->activate();
    EXPECT_EQ(dialog->GetBlackLabel()->getString(), "棋手");
    dialog->GetItem(CSettingLayer::kTagTips)->activate();
    ASSERT_NE(dialog->GetTipsList(), nullptr);
    EXPECT_TRUE(dialog->GetTipsList()->isVisible());
    EXPECT_FALSE(dialog->AreButtonsEnabled());
    events->postInt("UpdateComTipLabel", 1);
    EXPECT_EQ(dialog->GetTipsLabel()->getString(), "大师");
    EXPECT_TRUE(dialog->AreButtonsEnabled());
    // 自定义: the custom value dialog opens with the stored value and the buttons wait for it.
    events->postInt("UpdateComTipLabel", 3);
    ASSERT_NE(dialog->GetCustomDialog(), nullptr);
    EXPECT_TRUE(dialog->GetCustomDialog()->isVisible());
    EXPECT_EQ(dialog->GetCustomDialog()->GetValueText(), "60");
    EXPECT_FALSE(dialog->AreButtonsEnabled());
    // Cancelled, it falls back to the preset chosen before.
    dialog->OnCallComThink(false, "", 2);
    EXPECT_TRUE(dialog->AreButtonsEnabled());
    EXPECT_EQ(dialog->GetPending().level, 7);
    EXPECT_EQ(dialog->GetTipsLabel()->getString(), "大师");
    // A list closed without a choice changes nothing.
    events->postInt("UpdateComTipLabel", -1);
    EXPECT_EQ(dialog->GetPending().level, 7);

    // 取消 keeps the stored settings, and shows them next time.
    const std::string before = ConfigText();
    dialog->GetItem(CSettingLayer::kTagCancel)->activate();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(m_data->GetChallengeBlack());
    EXPECT_EQ(m_data->GetChallengeAITips(), 6);
    EXPECT_EQ(ConfigText(), before);
    layer->GetItem(CChallengeLayer::kTagSetting)->activate();
    EXPECT_EQ(dialog->GetBlackLabel()->getString(), "电脑");
    EXPECT_EQ(dialog->GetTipsLabel()->getString(), "高级");

    // No preset chosen since the dialog opened: a cancelled custom value falls back to the stored level.
    events->postInt("UpdateComTipLabel", 3);
    dialog->OnCallComThink(false, "", 2);
    EXPECT_EQ(dialog->GetPending().level, 6);
    EXPECT_EQ(dialog->GetTipsLabel()->getString(), "高级");
    events->postInt("UpdateComTipLabel", 3);
    dialog->OnCallComThink(true, "45", 2);
    EXPECT_EQ(dialog->GetTipsLabel()->getString(), "45 秒");
    dialog->GetItem(CSettingLayer::kTagBlack)->activate();
    dialog->GetItem(CSettingLayer::kTagOk)->activate();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(m_data->GetChallengeBlack());
    EXPECT_EQ(m_data->GetChallengeAITips(), 9);
    EXPECT_EQ(m_data->GetComlevel(2), 45);
    const std::string after = ConfigText();
    EXPECT_NE(after.find("<challenge tips=\"9\" black=\"false\">"), std::string::npos);
    EXPECT_NE(after.find("Challenge_Level=\"45\""), std::string::npos);
    // The board took the new players at once.
    EXPECT_TRUE(layer->GetChessPad()->IsTwoPlayers());
}

TEST_F(ChallengeScreenTest, TouchBesideTheHintListClosesItWithoutAChoice) {
    CChallengeLayer* layer = Open(1);
    ASSERT_NE(layer, nullptr);
    layer->GetItem(CChallengeLayer::kTagSetting)->activate();
    CSettingLayer* dialog = layer->GetSettingLayer();
    Advance(0.5);
    dialog->GetItem(CSettingLayer::kTagTips)->activate();
    Advance(0.7);
    ASSERT_TRUE(dialog->GetTipsList()->isVisible());
    Tap({40, 900});
    EXPECT_FALSE(dialog->GetTipsList()->isVisible());
    EXPECT_TRUE(dialog->AreButtonsEnabled());
    EXPECT_EQ(dialog->GetTipsLabel()->getString(), "高级");
}

TEST_F(ChallengeScreenTest, MenuKeyOpensTheMenuAndBackKeyDoesNothing) {
    CChallengeLayer* layer = Open(1);
    ASSERT_NE(layer, nullptr);
    layer->keyBackClicked();
    Advance(0.1);
    EXPECT_EQ(Director()->getRunningScene(), m_scene.get());
    layer->keyMenuClicked();
    ASSERT_NE(layer->GetPopupMenu(), nullptr);
    EXPECT_TRUE(layer->GetPopupMenu()->isVisible());
    Advance(0.5);
    Tap({320, 900});
    EXPECT_FALSE(layer->GetPopupMenu()->isVisible());
    layer->keyMenuClicked();
    EXPECT_TRUE(layer->GetPopupMenu()->isVisible());
}

TEST_F(ChallengeScreenTest, BackBringsTheListWithTheTouchedRowWhereItWas) {
    CChallengeLayer* layer = Open(12);
    ASSERT_NE(layer, nullptr);
    const float offset = (480 - 80 * kLevels) + 80 * 10;
    m_data->SetChallengeTouchedRow(11);
    m_data->SetChallengeListOffset(offset);
    layer->OnBack();
    Advance(1.2);
    platform::Scene* hub = Director()->getRunningScene();
    ASSERT_NE(hub, m_scene.get());
    EXPECT_EQ(m_data->GetCurrentGameType(), datamanager::GAMETYPE_CHALLENGE_LIST);
    ChallengeList* list = nullptr;
    for (const auto& child : hub->getChildren())
        if (auto* found = dynamic_cast<ChallengeList*>(child.get())) list = found;
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->GetSelectedRow(), 11);
    EXPECT_FLOAT_EQ(list->GetTable()->getContentOffset().y, offset);
    EXPECT_EQ(list->GetCounter()->getString(), "0/40");
    m_layer = nullptr;
}

}  // namespace
