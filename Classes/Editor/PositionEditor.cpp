// The position editor: layout, taps on the board and the tray, its buttons and keys.
#include "Editor/PositionEditor.h"

#include <cmath>

#include "Board/ChessPad.h"
#include "Chess/SetupRules.h"
#include "Editor/EditorTexts.h"
#include "Game/BoardGeometry.h"
#include "Pgn/FENUtils.h"
#include "Platform/HeadlessDriver.h"
#include "Platform/Touch.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Widgets/MenuItemFactory.h"
#include "Widgets/PromptText.h"

using namespace ChessData;

namespace {

const char* const kSystemFont = "Helvetica";
const char* const kSelectSound = "sound/selpiece.ogg";
const char* const kPlaceSound = "sound/makemove.ogg";
const char* const kRefusedSound = "sound/check.ogg";
const char* const kChooseFirst = "请先在下方选一个棋子";
constexpr float kTrayPieceScale = 0.78f;
constexpr float kTrayHitRadius = 40;
constexpr float kHeaderY = 926;
constexpr float kButtonRowY = 95;
constexpr float kButtonFontSize = 28;  // as on the game's own buttons, four characters fit a plaque
// Centres of the four buttons in the bottom row. AddAnalyseButton takes the row's width from the
// first and last entry, so changing those also moves the five-button layout.
constexpr float kButtonX[4] = {88, 244, 396, 552};
constexpr float kFiveButtonScale = 0.82f;
const char* const kAnalyseCaption = "分析";
// Piece sprites are tagged with this base plus their square, 10000 to 10255, which is how Refresh
// and GetPieceSprite find the sprite of a square again.
constexpr int kPieceTagBase = 10000;

// Red pieces are 8 to 14 and Black 16 to 22, so code & 7 gives the type 0 to 6 and code >= 16 the
// side. The codes 15 and 23 would give type 7, which has no entry in the seven-wide tables, and
// are refused here.
bool IsPieceCode(int code) {
    return (code >= 8 && code <= 14) || (code >= 16 && code <= 22);
}

// The 256-entry square array is larger than the playing area, so loops over it and squares from
// outside go through this test. Square 0 serves as the answer for no square in SquareAt and
// LocateSquare.
bool OnBoard(int sq) {
    const int file = FileOf(sq), rank = RankOf(sq);
    return file >= kFileLeft && file <= kFileRight && rank >= kRankTop && rank <= kRankBottom;
}

// The piece a FEN letter names in the editor: upper case Red, lower case Black.
int CodeOfLetter(char c) {
    // The letters stand in the order of the piece types, so the index found is the type. E and H
    // are accepted as other spellings of B and N: 'h' becomes 'N', index 3, and gives Black's code
    // 19. Any other character gives 0, which keyPressed ignores.
    static const char kLetters[] = "KABNRCP";
    const bool black = c >= 'a' && c <= 'z';
    char upper = black ? static_cast<char>(c - 'a' + 'A') : c;
    if (upper == 'E') upper = 'B';
    if (upper == 'H') upper = 'N';
    for (int type = 0; type < 7; ++type) {
        if (kLetters[type] == upper) return SideTag(black ? 1 : 0) + type;
    }
    return 0;
}

// The rule a piece breaks when it stands off its points.
Chess::SetupFault PointFault(int code) {
    // PutPiece calls this after SetupPointAllowed has refused a square, to get a fault that
    // SetupFaultText can put into words. The default takes every type without a case, so a new
    // point rule for another piece needs a case here, or the prompt will speak of the pawn.
    Chess::SetupFault fault;
    fault.side = code >= 16 ? 1 : 0;
    fault.type = code & 7;
    switch (fault.type) {
        case KING:
            fault.rule = Chess::SetupRule::kKingOutsidePalace;
            break;
        case ADVISOR:
            fault.rule = Chess::SetupRule::kAdvisorOffPoint;
            break;
        case BISHOP:
            fault.rule = Chess::SetupRule::kElephantOffPoint;
            break;
        default:
            fault.rule = Chess::SetupRule::kPawnOffPoint;
            break;
    }
    return fault;
}

// Builds a full position from the editor's bare squares, for the FEN and for the mate test.
// Squares off the board and values that are no piece code are left out. The side is changed only
// for Black, which relies on ClearBoard leaving Red to move, and the history is started last, once
// pieces and side are final.
void PositionFromSquares(const uint8_t squares[256], int side, Chess::PositionStruct* pos) {
    pos->ClearBoard();
    for (int sq = 0; sq < 256; ++sq) {
        if (OnBoard(sq) && IsPieceCode(squares[sq])) pos->AddPiece(sq, squares[sq]);
    }
    if (side != 0) pos->ChangeSide();
    pos->SetIrrev();
    pos->SetInitHistory();
}

}  // namespace

