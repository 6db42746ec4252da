// The record screens on the offline game screen: saving writes the game on the
// board and asks before replacing a file, renaming goes through the text
// field, the folders stay inside the card, loading continues the file's game
// with Black taken from its tag (and leaves the game alone for a file it cannot
// read), deleting asks first, and the move list follows the moves themselves.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>

#include "Data/DataManager.h"
#include "Game/SearchJob.h"
#include "Offline/OfflineGameLayer.h"
#include "Offline/ReplayBar.h"
#include "Pgn/FENUtils.h"
#include "Pgn/PGNFile.h"
#include "Platform/EventCenter.h"
#include "Record/ChallengeInfo.h"
#include "Record/ChessManual.h"
#include "Record/GameInfo.h"
#include "Record/LoadPgn.h"
#include "Record/SavePgn.h"
#include "Util/Tool.h"
#include "Util/WorkQueue.h"
#include "Widgets/CheckDialog.h"
#include "Record/EditLayer.h"
#include "Widgets/PanelTitleAndBack.h"
#include "Widgets/PromptText.h"
#include "tests/pgn/ForeignWriter.h"
#include "tests/record/RecordTestEnv.h"

namespace {

using recordtest::FindNode;

const char* const kOpening[] = {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0"};

// The 4 is the length of the text, as in "h2e2". OpenGame converts its moves with the same call,
// so the results fit both SyncMakeMove and a stub searcher.
int Coord(const char* move) {
    return pgn::FENUtils::CoordToMove(move, 4, false);
}

// Adds the record folder and shorthands for the board, the open question and the prompts to the
// offline game fixture. The folder is made after the base SetUp, and tests reach the dialogs
// through m_layer once OpenGame has built it.
class RecordScreensTest : public recordtest::OfflineGameTest {
protected:
    void SetUp() override {
        recordtest::OfflineGameTest::SetUp();
        m_folder = record::DefaultFolder();
        ASSERT_TRUE(record::EnsureFolder(m_folder));
    }
    CChessPad* Pad() const { return m_layer->GetChessPad(); }
    std::string BoardFen() const { return pgn::FENUtils::ToFEN(Pad()->GetPosition()); }
    // The yes/no dialog now open over the game screen, or null.
    CCheckDialog* Question() const {
        // Looks at the direct children of the screen and no deeper, so a dialog hung under another
        // node would not be found.
        for (const auto& child : m_layer->getChildren())
            if (auto* dialog = dynamic_cast<CCheckDialog*>(child.get())) return dialog;
        return nullptr;
    }
    // The yes button carries tag 0 and the no button tag 1. A failed ASSERT leaves this helper but
    // not the calling test, which goes on with its next line.
    void Answer(bool yes) {
        CCheckDialog* dialog = Question();
        ASSERT_NE(dialog, nullptr);
        TapNode(FindNode(dialog, [yes](platform::Node* n) {
            return dynamic_cast<platform::MenuItem*>(n) && n->getTag() == (yes ? 0 : 1);
        }));
    }
    // An absent bubble and a hidden one both give "", so a caller can compare the text without
    // checking for null.
    std::string PromptShown(platform::Node* over) const {
        auto* bubble = dynamic_cast<CPromptText*>(over->getChildByTag(kPromptTextTag));
        return bubble && bubble->isVisible() ? bubble->GetTextLabel()->getString() : "";
    }
    static std::string FileText(const std::string& path) {
        std::string text;
        Tool::ReadFile(path, text);
        return text;
    }
    // Replaces an existing file. Binary mode keeps the \r\n line ends and the converted Chinese
    // bytes exactly as given.
    void WriteFile(const std::string& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary) << text;
    }

    std::string m_folder;
};

TEST_F(RecordScreensTest, SaveWritesTheBoardsGameAndAsksBeforeReplacingAFile) {
    OpenGame({"h2e2", "h9g7", "h0g2", "i9h9", "i0h0"});
    m_layer->ShowSavePgn();
    CSavePgn* save = m_layer->GetSavePgn();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->GetCurrentPath(), m_folder);
    // The date and time to the minute, then who plays Red and Black.
    const std::string name = save->GetFileName();
    // Both sides are people because the fixture switches the computer off for Black. The twelve
    // digits are checked for form and not for value, since the minute may change during the test.
    const std::string players = " 棋手-棋手.pgn";
    EXPECT_TRUE(name.size() == 12 + players.size() && name.find_first_not_of("0123456789") == 12 &&
                name.compare(12, std::string::npos, players) == 0)
        << name;
    const std::string path = m_folder + save->GetFileName();

