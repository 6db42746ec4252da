// Move list.
#include "Record/ChessManual.h"

#include <algorithm>
#include <cstdio>

#include "Analysis/GameReview.h"
#include "Data/DataManager.h"
#include "Pgn/MovePairs.h"
#include "Pgn/PGNFile.h"
#include "Platform/EventCenter.h"
#include "Platform/Sprite.h"
#include "Record/ChallengeInfo.h"
#include "Record/GameInfo.h"
#include "Record/SavePgn.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Util/Tool.h"
#include "Widgets/MenuItemFactory.h"

// CChallengeInfo::MenuCall posts this same text as a literal, so a change here must be made there
// too.
const char* const ChessManual::EVENT_DISPLAY_CHESSMANUAL = "Display_ChessManual";

namespace {

const char* const kSystemFont = "Helvetica";
const platform::Color3B kRedMoveColour(255, 96, 72);
constexpr float kPanelWidthFactor = 0.85f, kPanelHeightFactor = 0.95f;
constexpr float kTableTop = -150, kButtonY = -690;
constexpr float kSlideDistance = 575;
constexpr float kNumberX = 10, kMoveX = 72;
constexpr float kMoveFontSize = 34;
constexpr float kButtonWidth = 150, kButtonGap = 15;

}  // namespace

ChessManual::ChessManual(bool offline, bool challengeMode)
    : CRecordTableDialog(util::kModalPriority - 1), m_offline(offline), m_challengeMode(challengeMode) {}

platform::Ptr<ChessManual> ChessManual::create(bool offline, bool challengeMode) {
    platform::Ptr<ChessManual> panel = platform::make<ChessManual>(offline, challengeMode);
    if (!panel->init()) return nullptr;
    return panel;
}

// Reuses the panel in `kept` when there is one; the two mode flags then have no effect, as they
// are read only for a new panel. The caller should keep the returned pointer for the next call; it
// is null when a new panel could not be built.
ChessManual* ChessManual::ShowOn(platform::Node* screen, ChessManual* kept, bool offline,
                                 bool challengeMode) {
    if (kept) {
        kept->Show();
        return kept;
    }
    platform::Ptr<ChessManual> panel = create(offline, challengeMode);
    if (!panel) return nullptr;
    screen->addChild(panel);
    panel->EnterAction();
    return panel;
}

// The order matters: the panel must be built before anything is added to its container, m_menu
// must be set before AddButton uses it, and the counter and table must exist before
// RefreshChessManual fills them.
bool ChessManual::init() {
    platform::Ptr<platform::Sprite> line = platform::Sprite::create("line.png");
    if (!line || !m_panel.Build(this, "棋谱", "list_icon.png", kPanelWidthFactor, kPanelHeightFactor))
        return false;
    platform::Node* container = m_panel.container;
    m_counter = record::AddCaptionRow(container, "回合数：", 36, 36, -108);
    line->setScaleX((m_panel.width - 2 * record::kPanelLeft) / line->getContentSize().width);
    line->setPosition(10 + m_panel.width / 2, kTableTop + 8);
    container->addChild(line, 1);
    AddTable(kTableHeight, kTableTop);
    platform::Ptr<platform::Menu> menu = platform::Menu::create();
    menu->setPosition(0, 0);
    container->addChild(menu, 2);
    m_menu = menu;

    const struct {
        int tag;
        const char* caption;
    } buttons[] = {{kTagInfo, "信息"}, {kTagSave, "保存"}, {kTagClose, "关闭"}};
    for (const auto& button : buttons)
        if (!AddButton(button.caption, button.tag, platform::bind(this, &ChessManual::MenuCall)))
            return false;
    SetEscapeButton(kTagClose);
    RefreshChessManual();
    return true;
}

// Adds one button and lays the whole row out again, so buttons can be added one at a time. Gives
// null, with the row unchanged, when the item cannot be made.
platform::MenuItem* ChessManual::AddButton(const std::string& caption, int tag,
                                           platform::MenuCallback callback) {
    platform::Ptr<platform::MenuItemSprite> item =
        CreateMenuItemWithLabel("btnBg.png", caption, 36, platform::Color3B::white(), std::move(callback));
    if (!item) return nullptr;
    item->setTag(tag);
    m_menu->addChild(item);
    // The row stays centred on the panel; more buttons than fit get narrower.
    const size_t count = m_menu->getChildrenCount();
    const float room = m_panel.width - 2 * 20;
    // Three buttons need 3 * 150 + 2 * 15 = 480 and four need 645; in a room of 516 three keep
    // their full size and four shrink to 0.8.
    const float scale = std::min(1.0f, room / (count * kButtonWidth + (count - 1) * kButtonGap));
    const float step = (kButtonWidth + kButtonGap) * scale;
    // Centre of the leftmost button: with three at full size the step is 165, so the centres lie
    // at -165, 0 and +165 from the panel's middle.
    const float first = 10 + m_panel.width / 2 - step * (count - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        platform::Node* button = m_menu->getChildren()[i].get();
        button->setScale(scale);
        button->setPosition(first + step * i, kButtonY);
    }
    return item;
}