// The values are given in the class. Before C++17 a static constexpr array indexed at run time
// also needs this definition outside the class, or the program does not link.
constexpr float CPositionEditor::kTrayRowY[2];

platform::Ptr<CPositionEditor> CPositionEditor::create(PositionCallback onPlay, PositionCallback onSave) {
    platform::Ptr<CPositionEditor> editor =
        platform::make<CPositionEditor>(std::move(onPlay), std::move(onSave));
    // A picture that is missing makes init answer false, and the half-built editor is then
    // released with the local pointer, so a caller gets either a complete editor or null.
    if (!editor->init()) return nullptr;
    return editor;
}

CPositionEditor::CPositionEditor(PositionCallback onPlay, PositionCallback onSave)
    : util::ModalLayer(util::kModalPriority), m_onPlay(std::move(onPlay)), m_onSave(std::move(onSave)) {}

// The sprite sheets come first, before any picture is asked for. The layer ends up hidden and
// without touches; Open is what shows it and fills the board.
bool CPositionEditor::init() {
    if (!CChessPad::LoadSpriteSheets()) return false;
    platform::Ptr<platform::Sprite> background = platform::Sprite::create("main_bg.png");
    platform::Ptr<platform::Sprite> strip = platform::Sprite::create("xiugaitop.png");
    if (!background || !strip) return false;
    background->setAnchorPoint({0, 0});
    background->setScale(util::WindowUtil::scale_x, util::WindowUtil::scale_y);
    addChild(background, -10);
    strip->setAnchorPoint({0, 0});
    strip->setPosition(0, 892);
    addChild(strip, -5);

    // The title stands on the strip as the game screens' status line does.
    platform::Ptr<board::CTurnIndicator> title = board::CTurnIndicator::create();
    if (!title) return false;
    title->setPosition(320, kHeaderY);
    title->Show("furnish.png", pChrFurnishTitle);
    addChild(title, 2);
    m_title = title;

    if (!InitBoard() || !InitTray() || !InitButtons()) return false;
    platform::Ptr<platform::Label> hint = platform::Label::create(pChrFurnishHint, kSystemFont, 22);
    hint->setColor(platform::Color3B(251, 227, 160));
    hint->setPosition(320, 38);
    hint->setMaxWidth(620);
    addChild(hint, 2);
    setVisible(false);
    return true;
}

bool CPositionEditor::InitBoard() {
    platform::Ptr<platform::Sprite> picture = platform::Sprite::create(CChessPad::GetBoardPng());
    platform::Ptr<platform::Sprite> cursor = platform::Sprite::create("chesspad_SEL_MOVE.png");
    if (!picture || !cursor) return false;
    platform::Ptr<platform::Node> board = platform::Node::create();
    picture->setAnchorPoint({0, 0});
    board->addChild(picture, -1);
    // The board node has the size of its picture and carries the scale and position itself.
    // Pieces, cursor and touches are therefore worked out in unscaled picture units, with
    // m_boardHeight as the height, and the node converts them to and from the screen.
    board->setContentSize(picture->getContentSize());
    board->setScale(kBoardScale);
    board->setPosition(kBoardX, kBoardY);
    cursor->setVisible(false);
    board->addChild(cursor, 2);
    addChild(board);
    m_board = board;
    m_boardHeight = picture->getContentSize().height;
    m_cursorMarker = cursor;
    return true;
}