    save->OnSave();
    EXPECT_FALSE(save->isVisible());
    EXPECT_EQ(PromptShown(m_layer), "保存成功!");
    pgn::PGNFile written(false);
    ASSERT_EQ(written.Read(path.c_str()), 1);
    EXPECT_EQ(pgn::FENUtils::ToFEN(*written.position), BoardFen());
    // Single moves are counted here, while the round tag counts full ones: five moves make two
    // full rounds and a started third, hence "3".
    EXPECT_EQ(written.manual.moveCount, 5);
    EXPECT_EQ(written.tag.round, "3");
    EXPECT_EQ(written.ToUTF8(written.tag.red), "棋手");
    EXPECT_EQ(written.ToUTF8(written.tag.black), "棋手");

    // Onto that file again (chosen in the list, or proposed again within the minute):
    // asked, "no" keeps the file and the dialog.
    WriteFile(path, "kept");
    m_layer->ShowSavePgn();
    // Row 0 is the way up to the parent folder, so the one saved record stands in row 1. Touching
    // it puts its name into the dialog.
    ASSERT_EQ(save->RowCount(), 2);
    save->TouchRow(1);
    ASSERT_EQ(save->GetFileName(), path.substr(m_folder.size()));
    save->OnSave();
    ASSERT_NE(Question(), nullptr);
    EXPECT_EQ(Question()->GetMessageLabel()->getString(), "文件已存在，是否覆盖？");
    // The save dialog stays visible under the question, so its menu is switched off until the
    // answer comes.
    EXPECT_FALSE(save->GetMenu()->isEnabled());
    Answer(false);
    EXPECT_EQ(Question(), nullptr);
    EXPECT_EQ(FileText(path), "kept");
    EXPECT_TRUE(save->isVisible());
    EXPECT_TRUE(save->GetMenu()->isEnabled());

    // "yes" replaces it whole, leaving no temporary file beside it.
    save->OnSave();
    Answer(true);
    EXPECT_FALSE(save->isVisible());
    ASSERT_EQ(written.Read(path.c_str()), 1);
    EXPECT_EQ(pgn::FENUtils::ToFEN(*written.position), BoardFen());
    const record::FolderListing listing = record::ListFolder(m_folder);
    EXPECT_EQ(listing.files.size(), 1u);
    EXPECT_TRUE(listing.folders.empty());
}

TEST_F(RecordScreensTest, RenameTakesATypedChineseNameAndRefusesPaths) {
    OpenGame({"h2e2"});
    m_layer->ShowSavePgn();
    CSavePgn* save = m_layer->GetSavePgn();
    save->OnRename();
    // Searched by type through the whole tree, so the test does not depend on which node the text
    // entry hangs under.
    auto* edit = dynamic_cast<CEditLayer*>(
        FindNode(m_layer, [](platform::Node* n) { return dynamic_cast<CEditLayer*>(n) != nullptr; }));
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(save->GetMenu()->isEnabled()) << "the save dialog waits for the answer";
    // The field holds the name without its extension, which is put back when the entry is
    // confirmed.
    EXPECT_EQ(edit->GetField()->getString() + ".pgn", save->GetFileName());
    // The typed text takes the place of the proposed name: the result below is 象棋残局.pgn with
    // nothing of the date left in it.
    platform::TextField::getFocused()->insertText("象棋残局");
    platform::TextField::getFocused()->handleKey(SDLK_RETURN, 0);
    Advance(0.05);
    EXPECT_TRUE(save->GetMenu()->isEnabled());
    EXPECT_EQ(save->GetFileName(), "象棋残局.pgn");
    save->OnSave();
    EXPECT_TRUE(Tool::FileExists(m_folder + "象棋残局.pgn"));

    // A name that would leave the folder never becomes the file name.
    for (const char* bad : {"../局", "..", ""}) {
        // The callback is called directly, past the text field. The prompt is looked for on the
        // save dialog, not on the screen, because the dialog stays open for another try.
        save->OnEditFuncCallBack(bad, CEditLayer::kEditConfirmed);
        EXPECT_EQ(save->GetFileName(), "象棋残局.pgn") << bad;
        EXPECT_NE(PromptShown(save), "") << bad;
    }
    // Cancelling the text entry keeps the name and gives the dialog its touches back.
    save->OnRename();
    platform::TextField::getFocused()->handleKey(SDLK_ESCAPE, 0);
    Advance(0.05);
    EXPECT_TRUE(save->GetMenu()->isEnabled());
    EXPECT_EQ(save->GetFileName(), "象棋残局.pgn");
}