// Drops the callback together with whatever it captured; tableCellTouched tests it before calling.
void ChessManual::onCleanup() {
    m_rowCallBack = nullptr;
    util::ModalLayer::onCleanup();
}

// Paired with onExit, so the panel listens for the event only while it is in the running scene.
void ChessManual::onEnter() {
    util::ModalLayer::onEnter();
    platform::EventCenter::getInstance()->addObserver(this, EVENT_DISPLAY_CHESSMANUAL, &ChessManual::DisPlay);
}

void ChessManual::onExit() {
    platform::EventCenter::getInstance()->removeObserver(this, EVENT_DISPLAY_CHESSMANUAL);
    util::ModalLayer::onExit();
}

// Despite its name, `row` takes a ply number, 0 for the opening; the result is the table row that
// shows this ply.
int ChessManual::MoveNumberOfRow(int row, int firstMover) {
    return pgn::PairRowOfPly(row, firstMover);
}

// Compares the record with the copy kept from the last call and reloads the table only on a
// difference, so an unchanged game keeps its selection and scroll position. Without a record the
// list is empty. Texts are compared as well as moves because a review can add marks to moves that
// stay the same.
void ChessManual::RefreshChessManual() {
    datamanager::CDataManager* data = datamanager::CDataManager::ShareDataManager();
    const pgn::PGNFile* record = data ? data->GetChessPgn() : nullptr;
    std::vector<int> moves;
    std::vector<std::string> texts;
    int firstMover = 0;
    if (record) {
        firstMover = record->FirstMover();
        moves = record->manual.moves;
        for (size_t i = 0; i < record->manual.moveTexts.size(); ++i) texts.push_back(analysis::MarkedMoveText(*record, i));
    }
    // A take-back and another move leave the count as it was: compare the moves themselves.
    const bool changed = moves != m_moves || texts != m_texts || firstMover != m_firstMover;
    // The copies must be in place before reloadData, since the cells are built from m_texts and
    // m_firstMover.
    m_firstMover = firstMover;
    m_moves = std::move(moves);
    m_texts = std::move(texts);
    if (changed) {
        m_selected = -1;
        m_table->reloadData();
        // The newest move in view: the end of a long list, the top of a short one.
        m_table->setContentOffset({0, std::max(0.0f, m_table->getMinContainerOffset().y)});
    }
    ShowCounter(m_selected >= 0 ? MoveNumberOfRow(m_selected, m_firstMover) : FullMoves());
    RebuildScrollBar(RowCount(), kRowHeight);
}

void ChessManual::ShowCounter(int moveNumber) {
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", moveNumber, FullMoves());
    m_counter->setString(text);
}

void ChessManual::EnterAction() {
    m_panel.SlideIn(kSlideDistance, [this] { RebuildScrollBar(RowCount(), kRowHeight); });
}

// Undoes PutAside, then refreshes because the game may have gone on while the panel was hidden.
// The slide is needed after OnClose, which leaves the container off the screen.
void ChessManual::Show() {
    RegisterTouch();
    setVisible(true);
    m_table->setTouchEnabled(true);
    RefreshChessManual();
    EnterAction();
}

// Hides the panel but leaves it in its parent; Show and DisPlay turn the same three switches back
// on.
void ChessManual::PutAside() {
    setVisible(false);
    UnRegisterTouch();
    m_table->setTouchEnabled(false);
}

// Brings the panel back as it was left, without a refresh or a slide. It does not move the
// container, so reopening after OnClose takes Show instead.
void ChessManual::DisPlay(platform::Ref*) {
    RegisterTouch();
    setVisible(true);
    m_table->setTouchEnabled(true);
}