bool CPositionEditor::InitTray() {
    // A plate of its own between the board and the buttons, clear of both.
    platform::Ptr<platform::Scale9Sprite> panel = platform::Scale9Sprite::create("strip_plate.png");
    if (!panel) return false;
    const platform::Size natural = panel->getOriginalSize();
    // Only a 2 by 2 patch in the middle of the plate stretches, so its border and corners keep
    // their drawn size. For a picture of 60 by 40 the patch would start at 29, 19.
    panel->setCapInsets(platform::Rect(natural.width / 2 - 1, natural.height / 2 - 1, 2, 2));
    panel->setPreferredSize({620, kTrayTop - kTrayBottom});
    panel->setAnchorPoint({0, 0});
    panel->setPosition(10, kTrayBottom);
    panel->setOpacity(215);
    addChild(panel, 0);
    m_trayPlate = panel;

    platform::Ptr<platform::Sprite> marker = platform::Sprite::create("chesspad_SELECTED.png");
    if (!marker) return false;
    marker->setScale(kTrayPieceScale);
    marker->setVisible(false);
    addChild(marker, 2);
    m_trayMarker = marker;

    // One sprite and one count label for each side and type, stored under the same two indexes
    // that RefreshTray later uses. The sprites are never removed; a kind that is used up is only
    // dimmed.
    for (int side = 0; side < 2; ++side) {
        for (int type = 0; type < 7; ++type) {
            platform::Ptr<platform::Sprite> piece =
                platform::Sprite::create(CChessPad::GetPiecesPng(SideTag(side) + type));
            if (!piece) return false;
            const platform::Vec2 at = TraySlotCentre(side, type);
            piece->setScale(kTrayPieceScale);
            piece->setPosition(at.x, at.y);
            addChild(piece, 1);
            m_trayPieces[side][type] = piece;
            platform::Ptr<platform::Label> count = platform::Label::create("", kSystemFont, 22);
            count->setPosition(at.x + 40, at.y - 20);
            addChild(count, 3);
            m_counts[side][type] = count;
        }
    }
    return true;
}

// The buttons share MenuCall as their handler and are told apart by tag, so a button without its
// own tag would do nothing. Captions and slots do not run in step: caption 3 is the other text of
// the side button, so caption 4 stands in slot 3.
bool CPositionEditor::InitButtons() {
    const platform::Color3B white = platform::Color3B::white();
    auto button = [&](const char* image, const char* text, int tag, float x, float y) {
        platform::Ptr<platform::MenuItemSprite> item =
            CreateMenuItemWithLabel(image, text, kButtonFontSize, white, this, &CPositionEditor::MenuCall);
        if (item) {
            item->setTag(tag);
            item->setPosition(x, y);
        }
        return item;
    };
    platform::Ptr<platform::MenuItemSprite> clear =
        button("btnBg.png", pChrFurnishButtons[0], kTagClear, kButtonX[0], kButtonRowY);
    platform::Ptr<platform::MenuItemSprite> start =
        button("btnBg.png", pChrFurnishButtons[1], kTagStart, kButtonX[1], kButtonRowY);
    platform::Ptr<platform::MenuItemSprite> side =
        button("btnBg.png", pChrFurnishButtons[2], kTagSide, kButtonX[2], kButtonRowY);
    platform::Ptr<platform::MenuItemSprite> done =
        button("bar_btn_red_wide.png", pChrFurnishButtons[4], kTagDone, kButtonX[3], kButtonRowY);
    platform::Ptr<platform::MenuItemSprite> back =
        CreateMenuItemSpriteEx("main_fanhui.png", "main_fanhui.png", this, &CPositionEditor::MenuCall);
    if (!clear || !start || !side || !done || !back) return false;
    back->setTag(kTagBack);
    back->setPosition(64, kHeaderY);
    platform::Ptr<platform::Menu> menu =
        platform::Menu::createWithItems(clear.get(), start.get(), side.get(), done.get(), back.get());
    // The save button exists only when a save callback was given to create, because this is
    // decided once, while the menu is built.
    if (m_onSave) {
        platform::Ptr<platform::MenuItemSprite> save =
            button("bar_btn.png", pChrFurnishButtons[5], kTagSave, 563, kHeaderY);
        if (!save) return false;
        menu->addChild(save);
    }
    menu->setPosition(0, 0);
    addChild(menu, 10);
    m_menu = menu;
    // Kept so that Refresh can change the caption when the side to move changes.
    m_sideLabel = GetMenuItemLabel(side);
    return true;
}

// ---------------------------------------------------------------- showing

