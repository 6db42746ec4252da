// The position editor with the real pictures: the tray's counts, placing and
// taking back by taps and keys, the pieces refused on points they cannot reach,
// every illegal set-up refused by 完成 with the prompt naming its rule, a mated
// side refused a game, and what 完成 and 保存 hand to the owner.
#include <string>
#include <vector>

#include "Chess/ChessData.h"
#include "Editor/PositionEditor.h"
#include "Pgn/FENUtils.h"
#include "Platform/Touch.h"
#include "Shell/MainScene.h"
#include "Widgets/CheckDialog.h"
#include "Widgets/PromptText.h"
#include "tests/widgets/WidgetTestEnv.h"

namespace {

using namespace ChessData;

// Squares are numbered sixteen to a rank. The board these tests use takes files 3 to 11 and ranks
// 3 to 12, counted from Black's side, so the Red king's starting point is Sq(7, 12) = 7 + 12 * 16
// = 199.
constexpr int Sq(int file, int rank) {
    return file + rank * 16;
}
// A piece code is its side's base plus its type, which keeps 0 free to mean an empty point or no
// chosen kind: with the king as type 0, the Red king is 8 and the Black king 16.
constexpr int kRed = 8, kBlack = 16;

// A position with every piece of the FEN's board part, surplus ones too.
void LoadWithoutLimits(const char* fen, Chess::PositionStruct* pos) {
    // A letter's index here is used directly as the piece type, so the order must match the type
    // constants of ChessData.
    static const char kLetters[] = "KABNRCP";
    pos->ClearBoard();
    // Reading starts at Black's back rank and its leftmost file. In "4k4" the digit moves file
    // from 3 to 7, so the king lands on Sq(7, 3).
    int rank = kRankTop, file = kFileLeft;
    const char* p = fen;
    for (; *p != '\0' && *p != ' '; ++p) {
        if (*p == '/') {
            ++rank;
            file = kFileLeft;
        } else if (*p >= '1' && *p <= '9') {
            file += *p - '0';
        } else {
            // Lower-case letters sort after upper-case ones in ASCII, so this comparison tells
            // Black from Red, and subtracting 32 gives the capital to look up.
            const bool black = *p >= 'a';
            const char upper = black ? static_cast<char>(*p - 32) : *p;
            for (int type = 0; type < 7; ++type) {
                if (kLetters[type] == upper)
                    pos->AddPiece(MakeSquare(file, rank), SideTag(black ? 1 : 0) + type);
            }
            // A letter that matches no type adds no piece but still uses up its file, so the rest
            // of the rank keeps its place.
            ++file;
        }
    }
    // Only " b" changes the side; with any other ending the side to move stays as ClearBoard left
    // it.
    if (*p == ' ' && p[1] == 'b') pos->ChangeSide();
}

// The fixture stands in for the editor's owner: its two callbacks just append each FEN handed over
// to m_played or m_saved, so a test can tell a refusal (nothing appended) from a hand-over and
// check the exact text.
class PositionEditorTest : public testenv::SceneTest {
protected:
    void SetUp() override {
        testenv::SceneTest::SetUp();
        // The shared resources are loaded before the editor is created, and the base SetUp runs
        // first because the editor is added to its scene below.
        CMainScene::InitCommonRes();
        m_editor = CPositionEditor::create([this](const std::string& fen) { m_played.push_back(fen); },
                                           [this](const std::string& fen) { m_saved.push_back(fen); });
        ASSERT_NE(m_editor, nullptr);
        m_scene->addChild(m_editor);
        Advance(0.05);
    }
    void TearDown() override {
        // The fixture drops its own reference before the base class takes down the scene that the
        // editor was added to.
        m_editor.reset();
        testenv::SceneTest::TearDown();
    }
    // Hands the editor a ready position rather than a FEN, so that set-ups with surplus or
    // misplaced pieces reach it and its own checks have something to refuse.
    void Open(const char* fen) {
        Chess::PositionStruct pos;
        LoadWithoutLimits(fen, &pos);
        m_editor->Open(pos);
        Advance(0.05);
    }
    // Gives the text of the visible bubble, or an empty string when there is none or it is hidden;
    // a test that expects "" therefore expects no prompt.
    std::string PromptShown() const {
        auto* bubble = dynamic_cast<CPromptText*>(m_editor->getChildByTag(kPromptTextTag));
        if (bubble == nullptr || !bubble->isVisible()) return "";
        return bubble->GetTextLabel()->getString();
    }
    std::string Count(int code) const { return m_editor->GetCountLabel(code)->getString(); }
    // Letters are sent as Key::Character with the letter itself; the other keys leave character at
    // 0.
    void Key(platform::Key key, char character = 0) { Director()->injectKey(key, character); }