// `row` is a ply here too: with 7 plies, 0 to 7 are accepted and others leave the selection alone.
// m_selected is set first because ShowSelection reads it. Rows without a cell at the moment are
// skipped and get their mark when tableCellAtIndex builds them.
void ChessManual::SelectRow(int row) {
    if (row < 0 || row > Plies()) return;
    m_selected = row;
    for (int i = 0; i < RowCount(); ++i)
        if (platform::TableViewCell* cell = m_table->cellAtIndex(static_cast<unsigned>(i)))
            ShowSelection(cell, i);
    ShowCounter(MoveNumberOfRow(row, m_firstMover));
    ScrollToRow(MoveNumberOfRow(row, m_firstMover));
}

// Plies count from 1; callers take 0 to mean that this side has no move in the row.
int ChessManual::PlyOfRow(int row, bool black) const {
    return pgn::PlyOfPairRow(row, black, m_firstMover, Plies());
}

// Halves the space to the right of the number column: a table 472 wide gives 72 + 200 = 272.
float ChessManual::BlackColumnX() const {
    return kMoveX + (TableWidth() - kMoveX) / 2;
}

// Scrolls just far enough to show the row. Heights are measured upwards, so row 0 has the highest
// top. With 20 rows of 50 in a view of 500 and offset 0, heights 0 to 500 are in view; row 3 has
// its top at 850, so the offset becomes 500 - 850 = -350 and the row lies at the upper edge.
void ChessManual::ScrollToRow(int row) {
    const float view = m_table->getViewSize().height;
    const float content = kRowHeight * static_cast<float>(RowCount());
    // A list that fits must keep its offset: the limit of 0 below would let its rows drop to the
    // bottom of the view.
    if (content <= view) return;
    // The container's offset shows its part from -offset up to -offset + view.
    const float offset = m_table->getContentOffset().y;
    const float rowTop = content - kRowHeight * static_cast<float>(row), rowBottom = rowTop - kRowHeight;
    float wanted = offset;
    if (rowTop > view - offset) wanted = view - rowTop;
    if (rowBottom < -offset) wanted = -rowBottom;
    wanted = std::min(0.0f, std::max(m_table->getMinContainerOffset().y, wanted));
    if (wanted != offset) m_table->setContentOffset({0, wanted});
}

// ---------------------------------------------------------------- buttons

void ChessManual::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    switch (SenderTag(sender)) {
        case kTagInfo:
            OnInfo();
            break;
        case kTagSave:
            OnSave();
            break;
        case kTagClose:
            OnClose();
            break;
        default:
            break;
    }
}

// The dialog is added to the parent, not to this panel, because a hidden panel would hide its
// children as well. It is created on first use and shown again later; the mode decides which of
// the two kinds it is.
void ChessManual::OnInfo() {
    platform::Node* parent = getParent();
    if (!parent) return;
    PutAside();
    if (!m_info) {
        platform::Ptr<util::ModalLayer> info;
        if (m_challengeMode) {
            info = CChallengeInfo::create();
        } else {
            info = CGameInfo::create(m_offline);
        }
        if (!info) return;
        parent->addChild(info);
        m_info = info;
    } else {
        m_info->RegisterTouch();
        m_info->setVisible(true);
    }
    // Refreshed at each opening, the first included, as a new CChallengeInfo has empty values. The
    // cast that does not fit gives null and is skipped.
    if (auto* challenge = dynamic_cast<CChallengeInfo*>(m_info)) challenge->RefreshInfo();
    if (auto* game = dynamic_cast<CGameInfo*>(m_info)) game->RefreshInfo();
}

// Works like OnInfo with the save dialog; a kept one must also reload its list, while the entry
// action runs in both cases.
void ChessManual::OnSave() {
    platform::Node* parent = getParent();
    if (!parent) return;
    PutAside();
    if (!m_save) {
        platform::Ptr<CSavePgn> save = CSavePgn::create(m_offline);
        if (!save) return;
        parent->addChild(save);
        m_save = save;
    } else {
        m_save->Show();
        m_save->RefreshList();
    }
    m_save->EnterAction();
}

void ChessManual::OnClose() {
    PutAside();
    // Actions are stopped first, or one still running on the container could move it back into
    // view.
    m_panel.container->stopAllActions();
    m_panel.container->setPosition(util::WindowUtil::width + 1000,
                                   util::WindowUtil::height - 150 * util::WindowUtil::scale_y);
}

// ---------------------------------------------------------------- rows

platform::Size ChessManual::tableCellSizeForIndex(platform::TableView*, unsigned) {
    return {TableWidth(), kRowHeight};
}

unsigned ChessManual::numberOfCellsInTableView(platform::TableView*) {
    return static_cast<unsigned>(RowCount());
}