TEST_F(RecordScreensTest, FoldersAreWalkedInsideTheCardOnly) {
    OpenGame({});
    ASSERT_TRUE(record::EnsureFolder(m_folder + "子目录"));
    WriteFile(m_folder + "子目录/a.pgn", "[Game \"Chinese Chess\"]\r\n");
    const std::string outside = m_dataDir + "outside/";
    ASSERT_TRUE(record::EnsureFolder(outside));
    ASSERT_EQ(::symlink(outside.c_str(), (m_folder + "外面").c_str()), 0);
    m_layer->ShowLoadPgn();
    CLoadPgn* browser = m_layer->GetLoadPgn();
    ASSERT_NE(browser, nullptr);
    ASSERT_EQ(browser->RowCount(), 3);  // "..", and the two folders
    EXPECT_TRUE(browser->GetEmptyNote()->isVisible()) << "folders, but no record here";
    auto rowOf = [browser](const std::string& name) {
        const auto& folders = browser->GetListing().folders;
        return 1 + static_cast<int>(std::find(folders.begin(), folders.end(), name) - folders.begin());
    };

    browser->TouchRow(rowOf("外面"));
    EXPECT_EQ(browser->GetCurrentPath(), m_folder);
    EXPECT_EQ(PromptShown(browser), "此文件夹不在存储卡上，不能打开");

    browser->TouchRow(rowOf("子目录"));
    EXPECT_EQ(browser->GetCurrentPath(), m_folder + "子目录/");
    EXPECT_EQ(browser->GetListing().files, std::vector<std::string>{"a.pgn"});
    EXPECT_NE(recordtest::FindLabel(browser, "a.pgn"), nullptr);
    EXPECT_FALSE(browser->GetEmptyNote()->isVisible());
    browser->TouchRow(0);
    browser->TouchRow(0);
    EXPECT_EQ(browser->GetCurrentPath(), record::CardRoot());
    browser->TouchRow(0);
    EXPECT_EQ(browser->GetCurrentPath(), record::CardRoot()) << "no higher than the card";
}

TEST_F(RecordScreensTest, LoadContinuesTheFileWithBlackFromItsTag) {
    OpenGame({"h2e2"});
    EXPECT_EQ(m_data->GetOfflineSetting().aiLevel, datamanager::AILEVEL_3);
    const std::string source = std::string(ZERODUZ_TEST_DATA_DIR) + "/record/gb2312_chinese.pgn";
    WriteFile(m_folder + "对局.pgn", FileText(source));
    m_layer->ShowLoadPgn();
    CLoadPgn* browser = m_layer->GetLoadPgn();
    ASSERT_EQ(browser->RowCount(), 2);
    browser->TouchRow(1);
    CPgnInfo* info = browser->GetInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(browser->isVisible());
    const char* const shown[] = {"对局.pgn", "2024.03.15", "棋手", "电脑(特级大师)", "", "未完"};
    for (int row = 0; row < CPgnInfo::kRowCount; ++row)
        EXPECT_EQ(info->GetValue(row)->getString(), shown[row]) << row;

    ASSERT_TRUE(info->LoadPgn());
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(BoardFen(), "r2akabr1/9/1cn1b1nc1/p1p1p3p/6p2/2P6/P3P1P1P/1CN1C1N2/9/R1BAKABR1 w");
    EXPECT_EQ(Pad()->GetHistoryLen(), 10);
    EXPECT_TRUE(m_data->GetOfflineSetting().blackIsComputer);
    EXPECT_EQ(m_data->GetOfflineSetting().aiLevel, datamanager::AILEVEL_8);
    EXPECT_NE(FileText(m_data->GetConfigPath()).find("ailevel=\"8\""), std::string::npos);
    EXPECT_TRUE(m_layer->GetItem(COfflineGameLayer::kTagUndo)->isEnabled());
    // The loaded game is the one that continues after leaving the screen.
    pgn::PGNFile kept(false);
    ASSERT_EQ(kept.Read(m_data->GetTempOfflineChessManualPath().c_str()), 1);
    EXPECT_EQ(kept.manual.moveCount, 10);
}