void CPositionEditor::Open(const Chess::PositionStruct& start) {
    for (int sq = 0; sq < 256; ++sq) {
        const int code = start.squares[sq];
        m_squares[sq] = static_cast<uint8_t>(OnBoard(sq) && IsPieceCode(code) ? code : 0);
    }
    m_side = start.side != 0 ? 1 : 0;
    m_chosen = 0;
    m_cursorMarker->setVisible(false);
    RegisterTouch();
    setVisible(true);
    Refresh();
}

// Hides the editor and gives up its touches but keeps squares, side and callbacks. Open replaces
// the squares and the side on the next showing.
void CPositionEditor::Close() {
    setVisible(false);
    UnRegisterTouch();
}

void CPositionEditor::onEnter() {
    util::ModalLayer::onEnter();
    setKeypadEnabled(true);
    // Scripts name squares ("tap-square e7"): while shown, this board is the one over the game's.
    platform::setSquareLocator(
        this, [this](const std::string& square, platform::Vec2& at) { return LocateSquare(square, at); });
}

void CPositionEditor::onExit() {
    // Undone in the reverse order of onEnter, with the base class last.
    platform::clearSquareLocator(this);
    setKeypadEnabled(false);
    util::ModalLayer::onExit();
}

void CPositionEditor::onCleanup() {
    m_onPlay = nullptr;
    m_onSave = nullptr;
    util::ModalLayer::onCleanup();
}

// ---------------------------------------------------------------- geometry

platform::Vec2 CPositionEditor::TraySlotCentre(int side, int type) {
    return {kTrayLeft + kTrayPitch * type, kTrayRowY[side != 0 ? 1 : 0]};
}

platform::Vec2 CPositionEditor::SquareCentre(int square) const {
    // The scale is passed as 1 because the board node applies its own scale when the point is
    // converted to world space.
    const board::CellPoint local = board::PieceCentre(FileOf(square), RankOf(square), {1, 1, m_boardHeight});
    return m_board->convertToWorldSpace({local.x, local.y});
}

bool CPositionEditor::LocateSquare(const std::string& name, platform::Vec2& at) const {
    const int square = board::SquareOfName(name);
    if (square == 0 || !isVisible()) return false;
    at = SquareCentre(square);
    return true;
}

int CPositionEditor::SquareAt(platform::Vec2 at) const {
    const platform::Vec2 local = m_board->convertToNodeSpace(at);
    int file = 0, rank = 0;
    // Points left of or below the picture are refused before TouchToCell turns them into a cell.
    // The answer 0 means no square, so onTouchBegan can test the result as a condition.
    if (local.x < 0 || local.y < 0 || !board::TouchToCell(local.x, local.y, m_boardHeight, 1, &file, &rank))
        return 0;
    return MakeSquare(file, rank);
}

int CPositionEditor::TrayKindAt(platform::Vec2 at) const {
    for (int side = 0; side < 2; ++side) {
        for (int type = 0; type < 7; ++type) {
            const platform::Vec2 centre = TraySlotCentre(side, type);
            // The height of a hit is half the distance between the two rows, so the rows meet
            // without overlapping. This needs the second row to have the larger y: with the rows
            // swapped the limit would be negative and nothing could be hit. Across, a touch 39
            // from the centre counts and one 40 away does not.
            if (std::fabs(at.x - centre.x) < kTrayHitRadius &&
                std::fabs(at.y - centre.y) < (kTrayRowY[1] - kTrayRowY[0]) / 2)
                return SideTag(side) + type;
        }
    }
    return 0;
}

// ---------------------------------------------------------------- editing

int CPositionEditor::Available(int code) const {
    if (!IsPieceCode(code)) return 0;
    int onBoard = 0;
    for (int sq = 0; sq < 256; ++sq) onBoard += m_squares[sq] == code ? 1 : 0;
    const int left = Chess::kSetupPieceLimits[code & 7] - onBoard;
    return left > 0 ? left : 0;
}

// Choosing the kind already chosen puts it down again, and code 0 clears the choice. A kind with
// none left only prompts and leaves the earlier choice as it was.
void CPositionEditor::ChooseKind(int code) {
    if (code != 0 && !IsPieceCode(code)) return;
    if (code != 0 && Available(code) == 0) {
        Prompt(editor::NoneLeftText(code));
        return;
    }
    m_chosen = code == m_chosen ? 0 : code;
    if (m_chosen != 0) util::MusicUtil::PlayEffectMusic(kSelectSound);
    RefreshTray();
}