// Cells are reused, so labels are made only for a new cell, while whatever depends on the row is
// set on every call, empty texts included. The number label even changes place, since a cell that
// held the opening may return as a numbered row.
platform::Ptr<platform::TableViewCell> ChessManual::tableCellAtIndex(platform::TableView* table,
                                                                     unsigned idx) {
    platform::Ptr<platform::TableViewCell> cell = table->dequeueCell();
    if (!cell) {
        cell = record::MakeRowCell({TableWidth(), kRowHeight});
        platform::Ptr<platform::Label> number = platform::Label::create("", kSystemFont, 30);
        number->setAnchorPoint({0, 0.5f});
        cell->addChild(number, 2, kCellNumber);
        const float columns[] = {kMoveX, BlackColumnX()};
        const int tags[] = {kCellRedMove, kCellBlackMove};
        for (int i = 0; i < 2; ++i) {
            platform::Ptr<platform::Label> move = platform::Label::create("", kSystemFont, kMoveFontSize);
            move->setAnchorPoint({0, 0.5f});
            move->setPosition(columns[i], kRowHeight / 2);
            move->setMaxWidth(BlackColumnX() - kMoveX - 8);
            // A move marked by a review ("??") shrinks rather than losing its mark.
            move->setShrinkToFit(kMoveFontSize * 0.7f);
            move->setColor(i == 0 ? kRedMoveColour : platform::Color3B::white());
            cell->addChild(move, 2, tags[i]);
        }
    }
    const int row = static_cast<int>(idx);
    auto* number = dynamic_cast<platform::Label*>(cell->getChildByTag(kCellNumber));
    auto* red = dynamic_cast<platform::Label*>(cell->getChildByTag(kCellRedMove));
    auto* black = dynamic_cast<platform::Label*>(cell->getChildByTag(kCellBlackMove));
    if (number && red && black) {
        if (row == 0) {
            number->setString("开局");
            number->setPosition(kMoveX, kRowHeight / 2);
        } else {
            number->setString(std::to_string(row) + ".");
            number->setPosition(kNumberX, kRowHeight / 2);
        }
        const int redPly = PlyOfRow(row, false), blackPly = PlyOfRow(row, true);
        // Ply 1 is m_texts[0]; ply 0 means no move and must not be used as an index.
        red->setString(redPly > 0 ? m_texts[redPly - 1] : "");
        black->setString(blackPly > 0 ? m_texts[blackPly - 1] : "");
    }
    // A reused cell may still carry the touch mark of its former row.
    record::ShowRowMark(cell, record::kRowTouch, false);
    ShowSelection(cell, row);
    return cell;
}

// The mark lies under the marked move only (the whole row for the opening).
void ChessManual::ShowSelection(platform::TableViewCell* cell, int row) {
    // With nothing selected the last ply is marked, which in an empty game is 0, the opening row.
    const int marked = m_selected >= 0 ? m_selected : Plies();
    const bool here = row == MoveNumberOfRow(marked, m_firstMover);
    record::ShowRowMark(cell, record::kRowSelection, here);
    platform::Node* mark = cell->getChildByTag(record::kRowSelection);
    // The width is a divisor below, so a mark without one is left unscaled.
    if (!here || mark == nullptr || mark->getContentSize().width <= 0) return;
    float left = 3, right = TableWidth() - 3;
    if (marked > 0) {
        // In a table 472 wide Red's half runs from 62 to 262 and Black's from 262 to 469, meeting
        // at the border that tableCellTouched uses.
        const bool blackMove = pgn::IsBlackPly(marked, m_firstMover);
        left = blackMove ? BlackColumnX() - 10 : kMoveX - 10;
        right = blackMove ? TableWidth() - 3 : BlackColumnX() - 10;
    }
    mark->setScaleX((right - left) / mark->getContentSize().width);
    mark->setPositionX((left + right) / 2);
}

// Turns the tap into a ply by row and column. A tap on an empty half takes the other side's move,
// and row 0 gives ply 0. The selection is updated before the callback runs, so the callback finds
// the panel already showing the new choice.
void ChessManual::tableCellTouched(platform::TableView* table, platform::TableViewCell* cell) {
    if (!isVisible()) return;
    const int row = static_cast<int>(cell->getIdx());
    int ply = 0;
    if (row > 0) {
        const bool black = cell->convertToNodeSpace(table->getTapLocation()).x >= BlackColumnX() - 10;
        ply = PlyOfRow(row, black);
        if (ply == 0) ply = PlyOfRow(row, !black);
    }
    SelectRow(ply);
    if (m_rowCallBack) m_rowCallBack(ply);
}