TEST_F(RecordScreensTest, LoadingWithTheComputerToMoveStartsItAtTheTagsStrength) {
    std::unique_ptr<CWorkQueue> queue = CWorkQueue::create();
    CWorkQueue::SetMainQueue(queue.get());
    OpenGame({});
    int depth = -1;
    Pad()->SetSearcher([&depth](Chess::PositionStruct&, const board::SearchLevel& strength) {
        depth = strength.depth;
        return Coord("h7e7");
    });
    // One move: Black to move, and Black is the computer only in the file.
    WriteFile(m_folder + "一步.pgn", Tool::UTF8ToString("[Black \"电脑(大师)\"]\r\n 1. 炮二平五\r\n"));
    m_layer->ShowLoadPgn();
    m_layer->GetLoadPgn()->TouchRow(1);
    ASSERT_TRUE(m_layer->GetLoadPgn()->GetInfo()->LoadPgn());
    // The loaded game shows in its replay; the computer moves once the player goes on.
    ASSERT_TRUE(m_layer->IsReplaying());
    EXPECT_FALSE(Pad()->IsSearchRequested());
    m_layer->GetReplayBar()->Leave();
    EXPECT_TRUE(Pad()->IsSearchRequested());
    board::CSearchJob::WaitForWorkers();
    // The hand-back of the search the replay dropped comes first; it does nothing.
    while (PumpWorkQ()) {
    }
    EXPECT_EQ(depth, m_data->GetDepth(datamanager::AILEVEL_7));
    Advance(CChessPad::kComputerMoveDelay + 0.2);
    EXPECT_EQ(Pad()->GetHistoryLen(), 2);
    m_layer->removeFromParent();
    m_layer = nullptr;
    CWorkQueue::SetMainQueue(nullptr);
}

TEST_F(RecordScreensTest, BlackTagsGiveThePlayerAndTheStrength) {
    // The two results are independent: 某人的电脑(大师) is a person because the tag does not begin with
    // 电脑, yet its bracketed title still gives 7. A title without brackets gives none, and -1
    // stands for no level.
    const struct {
        const char* tag;
        bool computer;
        int level;
    } cases[] = {
        {"电脑(特级大师)", true, 8}, {"电脑(大师)", true, 7}, {"电脑(小白)", true, 0},
        {"电脑(自定义)", true, 9},   {"棋手", false, -1},     {"某人的电脑(大师)", false, 7},
        {"大师", false, -1},         {"电脑", true, -1},      {"", false, -1},
    };
    for (const auto& c : cases) {
        // Both outputs start at values the case does not expect, so a parser that left one of them
        // unset would fail.
        bool computer = !c.computer;
        int level = 99;
        CPgnInfo::ParseBlackTag(c.tag, &computer, &level);
        EXPECT_EQ(computer, c.computer) << c.tag;
        EXPECT_EQ(level, c.level) << c.tag;
    }
}