// A tap on a piece lifts it and makes it the chosen kind, even when another kind was chosen, so
// tapping the piece and then an empty square moves it. A tap never replaces a piece; typing a
// letter does, because keyPressed calls PutPiece directly.
void CPositionEditor::TouchSquare(int square) {
    if (!OnBoard(square)) return;
    const int piece = m_squares[square];
    if (piece != 0) {
        RemovePiece(square);
        m_chosen = piece;
        util::MusicUtil::PlayEffectMusic(kSelectSound);
        Refresh();
        return;
    }
    if (m_chosen == 0) {
        Prompt(kChooseFirst);
        return;
    }
    PutPiece(m_chosen, square);
}

// The same piece on the square counts as success before the number left is looked at; otherwise a
// lone king put onto itself would be refused. A different piece there is overwritten and is free
// again at once, since Available counts the board. A refusal changes nothing. Rules about the
// whole position, such as facing kings, wait for Accepts, so a set-up may break them while it is
// being built.
bool CPositionEditor::PutPiece(int code, int square) {
    if (!IsPieceCode(code) || !OnBoard(square)) return false;
    if (m_squares[square] == code) return true;
    if (!Chess::SetupPointAllowed(code, square)) {
        util::MusicUtil::PlayEffectMusic(kRefusedSound);
        Prompt(editor::SetupFaultText(PointFault(code), m_side));
        return false;
    }
    if (Available(code) == 0) {
        util::MusicUtil::PlayEffectMusic(kRefusedSound);
        Prompt(editor::NoneLeftText(code));
        return false;
    }
    m_squares[square] = static_cast<uint8_t>(code);
    // With the last one of its kind placed nothing is left to place.
    if (m_chosen == code && Available(code) == 0) m_chosen = 0;
    util::MusicUtil::PlayEffectMusic(kPlaceSound);
    Refresh();
    return true;
}

void CPositionEditor::RemovePiece(int square) {
    if (OnBoard(square)) m_squares[square] = 0;
}

// Empties the board but leaves the side to move as it was.
void CPositionEditor::OnClear() {
    for (uint8_t& sq : m_squares) sq = 0;
    m_chosen = 0;
    Refresh();
}

void CPositionEditor::OnStartPosition() {
    Chess::PositionStruct start;
    start.Startup();
    for (int sq = 0; sq < 256; ++sq) m_squares[sq] = start.squares[sq];
    m_side = 0;
    m_chosen = 0;
    Refresh();
}

void CPositionEditor::OnToggleSide() {
    m_side = 1 - m_side;
    Refresh();
}

// Written from the current squares without any check, so OnSave and PlayFrom call Accepts first.
std::string CPositionEditor::GetFEN() const {
    Chess::PositionStruct pos;
    PositionFromSquares(m_squares, m_side, &pos);
    return pgn::FENUtils::ToFEN(pos);
}

// Checks the whole set-up for both playing and saving. On a fault it sounds and prompts the rule
// that was broken, and the caller must stop.
bool CPositionEditor::Accepts() {
    const Chess::SetupFault fault = Chess::CheckSetup(m_squares, m_side);
    if (fault.IsLegal()) return true;
    util::MusicUtil::PlayEffectMusic(kRefusedSound);
    Prompt(editor::SetupFaultText(fault, m_side));
    return false;
}

void CPositionEditor::OnDone() { PlayFrom(m_onPlay); }

void CPositionEditor::OnAnalyse() { PlayFrom(m_onAnalyse); }

void CPositionEditor::PlayFrom(const PositionCallback& play) {
    if (!Accepts()) return;
    // A game needs a move to start with: a side already mated or stalemated has none.
    Chess::PositionStruct pos;
    PositionFromSquares(m_squares, m_side, &pos);
    // Asked only after Accepts has passed the set-up, so the search for a move does not meet a
    // board without a king.
    if (pos.IsMate()) {
        util::MusicUtil::PlayEffectMusic(kRefusedSound);
        Prompt(editor::NoMoveText(m_side));
        return;
    }
    const std::string fen = GetFEN();
    // The editor is hidden and its touches given up before the callback runs, so whatever the
    // callback opens does not share them. After a refusal above the editor stays open with the
    // set-up intact.
    Close();
    if (play) play(fen);
}