    platform::Ptr<CPositionEditor> m_editor;
    std::vector<std::string> m_played, m_saved;
};

// The title on its plate between the strip's two buttons, the board under the
// strip, the tray's plate between the board and the row of buttons, none touching.
TEST_F(PositionEditorTest, BoardTrayButtonsAndTitleKeepApart) {
    Open(pgn::FENUtils::kStartFen);
    const platform::Rect board = m_editor->GetBoard()->getWorldBoundingBox();
    const platform::Rect tray = m_editor->GetTrayPlate()->getWorldBoundingBox();
    const platform::Rect title = m_editor->GetTitle()->GetPlate()->getWorldBoundingBox();
    const auto item = [this](int tag) {
        return m_editor->GetMenu()->getChildByTag(tag)->getWorldBoundingBox();
    };
    // The y axis points up, so the board's lower edge must lie at least 5 above the tray's upper
    // edge.
    EXPECT_GE(board.getMinY(), tray.getMaxY() + 5);
    EXPECT_LE(board.getMaxY(), 892);  // the strip's lower edge
    for (int tag : {CPositionEditor::kTagClear, CPositionEditor::kTagStart, CPositionEditor::kTagSide,
                    CPositionEditor::kTagDone}) {
        EXPECT_LE(item(tag).getMaxY(), tray.getMinY() - 5) << tag;
        // Two opposite corners inside the 640 by 960 screen put the whole button inside it.
        EXPECT_TRUE(platform::Rect(0, 0, 640, 960).containsPoint({item(tag).getMinX(), item(tag).getMinY()}));
        EXPECT_TRUE(platform::Rect(0, 0, 640, 960).containsPoint({item(tag).getMaxX(), item(tag).getMaxY()}));
    }
    EXPECT_GE(title.getMinX(), item(CPositionEditor::kTagBack).getMaxX() + 8);
    EXPECT_LE(title.getMaxX(), item(CPositionEditor::kTagSave).getMinX() - 8);
    EXPECT_GE(title.getMinY(), board.getMaxY());
    // Every tray piece on the plate.
    for (int side = 0; side < 2; ++side) {
        for (int type = 0; type < 7; ++type) {
            const platform::Vec2 at = CPositionEditor::TraySlotCentre(side, type);
            // The plate must reach at least 30 above and below each slot's centre.
            EXPECT_TRUE(tray.containsPoint({at.x, at.y + 30}) && tray.containsPoint({at.x, at.y - 30}))
                << side << " " << type;
        }
    }
}

TEST_F(PositionEditorTest, TrayCountsWhatIsLeftOffTheBoard) {
    Open(pgn::FENUtils::kStartFen);
    EXPECT_TRUE(m_editor->isVisible());
    // The starting position uses the full set, so nothing is left in the tray for either side.
    for (int code : {kRed + KING, kRed + PAWN, kBlack + ROOK}) EXPECT_EQ(Count(code), "×0") << code;
    m_editor->OnClear();
    const struct {
        int code;
        const char* count;
    } cleared[] = {{kRed + KING, "×1"},   {kRed + ADVISOR, "×2"},  {kRed + PAWN, "×5"},
                   {kBlack + KING, "×1"}, {kBlack + KNIGHT, "×2"}, {kBlack + PAWN, "×5"}};
    for (const auto& c : cleared) EXPECT_EQ(Count(c.code), c.count) << c.code;
    EXPECT_EQ(m_editor->GetPieceSprite(Sq(7, 12)), nullptr);
    m_editor->OnStartPosition();
    EXPECT_EQ(m_editor->GetFEN(), pgn::FENUtils::kStartFen);
    ASSERT_NE(m_editor->GetPieceSprite(Sq(7, 12)), nullptr);
    EXPECT_EQ(Count(kBlack + CANNON), "×0");
}

TEST_F(PositionEditorTest, TapsPlaceTakeBackAndMovePieces) {
    Open("9/9/9/9/9/9/9/9/9/9 w");
    // Tap the Red rook in the tray, then two points of the board.
    Tap(CPositionEditor::TraySlotCentre(0, ROOK));
    EXPECT_EQ(m_editor->GetChosenKind(), kRed + ROOK);
    Tap(m_editor->SquareCentre(Sq(3, 12)));
    Tap(m_editor->SquareCentre(Sq(11, 12)));
    EXPECT_EQ(m_editor->GetPiece(Sq(3, 12)), kRed + ROOK);
    EXPECT_EQ(m_editor->GetPiece(Sq(11, 12)), kRed + ROOK);
    EXPECT_EQ(Count(kRed + ROOK), "×0");
    // The choice outlasts the first placement, which is why the second tap needed no new visit to
    // the tray; it ends when the count reaches zero.
    EXPECT_EQ(m_editor->GetChosenKind(), 0);  // nothing left to place
    // A piece tapped on the board comes back and is chosen: the next tap puts it elsewhere.
    Tap(m_editor->SquareCentre(Sq(3, 12)));
    EXPECT_EQ(m_editor->GetPiece(Sq(3, 12)), 0);
    EXPECT_EQ(m_editor->GetChosenKind(), kRed + ROOK);
    EXPECT_EQ(Count(kRed + ROOK), "×1");
    // Rank 5 is on Black's side of the river, which a rook may enter, unlike an elephant.
    Tap(m_editor->SquareCentre(Sq(3, 5)));
    EXPECT_EQ(m_editor->GetPiece(Sq(3, 5)), kRed + ROOK);
    // Without a chosen kind an empty point only says what to do.
    Tap(m_editor->SquareCentre(Sq(5, 5)));
    EXPECT_EQ(m_editor->GetPiece(Sq(5, 5)), 0);
    EXPECT_EQ(PromptShown(), "请先在下方选一个棋子");
    // A kind that is all on the board cannot be chosen.
    m_editor->ChooseKind(kRed + ROOK);
    EXPECT_EQ(m_editor->GetChosenKind(), 0);
    EXPECT_EQ(PromptShown(), "红方的车已经摆完了");
}

TEST_F(PositionEditorTest, PiecesGoOnlyOnPointsTheyCanReach) {
    Open("9/9/9/9/9/9/9/9/9/9 w");
    // The cases share one board and build on each other, so their order matters: the last needs
    // the Red king placed by the first. The pawn rows show the river rule: on Sq(4, 9) a Red pawn
    // is still at home and off its starting files, while a Black one has already crossed and may
    // stand there.
    const struct {
        int code;
        int square;
        bool placed;
        const char* prompt;
    } cases[] = {
        {kRed + KING, Sq(7, 12), true, ""},
        {kRed + KING, Sq(5, 12), false, "帅必须在九宫之内"},
        {kBlack + KING, Sq(6, 9), false, "将必须在九宫之内"},
        {kRed + ADVISOR, Sq(7, 11), true, ""},
        {kBlack + ADVISOR, Sq(7, 3), false, "士只能摆在九宫的斜线上"},
        {kRed + BISHOP, Sq(5, 7), false, "相只能摆在本方的七个相位上"},
        {kBlack + BISHOP, Sq(3, 5), true, ""},
        {kRed + PAWN, Sq(4, 9), false, "未过河的兵只能在原位或前进一步"},
        {kRed + PAWN, Sq(5, 8), true, ""},
        {kBlack + PAWN, Sq(4, 9), true, ""},
        {kBlack + PAWN, Sq(3, 4), false, "未过河的卒只能在原位或前进一步"},
        {kBlack + ROOK, Sq(7, 12), true, ""},  // replaces the Red king, as a typed letter does
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.square);
        // Called with no text before each case, so that the prompt of a refused piece is not read
        // as the answer to the next one, which may expect none.
        PromptText(m_editor.get(), 0, nullptr);
        EXPECT_EQ(m_editor->PutPiece(c.code, c.square), c.placed);
        // Checks both outcomes at once: the point holds the code exactly when the piece was
        // accepted.
        EXPECT_EQ(m_editor->GetPiece(c.square) == c.code, c.placed);
        EXPECT_EQ(PromptShown(), c.prompt);
    }
    // The king that the Black rook replaced has gone back to the tray.
    EXPECT_EQ(Count(kRed + KING), "×1");
}