TEST_F(RecordScreensTest, AFileThatCannotBeReadLeavesTheGameAlone) {
    OpenGame({"h2e2", "h9g7"});
    const std::string before = BoardFen();
    ASSERT_EQ(::symlink((m_folder + "gone").c_str(), (m_folder + "丢失.pgn").c_str()), 0);
    m_layer->ShowLoadPgn();
    m_layer->GetLoadPgn()->TouchRow(1);
    CPgnInfo* info = m_layer->GetLoadPgn()->GetInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetValue(CPgnInfo::kRowBlack)->getString(), "");
    EXPECT_EQ(info->GetValue(CPgnInfo::kRowResult)->getString(), "未完");
    EXPECT_FALSE(info->LoadPgn());
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(PromptShown(info), "无法读取棋谱“丢失.pgn”");
    EXPECT_EQ(BoardFen(), before);
    EXPECT_EQ(Pad()->GetHistoryLen(), 2);

    // A record whose third line holds a move that cannot be played: the moves
    // before it are loaded, and the player is told where it stopped.
    info->OnBack();
    WriteFile(m_folder + "半局.pgn",
              Tool::UTF8ToString("[Black \"棋手\"]\r\n 1. 炮二平五 马８进７\r\n 2. 车九进五\r\n"));
    m_layer->GetLoadPgn()->RefreshList();
    const auto& files = m_layer->GetLoadPgn()->GetListing().files;
    m_layer->GetLoadPgn()->TouchRow(
        1 + static_cast<int>(std::find(files.begin(), files.end(), "半局.pgn") - files.begin()));
    ASSERT_TRUE(info->LoadPgn());
    EXPECT_EQ(Pad()->GetHistoryLen(), 2);
    EXPECT_EQ(PromptShown(m_layer), "棋谱第3行起的着法无法走出，已载入此前的着法");
}

// A record whose position could never arise in a game (here Black has no king: the
// computer would move for a side without one) or a file far larger than any game is
// refused with the reason, and the game on the board goes on as it was.
TEST_F(RecordScreensTest, ImpossibleOrHugeRecordsAreRefusedAndTheGameKept) {
    OpenGame({"h2e2", "h9g7"});
    const std::string before = BoardFen();
    WriteFile(m_folder + "无将.pgn", "[FEN \"9/9/9/9/9/9/9/9/9/4K4 w\"]\r\n 1. K5.4\r\n");
    WriteFile(m_folder + "照面.pgn", "[FEN \"4k4/9/9/9/9/9/9/9/9/4K4 w\"]\r\n");
    WriteFile(m_folder + "巨大.pgn", "[Game \"Chinese Chess\"]\r\n");
    ASSERT_EQ(::truncate((m_folder + "巨大.pgn").c_str(), 50 << 20), 0);
    struct Case {
        const char* file;
        const char* prompt;
    } const cases[] = {
        {"无将.pgn", "棋谱的局面不可能出现：黑方缺少将"},
        {"照面.pgn", "棋谱的局面不可能出现：将帅不能在同一直线上照面"},
        {"巨大.pgn", "“巨大.pgn”大于4 MB，不是棋谱"},
    };
    m_layer->ShowLoadPgn();
    CLoadPgn* browser = m_layer->GetLoadPgn();
    for (const Case& c : cases) {
        browser->RefreshList();
        const auto& files = browser->GetListing().files;
        browser->TouchRow(1 +
                          static_cast<int>(std::find(files.begin(), files.end(), c.file) - files.begin()));
        CPgnInfo* info = browser->GetInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_FALSE(info->LoadPgn()) << c.file;
        EXPECT_TRUE(info->isVisible()) << c.file;
        EXPECT_EQ(PromptShown(info), c.prompt) << c.file;
        EXPECT_EQ(BoardFen(), before) << c.file;
        EXPECT_EQ(Pad()->GetHistoryLen(), 2) << c.file;
        info->OnBack();
    }
}