// Works once, and only after init has built the menu; a second call answers false and keeps the
// first callback.
bool CPositionEditor::AddAnalyseButton(PositionCallback onAnalyse) {
    if (m_menu == nullptr || m_menu->getChildByTag(kTagAnalyse) != nullptr) return false;
    platform::Ptr<platform::MenuItemSprite> item = CreateMenuItemWithLabel(
        "btnBg.png", kAnalyseCaption, kButtonFontSize, platform::Color3B::white(), this, &CPositionEditor::MenuCall);
    if (!item) return false;
    item->setTag(kTagAnalyse);
    m_menu->addChild(item);
    m_onAnalyse = std::move(onAnalyse);
    // Five buttons in the row: 分析 before 完成, all a little smaller.
    const int row[] = {kTagClear, kTagStart, kTagSide, kTagAnalyse, kTagDone};
    // The first and last slots lie at equal margins, so their sum is the width of the row: (88 +
    // 552) / 5 = 128. The five centres become 64, 192, 320, 448 and 576.
    const float step = (kButtonX[0] + kButtonX[3]) / 5;
    for (int i = 0; i < 5; ++i) {
        platform::Node* button = m_menu->getChildByTag(row[i]);
        button->setScale(kFiveButtonScale);
        button->setPosition(step * (static_cast<float>(i) + 0.5f), kButtonRowY);
    }
    return true;
}

// Saving keeps the editor open and, unlike PlayFrom, does not ask for a legal move, so a mated
// position can be saved.
void CPositionEditor::OnSave() {
    if (!Accepts() || !m_onSave) return;
    m_onSave(GetFEN());
    // The save dialog lies over the editor; its touches must not reach the
    // editor's buttons beneath it until it is gone.
    if (!IsAnotherDialogOpen()) return;
    SetMenuItemsEnabled(m_menu, false);
    // Looks every 0.1 seconds whether the dialog has gone, then enables the buttons and stops
    // itself. The name passed to unschedule must be the one given to schedule, or the timer would
    // go on running.
    schedule(
        [this](float) {
            if (IsAnotherDialogOpen()) return;
            SetMenuItemsEnabled(m_menu, true);
            unschedule("CPositionEditor::WaitForDialog");
        },
        0.1f, "CPositionEditor::WaitForDialog");
}

void CPositionEditor::OnBack() {
    Close();
}

void CPositionEditor::Prompt(const std::string& text) {
    PromptText(this, util::WindowUtil::height * 0.5f, text.c_str());
}

// ---------------------------------------------------------------- drawing

platform::Sprite* CPositionEditor::GetPieceSprite(int square) const {
    // Finds the sprite by the tag Refresh gave it; null for an empty square.
    return dynamic_cast<platform::Sprite*>(m_board->getChildByTag(kPieceTagBase + square));
}

platform::Label* CPositionEditor::GetCountLabel(int code) const {
    return IsPieceCode(code) ? m_counts[code >= 16 ? 1 : 0][code & 7] : nullptr;
}

// Draws the board anew from m_squares, so a method that changes the squares or the side ends with
// this call. The old sprite is removed before the empty-square test, or a lifted piece would stay
// visible.
void CPositionEditor::Refresh() {
    for (int sq = 0; sq < 256; ++sq) {
        if (!OnBoard(sq)) continue;
        platform::Node* old = m_board->getChildByTag(kPieceTagBase + sq);
        if (old != nullptr) old->removeFromParent();
        const char* frame = CChessPad::GetPiecesPng(m_squares[sq]);
        if (frame == nullptr) continue;
        platform::Ptr<platform::Sprite> piece = platform::Sprite::create(frame);
        if (!piece) continue;
        const board::CellPoint at = board::PieceCentre(FileOf(sq), RankOf(sq), {1, 1, m_boardHeight});
        piece->setPosition(at.x, at.y);
        m_board->addChild(piece, 1, kPieceTagBase + sq);
    }
    if (m_sideLabel) m_sideLabel->setString(pChrFurnishButtons[m_side == 0 ? 2 : 3]);
    RefreshTray();
}