struct IllegalCase {
    const char* name;
    const char* fen;
    const char* prompt;
};

TEST_F(PositionEditorTest, DoneRefusesIllegalSetUpsNamingTheRule) {
    // Each set-up is built around one broken rule, so the prompt can name only that one. In the
    // last, the knight on Sq(6, 10) has a free leg at Sq(6, 11) and attacks the king on Sq(7, 12).
    const IllegalCase cases[] = {
        {"two Red kings", "4k4/9/9/9/9/9/9/9/4K4/3K5 w", "红方只能有一个帅"},
        {"no Black king", "9/9/9/9/9/9/9/9/9/4K4 w", "黑方缺少将"},
        {"king outside the palace", "4k4/9/9/9/9/9/9/9/9/2K6 w", "帅必须在九宫之内"},
        {"kings facing", "4k4/9/9/9/9/9/9/9/9/4K4 w", "将帅不能在同一直线上照面"},
        {"six pawns", "4k4/9/PPPPPP3/9/9/9/9/9/9/3K5 w", "红方最多只能有5个兵"},
        {"three Black cannons", "ccck5/9/9/9/9/9/9/9/9/4K4 w", "黑方最多只能有2个炮"},
        {"an elephant across the river", "4k4/9/9/9/2B6/9/9/9/9/3K5 w", "相只能摆在本方的七个相位上"},
        {"an advisor off its points", "3k5/9/2a6/9/9/9/9/9/9/4K4 w", "士只能摆在九宫的斜线上"},
        {"a pawn behind its rank", "4k4/9/9/9/9/9/9/9/4P4/3K5 w", "未过河的兵只能在原位或前进一步"},
        {"Black in check with Red to move", "3k5/9/9/4P4/9/9/9/9/9/3RK4 w", "轮到红方走时，黑方不能被将军"},
        {"Red in check with Black to move", "3k5/9/9/9/9/9/9/3n5/9/4K4 b", "轮到黑方走时，红方不能被将军"},
    };
    for (const IllegalCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.fen);
        m_editor->OnDone();
        EXPECT_EQ(PromptShown(), c.prompt);
        EXPECT_TRUE(m_editor->isVisible());
        // Saving has to refuse the same set-ups as starting a game.
        m_editor->OnSave();
        EXPECT_EQ(PromptShown(), c.prompt);
    }
    EXPECT_TRUE(m_played.empty());
    EXPECT_TRUE(m_saved.empty());
}