// Records of other programs through the browser: the main line of an XQF file
// with variations loads and says how many were left out; a damaged one loads
// the moves before the damage and says from which move; one that gives no move
// at all, or a set-up no game can reach, is refused and the game kept.
TEST_F(RecordScreensTest, OtherProgramsRecordsLoadTheirMainLineAndSayWhatWasLeft) {
    OpenGame({"h2e2", "h9g7"});
    pgn::PGNFile game;
    for (const char* mv : kOpening) ASSERT_TRUE(game.SyncMakeMove(Coord(mv)));
    game.tag.red = Tool::UTF8ToString("胡荣华");
    pgn_test::XqfGame xqf = pgn_test::XqfFromRecord(game, 12);
    const std::vector<size_t> at = pgn_test::XqfMainLineOffsets(xqf);
    WriteFile(m_folder + "b-cut.xqf", pgn_test::WriteXqf(xqf).substr(0, at[4] + 2));
    pgn_test::XqfNode alternative;
    alternative.from = 12;  // 炮八平五 instead of 炮二平五
    alternative.to = 42;
    xqf.root.children.push_back(alternative);
    WriteFile(m_folder + "a-variations.XQF", pgn_test::WriteXqf(xqf));
    WriteFile(m_folder + "c-header.xqf", pgn_test::WriteXqf(xqf).substr(0, 300));
    xqf.pieces[4] = -1;
    WriteFile(m_folder + "d-no-king.xqf", pgn_test::WriteXqf(xqf));
    struct Case {
        const char* file;
        bool loads;
        int moves;  // on the board afterwards (a refused file leaves the game of the case before)
        const char* prompt;
    } const cases[] = {
        {"a-variations.XQF", true, 5, "含1个变着，已载入主线"},
        {"b-cut.xqf", true, 3, "棋谱第4步起已损坏，已载入此前的着法"},
        {"c-header.xqf", false, 3, "棋谱“c-header.xqf”已损坏，无法载入"},
        {"d-no-king.xqf", false, 3, "棋谱的局面不可能出现：红方缺少帅"},
    };
    m_layer->ShowLoadPgn();
    CLoadPgn* browser = m_layer->GetLoadPgn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string before = BoardFen();
        browser->RefreshList();
        const auto& files = browser->GetListing().files;
        ASSERT_NE(std::find(files.begin(), files.end(), c.file), files.end());
        browser->TouchRow(1 +
                          static_cast<int>(std::find(files.begin(), files.end(), c.file) - files.begin()));
        CPgnInfo* info = browser->GetInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->LoadPgn(), c.loads);
        EXPECT_EQ(PromptShown(c.loads ? static_cast<platform::Node*>(m_layer) : info), c.prompt);
        EXPECT_EQ(Pad()->GetHistoryLen(), c.moves);
        if (!c.loads) {
            EXPECT_EQ(BoardFen(), before);
            info->OnBack();
        } else {
            EXPECT_EQ(Tool::StringToUTF8(m_data->GetChessPgn()->tag.red), "胡荣华");
            m_layer->ShowLoadPgn();
        }
    }
}

TEST_F(RecordScreensTest, DeleteAsksFirstAndTheListForgetsTheFile) {
    OpenGame({});
    WriteFile(m_folder + "旧局.pgn", "[Game \"Chinese Chess\"]\r\n");
    m_layer->ShowLoadPgn();
    CLoadPgn* browser = m_layer->GetLoadPgn();
    browser->TouchRow(1);
    CPgnInfo* info = browser->GetInfo();
    TapNode(recordtest::FindButton(info, "删除"));
    ASSERT_NE(Question(), nullptr);
    EXPECT_FALSE(info->GetMenu()->isEnabled());
    Answer(false);
    EXPECT_TRUE(Tool::FileExists(m_folder + "旧局.pgn"));
    EXPECT_TRUE(info->GetMenu()->isEnabled());
    EXPECT_TRUE(info->isVisible());

    TapNode(recordtest::FindButton(info, "删除"));
    Answer(true);
    EXPECT_FALSE(Tool::FileExists(m_folder + "旧局.pgn"));
    EXPECT_FALSE(info->isVisible());
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->RowCount(), 1);
    EXPECT_EQ(browser->GetSelectedRow(), -1);
    EXPECT_EQ(browser->GetEmptyNote()->getString(), "此文件夹中没有棋谱");
    EXPECT_TRUE(browser->GetEmptyNote()->isVisible()) << "the last record gone";

    // 返回 shows the browser again as it was.
    WriteFile(m_folder + "新局.pgn", "[Game \"Chinese Chess\"]\r\n");
    browser->RefreshList();
    browser->TouchRow(1);
    info->OnBack();
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->GetSelectedRow(), 1);
}