// Also places the cursor marker, which is why MoveCursor can call this instead of rebuilding the
// pieces. The chosen code gives the marker's slot: 19 is row 1, type 3.
void CPositionEditor::RefreshTray() {
    for (int side = 0; side < 2; ++side) {
        for (int type = 0; type < 7; ++type) {
            const int left = Available(SideTag(side) + type);
            m_counts[side][type]->setString("×" + std::to_string(left));
            m_counts[side][type]->setColor(left > 0 ? platform::Color3B::white()
                                                    : platform::Color3B(150, 150, 150));
            m_trayPieces[side][type]->setOpacity(left > 0 ? 255 : 90);
        }
    }
    m_trayMarker->setVisible(m_chosen != 0);
    if (m_chosen != 0) {
        const platform::Vec2 at = TraySlotCentre(m_chosen >= 16 ? 1 : 0, m_chosen & 7);
        m_trayMarker->setPosition(at.x, at.y);
    }
    const board::CellPoint cursor =
        board::MarkerCentre(FileOf(m_cursor), RankOf(m_cursor), {1, 1, m_boardHeight});
    m_cursorMarker->setPosition(cursor.x, cursor.y);
}

// ---------------------------------------------------------------- input

bool CPositionEditor::onTouchBegan(platform::Touch* touch) {
    // The base class may refuse the touch first. Once it accepts, the touch is claimed even when
    // it hits neither the board nor the tray.
    if (!util::ModalLayer::onTouchBegan(touch)) return false;
    const platform::Vec2 at = touch->getLocation();
    if (const int square = SquareAt(at)) {
        TouchSquare(square);
    } else if (const int kind = TrayKindAt(at)) {
        ChooseKind(kind);
    }
    return true;
}

void CPositionEditor::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    switch (SenderTag(sender)) {
        case kTagClear:
            OnClear();
            break;
        case kTagStart:
            OnStartPosition();
            break;
        case kTagSide:
            OnToggleSide();
            break;
        case kTagDone:
            OnDone();
            break;
        case kTagSave:
            OnSave();
            break;
        case kTagAnalyse:
            OnAnalyse();
            break;
        case kTagBack:
            OnBack();
            break;
        default:
            break;
    }
}

// Does nothing while the editor is hidden or another dialog lies over it, so one key press does
// not close both.
void CPositionEditor::keyBackClicked() {
    if (!isVisibleInTree() || IsAnotherDialogOpen()) return;
    util::MusicUtil::PlayEffectMusic();
    OnBack();
}

// Stops at the edges rather than wrapping round. Ranks count downwards from the top, so Up passes
// -1. The marker stays hidden until a key is used, and Open hides it again without moving the
// cursor.
void CPositionEditor::MoveCursor(int dFile, int dRank) {
    int file = FileOf(m_cursor) + dFile, rank = RankOf(m_cursor) + dRank;
    file = file < kFileLeft ? kFileLeft : (file > kFileRight ? kFileRight : file);
    rank = rank < kRankTop ? kRankTop : (rank > kRankBottom ? kRankBottom : rank);
    m_cursor = MakeSquare(file, rank);
    m_cursorMarker->setVisible(true);
    RefreshTray();
}

void CPositionEditor::keyPressed(platform::Key key, char character) {
    if (!isVisibleInTree() || IsAnotherDialogOpen()) return;
    using platform::Key;
    switch (key) {
        case Key::Left:
            MoveCursor(-1, 0);
            break;
        case Key::Right:
            MoveCursor(1, 0);
            break;
        case Key::Up:
            MoveCursor(0, -1);
            break;
        case Key::Down:
            MoveCursor(0, 1);
            break;
        case Key::Space:
            m_cursorMarker->setVisible(true);
            // Space acts as a tap on the cursor's square, so it lifts or places a piece by the
            // same rules.
            TouchSquare(m_cursor);
            break;
        case Key::Delete:
            m_cursorMarker->setVisible(true);
            // Unlike a tap, Delete takes the piece away without making it the chosen kind.
            RemovePiece(m_cursor);
            Refresh();
            break;
        case Key::Tab:
            util::MusicUtil::PlayEffectMusic();
            OnToggleSide();
            break;
        case Key::Return:
            util::MusicUtil::PlayEffectMusic();
            OnDone();
            break;
        case Key::Character:
            // Upper case places a Red piece and lower case a Black one, whatever is chosen in the
            // tray.
            if (const int code = CodeOfLetter(character)) {
                m_cursorMarker->setVisible(true);
                PutPiece(code, m_cursor);
            }
            break;
        default:
            break;
    }
}