TEST_F(PositionEditorTest, DoneHandsOverALegalPositionAndCloses) {
    // Rook and pawn against the bare king, Black to move: legal though Black is in check.
    Open("3k5/9/9/4P4/9/9/9/9/9/3RK4 b");
    m_editor->OnDone();
    ASSERT_EQ(m_played.size(), 1u);
    EXPECT_EQ(m_played[0], "3k5/9/9/4P4/9/9/9/9/9/3RK4 b");
    EXPECT_FALSE(m_editor->isVisible());
    // A closed editor must also stop taking touches, or it would catch those meant for what lies
    // beneath.
    EXPECT_FALSE(m_editor->isTouchEnabled());
}

// 分析 stands in the row with the others, none overlapping, and hands over the
// position as 完成 does (to its own receiver), refusing the same set-ups.
TEST_F(PositionEditorTest, AnalyseButtonHandsOverAsDoneDoes) {
    std::vector<std::string> analysed;
    ASSERT_TRUE(m_editor->AddAnalyseButton([&](const std::string& fen) { analysed.push_back(fen); }));
    EXPECT_FALSE(m_editor->AddAnalyseButton([](const std::string&) {}));
    Open("3k5/9/9/4P4/9/9/9/9/9/3RK4 b");
    const int row[] = {CPositionEditor::kTagClear, CPositionEditor::kTagStart, CPositionEditor::kTagSide,
                       CPositionEditor::kTagAnalyse, CPositionEditor::kTagDone};
    float right = 0;
    for (int tag : row) {
        const platform::Rect box = m_editor->GetMenu()->getChildByTag(tag)->getWorldBoundingBox();
        EXPECT_GE(box.getMinX(), right + 2) << tag;
        right = box.getMaxX();
    }
    EXPECT_LE(right, 640);
    Open("R2k5/R8/9/9/9/9/9/9/9/5K3 b");  // Black mated: no game to analyse either
    m_editor->OnAnalyse();
    EXPECT_TRUE(analysed.empty());
    EXPECT_TRUE(m_editor->isVisible());
    Open("3k5/9/9/4P4/9/9/9/9/9/3RK4 b");
    m_editor->OnAnalyse();
    ASSERT_EQ(analysed, std::vector<std::string>{"3k5/9/9/4P4/9/9/9/9/9/3RK4 b"});
    EXPECT_TRUE(m_played.empty());
    EXPECT_FALSE(m_editor->isVisible());
}