TEST_F(RecordScreensTest, MoveListCountsFullMovesAndFollowsTheMoves) {
    OpenGame({"h2e2", "h9g7", "h0g2", "i9h9", "i0h0"});
    m_layer->ShowChessManual();
    ChessManual* list = m_layer->GetChessManual();
    ASSERT_NE(list, nullptr);
    Advance(0.5);
    EXPECT_EQ(list->GetCounter()->getString(), "3/3");
    ASSERT_EQ(list->GetMoveTexts().size(), 5u);
    EXPECT_EQ(list->GetMoveTexts()[4], "车一平二");
    // Three rows of move pairs after the opening; a tap picks the move under it.
    EXPECT_EQ(list->GetTable()->getNumberOfCells(), 4u);
    const struct {
        int row, tag, ply;
        const char* counter;
    } touches[] = {{2, ChessManual::kCellBlackMove, 4, "2/3"},
                   {0, ChessManual::kCellNumber, 0, "0/3"},
                   {3, ChessManual::kCellRedMove, 5, "3/3"},
                   {1, ChessManual::kCellRedMove, 1, "1/3"},
                   {1, ChessManual::kCellBlackMove, 2, "1/3"}};
    for (const auto& t : touches) {
        TapNode(list->GetTable()->cellAtIndex(t.row)->getChildByTag(t.tag));
        EXPECT_EQ(list->GetSelectedRow(), t.ply);
        EXPECT_EQ(list->GetCounter()->getString(), t.counter) << t.row;
    }

    // A take-back and another move: as many moves as before, and the new one is shown.
    list->OnClose();
    pgn::PGNFile* record = m_data->GetChessPgn();
    record->SyncUndoMakeMove();
    ASSERT_TRUE(record->SyncMakeMove(Coord("b0c2")));
    m_layer->ShowChessManual();
    EXPECT_EQ(list->GetMoveTexts()[4], "马八进七");
    EXPECT_EQ(list->GetSelectedRow(), -1);
    EXPECT_EQ(list->GetCounter()->getString(), "3/3");
    EXPECT_NE(recordtest::FindLabel(list->GetTable(), "马八进七"), nullptr);
}

// The move list and the browser reach across their panels: the rows keep the
// panel's left margin on the left, and on the right only room for the scroll
// bar, which stands inside the panel beside them.
TEST_F(RecordScreensTest, ListsReachAcrossTheirPanels) {
    OpenGame(
        {"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7", "b0c2", "a9b9", "a0b0", "b7b3", "g3g4", "c6c5"});
    m_layer->ShowChessManual();
    Advance(0.5);
    m_layer->ShowLoadPgn();
    Advance(0.5);
    // Both dialogs are brought to their common base so that one loop can measure them. A missing
    // one stays null through the cast and is caught by the first check.
    for (CRecordTableDialog* dialog : {static_cast<CRecordTableDialog*>(m_layer->GetChessManual()),
                                       static_cast<CRecordTableDialog*>(m_layer->GetLoadPgn())}) {
        ASSERT_NE(dialog, nullptr);
        const PanelTitleAndBack* panel = nullptr;
        for (const platform::Ptr<platform::Node>& child : dialog->GetContainer()->getChildren())
            if (auto* p = dynamic_cast<PanelTitleAndBack*>(child.get())) panel = p;
        ASSERT_NE(panel, nullptr);
        const platform::Rect frame = panel->GetBackground()->getWorldBoundingBox();
        const platform::Rect rows = dialog->GetTable()->getWorldBoundingBox();
        // Both boxes are in world coordinates, so the margins can be compared although the table
        // and the panel hang under different nodes.
        const float left = rows.getMinX() - frame.getMinX(), right = frame.getMaxX() - rows.getMaxX();
        EXPECT_GT(left, 20);
        EXPECT_LE(right, 2 * left + 2);
        // The bar is checked where the dialog has one. It must start no further left than the rows
        // end and keep at least half the left margin free at the panel's edge.
        if (const platform::Slider* bar = dialog->GetScrollBar().Get()) {
            const platform::Rect r = bar->getWorldBoundingBox();
            EXPECT_GE(r.getMinX(), rows.getMaxX());
            EXPECT_LE(r.getMaxX(), frame.getMaxX() - left / 2);
        }
    }
}