TEST_F(PositionEditorTest, AMatedSideGetsNoGameButMayBeSaved) {
    // The rook on the top rank gives check along it. The king on Sq(6, 3) cannot escape: Sq(7, 3)
    // is on the same rank, Sq(6, 4) is covered by the second rook and Sq(5, 3) is outside the
    // palace.
    Open("R2k5/R8/9/9/9/9/9/9/9/5K3 b");
    m_editor->OnDone();
    EXPECT_EQ(PromptShown(), "黑方已无棋可走，不能开始对局");
    EXPECT_TRUE(m_played.empty());
    // Having no move bars a game but breaks no rule of the set-up, so saving goes through and,
    // unlike a started game, leaves the editor open.
    m_editor->OnSave();
    ASSERT_EQ(m_saved.size(), 1u);
    EXPECT_EQ(m_saved[0], "R2k5/R8/9/9/9/9/9/9/9/5K3 b");
    EXPECT_TRUE(m_editor->isVisible());
}

// The save dialog lies over the editor: the editor's buttons wait until it is gone.
TEST_F(PositionEditorTest, ButtonsWaitWhileTheSaveDialogIsOpen) {
    platform::Ptr<CCheckDialog> dialog;
    // This test needs a save callback that opens a dialog, so it puts its own editor in place of
    // the one from SetUp, which is never opened.
    m_editor = CPositionEditor::create([](const std::string&) {},
                                       [this, &dialog](const std::string&) {
                                           dialog = CCheckDialog::create("保存?");
                                           m_scene->addChild(dialog);
                                       });
    m_scene->addChild(m_editor);
    Open(pgn::FENUtils::kStartFen);
    m_editor->OnSave();
    auto* done =
        dynamic_cast<platform::MenuItem*>(m_editor->GetMenu()->getChildByTag(CPositionEditor::kTagDone));
    ASSERT_NE(done, nullptr);
    EXPECT_FALSE(done->isEnabled());
    Key(platform::Key::Tab);
    EXPECT_EQ(m_editor->GetSideToMove(), 0);  // keys wait too
    dialog->removeFromParent();
    // The scene has to run on for a moment after the dialog is removed before the buttons are
    // checked again.
    Advance(0.2);
    EXPECT_TRUE(done->isEnabled());
    Key(platform::Key::Tab);
    EXPECT_EQ(m_editor->GetSideToMove(), 1);
}

TEST_F(PositionEditorTest, KeyboardMovesTheCursorAndTypesPieces) {
    Open("9/9/9/9/9/9/9/9/9/9 w");
    EXPECT_EQ(m_editor->GetCursor(), Sq(7, 8));
    for (int i = 0; i < 6; ++i) Key(platform::Key::Down);  // stops at the last rank
    EXPECT_EQ(m_editor->GetCursor(), Sq(7, 12));
    Key(platform::Key::Character, 'K');
    Key(platform::Key::Left);
    Key(platform::Key::Left);
    Key(platform::Key::Left);
    Key(platform::Key::Left);
    Key(platform::Key::Character, 'R');
    for (int i = 0; i < 9; ++i) Key(platform::Key::Up);
    Key(platform::Key::Right);
    Key(platform::Key::Right);
    Key(platform::Key::Right);
    Key(platform::Key::Character, 'k');
    Key(platform::Key::Character, 'x');  // no piece
    EXPECT_EQ(m_editor->GetFEN(), "3k5/9/9/9/9/9/9/9/9/R3K4 w");
    Key(platform::Key::Delete);
    EXPECT_EQ(m_editor->GetPiece(Sq(6, 3)), 0);
    Key(platform::Key::Right);
    Key(platform::Key::Character, 'k');
    Key(platform::Key::Tab);
    EXPECT_EQ(m_editor->GetSideToMove(), 1);
    EXPECT_EQ(m_editor->GetSideLabel()->getString(), "先走：黑方");
    // Space is a tap at the cursor: the king comes back to the tray.
    Key(platform::Key::Space);
    EXPECT_EQ(m_editor->GetPiece(Sq(7, 3)), 0);
    EXPECT_EQ(m_editor->GetChosenKind(), kBlack + KING);
    Key(platform::Key::Left);
    Key(platform::Key::Space);
    Key(platform::Key::Return);
    ASSERT_EQ(m_played.size(), 1u);
    EXPECT_EQ(m_played[0], "3k5/9/9/9/9/9/9/9/9/R3K4 b");
    // Closed, the editor no longer answers keys.
    Key(platform::Key::Character, 'P');
    EXPECT_EQ(m_editor->GetPiece(Sq(6, 3)), kBlack + KING);
}

TEST_F(PositionEditorTest, EscapeLeavesWithoutAGame) {
    Open(pgn::FENUtils::kStartFen);
    // Leaving this way closes the editor without calling the callback that starts a game, even
    // though the position on the board is legal.
    Director()->injectKey(platform::Key::Back);
    EXPECT_FALSE(m_editor->isVisible());
    EXPECT_TRUE(m_played.empty());
}

}  // namespace