TEST_F(RecordScreensTest, MoveListLeadsToTheInformationAndBack) {
    OpenGame({});
    m_layer->ShowChessManual();
    ChessManual* list = m_layer->GetChessManual();
    // Without moves there are no full moves to count, yet the table keeps one cell for the
    // starting position.
    EXPECT_EQ(list->GetCounter()->getString(), "0/0");
    EXPECT_EQ(list->GetTable()->getNumberOfCells(), 1u);
    // The list hides itself while the information is open, and 返回 there brings it back, so one of
    // the two is visible at a time.
    list->OnInfo();
    EXPECT_FALSE(list->isVisible());
    auto* info = dynamic_cast<CGameInfo*>(list->GetInfoDialog());
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    TapNode(recordtest::FindButton(info, "返回"));
    EXPECT_TRUE(list->isVisible());
    EXPECT_FALSE(info->isVisible());

    list->OnSave();
    EXPECT_FALSE(list->isVisible());
    ASSERT_NE(list->GetSaveDialog(), nullptr);
    EXPECT_TRUE(list->GetSaveDialog()->isVisible());
}

TEST_F(RecordScreensTest, ChallengeNamesComeFromThePuzzle) {
    tm when{};
    // The fields hold the calendar year and a month counted from 1, as 201401 in the expected
    // names shows. A tm straight from localtime counts years from 1900 and months from 0 and has
    // to be adjusted first.
    when.tm_year = 2014, when.tm_mon = 1, when.tm_mday = 3, when.tm_hour = 9, when.tm_min = 5;
    // The second flag makes Red the computer and the third Black. With the first flag false both
    // names are left out and just the dash remains.
    EXPECT_EQ(CSavePgn::DefaultBaseName(when, true, false, true), "201401030905 棋手-电脑");
    EXPECT_EQ(CSavePgn::DefaultBaseName(when, true, true, true), "201401030905 电脑-电脑");
    EXPECT_EQ(CSavePgn::DefaultBaseName(when, false, false, true), "201401030905-");
    EXPECT_EQ(CSavePgn::ChallengeBaseName(0, "第一关"), "杀法大全第一关");
    EXPECT_EQ(CSavePgn::ChallengeBaseName(1, "第一关"), "适情雅趣第一关");
    EXPECT_EQ(CSavePgn::ChallengeBaseName(2, "第一关"), "第一关");
    // A slash in a title would be read as a folder separator, so it becomes a dash.
    EXPECT_EQ(CSavePgn::ChallengeBaseName(2, "车/马"), "车-马");

    // On the challenge screen the name is the collection's and the level's title,
    // and the move list's information is the challenge's.
    m_data->SetCurrentType(datamanager::GAMETYPE_CHALLENGE);
    std::vector<datamanager::TagChallengeView> levels;
    ASSERT_TRUE(m_data->GetChallengeInfo(2, levels));
    // levels[2] is read below, so the collection must hold at least three levels. The current
    // level counts from 1, which makes level 3 the entry at index 2.
    ASSERT_GE(levels.size(), 3u);
    m_data->SetCurrentChallenge(2, 3, static_cast<int>(levels.size()));
    platform::Ptr<ChessManual> list = ChessManual::create(true, true);
    ASSERT_NE(list, nullptr);
    m_scene->addChild(list);
    list->OnSave();
    ASSERT_NE(list->GetSaveDialog(), nullptr);
    EXPECT_EQ(list->GetSaveDialog()->GetFileName(), levels[2].title + ".pgn");
    list->OnInfo();
    EXPECT_NE(dynamic_cast<CChallengeInfo*>(list->GetInfoDialog()), nullptr);
    // The challenge menu's own save dialog proposes the same, and its players are
    // the challenge's: the person plays Red whatever the offline game's setting.
    pgn::PGNFile record(false);
    Chess::PositionStruct start;
    start.Startup();
    record.FromPosition(&start);
    m_data->SetChessPgn(&record);
    // The setting makes Red the computer, against what the challenge tags must say, so a dialog
    // that took the offline players would fail here.
    m_data->SetRedPlayer(true);
    m_data->SetChallengeBlack(true);
    platform::Ptr<CSavePgn> save = CSavePgn::create(false);
    ASSERT_NE(save, nullptr);
    m_scene->addChild(save);
    EXPECT_EQ(save->GetFileName(), levels[2].title + ".pgn");
    save->SetChessTag();
    EXPECT_EQ(record.ToUTF8(record.tag.red), "棋手");
    EXPECT_EQ(record.ToUTF8(record.tag.black), "电脑(入门)");
    // The data manager was handed the address of a local record and outlives this test body until
    // TearDown, so the pointer is cleared before the record goes.
    m_data->SetChessPgn(nullptr);
}

}  // namespace
